// The mouse in a grid window, by messages sent to it: presses in the header strip that sort, move and
// resize columns, and clicks on the rows that select, focus and expand. Modifier keys come with the
// messages' flags.
#include "InteractionTestSupport.h"

namespace {

using namespace Ostrel::GUI;
using GridTest::Names;

// One sort level as the header reports it: the sorted field id and whether that level is
// descending. Two levels are equal only when both fields match, so the same field sorted the other
// way counts as a different level.
struct HeaderLevel
{
    long fid;
    bool descending;
    bool operator==(const HeaderLevel& other) const { return fid == other.fid && descending == other.descending; }
};

// Google Test finds this PrintTo by argument-dependent lookup in this namespace. A failed
// comparison of level vectors then prints each level as its field id followed by "asc" or "desc".
void PrintTo(const HeaderLevel& level, std::ostream* os) { *os << level.fid << (level.descending ? " desc" : " asc"); }

// Adds helpers to the interaction fixture that turn points into mouse messages and read back sort
// levels, visible column order and row positions. The header, grid, Mouse and Row members it uses
// come from that fixture.
class GridMouse : public GridTest::Interaction
{
public:
    // Half the header height, so a point at this y lands inside the header strip whatever height
    // the header has.
    int HeaderY() { return header->GetHeaderHeight() / 2; }

    // A press with MK_LBUTTON held, then a release at the same point. The release carries the
    // caller's flags without MK_LBUTTON, as a real button-up does. Because the pointer never
    // moves, the grid treats the pair as a click, never as a drag or move.
    void Click(CPoint point, UINT flags = 0)
    {
        Mouse(WM_LBUTTONDOWN, point, flags | MK_LBUTTON);
        Mouse(WM_LBUTTONUP, point, flags);
    }

    // Reads levels 0 up to GetSortLevels() - 1, so the first element is the primary sort and an
    // empty vector means no sort at all.
    std::vector<HeaderLevel> Levels()
    {
        std::vector<HeaderLevel> levels;
        for (int level = 0; level < header->GetSortLevels(); ++level)
            levels.push_back(HeaderLevel{header->GetSort(level).GetFid(), header->GetSort(level).GetReverseSort()});
        return levels;
    }

    // Walks only visible indexes, so hidden columns never appear. The result is the display order
    // from left to right.
    std::vector<long> VisibleOrder()
    {
        std::vector<long> fids;
        for (int index = 0; index < header->GetVisibleColumnCount(); ++index)
            fids.push_back(header->GetVisibleColumnByIndex(index)->GetFid());
        return fids;
    }

    // The middle of a row's band.
    CPoint At(const std::string& name)
    {
        const CRect band = grid.GetLineVisibleRect(Row(name));
        // A row with no visible band, for example a child under a collapsed parent, yields (-1,
        // -1). That point is outside the client area, so a click there reaches no row at all.
        return band.IsRectEmpty() ? CPoint(-1, -1) : band.CenterPoint();
    }

    // If the scrollable context has no rectangle, every At() gives (-1, -1), so the row tests
    // assert this before clicking.
    bool RowsAreLaidOut() { return !grid.GetContextVisibleRect(ScrollableContext).IsRectEmpty(); }
};

TEST_F(GridMouse, AReleaseWhereThePressWasSortsShiftResetsCtrlAddsALevel)
{
    // x 50 lies in the name column and x 140 in the number column. Other tests check that the name
    // column is 100 wide, so its divider is at x 100.
    const CPoint name(50, HeaderY());
    const CPoint number(140, HeaderY());
    Click(name);
    EXPECT_EQ((std::vector<HeaderLevel>{{kName, false}}), Levels());
    Click(name);
    EXPECT_EQ((std::vector<HeaderLevel>{{kName, true}}), Levels());
    // Ctrl keeps the name level and appends the number column as a second level. The expectation
    // shows this level arriving descending, like the name level.
    Click(number, MK_CONTROL);
    EXPECT_EQ((std::vector<HeaderLevel>{{kName, true}, {kNumber, true}}), Levels());
    // Shift empties the sort altogether instead of sorting by the clicked column.
    Click(number, MK_SHIFT);
    EXPECT_EQ(std::vector<HeaderLevel>{}, Levels());
}

TEST_F(GridMouse, AMoveOfFivePixelsTurnsThePressIntoAColumnMove)
{
    const int y = HeaderY();
    // Going from 50 to 54 is a 4-pixel move, which still ends as a sort click. Going from 50 to 55
    // in the second press is 5 pixels, which starts a column move.
    Mouse(WM_LBUTTONDOWN, CPoint(50, y), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(54, y), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CPoint(54, y));
    EXPECT_EQ(1, header->GetSortLevels()) << "four pixels are still a click";
    // Clears the level the first press added, so the next check sees only what the move does to
    // sorting.
    header->ResetSort();

    Mouse(WM_LBUTTONDOWN, CPoint(50, y), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(55, y), MK_LBUTTON);
    // The number column spans x 100 to 180, since it is 80 wide in a later test, so its middle is
    // x 140. A drop at 170 is past that middle, so name lands after number.
    Mouse(WM_MOUSEMOVE, CPoint(170, y), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CPoint(170, y));
    EXPECT_EQ((std::vector<long>{kNumber, kName}), VisibleOrder()) << "dropped on the right half: after it";
    EXPECT_EQ(0, header->GetSortLevels());

    // With scrollable columns pinned, a press dragged 10 pixels becomes neither a move nor a
    // click. The order stays as the previous move left it, and no level is added.
    header->AllowScrollableColumnMove(false);
    Mouse(WM_LBUTTONDOWN, CPoint(20, y), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(30, y), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CPoint(130, y));
    EXPECT_EQ((std::vector<long>{kNumber, kName}), VisibleOrder());
    EXPECT_EQ(0, header->GetSortLevels()) << "a column that may not move drops the press";
}

TEST_F(GridMouse, ADividerResizesToAtLeastTwoPixels)
{
    const int y = HeaderY();
    CColumn* name = header->GetColumnByFid(kName);
    // x 98 is within grabbing distance of the divider at x 100. The width then follows the pointer
    // from the column's left edge at 0: a move to x 150 gives 150, and x -30 would give -30, which
    // is clamped to 2.
    Mouse(WM_LBUTTONDOWN, CPoint(98, y), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(150, y), MK_LBUTTON);
    EXPECT_EQ(150, name->GetWidth());
    Mouse(WM_MOUSEMOVE, CPoint(-30, y), MK_LBUTTON);
    EXPECT_EQ(2, name->GetWidth());
    Mouse(WM_LBUTTONUP, CPoint(-30, y));
    // MK_LBUTTON is still in the flags, but the grab ended with the release, so this move resizes
    // nothing.
    Mouse(WM_MOUSEMOVE, CPoint(80, y), MK_LBUTTON);
    EXPECT_EQ(2, name->GetWidth()) << "the release ended the resize";
    EXPECT_EQ(0, header->GetSortLevels());
}

TEST_F(GridMouse, ThreePixelsRightOfALeftEdgeGrabThePreviousVisibleColumn)
{
    // A third column with field id 3, placed between name and number and then hidden. Its left
    // edge would sit where number's edge is now, at x 100.
    header->Add(new CColumn(3, _T("Hidden"), 40, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr,
                            Ostrel::Common::StlString()));
    header->MoveBefore(3, kNumber);
    header->HideColumn(3);
    const int y = HeaderY();
    // x 103 is 3 pixels right of number's left edge. That grabs the divider of the previous
    // visible column, name, skipping the hidden one, so dragging to 120 makes name 120 wide while
    // number keeps its 80.
    Mouse(WM_LBUTTONDOWN, CPoint(103, y), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(120, y), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CPoint(120, y));
    EXPECT_EQ(120, header->GetColumnByFid(kName)->GetWidth());
    EXPECT_EQ(80, header->GetColumnByFid(kNumber)->GetWidth());
}

TEST_F(GridMouse, WithoutResizePermissionADividerIsPartOfItsColumn)
{
    header->AllowColumnResize(false);
    // With resizing off, the press at 98 is an ordinary click inside name. The width stays 100 and
    // an ascending name level appears.
    Click(CPoint(98, HeaderY()));
    EXPECT_EQ(100, header->GetColumnByFid(kName)->GetWidth());
    EXPECT_EQ((std::vector<HeaderLevel>{{kName, false}}), Levels());
}

TEST_F(GridMouse, ADoubleClickOnADividerSizesTheColumnToItsWidestCell)
{
    Add("a name far longer than the column is wide", FixedRootHandle);
    Add("short");
    // Measured first across AllContexts, so the fixed row's long text counts. This value is what
    // the double click on the divider must set.
    const int optimal = grid.GetOptimalColumnWidth(AllContexts, kName);
    ASSERT_GT(optimal, 0) << "cells are measured";
    Mouse(WM_LBUTTONDBLCLK, CPoint(98, HeaderY()));
    EXPECT_EQ(optimal, header->GetColumnByFid(kName)->GetWidth());
    EXPECT_GT(optimal, 100) << "the fixed row's text is the widest";
}

TEST_F(GridMouse, EscapeEndsAResize)
{
    const int y = HeaderY();
    Mouse(WM_LBUTTONDOWN, CPoint(98, y), MK_LBUTTON);
    // Escape arrives while the divider press is still held, so the following move must leave the
    // width at 100.
    Press(VK_ESCAPE);
    Mouse(WM_MOUSEMOVE, CPoint(150, y), MK_LBUTTON);
    EXPECT_EQ(100, header->GetColumnByFid(kName)->GetWidth());
    Mouse(WM_LBUTTONUP, CPoint(150, y));
}

TEST_F(GridMouse, ClicksSelectAndFocusWithShiftAndCtrl)
{
    AddRows(0, 6);
    ASSERT_TRUE(RowsAreLaidOut()) << "the rows have their place on screen";
    // A plain click selects only s1 and focuses it, making s1 the anchor for the Shift click that
    // follows.
    Click(At("s1"));
    EXPECT_EQ((Names{"s1"}), Selection());
    EXPECT_EQ("s1", Focus());
    Click(At("s3"), MK_SHIFT);
    EXPECT_EQ((Names{"s1", "s2", "s3"}), Selection());
    EXPECT_EQ("s1", Focus()) << "Shift+click moves no focus";
    // Ctrl toggles s2 out of the s1..s3 range and moves the focus to s2, whether the row was
    // selected or not.
    Click(At("s2"), MK_CONTROL);
    EXPECT_EQ((Names{"s1", "s3"}), Selection());
    EXPECT_EQ("s2", Focus()) << "Ctrl+click toggles and focuses";
    // Row -1 in NoContext leaves no focused row, so a Shift click has no anchor to extend from.
    grid.SetFocusedRow(-1, NoContext);
    Click(At("s5"), MK_SHIFT);
    EXPECT_EQ((Names{"s1", "s3"}), Selection()) << "Shift+click without a focus changes nothing";
    Click(At("s5"), MK_SHIFT | MK_CONTROL);
    EXPECT_EQ((Names{"s1", "s3", "s5"}), Selection()) << "and with Ctrl acts as Ctrl+click";
    EXPECT_EQ("s5", Focus());
}

TEST_F(GridMouse, ADoubleClickOnARowTogglesIt)
{
    CGridItem* parent = Add("parent");
    Add("child", parent);
    ASSERT_TRUE(RowsAreLaidOut()) << "the rows have their place on screen";
    // The first double click expands the collapsed parent and the second collapses it again.
    Mouse(WM_LBUTTONDBLCLK, At("parent"));
    EXPECT_TRUE(grid.IsExpanded(parent));
    Mouse(WM_LBUTTONDBLCLK, At("parent"));
    EXPECT_FALSE(grid.IsExpanded(parent));
}

TEST_F(GridMouse, TheRubberBandSelectsTheRowsItTouches)
{
    AddRows(0, 6);
    ASSERT_TRUE(RowsAreLaidOut()) << "the rows have their place on screen";
    Mouse(WM_LBUTTONDOWN, At("s1"), MK_LBUTTON);
    // Each point is 10 pixels right of a row's center, so it stays within that row's band. The
    // band covers every row between the press row and the current row, here s1 to s3.
    Mouse(WM_MOUSEMOVE, At("s3") + CPoint(10, 0), MK_LBUTTON);
    EXPECT_EQ((Names{"s1", "s2", "s3"}), Selection());
    Mouse(WM_MOUSEMOVE, At("s2") + CPoint(10, 0), MK_LBUTTON);
    EXPECT_EQ((Names{"s1", "s2"}), Selection()) << "rows the band left are deselected";
    Mouse(WM_LBUTTONUP, At("s2"));
    Mouse(WM_MOUSEMOVE, At("s4"), MK_LBUTTON);
    EXPECT_EQ((Names{"s1", "s2"}), Selection()) << "the release ended the band";
}

TEST_F(GridMouse, TheExpandBoxTogglesItsRowAndTheFocusStaysWithItsRow)
{
    CGridItem* parent = Add("parent");
    Add("child", parent);
    Add("last");
    ASSERT_TRUE(RowsAreLaidOut()) << "the rows have their place on screen";
    SelectOnly({"last"}, "last");
    const CRect band = grid.GetLineVisibleRect(parent);
    // A point half a row height in from the name column's left edge, at the band's vertical
    // center. The test takes this point as the expand box.
    const CPoint box(header->GetVirtualRect(grid, kName).left + band.Height() / 2, band.CenterPoint().y);
    Mouse(WM_LBUTTONDOWN, box, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, box);
    EXPECT_TRUE(grid.IsExpanded(parent));
    EXPECT_EQ("last", Focus());
    // Before expanding, last is at index 1. The child now shown above it moves last to index 2
    // (parent 0, child 1, last 2), and the focus moves with it.
    EXPECT_EQ(2, grid.GetFocusedRow()) << "the focus follows its row";
    EXPECT_EQ((Names{"last"}), Selection()) << "the box selects nothing";
    // 60 pixels right of the child's center is clear of any box, so this is a plain click that
    // focuses child.
    Click(At("child") + CPoint(60, 0));
    EXPECT_TRUE(grid.IsExpanded(parent)) << "a click beside the box is a click on the row";
    EXPECT_EQ("child", Focus());
}

TEST_F(GridMouse, APressOnASelectedRowThatDropsNothingLeavesItTheOnlySelectedRow)
{
    AddRows(0, 4);
    ASSERT_TRUE(RowsAreLaidOut()) << "the rows have their place on screen";
    // With drag and drop on, a press on an already selected row keeps the selection while a drag
    // might start. Only the release without a drag narrows the selection to the clicked row.
    grid.AllowDragAndDrop(true);
    SelectOnly({"s1", "s2"}, "s2");
    Click(At("s1"));
    EXPECT_EQ((Names{"s1"}), Selection());
    EXPECT_EQ("s1", Focus());
}

// A parent that changes the rows while a click selects and focuses: at each notice a click sends, the
// handler deletes the clicked row's object, a row above it or a row of a Shift range, or adds a row
// above. The click goes on with the rows it finds again: by their handles, never by the indexes it
// read before the notice. (Deleting a row of the focused context takes the focus away.)
class ClickReentrancy : public GridMouse,
                        public testing::WithParamInterface<GridTest::ReentrancyCase<ClickReentrancy>>
{
public:
    // parent (with child, collapsed), then last; last focused and selected.
    void AddParentAndLast()
    {
        // Add returns the new item, which becomes the child's parent. The parent starts collapsed,
        // so the child has no band yet.
        Add("child", Add("parent"));
        Add("last");
        SelectOnly({"last"}, "last");
    }
    // A press on the parent's expand box.
    void ClickExpandBox()
    {
        const CRect band = grid.GetLineVisibleRect(Row("parent"));
        // The same box point as the expand box test: half a row height into the name column.
        const CPoint box(header->GetVirtualRect(grid, kName).left + band.Height() / 2, band.CenterPoint().y);
        Click(box);
    }
};

using ClickCase = GridTest::ReentrancyCase<ClickReentrancy>;
using GridTest::AtNotice;
// Pointers to the support templates, instantiated for this fixture so the table entries below stay
// short.
constexpr auto ClickRows = &GridTest::ScrollableRows<ClickReentrancy>;
constexpr auto ClickLeaves = &GridTest::Leaves<ClickReentrancy>;

// In the first case s0 is selected. Clicking s3 clears s0, and the notice for that deletes s0,
// which moves s3 from index 3 to index 2. The click must still select s3 by its handle; index 3
// would now be s4.
const ClickCase kClickCases[] = {
    {"PlainClickWhoseClearDeletesARowAbove", ClickRows(6, {"s0"}, "s0"), AtNotice(NotifySelectionChanged, "s0"),
     [](ClickReentrancy& t) { t.DeleteObject("s0"); }, [](ClickReentrancy& t) { t.Click(t.At("s3")); },
     ClickLeaves({"s3"}, "s3")},
    {"PlainClickWhoseClearDeletesTheClickedRowsObject", ClickRows(6, {"s0"}, "s0"),
     AtNotice(NotifySelectionChanged, "s0"),
     [](ClickReentrancy& t) { t.DeleteObject("s3"); }, [](ClickReentrancy& t) { t.Click(t.At("s3")); },
     ClickLeaves({}, "-")},
    {"PlainClickWhoseSelectAddsARowAbove", ClickRows(6, {}, ""), AtNotice(NotifySelectionChanged, "s3"),
     [](ClickReentrancy& t) { t.AddFirst("new"); }, [](ClickReentrancy& t) { t.Click(t.At("s3")); },
     ClickLeaves({"s3"}, "s3")},
    {"ShiftClickWhoseRangeLosesARow", ClickRows(6, {}, "s1"), AtNotice(NotifySelectionChanged, "s1"),
     [](ClickReentrancy& t) { t.DeleteObject("s2"); }, [](ClickReentrancy& t) { t.Click(t.At("s4"), MK_SHIFT); },
     ClickLeaves({"s1", "s3", "s4"}, "-")},
    {"ShiftClickWhoseRangeGainsARowAbove", ClickRows(6, {}, "s1"), AtNotice(NotifySelectionChanged, "s1"),
     [](ClickReentrancy& t) { t.AddFirst("new"); }, [](ClickReentrancy& t) { t.Click(t.At("s4"), MK_SHIFT); },
     ClickLeaves({"s1", "s2", "s3", "s4"}, "s1")},
    {"ShiftClickWhoseClearDeletesARowAbove", ClickRows(6, {"s0"}, "s1"), AtNotice(NotifySelectionChanged, "s0"),
     [](ClickReentrancy& t) { t.DeleteObject("s0"); }, [](ClickReentrancy& t) { t.Click(t.At("s4"), MK_SHIFT); },
     ClickLeaves({"s1", "s2", "s3", "s4"}, "-")},
    {"CtrlClickWhoseFocusNoticeDeletesARowAbove", ClickRows(6, {"s4"}, "s4"), AtNotice(NotifyFocusChanged, "s2"),
     [](ClickReentrancy& t) { t.DeleteObject("s0"); }, [](ClickReentrancy& t) { t.Click(t.At("s2"), MK_CONTROL); },
     ClickLeaves({"s2", "s4"}, "-")},
    {"CtrlClickWhoseFocusNoticeDeletesTheClickedRowsObject", ClickRows(6, {"s4"}, "s4"),
     AtNotice(NotifyFocusChanged, "s2"),
     [](ClickReentrancy& t) { t.DeleteObject("s2"); }, [](ClickReentrancy& t) { t.Click(t.At("s2"), MK_CONTROL); },
     ClickLeaves({"s4"}, "-")},
    {"ExpandBoxWhoseNoticeDeletesTheFocusedRowAndFocusesAnother", [](ClickReentrancy& t) { t.AddParentAndLast(); },
     AtNotice(NotifyExpandChanged, "parent"),
     [](ClickReentrancy& t) {
         // Deleting the focused row takes the focus away. The handler then puts it on row 0, the
         // parent, and the expand must end with that focus and nothing selected.
         t.DeleteObject("last");
         t.grid.SetFocusedRow(0, ScrollableContext);
     },
     [](ClickReentrancy& t) { t.ClickExpandBox(); }, ClickLeaves({}, "parent")},
    {"PressThatDropsNothingWhoseFocusNoticeDeletesARowAbove",
     [](ClickReentrancy& t) {
         // Drag and drop is switched on before the rows are built. ClickRows returns a setup
         // function, which is called here directly with the fixture.
         t.grid.AllowDragAndDrop(true);
         ClickRows(6, {"s1", "s2"}, "s2")(t);
     },
     AtNotice(NotifyFocusChanged, "s1"), [](ClickReentrancy& t) { t.DeleteObject("s0"); },
     [](ClickReentrancy& t) { t.Click(t.At("s1")); }, ClickLeaves({"s1"}, "-")},
};

TEST_P(ClickReentrancy, TheClickGoesOnWithTheRowsItFindsAgain)
{
    // Runs the one table entry that Google Test passes in as the parameter.
    GridTest::RunReentrancyCase<ClickReentrancy>(*this, GetParam());
}

// Each instance is named after its case title. Google Test requires these names to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachNotice, ClickReentrancy, testing::ValuesIn(kClickCases),
                         [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.title); });

// The wheel scrolls step by step, each step painted at once; a painter of the host's that destroys the
// grid's parent, and so the grid's window, inside a step's paint ends the wheel there.
TEST_F(GridMouse, AWheelEndsWithTheWindowItsScrollsPaintDestroyed)
{
    CWnd parent;
    CGrid inner;
    ASSERT_NO_FATAL_FAILURE(MakeGridInParent(parent, inner, 60));
    // The handle is read before the wheel is sent, because afterward the window is gone and only
    // ::IsWindow on this handle can show that it was destroyed.
    const HWND window = inner.GetSafeHwnd();
    // The acting draw destroys the parent, and with it the grid's window, while a line is being
    // painted.
    draw.ActIn(GridTest::ActingDraw::InDrawLine, [&parent] { parent.DestroyWindow(); });
    CPoint point(50, 50);
    // The lParam of WM_MOUSEWHEEL holds screen coordinates, so the client point is converted
    // first.
    inner.ClientToScreen(&point);
    // The high word of wParam holds the signed delta. -3 * WHEEL_DELTA becomes a WORD as its two's
    // complement and is read back as three notches downward.
    inner.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-3 * WHEEL_DELTA)), MAKELPARAM(point.x, point.y));
    // Once the action has run, the draw is no longer armed. That shows a scroll step painted
    // within the wheel handling instead of waiting for a later WM_PAINT.
    EXPECT_FALSE(draw.IsArmed()) << "a step's scroll painted at once";
    EXPECT_FALSE(::IsWindow(window));
}

// A parent that changes the rows while the rubber band selects and deselects them: the band goes on
// with the rows it touched, found again by their handles.
class BandReentrancy : public GridMouse,
                       public testing::WithParamInterface<GridTest::ReentrancyCase<BandReentrancy>>
{
public:
    // A band pressed on the first row and dragged to the second one, released there when release is set.
    void Drag(const std::string& from, const std::string& to, bool release)
    {
        const CPoint press = At(from);
        // The end point is 10 pixels right of the target row's center, inside its band, so the
        // band reaches that row.
        const CPoint end = At(to) + CPoint(10, 0);
        Mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, end, MK_LBUTTON);
        // Without the release, the band stays live, so a case can continue it in its operation.
        if (release)
            Mouse(WM_LBUTTONUP, end);
    }
};

using BandCase = GridTest::ReentrancyCase<BandReentrancy>;
constexpr auto BandLeaves = &GridTest::Leaves<BandReentrancy>;

// The band from s1 to s3 selects s2 and fires a notice that deletes or adds a row above. The band
// must still cover s1 to s3, found by handle.
const BandCase kBandCases[] = {
    {"TheBandsSelectDeletesARowAbove", GridTest::ScrollableRows<BandReentrancy>(6, {}, ""),
     AtNotice(NotifySelectionChanged, "s2"), [](BandReentrancy& t) { t.DeleteObject("s0"); },
     [](BandReentrancy& t) { t.Drag("s1", "s3", true); },
     BandLeaves({"s1", "s2", "s3"}, "-")},
    {"TheBandsSelectAddsARowAbove", GridTest::ScrollableRows<BandReentrancy>(6, {}, ""),
     AtNotice(NotifySelectionChanged, "s2"), [](BandReentrancy& t) { t.AddFirst("new"); },
     [](BandReentrancy& t) { t.Drag("s1", "s3", true); },
     BandLeaves({"s1", "s2", "s3"}, "s1")},
    {"TheBandsDeselectDeletesTheOtherRowsItLeaves",
     [](BandReentrancy& t) {
         t.AddRows(0, 6);
         // Leaves a band held over s1 to s3, so the operation below continues this same band.
         t.Drag("s1", "s3", false);
     },
     AtNotice(NotifySelectionChanged, ""),
     [](BandReentrancy& t) {
         t.DeleteObject("s2");
         t.DeleteObject("s3");
     },
     [](BandReentrancy& t) {
         // Moving back to s1 deselects s2 and s3, and the notice deletes those rows' objects. The
         // band must then skip them and leave only s1.
         const CPoint back = t.At("s1") + CPoint(10, 0);
         t.Mouse(WM_MOUSEMOVE, back, MK_LBUTTON);
         t.Mouse(WM_LBUTTONUP, back);
     },
     BandLeaves({"s1"}, "-")},
};

TEST_P(BandReentrancy, TheBandGoesOnWithTheRowsItTouched)
{
    GridTest::RunReentrancyCase<BandReentrancy>(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EachNotice, BandReentrancy, testing::ValuesIn(kBandCases),
                         [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.title); });

// A host's code that changes the header while the mouse operates on it: the custom draw painting the
// strip before a column's image is made, or measuring the cells for a divider's double click, and the
// parent hearing of the sort a click reset. The operation finds its column again by field id in the
// header it began with, and ends where either went.
class ColumnReentrancy : public GridMouse,
                         public testing::WithParamInterface<GridTest::ReentrancyCase<ColumnReentrancy>>
{
public:
    // Three rows, measured and drawn by the acting custom draw.
    void RowsAndDraw()
    {
        AddRows(0, 3);
        // The custom draw both paints and measures cells, so installing the acting draw lets a
        // case act inside either step.
        grid.SetCustomDraw(&draw);
    }
    // The header the operation began with, the grid's or the one it let go of.
    CHeader& Operated() { return header != nullptr ? *header : *taken.back(); }
};

using ColumnCase = GridTest::ReentrancyCase<ColumnReentrancy>;

// The check that the header the operation began with holds these visible columns, this width of the
// name column (-1: the column went) and no sort level.
std::function<void(ColumnReentrancy&)> HeaderHolds(const std::vector<long>& columns, int nameWidth)
{
    // Captures the expected columns and width by value, because the returned check outlives this
    // call's arguments.
    return [columns, nameWidth](ColumnReentrancy& t) {
        CHeader& operated = t.Operated();
        std::vector<long> visible;
        for (int index = 0; index < operated.GetVisibleColumnCount(); ++index)
            visible.push_back(operated.GetVisibleColumnByIndex(index)->GetFid());
        EXPECT_EQ(columns, visible);
        // Checks the name width only when the column is expected to still exist.
        if (nameWidth >= 0) {
            EXPECT_EQ(nameWidth, operated.GetColumnByFid(GridMouse::kName)->GetWidth());
        }
        EXPECT_EQ(0, operated.GetSortLevels());
    };
}

// The order both columns have when nothing removes one.
const std::vector<long> kBothColumns = {GridMouse::kName, GridMouse::kNumber};

const ColumnCase kColumnCases[] = {
    {"ColumnMoveWhosePaintRemovesTheColumn", [](ColumnReentrancy& t) { t.RowsAndDraw(); },
     GridTest::InCustomDraw(GridTest::ActingDraw::InDrawHeader),
     [](ColumnReentrancy& t) { t.RemoveColumn(GridMouse::kName); },
     [](ColumnReentrancy& t) {
         const int y = t.HeaderY();
         t.Mouse(WM_LBUTTONDOWN, CPoint(50, y), MK_LBUTTON);
         // A 6-pixel move is past the 5-pixel threshold, so the press turns into a column move.
         // Making the column's image paints the header, and that paint removes name.
         t.Mouse(WM_MOUSEMOVE, CPoint(56, y), MK_LBUTTON);
         t.Mouse(WM_MOUSEMOVE, CPoint(60, y), MK_LBUTTON);
         t.Mouse(WM_LBUTTONUP, CPoint(60, y));
     },
     HeaderHolds({GridMouse::kNumber}, -1)},
    {"DividerDoubleClickWhoseMeasureRemovesTheColumn", [](ColumnReentrancy& t) { t.RowsAndDraw(); },
     GridTest::InCustomDraw(GridTest::ActingDraw::InOptimalCellWidth),
     [](ColumnReentrancy& t) { t.RemoveColumn(GridMouse::kName); },
     [](ColumnReentrancy& t) { t.Mouse(WM_LBUTTONDBLCLK, CPoint(100, t.HeaderY())); },
     HeaderHolds({GridMouse::kNumber}, -1)},
    {"DividerDoubleClickWhoseMeasureTakesTheHeader", [](ColumnReentrancy& t) { t.RowsAndDraw(); },
     GridTest::InCustomDraw(GridTest::ActingDraw::InOptimalCellWidth), [](ColumnReentrancy& t) { t.TakeHeader(); },
     [](ColumnReentrancy& t) { t.Mouse(WM_LBUTTONDBLCLK, CPoint(100, t.HeaderY())); }, HeaderHolds(kBothColumns, 100)},
    {"SortClickWhoseResetNoticeTakesTheHeader",
     [](ColumnReentrancy& t) {
         t.RowsAndDraw();
         // A level on name set beforehand means a click on number at x 140 changes the sort, so a
         // NotifySortChanged notice arrives while the click is still running.
         t.header->SetSort(0, CSortInfo(GridMouse::kName, false));
     },
     GridTest::AtNotice(NotifySortChanged, ""), [](ColumnReentrancy& t) { t.TakeHeader(); },
     [](ColumnReentrancy& t) { t.Click(CPoint(140, t.HeaderY())); }, HeaderHolds(kBothColumns, 100)},
};

TEST_P(ColumnReentrancy, TheOperationFindsItsColumnAgainOrEnds)
{
    // Runs the table entry for this instance against the fixture.
    GridTest::RunReentrancyCase<ColumnReentrancy>(*this, GetParam());
}

// Each instance is named after its case title, so every title here must be unique.
INSTANTIATE_TEST_SUITE_P(EachHostCall, ColumnReentrancy, testing::ValuesIn(kColumnCases),
                         [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.title); });

}  // namespace
