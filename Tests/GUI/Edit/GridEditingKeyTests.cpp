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
