// The colour picker: its first colour and face, the palette it opens under itself, what a pick, a
// cancelled colour dialog and the palette's focus loss report to the picker's owner, and an owner
// that destroys the picker when told of a pick.
#include <Ostrel/GUI/ColorPicker.h>

#include "ModalCloser.h"
#include "PixelImage.h"
#include "WindowTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

namespace {

using Ostrel::GUI::CColorPicker;
using Ostrel::GUI::ColorPickerChangedMessage;

// The picker's control ID, which every change message carries in its lParam.
constexpr UINT kPickerId = 42;
// Points of the palette in its standard size (132 x 106): the cell in row 2, column 0, and the bar.
const CPoint kRedCell(10, 42);
// A click on the bar opens a modal colour dialog, which the cancel test closes with ModalCloser.
const CPoint kBar(60, 95);

// One change message the owner received.
struct Change
{
    // Taken from the message's wParam.
    COLORREF color;
    // Taken from the message's lParam, which is the sending picker's control ID.
    LPARAM id;
    bool operator==(const Change& other) const { return color == other.color && id == other.id; }
};

// gtest finds PrintTo by argument-dependent lookup, so failed comparisons of Change vectors print
// readable values.
void PrintTo(const Change& change, std::ostream* os) { *os << "{colour " << std::hex << change.color << " id " << std::dec << change.id << "}"; }

class ColorPicker : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        SetHostHandler([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) {
            // Only the picker's change messages are recorded, with their colour and ID.
            if (message == ColorPickerChangedMessage)
                m_changes.push_back(Change{static_cast<COLORREF>(wParam), lParam});
            return false;
        });
        // The low style bits passed are 3, yet the first test reads BS_OWNERDRAW back, so Create
        // replaces the button type with owner-draw.
        ASSERT_TRUE(m_picker.Create(_T(""), WS_CHILD | WS_VISIBLE | 3, CRect(20, 30, 120, 50), Host(), kPickerId));
        // Anything reported while the picker was being created is dropped, so each test counts
        // only the reports its own steps cause.
        m_changes.clear();
    }

    // The picker opened; the palette has the keyboard focus.
    HWND Open()
    {
        m_picker.ExpandColorPalette();
        EXPECT_TRUE(m_picker.IsColorPaletteExpanded());
        return ::GetFocus();
    }

    CColorPicker m_picker;
    std::vector<Change> m_changes;
};

TEST_F(ColorPicker, ANewPickerIsOwnerDrawnAndShowsItsFirstColour)
{
    CColorPicker fresh;
    // A picker whose window was never created already has its first colour and a closed palette.
    EXPECT_EQ(0x7FC87FUL, fresh.GetCurrentColor());
    EXPECT_FALSE(fresh.IsColorPaletteExpanded());
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), m_picker.GetStyle() & 0xF);
    m_picker.UpdateWindow();
    const OstrelTest::PixelImage image = OstrelTest::PixelImage::FromWindow(m_picker.GetSafeHwnd());
    // A point inside the face shows the current colour.
    EXPECT_EQ(0x7FC87FUL, image.GetPixel(5, 10));
}

TEST_F(ColorPicker, ThePaletteOpensUnderThePickerOwnedByItsTopLevelWindow)
{
    const HWND palette = Open();
    ASSERT_NE(m_picker.GetSafeHwnd(), palette);
    CRect picker, rect;
    m_picker.GetWindowRect(&picker);
    ::GetWindowRect(palette, &rect);
    // The palette is 132 x 106 pixels, with its top-left corner at the picker's bottom-left
    // corner.
    EXPECT_EQ(CRect(picker.left, picker.bottom, picker.left + 132, picker.bottom + 106), rect);
    EXPECT_EQ(HostHwnd(), ::GetWindow(palette, GW_OWNER));
    m_picker.ClosePalette();
    EXPECT_FALSE(::IsWindow(palette));
}

TEST_F(ColorPicker, APickClosesThePaletteAndTellsTheOwnerThreeTimes)
{
    const HWND palette = Open();
    ::SendMessage(palette, WM_LBUTTONUP, 0, MAKELPARAM(kRedCell.x, kRedCell.y));
    EXPECT_FALSE(::IsWindow(palette));
    EXPECT_FALSE(m_picker.IsColorPaletteExpanded());
    // From SetCurrentColor and ClosePalette at once, from SetCurrentColor again when the palette's
    // report arrives.
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return m_changes.size() >= 3; }));
    // Pumping once more lets any extra report arrive, so the comparison checks that there are
    // exactly three.
    OstrelTest::PumpPending();
    const std::vector<Change> expected(3, Change{0x0000FF, kPickerId});
    EXPECT_EQ(expected, m_changes);
    EXPECT_EQ(0x0000FFUL, m_picker.GetCurrentColor());
}

TEST_F(ColorPicker, ACancelledColourDialogReportsTheUnchangedColour)
{
    m_picker.SetCurrentColor(0x123456);
    m_changes.clear();
    const HWND palette = Open();
    // While it lives, the closer presses Cancel on the modal colour dialog that the bar opens.
    OstrelTest::ModalCloser closer(IDCANCEL);
    ::SendMessage(palette, WM_LBUTTONUP, 0, MAKELPARAM(kBar.x, kBar.y));
    EXPECT_EQ(1, closer.GetPressCount());
    EXPECT_FALSE(::IsWindow(palette));
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return m_changes.size() >= 3; }));
    OstrelTest::PumpPending();
    EXPECT_EQ(std::vector<Change>(3, Change{0x123456, kPickerId}), m_changes);
}

TEST_F(ColorPicker, ThePalettesFocusLossReportsTheUnchangedColourOnce)
{
    const HWND palette = Open();
    ::SetFocus(HostHwnd());
    // The palette closes after losing focus, so the test pumps messages until the picker reports
    // it closed.
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return !m_picker.IsColorPaletteExpanded(); }));
    OstrelTest::PumpPending();
    EXPECT_FALSE(::IsWindow(palette));
    // The one report carries the first colour, 0x7FC87F, and the picker's ID.
    EXPECT_EQ(std::vector<Change>(1, Change{0x7FC87F, kPickerId}), m_changes);
}

// Leaves its memory filled with a pattern once deleted, so that any later use of it fails at once.
class PoisonedPicker : public CColorPicker
{
public:
    // Paired with the class's own delete so that allocation and release match.
    static void* operator new(size_t size) { return ::operator new(size); }
    static void operator delete(void* memory, size_t size)
    {
        // Filling the block with 0xDD and keeping it allocated means a later use of the deleted
        // picker reads the pattern instead of memory that may already hold something else.
        std::memset(memory, 0xDD, size);
        s_poisoned.push_back(memory);
    }
    // Releases every kept block. This runs only once no window or handler can reach the deleted
    // pickers.
    static void FreePoisoned()
    {
        for (void* memory : s_poisoned)
            ::operator delete(memory);
        s_poisoned.clear();
    }
    static inline std::vector<void*> s_poisoned;
};

TEST_F(ColorPicker, AnOwnerMayDestroyThePickerWhenToldOfAChange)
{
    struct Case
    {
        const char* name;
        std::function<void(CColorPicker&, HWND palette)> close;
    };
    const Case cases[] = {
        {"a pick in the palette",
         [](CColorPicker&, HWND palette) { ::SendMessage(palette, WM_LBUTTONUP, 0, MAKELPARAM(kRedCell.x, kRedCell.y)); }},
        {"the palette closed by the host", [](CColorPicker& picker, HWND) { picker.ClosePalette(); }},
    };
    for (const Case& test : cases) {
        // The picker is on the heap so the owner's handler can delete it in the middle of a
        // notification.
        PoisonedPicker* picker = new PoisonedPicker;
        // A different ID and position keep this picker apart from the fixture's own picker.
        ASSERT_TRUE(picker->Create(_T(""), WS_CHILD | WS_VISIBLE | 3, CRect(20, 60, 120, 80), Host(), kPickerId + 1));
        int told = 0;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message == ColorPickerChangedMessage && lParam == kPickerId + 1) {
                ++told;
                // The picker is deleted from inside its own change notification, and the pointer
                // is cleared so the test can see that it happened.
                delete picker;
                picker = nullptr;
            }
            return false;
        });
        picker->ExpandColorPalette();
        const HWND palette = ::GetFocus();
        ASSERT_TRUE(picker->IsColorPaletteExpanded()) << test.name;
        test.close(*picker, palette);
        // The deletion has already happened during the close call itself.
        EXPECT_EQ(nullptr, picker) << test.name;
        EXPECT_FALSE(::IsWindow(palette)) << test.name;
        OstrelTest::PumpPending();
        // Exactly one report means nothing more reached the owner from the deleted picker, even
        // after the pump.
        EXPECT_EQ(1, told) << test.name << ": nothing reaches the owner from a picker that is gone";
        // The handler captures told and picker by reference, so it is removed before those
        // variables go out of scope.
        SetHostHandler(nullptr);
        PoisonedPicker::FreePoisoned();
    }
}

}  // namespace
