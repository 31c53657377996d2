// The dialog template built in memory: its bytes against the classic layout written word by word, and
// its block size (the caption padded to four bytes, the last item not).
#include "DialogTemplate.h"

#include <Ostrel/GUI/DlgTemplate.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace DlgTemplateTest {

using Ostrel::GUI::CDlgItem;
using Ostrel::GUI::CDlgTemplate;

// Size of the local memory block that starts at the template, so the check covers the whole
// allocation, not only the bytes the layout needs.
size_t BlockSize(const DLGTEMPLATE* dialogTemplate)
{
    return ::LocalSize(::LocalHandle(dialogTemplate));
}

struct TemplateCase
{
    const char* name;
    std::vector<CDlgItem> items;
};

TEST(DlgTemplate, TheBlockHoldsTheClassicLayout)
{
    const TemplateCase cases[] = {
        {"no items", {}},
        {"two items, one without a title",
         {CDlgItem(5, _T("Button"), CRect(1, 2, 41, 16), _T("OK"), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0),
          CDlgItem(1007, _T("Ostrel.Grid"), CRect(7, 7, 137, 195), nullptr, WS_CHILD, WS_EX_STATICEDGE)}},
        {"an item without a class", {CDlgItem(9, nullptr, CRect(0, 0, 10, 10), _T("x"), 0, 0)}},
    };
    for (const TemplateCase& c : cases) {
        const CDlgTemplate built(_T("Header"), CRect(10, 20, 110, 80), WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW,
                                 c.items.data(), static_cast<UINT>(c.items.size()));
        // The rectangle (10, 20)-(110, 80) becomes x 10, y 20, cx 100, cy 60 in the expected
        // layout.
        OstrelTest::DialogTemplate expected(L"Header", WS_POPUP | WS_CAPTION, 10, 20, 100, 60, WS_EX_TOOLWINDOW);
        for (const CDlgItem& item : c.items)
            expected.AddItem(CStringW(item.GetWindowClass()), CStringW(item.GetText()), item.GetStyle(),
                             static_cast<WORD>(item.GetId()), item.GetX(), item.GetY(), item.GetCx(), item.GetCy(),
                             item.GetExStyle());
        // The expected layout's byte count, with no padding after its last byte.
        const size_t size = expected.GetByteCount();
        ASSERT_NE(nullptr, built.GetTemplate()) << c.name;
        // With no items the caption ends the template and is padded: a count of 38 makes a block
        // of 40, while 40 stays 40; with items the block is exactly the count.
        EXPECT_EQ(c.items.empty() ? (size + 3) / 4 * 4 : size, BlockSize(built.GetTemplate())) << c.name;
        // Only the counted bytes are compared, not any padding after them.
        EXPECT_EQ(0, std::memcmp(expected.Get(), built.GetTemplate(), size)) << c.name;
    }
}

}  // namespace DlgTemplateTest
