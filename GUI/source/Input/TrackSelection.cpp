/*
 * Keeps a mouse rubber band over the grid's rows and turns the rows it touches into the selection.
 * A press starts the band, each move recomputes it from the anchor to the cursor and applies it to
 * the fixed and the scrollable rows, then repaints only the strips that changed, and the release
 * ends it. While the button is held outside the scrollable area, a timer drives AutoScrollStep,
 * which scrolls line by line. After each tick, FollowScrolledRows shifts the anchor by the height
 * of the rows passed, so it stays on its row. The band's state and the timer flag are shared by
 * all these calls.
 */
#include "Input/TrackSelection.h"

#include "Input/MouseHost.h"
#include "Layout/GridLayout.h"
#include "Rows/RowModel.h"
#include "Rows/RowSelection.h"
#include "Support/InputState.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>
#include <set>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The rectangle between two corners, both inside it.
CRect TrackSpan(CPoint a, CPoint b)
{
    // Right and bottom get +1 because a CRect excludes them: corners (5,9) and (2,3) give
    // (2,3,6,10), so both points lie inside and a click without movement still covers one pixel.
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
}

}  // namespace

// m_geometry and m_layout are the same layout object, seen through the geometry interface and as
// the layout class.
CTrackSelection::CTrackSelection(IMouseHost& host, IGridView& view, CGridLayout& layout, CRowModel& rows,
                                 CRowSelection& selection)
    : m_host(host)
    , m_view(view)
    , m_geometry(layout)
    , m_layout(layout)
    , m_rows(rows)
    , m_selection(selection)
{
}

void CTrackSelection::BeginTrackSelection(ContextType context, CPoint point)
{
    // A second press while a band runs keeps the first band's anchor and context.
    if (m_active)
        return;
    m_active = true;
    m_context = context;
    m_anchor = point;
    m_current = point;
}

CPoint CTrackSelection::DrawnAnchor()
{
    CPoint anchor = m_anchor;
    // Only a band begun among the scrollable rows is clamped: once scrolling has moved its anchor
    // above the area, the drawn band starts at the area's top.
    if (m_context == ScrollableContext)
        anchor.y = std::max(anchor.y, m_geometry.GetContextRect(ScrollableContext).top);
    return anchor;
}

CRect CTrackSelection::GetTrackRect()
{
    CRect track(0, 0, 0, 0);
    // Without a band the paint pass gets an empty rectangle.
    if (!m_active)
        return track;
    track.SetRect(DrawnAnchor(), m_current);
    // SetRect keeps the corners as given; NormalizeRect swaps them when the cursor lies left of or
    // above the anchor.
    track.NormalizeRect();
    return track;
}

void CTrackSelection::UpdateTrackSelection(CPoint cursor)
{
    if (!m_active)
        return;
    // The selection uses the true anchor, which may lie above the view after scrolling; only
    // drawing clamps it.
    const CRect band = TrackSpan(m_anchor, cursor);
    CRect fixedBand = band;
    const CRect scrollable = m_geometry.GetContextRect(ScrollableContext);
    // A band that began among the scrollable rows and whose anchor scrolled away above them reaches
    // the fixed rows only from the cursor down.
    if (m_context == ScrollableContext && m_anchor.y < scrollable.top)
        fixedBand = TrackSpan(CPoint(band.left, cursor.y), CPoint(band.right - 1, scrollable.top));
    // Both contexts are applied on every move, so visible selected rows of a context the band no
    // longer reaches are deselected.
    ApplyTrackRect(FixedContext, fixedBand);
    ApplyTrackRect(ScrollableContext, band);
    // Without a window the selection still changes but nothing is invalidated.
    if (!m_view.HasWindow())
        return;
    const CRect fixed = m_geometry.GetContextRect(FixedContext);
    // Invalidates the strip around the fixed area's bottom edge, from the separator height plus 2
    // above it (never above the area's top) to 2 below it.
    m_host.Invalidate(CRect(fixed.left, std::max(fixed.top, fixed.bottom - m_host.GetContextSeparatorHeight() - 2),
                            fixed.right, fixed.bottom + 2));
}

void CTrackSelection::ApplyTrackRect(ContextType context, const CRect& rect)
{
    // An empty band leaves the selection as it is.
    if (rect.IsRectEmpty())
        return;
    const CRect area = m_geometry.GetContextRect(context);
    const CRect scrollable = m_geometry.GetContextRect(ScrollableContext);
    std::set<int> rows;
    const int first = m_geometry.GetFirstShownRow(context);
    // Rows scrolled out above the view: all of them for a band that came down from the fixed rows,
    // else those whose bands the band's overhang above the area reaches.
    if (context == ScrollableContext && first > 0 && rect.top < scrollable.top) {
        // A band begun in the fixed rows that reaches below the scrollable top takes every hidden
        // row from 0; one still above it takes none (from equals first). Otherwise the rows from
        // the one nearest rect.top are taken: with first 10 and rect.top on row 7, rows 7 to 9
        // join.
        const int from = m_context == FixedContext ? (rect.bottom > scrollable.top ? 0 : first)
                                                   : m_geometry.GetNearestRow(context, rect.top);
        for (int row = from; row < first; ++row)
            rows.insert(row);
    }
    CRect inside;
    if (inside.IntersectRect(&rect, &area))
        for (int row = std::max(first, 0); row >= 0 && row <= m_geometry.GetLastVisibleRow(context); ++row) {
            CRect hit;
            const CRect line = m_geometry.GetRowRect(context, row);
            // A row counts when any pixel of its visible band overlaps the band's part inside the
            // area.
            if (hit.IntersectRect(&line, &inside))
                rows.insert(row);
        }
    // Each change tells the parent, whose handler may delete or move rows: the rows are taken by their
    // handles before the first change.
    CGridContext* rowsOf = m_rows.GetContext(context);
    // Only visible selected rows outside the set are dropped; hidden selected rows keep their
    // selection.
    std::vector<CGridItem*> deselect;
    for (CGridItem* item : rowsOf->GetSelectedItems())
        if (item->IsVisible() && rows.count(rowsOf->GetRow(item)) == 0)
            deselect.push_back(item);
    std::vector<CGridItem*> select;
    for (int row : rows)
        if (CGridItem* item = rowsOf->GetItem(row))
            select.push_back(item);
    // Both lists are complete before the first change, and go to the selection in one call.
    m_selection.SelectListed(deselect, select);
}

// Only the strips between the old and the new corner change on screen.
void CTrackSelection::MoveTrackPoint(CPoint cursor)
{
    if (!m_view.HasWindow())
        return;
    const CRect client = m_host.GetClientRect();
    // The cursor is held to the last pixel column and row of the client area, so a band dragged
    // outside stops at its edge.
    cursor.x = std::max(client.left, std::min<LONG>(cursor.x, client.right - 1));
    cursor.y = std::max(client.top, std::min<LONG>(cursor.y, client.bottom - 1));
    const CPoint anchor = DrawnAnchor();
    const CPoint old = m_current;
    // The first strip covers the vertical edge, spanning the old and the new x from one pixel left
    // to two right. It runs over the height between the anchor and both y values.
    m_host.Invalidate(CRect(std::min(old.x, cursor.x) - 1, std::min(anchor.y, std::min(old.y, cursor.y)),
                            std::max(old.x, cursor.x) + 2, std::max(anchor.y, std::max(old.y, cursor.y)) + 1));
    // The second strip covers the horizontal edge, spanning the old and the new y. It runs over
    // the width between the anchor and both x values.
    m_host.Invalidate(CRect(std::min(anchor.x, std::min(old.x, cursor.x)), std::min(old.y, cursor.y) - 1,
                            std::max(anchor.x, std::max(old.x, cursor.x)) + 1, std::max(old.y, cursor.y) + 2));
    m_current = cursor;
}

void CTrackSelection::EndTrackSelection()
{
    // Uses the true anchor, cut to the client area: a band whose anchor scrolled outside is
    // repainted only where it shows.
    if (m_active && m_view.HasWindow()) {
        const CRect client = m_host.GetClientRect();
        CRect band;
        const CRect span = TrackSpan(m_anchor, m_current);
        if (band.IntersectRect(&span, &client))
            m_host.Invalidate(band);
    }
    // The corners return to (-1, -1) even when no band ran.
    m_context = NoContext;
    m_anchor = CPoint(-1, -1);
    m_current = CPoint(-1, -1);
    m_active = false;
}

void CTrackSelection::FollowScrolledRows(int before, int after, CPoint cursor)
{
    if (!m_active)
        return;
    // Only a band begun in the scrollable rows moves with them, and only when both first rows are
    // known. Scrolling down from row 4 to row 6 with rows 30 high gives passed 60, and the anchor
    // moves up by 60.
    if (m_context == ScrollableContext && after != before && before >= 0 && after >= 0) {
        const int passed = m_geometry.GetRowsHeight(ScrollableContext, std::min(before, after), std::max(before, after));
        m_anchor.y += after < before ? passed : -passed;
    }
    // Even without a scroll, the band takes the rows now under it and its corner follows the
    // cursor.
    UpdateTrackSelection(cursor);
    MoveTrackPoint(cursor);
}

void CTrackSelection::StartAutoScroll()
{
    // A second start while the timer runs is ignored.
    if (m_autoScrollRunning || !m_view.HasWindow())
        return;
    // The flag records only a timer the host managed to set, so a failed start is tried again on
    // the next call.
    m_autoScrollRunning = m_host.SetAutoScrollTimer(kAutoScrollPeriod);
}

void CTrackSelection::StopAutoScroll()
{
    if (!m_autoScrollRunning)
        return;
    // Without a window no timer is killed, but the flag is still cleared.
    if (m_view.HasWindow())
        m_host.KillAutoScrollTimer();
    m_autoScrollRunning = false;
}

// Scrolls by as many rows as the cursor lies beyond the scrollable area, a row height at least.
// Downwards it stops when no row is left below the view.
void CTrackSelection::AutoScrollStep()
{
    // Once the left button is up or the window is gone, the next tick stops the scroll.
    if (!m_view.HasWindow() || !IsKeyDown(VK_LBUTTON)) {
        StopAutoScroll();
        return;
    }
    const CPoint cursor = m_host.GetCursor();
    const CRect client = m_host.GetClientRect();
    // Without a band, the cursor leaving the client area sideways stops the scroll.
    if (!m_active && (cursor.x < client.left || cursor.x >= client.right)) {
        StopAutoScroll();
        return;
    }
    const CRect area = m_geometry.GetContextRect(ScrollableContext);
    const int lineHeight = m_rows.GetScrollableContext().GetRowHeight();
    const int firstBefore = m_layout.GetFirstVisibleRow();
    // The height of one scrollable row; 0 for none.
    auto heightOf = [this](int row) { return row >= 0 ? m_geometry.GetRowsHeight(ScrollableContext, row, row + 1) : 0; };
    if (cursor.y < area.top) {
        // The first line is sent only while the cursor lies more than one line height beyond the
        // area. With rows 20 high and the cursor 50 above, sum goes 20, 40, 60, so two lines are
        // scrolled; within 20 pixels nothing scrolls. A first visible row of -1 gives height 0 and
        // ends the loop.
        for (int sum = lineHeight; sum < area.top - cursor.y;) {
            m_host.SendScrollMessage(SB_LINEUP);
            const int height = heightOf(m_layout.GetFirstVisibleRow());
            if (height < 1)
                break;
            sum += height;
        }
    } else if (cursor.y >= area.bottom) {
        const int count = static_cast<int>(m_rows.GetRowCount(ScrollableContext));
        for (int sum = lineHeight; sum < cursor.y - area.bottom;) {
            const int below = m_geometry.GetLastVisibleRow(ScrollableContext) + 1;
            // Stops once no row is left after the last visible one, so the view never scrolls past
            // the list's end.
            if (below <= 0 || below >= count)
                break;
            m_host.SendScrollMessage(SB_LINEDOWN);
            const int height = heightOf(below);
            if (height < 1)
                break;
            sum += height;
        }
    }
    const int firstAfter = m_layout.GetFirstVisibleRow();
    // While a drag hovers, a real scroll repaints the area and updates the window at once.
    if (firstAfter != firstBefore && firstBefore >= 0 && firstAfter >= 0 && m_host.IsDragOver()) {
        m_host.Invalidate(area);
        m_host.UpdateWindow();
    }
    // The anchor follows the rows passed, and the band is reapplied, whether anything scrolled or
    // not.
    FollowScrolledRows(firstBefore, firstAfter, cursor);
}

}  // namespace Ostrel::GUI
