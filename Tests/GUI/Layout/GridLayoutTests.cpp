// The grid's layout without a window: a recording host gives it a client area, rows of mixed heights
// and scroll bars, and records what it asks the window to do. The bands and rectangles, the rows at
// points, the scroll bars' pages, the bands a scroll blits and repaints, the gathered relayouts, the
// first layout of rows added before the window, the deferred requests and the bar's redraw after a run
// of scrolls, and the wheel, all at the rows' own heights.
#include "Layout/GridLayout.h"
#include "PlainHeights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using LayoutTest::PlainHeights;

typedef std::vector<std::string> Calls;

std::string Text(const CRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

class RecordingLayoutHost final : public ILayoutHost, public IGridView
{
public:
    bool HasWindow() override { return window; }
    CRect GetClientRect() override { return window ? client : CRect(0, 0, 0, 0); }
    bool GetScrollInfo(int bar, SCROLLINFO& info) override
    {
        info.nPos = position[bar];
        info.nTrackPos = trackPosition;
        info.nPage = static_cast<UINT>(page[bar]);
        info.nMin = 0;
        info.nMax = range[bar];
        return true;
    }
    bool SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw) override
    {
        const std::string name = bar == SB_VERT ? "vertical" : "horizontal";
        std::string set;
        if (info.fMask == SIF_POS) {
            position[bar] = info.nPos;
            set = name + " position " + std::to_string(info.nPos);
        }
        if (info.fMask == SIF_PAGE) {
            page[bar] = static_cast<int>(info.nPage);
            set = name + " page " + std::to_string(info.nPage);
        }
        if (info.fMask == SIF_RANGE) {
            range[bar] = info.nMax;
            set = name + " range " + std::to_string(info.nMin) + ".." + std::to_string(info.nMax);
        }
        barSets.push_back(set + (redraw ? " redrawn" : ""));
        return true;
    }
    void ScrollRows(int dy, const CRect& scroll, const CRect*, const CRect& uncovered, const CRect& cutOff) override
    {
        calls.push_back("scroll " + std::to_string(dy) + " of " + Text(scroll));
        calls.push_back("invalidate " + Text(uncovered));
        if (!cutOff.IsRectEmpty())
            calls.push_back("invalidate the cut-off row " + Text(cutOff));
    }
    void Invalidate(const CRect& rect) override { calls.push_back("invalidate " + Text(rect)); }
    void RepaintAll() override { calls.push_back("repaint all"); }
    void SendScrollMessage(UINT code) override
    {
        calls.push_back("scroll code " + std::to_string(code));
        if (layout)
            layout->ScrollVertically(code);
    }
    bool PostRelayout() override
    {
        calls.push_back("post relayout");
        return true;
    }
    bool SetStepTimer(DeferredStep step, UINT delay) override
    {
        calls.push_back("timer " + std::to_string(step) + " " + std::to_string(delay));
        return timers;
    }
    void KillStepTimer(DeferredStep) override {}
    int GetHeaderStripHeight() override { return 20; }
    bool CanDrawContextSeparator() override { return true; }
    int GetContextSeparatorHeight() override { return 2; }
    CHeader* GetHeader() override { return nullptr; }
    CGrid& GetGrid() override { throw std::logic_error("no grid without a header"); }
    ICustomDraw& GetCustomDraw() override { throw std::logic_error("the layout draws nothing"); }
    IGridGeometry& Geometry() override { throw std::logic_error("the layout is the geometry"); }
    CRowModel& Rows() override { throw std::logic_error("the layout reads the rows' heights only"); }
    CRowSelection& Selection() override { throw std::logic_error("the layout selects nothing"); }
    CFont* GetGridFont() override { throw std::logic_error("the layout measures no text"); }
    const IRowHeights& GetRowHeights(ContextType context) override
    {
        return context == FixedContext ? fixedRows : scrollableRows;
    }
    bool LocateShownRow(CGridItem*, ContextType& context, int& row) override
    {
        context = NoContext;
        row = -1;
        return false;
    }
    bool MustRepaintOnScroll() override { return repaintOnScroll; }
    void OnRowsScrolled() override {}

    bool window = true;
    CRect client{0, 0, 200, 120};
    PlainHeights fixedRows;
    PlainHeights scrollableRows;
    std::map<int, int> position, page, range;
    int trackPosition = 0;
    bool repaintOnScroll = false;
    bool timers = true;   // whether a step's timer can be set
    CGridLayout* layout = nullptr;
    Calls calls;
    Calls barSets;   // each setting of a scroll bar, and whether the bar was redrawn with it
};

// A header strip of 20, a client area 120 high, and scrollable rows of mixed heights: ten rows of 10
// with row 3 of 25 and row 6 of 40.
class GridLayoutTest : public testing::Test
{
protected:
    GridLayoutTest() : layout(host, host, 3)
    {
        host.layout = &layout;
        host.scrollableRows.Assign(kMixed);
    }

    Calls TakeCalls()
    {
        Calls calls;
        calls.swap(host.calls);
        return calls;
    }

    const std::vector<int> kMixed{10, 10, 10, 25, 10, 10, 40, 10, 10, 10};
    RecordingLayoutHost host;
    CGridLayout layout;
};

TEST_F(GridLayoutTest, BandsStandAtTheirRowsOwnHeights)
{
    host.fixedRows.Assign({12, 30});
    layout.RecalcLayout();
    EXPECT_EQ(CRect(0, 20, 200, 62), layout.GetContextRect(FixedContext)) << "below the header strip";
    EXPECT_EQ(CRect(0, 62, 200, 64), layout.GetSeparatorRect());
    EXPECT_EQ(CRect(0, 64, 200, 120), layout.GetContextRect(ScrollableContext));
    EXPECT_EQ(CRect(0, 32, 200, 62), layout.GetRowRect(FixedContext, 1));
    struct Case
    {
        int row;
        CRect visible;
        CRect whole;
    };
    for (const Case& c : {Case{0, CRect(0, 64, 200, 74), CRect(0, 64, 200, 74)},
                          Case{3, CRect(0, 94, 200, 119), CRect(0, 94, 200, 119)},
                          Case{4, CRect(0, 119, 200, 120), CRect(0, 119, 200, 129)},
                          Case{5, CRect(0, 0, 0, 0), CRect(0, 129, 200, 139)}}) {
        EXPECT_EQ(c.visible, layout.GetRowRect(ScrollableContext, c.row)) << "row " << c.row;
        EXPECT_EQ(c.whole, layout.GetRowVirtualRect(ScrollableContext, c.row)) << "row " << c.row;
    }
    EXPECT_EQ(4, layout.GetLastVisibleRow(ScrollableContext)) << "row 4 shows one pixel";
    EXPECT_EQ(45, layout.GetRowsHeight(ScrollableContext, 3, 6));
    EXPECT_TRUE(layout.GetEmptyRowsRect().IsRectEmpty()) << "the rows reach the bottom";

    host.fixedRows.Assign({});
    EXPECT_TRUE(layout.GetSeparatorRect().IsRectEmpty()) << "no fixed rows, no separator";
    EXPECT_EQ(20, layout.GetContextRect(ScrollableContext).top);
    host.scrollableRows.Assign({10, 25});
    EXPECT_EQ(CRect(0, 55, 200, 120), layout.GetEmptyRowsRect()) << "below the last row";
}

TEST_F(GridLayoutTest, APointFindsTheRowWhoseBandHoldsIt)
{
    host.fixedRows.Assign({12, 30});
    layout.RecalcLayout();
    struct Case
    {
        CPoint point;
        ContextType context;
        int row;
    };
    for (const Case& c : {Case{CPoint(5, 10), NoContext, -1}, Case{CPoint(5, 31), FixedContext, 0},
                          Case{CPoint(5, 32), FixedContext, 1}, Case{CPoint(5, 63), NoContext, -1},
                          Case{CPoint(5, 93), ScrollableContext, 2}, Case{CPoint(5, 94), ScrollableContext, 3},
                          Case{CPoint(5, 118), ScrollableContext, 3}, Case{CPoint(5, 119), ScrollableContext, 4},
                          Case{CPoint(250, 100), NoContext, -1}}) {
        ContextType context = AllContexts;
        EXPECT_EQ(c.row, layout.GetRowAt(c.point, context)) << c.point.y;
        EXPECT_EQ(c.context, context) << c.point.y;
    }
    layout.SetFirstVisibleRow(6, false);
    ContextType context;
    EXPECT_EQ(6, layout.GetRowAt(CPoint(5, 103), context)) << "row 6 is 40 high from the area's top";
    EXPECT_EQ(7, layout.GetRowAt(CPoint(5, 104), context));
    EXPECT_EQ(5, layout.GetNearestRow(ScrollableContext, 63)) << "above the view: the rows scrolled out";
}

// The page is the whole rows that fit from the first visible row; the last page is the rows that fit
// above the last one's bottom.
TEST_F(GridLayoutTest, TheScrollBarCountsWholeRowsOfTheirOwnHeights)
{
    layout.RecalcLayout();
    EXPECT_EQ(0, layout.GetFirstVisibleRow());
    EXPECT_EQ(9, host.range[SB_VERT]);
    EXPECT_EQ(6, host.page[SB_VERT]) << "rows 0 to 5 fill 75 of 100; row 6 would make 115";
    layout.SetFirstVisibleRow(5, false);
    layout.RecalcLayout();
    EXPECT_EQ(5, host.page[SB_VERT]) << "rows 5 to 9: 80";
    EXPECT_EQ(5, host.position[SB_VERT]);
    EXPECT_EQ(6, layout.GetLinesPerPage(false)) << "rows 5 up to 0: 75";
    struct Step
    {
        UINT code;
        int first;
    };
    for (const Step& step : {Step{SB_TOP, 0}, Step{SB_PAGEDOWN, 4}, Step{SB_LINEDOWN, 4}, Step{SB_PAGEUP, 0},
                             Step{SB_LINEDOWN, 1}, Step{SB_BOTTOM, 4}}) {
        layout.ScrollVertically(step.code);
        EXPECT_EQ(step.first, layout.GetFirstVisibleRow()) << "code " << step.code;
    }
}

// A relayout sets only the parts of a bar that changed, and redraws the bar once, with the last of
// them; a relayout that changes nothing neither sets nor redraws a bar.
TEST_F(GridLayoutTest, ARelayoutSetsAndRedrawsOnlyWhatChanged)
{
    layout.RecalcLayout();
    EXPECT_EQ((Calls{"vertical page 6", "vertical range 0..9 redrawn"}), host.barSets)
        << "the position (0) holds already";
    host.barSets.clear();
    layout.RecalcLayout();
    EXPECT_EQ(Calls{}, host.barSets);
    layout.SetFirstVisibleRow(5, false);
    layout.RecalcLayout();
    EXPECT_EQ((Calls{"vertical page 5", "vertical position 5 redrawn"}), host.barSets) << "the range holds";
}

// Down, what stays in view is blitted up and the uncovered band below (with twice the new first row's
// height above it) is repainted; up, the band above with the old first row below it.
TEST_F(GridLayoutTest, AScrollBlitsByTheHeightsOfTheRowsItPasses)
{
    layout.RecalcLayout();
    TakeCalls();
    layout.SetFirstVisibleRow(2, true);
    EXPECT_EQ((Calls{"timer 0 10", "scroll -20 of 0,40,200,100", "invalidate 0,80,200,120"}), TakeCalls())
        << "rows 0 and 1 left: 20; row 2 is 10 high; the bar is drawn by the scroll-bar step";
    layout.SetFirstVisibleRow(4, true);
    EXPECT_EQ((Calls{"timer 0 10", "scroll -35 of 0,55,200,100", "invalidate 0,65,200,120"}), TakeCalls());
    layout.SetFirstVisibleRow(3, true);
    EXPECT_EQ((Calls{"timer 0 10", "scroll 25 of 0,30,200,95", "invalidate 0,20,200,55",
                     "invalidate the cut-off row 0,115,200,120"}),
              TakeCalls())
        << "row 3 came back: 25; the old first row (10) below it is painted again, and row 8, now cut off at "
           "the bottom";
    layout.SetFirstVisibleRow(9, true);
    EXPECT_EQ((Calls{"timer 0 10", "invalidate 0,20,200,120"}), TakeCalls()) << "more than the area passed: no blit";
    host.repaintOnScroll = true;
    layout.SetFirstVisibleRow(8, true);
    EXPECT_EQ((Calls{"timer 0 10", "invalidate 0,20,200,120"}), TakeCalls())
        << "something on the rows does not scroll";
}

// Up, the old first row is not moved: it is painted again at its new place, below the rows that came
// into view, however its height and the move's compare. A row that the move cuts off at the area's
// bottom is painted again too, as its frame follows the part of it that is shown.
TEST_F(GridLayoutTest, AScrollUpPaintsTheOldFirstRowAndTheRowItCutsOff)
{
    struct Case
    {
        int from, to;
        Calls calls;
        const char* why;
    };
    for (const Case& c :
         {Case{6, 5, {"scroll 10 of 0,60,200,110", "invalidate 0,20,200,70"},
               "row 5 (10) came into view above row 6 (40), which now lies at 30..70"},
          Case{6, 4, {"scroll 20 of 0,60,200,100", "invalidate 0,20,200,80"}, "rows 4 and 5 came: row 6 at 40..80"},
          Case{1, 0, {"scroll 10 of 0,30,200,110", "invalidate 0,20,200,40", "invalidate the cut-off row 0,95,200,120"},
               "row 6 (40) moved from 85 to 95: 25 of it shown instead of 35"},
          Case{7, 3,
               {"scroll 85 of 0,30,200,35", "invalidate 0,20,200,115", "invalidate the cut-off row 0,115,200,120"},
               "85 came into view: the old first row (10) lies at 105..115, below the part the move left (30..35)"},
          Case{7, 2, {"invalidate 0,20,200,120"}, "95 came, and the old first row reaches the bottom: no blit"}}) {
        layout.SetFirstVisibleRow(c.from, false);
        layout.RecalcLayout();
        TakeCalls();
        layout.SetFirstVisibleRow(c.to, true);
        Calls expected{"timer 0 10"};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(expected, TakeCalls()) << c.from << " to " << c.to << ": " << c.why;
    }
}

// A scroll moves the vertical thumb without drawing the bar; the scroll-bar step, restarted by each
// scroll of a run, draws it once at the position the run ended on. Without the step's timer the bar is
// drawn at once.
TEST_F(GridLayoutTest, ARunOfScrollsDrawsTheVerticalBarOnceWhenItPauses)
{
    layout.RecalcLayout();
    host.barSets.clear();
    for (int row : {1, 2, 9, 0}) {
        layout.SetFirstVisibleRow(row, true);
        EXPECT_EQ(row, host.position[SB_VERT]) << "readers find the new position at once";
    }
    EXPECT_EQ((Calls{"vertical position 1", "vertical position 2", "vertical position 9", "vertical position 0"}),
              host.barSets);
    host.barSets.clear();
    layout.RunDeferred(ILayoutHost::ScrollBarStep);
    EXPECT_EQ((Calls{"vertical position 0 redrawn"}), host.barSets) << "the page (6 rows from row 0) holds";
    layout.SetFirstVisibleRow(5, true);
    host.barSets.clear();
    layout.RunDeferred(ILayoutHost::ScrollBarStep);
    EXPECT_EQ((Calls{"vertical page 5 redrawn"}), host.barSets) << "a relayout that draws the bar draws it once";
    host.barSets.clear();
    layout.RunDeferred(ILayoutHost::ScrollBarStep);
    EXPECT_EQ(Calls{}, host.barSets) << "a step that was not started draws nothing";

    host.timers = false;
    layout.SetFirstVisibleRow(8, true);
    EXPECT_EQ((Calls{"vertical position 8", "vertical position 8 redrawn"}), host.barSets);
}

TEST_F(GridLayoutTest, RowsAddedBeforeTheWindowAreShownFromTheTopByTheFirstLayout)
{
    host.window = false;
    layout.OnRowsChanged(0, false);
    layout.SetFirstVisibleRow(0, false);
    EXPECT_EQ(-1, layout.GetFirstVisibleRow()) << "nothing is laid out without a window";
    EXPECT_EQ(Calls{}, TakeCalls()) << "and nothing is posted";
    host.window = true;
    layout.RecalcLayout();
    EXPECT_EQ(0, layout.GetFirstVisibleRow());
    EXPECT_EQ(0, host.position[SB_VERT]);
    EXPECT_EQ(Calls{"invalidate 0,20,200,120"}, TakeCalls()) << "the rows that came are painted";
    layout.SetFirstVisibleRow(1, true);
    EXPECT_EQ((Calls{"timer 0 10", "scroll -10 of 0,30,200,100", "invalidate 0,90,200,120"}), TakeCalls())
        << "the first scroll blits the row it passed";
}

TEST_F(GridLayoutTest, RowChangesAreGatheredIntoOnePostedRelayout)
{
    layout.RecalcLayout();
    TakeCalls();
    layout.OnRowsChanged(7, false);
    layout.OnRowsChanged(4, false);
    EXPECT_EQ(Calls{"post relayout"}, TakeCalls());
    layout.OnRelayoutHandled();
    EXPECT_EQ(Calls{"invalidate 0,75,200,120"}, TakeCalls()) << "from the top of row 4 down";
    layout.OnRowsChanged(9, false);
    EXPECT_EQ(Calls{"post relayout"}, TakeCalls()) << "the next change posts again";

    // Rows left: a list that shrank keeps its last page full.
    layout.SetFirstVisibleRow(8, false);
    host.scrollableRows.Assign({10, 10, 10, 25, 10, 10, 40, 10, 10});
    layout.OnRowsChanged(8, true);
    EXPECT_EQ(4, layout.GetFirstVisibleRow()) << "rows 4 to 8: 80 of 100; row 3 would make 105";
}

// A gathered relayout, as a flood of filtered rows makes in nearly every drain slice, sets the new range
// at once but leaves the vertical bar's redraw to the scroll-bar step, which later relayouts do not
// restart: the bar is drawn once for the run, and still drawn while the run goes on. Without the step's
// timer the bar is drawn at once.
TEST_F(GridLayoutTest, GatheredRelayoutsDrawTheVerticalBarOnceByTheScrollBarStep)
{
    layout.RecalcLayout();
    TakeCalls();
    host.barSets.clear();
    for (int rows : {12, 15, 11}) {
        host.scrollableRows.Assign(std::vector<int>(static_cast<size_t>(rows), 10));
        layout.OnRowsChanged(rows - 1, false);
        layout.OnRelayoutHandled();
        EXPECT_EQ(rows - 1, host.range[SB_VERT]) << "readers find the new range at once";
    }
    EXPECT_EQ((Calls{"vertical page 10", "vertical range 0..11", "vertical range 0..14", "vertical range 0..10"}),
              host.barSets)
        << "rows of 10: ten fit in the 100 high area; no redraw yet";
    const std::string armed = "timer 0 " + std::to_string(CGridLayout::kBarRangeRedrawDelay);
    const Calls calls = TakeCalls();
    EXPECT_EQ(1, std::count(calls.begin(), calls.end(), armed)) << "the step is armed once, not restarted";
    host.barSets.clear();
    layout.RunDeferred(ILayoutHost::ScrollBarStep);
    EXPECT_EQ((Calls{"vertical position 0 redrawn"}), host.barSets);

    host.timers = false;
    host.barSets.clear();
    host.scrollableRows.Assign(kMixed);
    layout.OnRowsChanged(9, false);
    layout.OnRelayoutHandled();
    EXPECT_EQ((Calls{"vertical page 6", "vertical range 0..9", "vertical position 0 redrawn"}), host.barSets);
}

TEST_F(GridLayoutTest, RequestsToShowARowWaitForThePaintAndTheLastOneWins)
{
    layout.RecalcLayout();
    layout.EnsureVisible(7, nullptr);
    EXPECT_EQ(3, layout.GetFirstVisibleRow()) << "row 7 becomes the last whole row: rows 3 to 7";
    TakeCalls();
    layout.EnsureVisible(9, nullptr);
    layout.EnsureVisible(0, nullptr);
    EXPECT_EQ(3, layout.GetFirstVisibleRow()) << "later requests wait";
    EXPECT_EQ((Calls{"timer 1 10", "timer 1 10"}), TakeCalls());
    layout.RunDeferred(ILayoutHost::EnsureVisibleStep);
    EXPECT_EQ(0, layout.GetFirstVisibleRow()) << "the last request";
    layout.AllowImmediateEnsureVisible();
    host.client = CRect(0, 0, 200, 50);
    layout.EnsureVisible(6, nullptr);
    EXPECT_EQ(6, layout.GetFirstVisibleRow()) << "a row higher than the area is shown from its top";
}

// Each step takes the scroll bar's path and scrolls by the heights of the rows it passes.
TEST_F(GridLayoutTest, AWheelNotchSendsTheUsersLinesAsScrollCodes)
{
    layout.RecalcLayout();
    TakeCalls();
    EXPECT_TRUE(layout.ScrollByWheel(-WHEEL_DELTA));
    EXPECT_EQ(3, layout.GetFirstVisibleRow());
    EXPECT_EQ((Calls{"scroll code 1", "timer 0 10", "scroll -10 of 0,30,200,100", "invalidate 0,90,200,120",
                     "scroll code 1", "timer 0 10", "scroll -10 of 0,30,200,100", "invalidate 0,90,200,120",
                     "scroll code 1", "timer 0 10", "scroll -10 of 0,30,200,70", "invalidate 0,60,200,120"}),
              TakeCalls());
    EXPECT_TRUE(layout.ScrollByWheel(3 * WHEEL_DELTA));
    EXPECT_EQ(0, layout.GetFirstVisibleRow());
    TakeCalls();
    EXPECT_FALSE(layout.ScrollByWheel(WHEEL_DELTA)) << "at the top nothing moves";
    EXPECT_EQ(Calls{"scroll code 0"}, TakeCalls()) << "a step that moved nothing ends the turn";
}

}  // namespace
