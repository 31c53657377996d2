// The header configuration dialog, run modally with the test's hand on it: the buttons on several
// selected rows, OK and Cancel, the up-down control of the fixed count, the tint of fixed rows, and
// the grid's entry.
#include "GUI/Header/HeaderTestSupport.h"
#include "ModalCloser.h"
#include "Poisoned.h"
#include "PixelAsserts.h"
#include "PixelImage.h"
#include "WindowTest.h"

#include <Ostrel/Common/Value.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/HeaderConfigurationDlg.h>
#include <Ostrel/GUI/MsImg32.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace HeaderConfigurationDlgTest {

using namespace HeaderTest;
using Ostrel::GUI::CGrid;
using Ostrel::GUI::CGridItem;
using Ostrel::GUI::CHeaderConfigurationDlg;
using Ostrel::GUI::ScrollableContext;
using Ostrel::GUI::ScrollableRootHandle;

enum Button
{
    Ok = 1000,
    Cancel = 1001,
    Top = 1002,
    Up = 1003,
    Down = 1004,
    Bottom = 1005
};

// The dialog's list grid, once it lists the columns.
CGrid* ListOf(HWND dialog)
{
    CGrid* list = dynamic_cast<CGrid*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, 1007)));
    return list && list->GetRowCount(ScrollableContext) > 0 ? list : nullptr;
}

// The field ids of the listed columns, in the list's order.
std::vector<long> ListOrder(CGrid& list)
{
    std::vector<long> order;
    for (CGridItem* row : list.GetChildren(ScrollableRootHandle, false))
        order.push_back(static_cast<long>(list.GetValue(row, 2)));
    return order;
}

std::vector<long> HeaderOrder(const CHeader& header)
{
    std::vector<long> order;
    for (int i = 0; i < header.GetColumnCount(); ++i)
        order.push_back(header.GetColumnByIndex(i)->GetFid());
    return order;
}

void Press(HWND dialog, int button)
{
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, button)));
}

// A left click at a client point of the list: its check box cells toggle.
void Click(CGrid& list, CPoint point)
{
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

void Spin(HWND dialog, int delta)
{
    NMUPDOWN notice = {};
    notice.hdr.hwndFrom = ::GetDlgItem(dialog, 1008);
    notice.hdr.idFrom = 1008;
    notice.hdr.code = UDN_DELTAPOS;
    notice.iDelta = delta;
    ::SendMessage(dialog, WM_NOTIFY, 1008, reinterpret_cast<LPARAM>(&notice));
}

class HeaderConfigurationDialog : public OstrelTest::WindowTest
{
protected:
    // Columns 1 to 5, none fixed.
    HeaderConfigurationDialog()
    {
        for (long fid = 1; fid <= 5; ++fid)
            m_header.Add(MakeColumn(fid, 50, StlString(1, static_cast<TCHAR>(_T('A') + fid - 1))));
    }

    // Runs the dialog; work gets the dialog and its list once they are up and answers the button that
    // ends the dialog.
    INT_PTR Run(const std::function<int(HWND, CGrid&)>& work)
    {
        OstrelTest::ModalCloser closer([&work](HWND dialog) {
            CGrid* list = ListOf(dialog);
            return list ? work(dialog, *list) : 0;
        });
        CHeaderConfigurationDlg dialog(m_header, nullptr);
        return dialog.DoModal();
    }

    CHeader m_header{false};
};

TEST_F(HeaderConfigurationDialog, TheButtonsMoveTheSelectedRows)
{
    struct Case
    {
        const char* name;
        int button;
        std::vector<int> selected;   // rows of the list
        std::vector<long> order;     // field ids afterwards
    };
    const Case cases[] = {
        {"Top keeps their order", Top, {2, 4}, {3, 5, 1, 2, 4}},
        {"Up", Up, {1, 3}, {2, 1, 4, 3, 5}},
        {"Up from the first row stops at once", Up, {0, 2}, {1, 2, 3, 4, 5}},
        {"Down", Down, {1, 3}, {1, 3, 2, 5, 4}},
        {"Down from the last row stops at once", Down, {2, 4}, {1, 2, 3, 4, 5}},
        {"Bottom keeps their order", Bottom, {0, 2}, {2, 4, 5, 1, 3}},
    };
    for (const Case& c : cases) {
        std::vector<long> order;
        const INT_PTR result = Run([&](HWND dialog, CGrid& list) {
            for (int row : c.selected)
                list.Select(row, ScrollableContext, true);
            Press(dialog, c.button);
            order = ListOrder(list);
            return Cancel;
        });
        EXPECT_EQ(IDCANCEL, result) << c.name;
        EXPECT_EQ(c.order, order) << c.name;
        EXPECT_EQ((std::vector<long>{1, 2, 3, 4, 5}), HeaderOrder(m_header)) << c.name << ": Cancel changes nothing";
    }
}

TEST_F(HeaderConfigurationDialog, OkAppliesTheOrderAndTheClickedVisibilityAndCancelDoesNot)
{
    for (int button : {Cancel, Ok}) {
        const INT_PTR result = Run([button](HWND dialog, CGrid& list) {
            Click(list, list.GetCellVisibleRect(list.GetItem(1, ScrollableContext), 0).CenterPoint());
            list.Select(3, ScrollableContext, true);
            list.Select(4, ScrollableContext, true);
            Press(dialog, Top);
            return button;
        });
        const bool ok = button == Ok;
        EXPECT_EQ(ok ? IDOK : IDCANCEL, result);
        const std::vector<long> order = ok ? std::vector<long>{4, 5, 1, 2, 3} : std::vector<long>{1, 2, 3, 4, 5};
        EXPECT_EQ(order, HeaderOrder(m_header));
        EXPECT_EQ(!ok, m_header.GetColumnByFid(2)->IsVisible());
        EXPECT_EQ(ok ? 4 : 5, m_header.GetVisibleColumnCount());
    }
}

TEST_F(HeaderConfigurationDialog, TheUpDownControlFixesBetweenNoneAndTheVisibleColumnsAtOnce)
{
    m_header.HideColumn(4);
    std::vector<int> counts;
    std::vector<CString> shown;
    const INT_PTR result = Run([&](HWND dialog, CGrid&) {
        const auto step = [&](int delta) {
            Spin(dialog, delta);
            counts.push_back(m_header.GetFixedColumnsCount());
            TCHAR text[16] = {};
            ::GetDlgItemText(dialog, 1009, text, 16);
            shown.push_back(text);
        };
        for (int delta : {-1, -1, -1, -1, -1, 1, 1, 1, 1, 1, -1, -1})
            step(delta);
        return Cancel;
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1, 2}), counts) << "four visible columns";
    EXPECT_EQ(CString(_T("2")), shown.back());
    EXPECT_EQ(2, m_header.GetFixedColumnsCount()) << "Cancel keeps the fixed count the control set";
}

TEST_F(HeaderConfigurationDialog, RowsOfVisibleFixedColumnsAreTinted)
{
    m_header.HideColumn(1);
    m_header.SetFixedColumnsCount(1);   // the first visible column: 2, listed second
    COLORREF hiddenRow = 0, fixedRow = 0, plainRow = 0;
    Run([&](HWND, CGrid& list) {
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const OstrelTest::PixelImage image = OstrelTest::PixelImage::FromWindow(list.GetSafeHwnd());
        const auto back = [&](int row) {
            const CRect band = list.GetLineVisibleRect(list.GetItem(row, ScrollableContext));
            return image.GetPixel(band.right - 3, band.CenterPoint().y);
        };
        hiddenRow = back(0);
        fixedRow = back(1);
        plainRow = back(2);
        return Cancel;
    });
    // Rows of even index take the odd rows' back colour.
    EXPECT_EQ(OstrelTest::ColorText(0xFFFFFF), OstrelTest::ColorText(hiddenRow));
    EXPECT_EQ(OstrelTest::ColorText(Ostrel::GUI::CMsImg32::AlphaBlend(0xD3FEF9, 0xFFF0F0, 80)),
              OstrelTest::ColorText(fixedRow));
    EXPECT_EQ(OstrelTest::ColorText(0xFFFFFF), OstrelTest::ColorText(plainRow));
}

TEST_F(HeaderConfigurationDialog, TheGridRunsItOnlyForAHeader)
{
    CGrid grid;
    ASSERT_TRUE(grid.Create(_T("Whatever"), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), Host(), 7));
    OstrelTest::ModalCloser closer(Ok);
    grid.ShowHeaderDialog();
    EXPECT_EQ(0, closer.GetPressCount());
    grid.SetHeader(&m_header);
    grid.ShowHeaderDialog();
    EXPECT_EQ(1, closer.GetPressCount());
    grid.SetHeader(nullptr);
}

// The dialog's modal loop runs the host's code: a host that takes the grid's header away there, and
// deletes it, ends the grid's dialog as cancelled, before the dialog reads the header again (the OK
// pressed meanwhile comes too late).
TEST_F(HeaderConfigurationDialog, TheGridsDialogEndsWhenTheHeaderLeavesTheGrid)
{
    CGrid grid;
    ASSERT_TRUE(grid.Create(_T("Whatever"), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), Host(), 7));
    CHeader* header = new OstrelTest::CPoisoned<CHeader>(true);
    for (long fid = 1; fid <= 3; ++fid)
        header->Add(MakeColumn(fid, 50, StlString(1, static_cast<TCHAR>(_T('A') + fid - 1))));
    grid.SetHeader(header);
    OstrelTest::ModalCloser closer([&grid](HWND) {
        delete grid.SetHeader(nullptr);
        return Ok;
    });
    grid.ShowHeaderDialog();
    EXPECT_EQ(1, closer.GetPressCount());
    EXPECT_EQ(nullptr, grid.GetHeader());
    grid.DestroyWindow();
    OstrelTest::CPoisoned<CHeader>::FreePoisoned();
}

}  // namespace HeaderConfigurationDlgTest
