#pragma once

// The grid's layout: where the header strip, the fixed rows, the context separator and the scrollable
// rows lie in the client area, which rows are in view, and how the view scrolls. It owns the layout's
// state (the first visible row, the gathered relayouts, the deferred steps, the wheel's lines) and
// answers the other concerns of the grid through IGridGeometry; what it needs of the grid it asks
// through ILayoutHost.
//
// Vertical scrolling moves whole scrollable rows: the vertical position is the first visible row, and
// the view moves by blitting what stays in sight. Horizontal scrolling moves the scrollable columns by
// pixels (the position lives only in the horizontal scroll bar), never blitting; its line and page
// steps snap to column edges. Every row is as high as its handle says: the heights come from the row
// contexts' indexes of heights (IRowHeights), and each context's rows are counted in a CRowArea over
// their band.
//
// Call flow:
//   rows entered or left the scrollable list -> OnRowsChanged (lowest changed row, last page kept
//     full) -> RequestRelayout -> posted once -> OnRelayoutHandled -> RecalcLayout (scroll bars, the
//     vertical one drawn by the scroll-bar step; repaint from the lowest changed row)
//   scroll bar, wheel, size -> ScrollVertically / ScrollByWheel / OnSize -> SetFirstVisibleRow(row,
//     scroll) -> scroll bar position (drawn by the scroll-bar step once the scrolls pause),
//     ScrollRows: the blit, the uncovered band and the row cut off at the bottom
//   EnsureVisible -> at once while the paint allowed it, else the deferred step's timer -> RunDeferred
#include "Layout/GridGeometry.h"
#include "Layout/LayoutHost.h"
#include "Layout/RowArea.h"
#include "Support/GridView.h"

#include <Ostrel/Common/Export.h>

namespace Ostrel::GUI {

class OSTREL_API CGridLayout final : public IGridGeometry
{
public:
    // The deferred steps wait this long, in milliseconds.
    static constexpr UINT kDeferredDelay = 10;
    // A vertical bar whose range or page a gathered relayout changed is redrawn this long after, in
    // milliseconds, however many relayouts come meanwhile.
    static constexpr UINT kBarRangeRedrawDelay = 100;

    // A layout asking that host and reading the grid through that view; a wheel notch scrolls that many
    // rows (-1: a page).
    CGridLayout(ILayoutHost& host, IGridView& view, int wheelScrollLines);

    // --- IGridGeometry ---
    CRect GetContextRect(ContextType context) override;
    CRect GetSeparatorRect() override;
    CRect GetEmptyRowsRect() override;
    ContextType GetContextAt(CPoint point) override;
    int GetRowAt(CPoint point, ContextType& context) override;
    int GetNearestRow(ContextType context, int y) override;
    int GetFirstShownRow(ContextType context) override;
    int GetLastVisibleRow(ContextType context) override;
    CRect GetRowRect(ContextType context, int row) override;
    CRect GetRowVirtualRect(ContextType context, int row) override;
    int GetRowsHeight(ContextType context, int from, int to) override;
    CRect GetLineVisibleRect(CGridItem* item) override;
    CRect GetLineVirtualRect(CGridItem* item) override;
    CRect GetCellVisibleRect(CGridItem* item, long fid) override;
    CRect GetCellVirtualRect(CGridItem* item, long fid) override;
    // A context keeps no virtual rectangle of its own: the answer is the empty rectangle.
    CRect GetContextVirtualRect(ContextType context) const;

    // --- rows in view ---
    // The first visible scrollable row as kept: -1 only while the scrollable rows are empty or
    // before the window's first layout.
    int GetFirstVisibleRow() const { return m_firstVisibleRow; }
    // Whether the row lies between the first shown and the last visible row of its context.
    bool IsInView(ContextType context, int row);
    // Whole scrollable rows that fit in the area from the first visible row on, downwards or upwards;
    // 0 without a window.
    int GetLinesPerPage(bool downwards);

    // --- vertical scrolling ---
    // Only rows of the list (or -1 while it is empty) become the first visible row. With scroll the
    // view moves, blitting what stays in view; without, only the member changes, as while the row
    // list is rebuilt.
    void SetFirstVisibleRow(int row, bool scroll);
    // Scrolls so that a shown scrollable row of this grid is the first visible one.
    void SetFirstVisibleItem(CGridItem* item);
    // A vertical scroll-bar code; false (and nothing done) without scrollable rows.
    bool ScrollVertically(UINT code);
    // The steps of a wheel turn of that delta, each sent as a scroll-bar code; true when the first
    // visible row moved.
    bool ScrollByWheel(short delta);
    // Brings a scrollable row into view, given by index ({row, NULL}) or by handle ({-1, item}): at
    // once for the first request after a paint, later requests gathered into the last one.
    void EnsureVisible(int row, CGridItem* item);
    // Brings a shown scrollable row into view at once, also after another request scrolled since the
    // last paint: what is placed on the row right after (an edit's box) finds it in view. It counts as
    // a request that scrolled.
    void EnsureItemVisibleNow(CGridItem* item);
    // Every paint lets the next request to bring a row into view scroll at once.
    void AllowImmediateEnsureVisible() { m_ensureVisibleNow = true; }

    // --- horizontal scrolling ---
    // A horizontal scroll-bar code; false when it moved nothing because there is no header, no column
    // at the edge it snaps to, or the code is none of the bar's.
    bool ScrollHorizontally(UINT code);
    // Scrolls a scrollable column of the header into view beside the fixed columns.
    void EnsureColumnVisible(long fid);
    // The bar's position (SIF_POS) or, with track, its tracking position; 0 when it cannot be read.
    int GetScrollPosition(int bar, bool track);
    bool SetScrollPosition(int bar, int position, bool redraw);

    // --- relayout ---
    // The scroll bars' ranges, pages and positions, and a repaint of the scrollable rows from the
    // lowest changed one down. The window's first layout also shows rows added before it from row 0.
    void RecalcLayout();
    // After a resize: the layout, and a grown window shows a full last page.
    void OnSize();
    // Rows of the scrollable list changed from fromRow on; keepLastPage keeps the last page full after
    // rows left. The relayouts are gathered into one posted request.
    void OnRowsChanged(int fromRow, bool keepLastPage);
    void RequestRelayout();
    // The posted request arrived.
    void OnRelayoutHandled();
    // Restarts a deferred step's timer; RunDeferred runs the step once per start.
    void StartDeferred(ILayoutHost::DeferredStep step);
    void RunDeferred(ILayoutHost::DeferredStep step);
    // The window went: no posted request and no timer of it will come.
    void OnWindowDestroyed();

private:
    CGridLayout(const CGridLayout&) = delete;
    CGridLayout& operator=(const CGridLayout&) = delete;

    static bool IsRowContext(ContextType context) { return context == FixedContext || context == ScrollableContext; }
    int GetSeparatorHeight();
    // The areas within the client rectangle; each read of it is a call into the system, so one
    // answer reads it once.
    CRect GetFixedRect();
    CRect GetFixedRect(const CRect& client);
    CRect GetScrollableRect();
    // The rows of FixedContext or ScrollableContext in their band (the context's rectangle).
    CRowArea GetArea(ContextType context);
    CRowArea GetArea(ContextType context, const CRect& band);
    CRect GetCellRect(CGridItem* item, long fid, bool visible);
    // One part of a bar's settings: its page, its position or its range.
    struct CScrollPart
    {
        int bar;
        UINT mask;   // SIF_PAGE, SIF_POS or SIF_RANGE
        int first;   // the page, the position or the range's minimum
        int second;  // the range's maximum
    };
    // With verticalRedrawWaits the vertical bar is set without a redraw, left to the scroll-bar step.
    void SetScrollParts(const CScrollPart* parts, size_t count, bool verticalRedrawWaits);
    void DeferVerticalBarRedraw();
    // RecalcLayout; a gathered relayout lets the vertical bar's redraw wait.
    void Relayout(bool verticalRedrawWaits);
    static bool HoldsAlready(const CScrollPart& part, const SCROLLINFO& now);
    void SetScrollPart(const CScrollPart& part, bool redraw);
    // The vertical bar's thumb at a new first row: its redraw waits for the scroll-bar step.
    void MoveVerticalThumb(int row);
    void RedrawVerticalBar();
    // The shown part of the scrollable row cut off at the bottom of the area, as the view stands;
    // empty when none is.
    CRect GetCutOffRow(const CRect& area);
    void EnsureRowVisible(int row);
    void EnsureItemVisible(CGridItem* item);
    // A request carried out now ({row, NULL} or {-1, item}); one that moved the view clears the flag.
    void EnsureVisibleAtOnce(int row, CGridItem* item);
    void RunDeferredEnsureVisible();

    ILayoutHost& m_host;
    IGridView& m_view;
    // The index of the topmost shown scrollable row; -1 only while that list is empty (or before the
    // window's first layout).
    int m_firstVisibleRow;
    // Rows per wheel notch; -1: a page per notch.
    int m_wheelScrollLines;
    // Posted relayouts not handled yet, and the lowest scrollable row moved since the last relayout.
    int m_pendingRelayouts;
    int m_lowestChangedRow;
    // A request to bring a row into view scrolls at once while set; cleared by a request that moved
    // the view, set again by every paint. The last request made while it is clear waits here.
    bool m_ensureVisibleNow;
    int m_deferredEnsureRow;
    CGridItem* m_deferredEnsureItem;
    // The deferred steps whose timer was set and whose step has not run yet, one bit per step.
    unsigned m_armedSteps;
    // The vertical bar's position (a scroll) or range (a gathered relayout) changed without a redraw
    // since the bar was last drawn; the scroll-bar step draws it.
    bool m_verticalBarStale;
};

}  // namespace Ostrel::GUI
