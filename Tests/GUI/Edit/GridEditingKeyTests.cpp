// Keys and clicks sent to the editing control: the grid sees every message of the control before the
// control does, turns the ones that ask for a stop into stop reasons, and stops later, from its own
// queue, only while the same edit still runs.
#include "EditTestSupport.h"

#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/GridItem.h>

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace {

using namespace EditTest;

// The library's protocol that records the stops it was asked for and refuses them all.
class CRefusingEditInPlace : public CEditInPlace
{
public:
    mutable std::vector<int> askedStops;
    bool CanStopEdit(const CEditInPlaceContext&, StopReason reason) const override
    {
        askedStops.push_back(reason);
        return false;
    }
};

class GridEditingKeys : public EditGridTest
{
protected:
    // A grid of three long columns and one row per value.
    CGrid& GridWithRows(std::vector<long> values)
    {
        CGrid& grid = MakeGrid({1, 2, 3});
        for (long value : values) {
            CEditSample& object = Object();
            for (long fid = 1; fid <= 3; ++fid)
                object.SetLong(fid, value);
            m_rows.push_back(AddRow(grid, object));
        }
        return grid;
    }

    static void SetModifiers(bool shift, bool ctrl)
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }

    // A key pressed in the control and released again.
    static void Press(CWnd* control, UINT key)
    {
        control->SendMessage(WM_KEYDOWN, key, 1);
        control->SendMessage(WM_KEYUP, key, 0xC0000001);
    }

    // The edited cell as "row fid" from the last start notice, "none" when nothing is edited.
    std::string Edited(CGrid& grid)
    {
        if (grid.GetEditInPlaceControl() == nullptr)
            return "none";
        for (auto notice = m_notices.rbegin(); notice != m_notices.rend(); ++notice) {
            if (notice->code == NotifyEditStarted) {
                for (size_t row = 0; row < m_rows.size(); ++row)
                    if (m_rows[row] == notice->item)
                        return std::to_string(row) + " " + std::to_string(notice->fid);
            }
        }
        return "?";
    }

    void TearDown() override
    {
        SetModifiers(false, false);
        EditGridTest::TearDown();
    }

    std::vector<CGridItem*> m_rows;
};

TEST_F(GridEditingKeys, TheControlsMessagesBecomeStopReasons)
{
    CGrid& grid = GridWithRows({1});
    CRefusingEditInPlace protocol;
    grid.SetEditInPlace(&protocol);
    ASSERT_TRUE(grid.StartEditInPlace(m_rows[0], 2, IEditInPlace::StartOnDoubleClick));
    CWnd* box = grid.GetEditInPlaceControl();
    struct Case
    {
        UINT message;
        WPARAM wParam;
        bool shift, ctrl;
        int reason;   // 0: none asked
    };
    const Case cases[] = {
        {WM_KEYDOWN, VK_RETURN, false, false, 1},   {WM_KEYDOWN, VK_ESCAPE, false, false, 2},
        {WM_KEYDOWN, VK_UP, false, false, 3},       {WM_KEYDOWN, VK_DOWN, false, false, 4},
        {WM_KEYDOWN, VK_LEFT, false, false, 5},     {WM_KEYDOWN, VK_RIGHT, false, false, 6},
        {WM_KEYDOWN, VK_PRIOR, false, false, 7},    {WM_KEYDOWN, VK_NEXT, false, false, 8},
        {WM_KEYDOWN, VK_HOME, false, false, 9},     {WM_KEYDOWN, VK_END, false, false, 10},
        {WM_KEYDOWN, VK_TAB, false, false, 12},     {WM_KEYDOWN, VK_TAB, true, false, 13},
        {WM_KEYDOWN, VK_TAB, true, true, 13},       {WM_KEYDOWN, VK_TAB, false, true, 14},
        {WM_KEYDOWN, 'A', false, false, 0},         {WM_KEYUP, VK_RETURN, false, false, 0},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, 120), false, false, 15},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), false, false, 16},
        {WM_RBUTTONDOWN, 0, false, false, 17},      {WM_LBUTTONDOWN, 0, false, false, 18},
        {WM_LBUTTONDBLCLK, 0, false, false, 19},    {WM_RBUTTONDBLCLK, 0, false, false, 20},
        {WM_KILLFOCUS, 0, false, false, 23},        {WM_SETFOCUS, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        protocol.askedStops.clear();
        SetModifiers(c.shift, c.ctrl);
        box->SendMessage(c.message, c.wParam, 0);
        if (c.message == WM_LBUTTONDOWN || c.message == WM_LBUTTONDBLCLK)
            box->SendMessage(WM_LBUTTONUP, 0, 0);
        EXPECT_EQ(c.reason == 0 ? std::vector<int>() : std::vector<int>{c.reason}, protocol.askedStops)
            << "message " << c.message << " key " << c.wParam << " shift " << c.shift << " ctrl " << c.ctrl;
    }
    SetModifiers(false, false);
    OstrelTest::PumpPending();
    EXPECT_EQ(box, grid.GetEditInPlaceControl());   // every stop was refused
    grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
    grid.SetEditInPlace(nullptr);
}

TEST_F(GridEditingKeys, KeysStopTheEditLaterAndMoveOn)
{
    struct Case
    {
        const char* name;
        int row;
        long fid;
        UINT key;
        bool shift;
        bool caretAtEnd;
        const char* edited;   // afterwards
        long written;         // into the first cell, 1 when nothing was written
    };
    const Case cases[] = {
        {"return writes", 0, 1, VK_RETURN, false, false, "none", 9},
        {"escape discards", 0, 1, VK_ESCAPE, false, false, "none", 1},
        {"tab moves right", 0, 1, VK_TAB, false, false, "0 2", 9},
        {"tab at the row's end moves down", 0, 3, VK_TAB, false, false, "1 1", 9},
        {"shift tab at the row's start moves up", 1, 1, VK_TAB, true, false, "0 3", 9},
        {"right from inside the text stays", 0, 1, VK_RIGHT, false, false, "0 1", 1},
        {"right from the end moves right", 0, 1, VK_RIGHT, false, true, "0 2", 9},
        {"down on the last row stays", 1, 1, VK_DOWN, false, false, "1 1", 1},
        {"down moves down", 0, 2, VK_DOWN, false, false, "1 2", 9},
        {"home stays", 0, 2, VK_HOME, false, false, "0 2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_rows.clear();
        CGrid& grid = GridWithRows({1, 1});
        ASSERT_TRUE(grid.StartEditInPlace(m_rows[c.row], c.fid, IEditInPlace::StartOnDoubleClick));
        CEdit* box = dynamic_cast<CEdit*>(grid.GetEditInPlaceControl());
        ASSERT_NE(nullptr, box);
        box->SetWindowText(_T("9"));
        box->SetSel(c.caretAtEnd ? 1 : 0, c.caretAtEnd ? 1 : 0);
        SetModifiers(c.shift, false);
        Press(box, c.key);
        SetModifiers(false, false);
        OstrelTest::PumpPending();
        EXPECT_EQ(c.edited, Edited(grid));
        EXPECT_EQ(c.written, static_cast<long>(grid.GetValue(m_rows[c.row], c.fid)));
        grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
        grid.DestroyWindow();
    }
}

// An edit that the keys or the wheel move on to a scrollable row out of view, wholly or in part, brings
// that row into view first, as the grid's own arrow keys do: the box stands whole on its cell, inside
// the rows' area, where the user types. A move inside the view scrolls nothing.
TEST_F(GridEditingKeys, AnEditTheKeysMoveOutOfTheViewBringsItsRowIntoView)
{
    // A row counted from row 0, or from the last row shown whole (the row below it is cut off at the
    // bottom of the rows' area).
    enum Base { Top, Whole };
    struct At
    {
        Base base;
        int offset;
    };
    struct Case
    {
        const char* name;
        int first;   // the first visible row before
        At row;
        long fid;
        UINT message;   // a key pressed, or WM_MOUSEWHEEL
        short wheel;
        bool shift;
        At target;   // the cell edited afterwards
        long targetFid;
        int targetFirst;   // the first visible row afterwards
    };
    const Case cases[] = {
        {"down onto the row cut off", 0, {Whole, 0}, 2, VK_DOWN, 0, false, {Whole, 1}, 2, 1},
        {"down past the rows shown", 0, {Whole, 1}, 2, VK_DOWN, 0, false, {Whole, 2}, 2, 2},
        {"up past the first row shown", 30, {Top, 30}, 2, VK_UP, 0, false, {Top, 29}, 2, 29},
        {"tab past the last column", 0, {Whole, 0}, 3, VK_TAB, 0, false, {Whole, 1}, 1, 1},
        {"shift tab before the first column", 30, {Top, 30}, 1, VK_TAB, 0, true, {Top, 29}, 3, 29},
        {"the wheel down", 0, {Whole, 0}, 2, WM_MOUSEWHEEL, -WHEEL_DELTA, false, {Whole, 1}, 2, 1},
        {"the wheel up", 30, {Top, 30}, 2, WM_MOUSEWHEEL, WHEEL_DELTA, false, {Top, 29}, 2, 29},
        {"down inside the view", 0, {Top, 3}, 2, VK_DOWN, 0, false, {Top, 4}, 2, 0},
        {"up inside the view", 30, {Top, 33}, 2, VK_UP, 0, false, {Top, 32}, 2, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_rows.clear();
        CGrid& grid = GridWithRows(std::vector<long>(60, 1));
        grid.GetEditInPlaceSettings().SetUseNavigation(true);
        // A window whose rows' area ends in the middle of a row.
        const int height = grid.GetItemHeight(m_rows[0]);
        const CRect area = grid.GetContextVisibleRect(ScrollableContext);
        CRect window;
        grid.GetWindowRect(&window);
        grid.SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - area.Height() % height + height / 2,
                          SWP_NOMOVE | SWP_NOZORDER);
        grid.SetFirstVisibleRow(c.first);
        OstrelTest::PumpPending();
        const int lastWhole = grid.GetFirstVisibleRow() + grid.GetLinesPerPage(true) - 1;
        ASSERT_EQ(lastWhole + 1, grid.GetLastVisibleRow(ScrollableContext)) << "a row cut off at the bottom";
        auto row = [&](At at) { return (at.base == Whole ? lastWhole : 0) + at.offset; };
        const int target = row(c.target);
        ASSERT_TRUE(grid.StartEditInPlace(m_rows[row(c.row)], c.fid, IEditInPlace::StartOnDoubleClick));
        CWnd* box = grid.GetEditInPlaceControl();
        ASSERT_NE(nullptr, box);
        SetModifiers(c.shift, false);
        if (c.message == WM_MOUSEWHEEL)
            box->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.wheel)), 0);
        else
            Press(box, c.message);
        SetModifiers(false, false);
        OstrelTest::PumpPending();
        EXPECT_EQ(std::to_string(target) + " " + std::to_string(c.targetFid), Edited(grid));
        EXPECT_EQ(c.targetFirst, grid.GetFirstVisibleRow());
        box = grid.GetEditInPlaceControl();
        ASSERT_NE(nullptr, box);
        // The cell shows whole inside the rows' area, and the box stands on it.
        const CRect cell = grid.GetCellVisibleRect(m_rows[target], c.targetFid);
        const CRect rows = grid.GetContextVisibleRect(ScrollableContext);
        EXPECT_EQ(grid.GetCellVirtualRect(m_rows[target], c.targetFid), cell);
        EXPECT_TRUE(cell.top >= rows.top && cell.bottom <= rows.bottom)
            << testing::PrintToString(cell) << " in " << testing::PrintToString(rows);
        CRect placed;
        box->GetWindowRect(&placed);
        grid.ScreenToClient(&placed);
        CRect common;
        common.IntersectRect(&placed, &cell);
        EXPECT_EQ(placed, common) << "its cell at " << testing::PrintToString(cell);
        EXPECT_TRUE(box->IsWindowVisible());
        grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
        grid.DestroyWindow();
    }
}

// A held arrow key moves the edit again before the grid paints (the key's stop comes before the paint):
// each move's row comes into view at once, not only the first one after a paint.
TEST_F(GridEditingKeys, EachMoveOfAnEditBeforeThePaintBringsItsRowIntoViewAtOnce)
{
    CGrid& grid = GridWithRows(std::vector<long>(60, 1));
    grid.GetEditInPlaceSettings().SetUseNavigation(true);
    OstrelTest::PumpPending();
    const int lastWhole = grid.GetLinesPerPage(true) - 1;
    ASSERT_TRUE(grid.StartEditInPlace(m_rows[static_cast<size_t>(lastWhole)], 2, IEditInPlace::StartOnDoubleClick));
    for (int move = 1; move <= 3; ++move) {
        SCOPED_TRACE(move);
        grid.StopEditInPlace(IEditInPlace::StopOnKeyDown, false);
        CWnd* box = grid.GetEditInPlaceControl();
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(move, grid.GetFirstVisibleRow());
        CRect placed;
        box->GetWindowRect(&placed);
        grid.ScreenToClient(&placed);
        EXPECT_EQ(grid.GetCellVirtualRect(m_rows[static_cast<size_t>(lastWhole + move)], 2), placed);
    }
    grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
}

TEST_F(GridEditingKeys, AStopAskedForOneEditNeverEndsTheNextEditOfTheSameCell)
{
    CGrid& grid = GridWithRows({1});
    ASSERT_TRUE(grid.StartEditInPlace(m_rows[0], 1, IEditInPlace::StartOnDoubleClick));
    Press(grid.GetEditInPlaceControl(), VK_RETURN);   // posted, not yet carried out
    grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
    ASSERT_TRUE(grid.StartEditInPlace(m_rows[0], 1, IEditInPlace::StartOnDoubleClick));
    OstrelTest::PumpPending();
    EXPECT_NE(nullptr, grid.GetEditInPlaceControl());
}

TEST_F(GridEditingKeys, ARightClickInTheBoxNeverStopsTheEdit)
{
    CGrid& grid = GridWithRows({1});
    ASSERT_TRUE(grid.StartEditInPlace(m_rows[0], 1, IEditInPlace::StartOnDoubleClick));
    CWnd* box = grid.GetEditInPlaceControl();
    box->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, 0);
    OstrelTest::PumpPending();
    EXPECT_EQ(box, grid.GetEditInPlaceControl());
    box->SendMessage(WM_KILLFOCUS, 0, 0);
    OstrelTest::PumpPending();
    EXPECT_EQ(nullptr, grid.GetEditInPlaceControl());
}

TEST_F(GridEditingKeys, AnEditedRowWhoseObjectIsDeletedOnAWorkerEndsItsEditFirst)
{
    CGrid& grid = MakeGrid({1});
    std::unique_ptr<CEditSample> object(new CEditSample);
    object->SetLong(1, 3);
    CGridItem* row = AddRow(grid, *object);
    ASSERT_TRUE(grid.StartEditInPlace(row, 1, IEditInPlace::StartOnDoubleClick));
    const HWND box = grid.GetEditInPlaceControl()->GetSafeHwnd();
    m_notices.clear();
    ASSERT_TRUE(GridTest::RunOnWorker([&] { object.reset(); }));
    EXPECT_EQ(nullptr, grid.GetEditInPlaceControl());
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_EQ(0u, grid.GetRowCount(ScrollableContext));
    ASSERT_EQ(1u, m_notices.size());
    EXPECT_EQ((EditNotice{NotifyEditStopped, row, 1, IEditInPlace::StartOnDoubleClick, 0, true}), m_notices[0]);
}

}  // namespace
