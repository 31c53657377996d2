// The mouse track selection without a window: the rubber band works on a row model and its selection,
// asks a layout over the rows' own heights where the rows lie, and reaches the window through a
// recording host. Across the boundary of the contexts and with the view scrolled under it, the band
// selects the rows between its anchor and the cursor, and the paint pass gets the rectangle it draws.
#include "GUI/Rows/RowTestSupport.h"
#include "Input/MouseHost.h"
#include "Input/TrackSelection.h"
#include "Layout/GridLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Ostrel::GUI;

// A window of 200 x 100 without a header: what the layout asks and reads of the grid is answered from
// the rows' contexts.
class RowsLayoutHost final : public ILayoutHost, public IGridView
{
public:
    explicit RowsLayoutHost(CRowModel& model) : m_model(model) {}

    bool HasWindow() override { return true; }
    CGrid& GetGrid() override { throw std::logic_error("no grid without a header"); }
    CHeader* GetHeader() override { return nullptr; }
    int GetHeaderStripHeight() override { return 0; }
    ICustomDraw& GetCustomDraw() override { throw std::logic_error("no drawing here"); }
    IGridGeometry& Geometry() override { throw std::logic_error("the layout is the geometry"); }
    CRowModel& Rows() override { return m_model; }
    CRowSelection& Selection() override { throw std::logic_error("the band takes the selection directly"); }
    CFont* GetGridFont() override { return nullptr; }

    CRect GetClientRect() override { return CRect(0, 0, 200, 100); }
    bool GetScrollInfo(int, SCROLLINFO&) override { return false; }
    bool SetScrollInfo(int, const SCROLLINFO&, bool) override { return true; }
    void ScrollRows(int, const CRect&, const CRect*, const CRect&, const CRect&) override {}
    void Invalidate(const CRect&) override {}
    void RepaintAll() override {}
    void SendScrollMessage(UINT) override {}
    bool PostRelayout() override { return true; }
    bool SetStepTimer(DeferredStep, UINT) override { return true; }
    void KillStepTimer(DeferredStep) override {}
    bool CanDrawContextSeparator() override { return true; }
    int GetContextSeparatorHeight() override { return 2; }
    const IRowHeights& GetRowHeights(ContextType context) override { return m_model.GetRowHeights(context); }
    bool LocateShownRow(CGridItem* item, ContextType& context, int& row) override
    {
        context = m_model.GetContextType(item);
        row = m_model.GetRow(item);
        return row >= 0;
    }
    bool MustRepaintOnScroll() override { return false; }
    void OnRowsScrolled() override {}

private:
    CRowModel& m_model;
};

// The window as the band sees it: the same client area, and the repaints it asks for.
class RecordingMouseHost final : public IMouseHost
{
public:
    CRect GetClientRect() override { return CRect(0, 0, 200, 100); }
    void Invalidate(const CRect& rect) override { invalidated.push_back(rect); }
    void RepaintAll() override {}
    void UpdateWindow() override {}
    CPoint ClientToScreen(CPoint point) override { return point; }
    CPoint GetCursor() override { return CPoint(0, 0); }
    bool SetAutoScrollTimer(UINT) override { return true; }
    void KillAutoScrollTimer() override {}
    void SendScrollMessage(UINT) override {}
    unsigned int GetPaintFilter() override { return 0; }
    int GetContextSeparatorHeight() override { return 2; }
    bool IsPlusMinusAlwaysVisible() override { return false; }
    int GetOptimalColumnWidth(long) override { return 0; }
    void TrackHotCell(CPoint) override {}
    bool CanDragRows(ContextType) override { return false; }
    bool IsDropTarget() override { return false; }
    DWORD DragRows(ContextType) override { return DROPEFFECT_NONE; }
    bool IsDragOver() override { return false; }
    void ClearDragOver() override {}

    std::vector<CRect> invalidated;
};

// The client area 200 x 100:
//   f0 0-10, f1 10-30, band 30-32, then the scrollable area 32-100 with the rows from the first
//   visible one: s0 10, s1 30, s2 10, s3 20, s4 10, s5 40, s6 10, s7 10 high.
class TrackSelection : public RowsTesting::RowsTest
{
protected:
    TrackSelection()
        : m_layoutHost(m_model)
        , m_layout(m_layoutHost, m_layoutHost, 3)
        , m_track(m_mouseHost, m_layoutHost, m_layout, m_model, m_selection)
    {
        for (const char* name : {"f0", "f1"})
            Add(name, FixedRootHandle);
        for (const char* name : {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"})
            Add(name);
        const std::vector<std::pair<const char*, int>> heights = {{"f0", 10}, {"f1", 20}, {"s0", 10}, {"s1", 30},
                                                                  {"s2", 10}, {"s3", 20}, {"s4", 10}, {"s5", 40},
                                                                  {"s6", 10}, {"s7", 10}};
        for (const auto& row : heights)
            Row(row.first)->SetHeight(row.second);
        ScrollTo(0);
    }

    void ScrollTo(int firstVisibleRow) { m_layout.SetFirstVisibleRow(firstVisibleRow, false); }
    std::string Selected(ContextType context) { return Names(m_selection.GetSelection(context)); }

    RowsLayoutHost m_layoutHost;
    CGridLayout m_layout;
    RecordingMouseHost m_mouseHost;
    CTrackSelection m_track;
};

// With s2 the first visible row, a band pressed in f1 and dragged into s3 takes every scrollable row
// above the view; dragged back into the fixed rows, it leaves them all again.
TEST_F(TrackSelection, ABandFromTheFixedRowsTakesTheScrollableRowsAboveTheView)
{
    ScrollTo(2);
    m_track.BeginTrackSelection(FixedContext, CPoint(50, 20));

    m_track.UpdateTrackSelection(CPoint(60, 50));
    EXPECT_EQ("f1", Selected(FixedContext));
    EXPECT_EQ("s0 s1 s2 s3", Selected(ScrollableContext));

    m_track.UpdateTrackSelection(CPoint(60, 25));
    EXPECT_EQ("f1", Selected(FixedContext));
    EXPECT_EQ("", Selected(ScrollableContext));
}

// Pressed in s3 (82-102) and carried up with the rows while the view scrolls to s5, the anchor lies
// at 10, above the scrollable area and beside f1: the band takes s3 and s4 out of view and s5 and s6
// under the cursor, no fixed row, and is drawn from the area's top.
TEST_F(TrackSelection, ABandWhoseAnchorScrolledAwayKeepsItsRowsAndLeavesTheFixedOnes)
{
    m_track.BeginTrackSelection(ScrollableContext, CPoint(50, 90));
    m_track.UpdateTrackSelection(CPoint(60, 95));
    EXPECT_EQ("s3", Selected(ScrollableContext));

    ScrollTo(5);
    m_track.FollowScrolledRows(0, 5, CPoint(60, 75));

    EXPECT_EQ("", Selected(FixedContext));
    EXPECT_EQ("s3 s4 s5 s6", Selected(ScrollableContext));
    EXPECT_EQ(CRect(50, 32, 60, 75), m_track.GetTrackRect());
    m_track.EndTrackSelection();
    EXPECT_FALSE(m_track.IsActive());
    EXPECT_EQ(CRect(0, 0, 0, 0), m_track.GetTrackRect());
}

}  // namespace
