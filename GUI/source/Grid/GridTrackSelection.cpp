// The mouse track selection: a rubber band from the press point to the cursor selects the rows it
// touches, in the context where it began and across into the other one; held outside the rows, the
// pressed mouse scrolls the view every 100 ms, and the band's anchor travels with the rows.
#include "GridImpl.h"
#include "Rows/RowModel.h"
#include "Support/InputState.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>
#include <set>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

namespace {

constexpr UINT kAutoScrollPeriod = 100;

// The rectangle between two corners, both inside it.
CRect TrackSpan(CPoint a, CPoint b)
{
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
}

}  // namespace

void Impl::UpdateTrackSelection(CPoint cursor)
{
    if (!m_mouse.trackSelectionActive)
        return;
    const CRect band = TrackSpan(m_mouse.anchorPoint, cursor);
    CRect fixedBand = band;
    const CRect scrollable = Geometry().GetContextRect(ScrollableContext);
    // A band that began among the scrollable rows and whose anchor scrolled away above them reaches
    // the fixed rows only from the cursor down.
    if (m_mouse.trackContext == ScrollableContext && m_mouse.anchorPoint.y < scrollable.top)
        fixedBand = TrackSpan(CPoint(band.left, cursor.y), CPoint(band.right - 1, scrollable.top));
    ApplyTrackRect(FixedContext, fixedBand);
    ApplyTrackRect(ScrollableContext, band);
    if (!GetWindow())
        return;
    const CRect fixed = Geometry().GetContextRect(FixedContext);
    CRect separator(fixed.left, std::max(fixed.top, fixed.bottom - GetContextSeparatorHeight() - 2), fixed.right, fixed.bottom + 2);
    m_life.grid->InvalidateRect(&separator, FALSE);
}

void Impl::ApplyTrackRect(ContextType context, const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    IGridGeometry& geometry = Geometry();
    const CRect area = geometry.GetContextRect(context);
    const CRect scrollable = geometry.GetContextRect(ScrollableContext);
    std::set<int> rows;
    const int first = geometry.GetFirstShownRow(context);
    // Rows scrolled out above the view: all of them for a band that came down from the fixed rows,
    // else those whose bands the band's overhang above the area reaches.
    if (context == ScrollableContext && first > 0 && rect.top < scrollable.top) {
        const int from = m_mouse.trackContext == FixedContext ? (rect.bottom > scrollable.top ? 0 : first)
                                                              : geometry.GetNearestRow(context, rect.top);
        for (int row = from; row < first; ++row)
            rows.insert(row);
    }
    CRect inside;
    if (inside.IntersectRect(&rect, &area))
        for (int row = std::max(first, 0); row >= 0 && row <= geometry.GetLastVisibleRow(context); ++row) {
            CRect hit;
            const CRect line = geometry.GetRowRect(context, row);
            if (hit.IntersectRect(&line, &inside))
                rows.insert(row);
        }
    CGridContext* rowsOf = GetContext(context);
    const std::vector<CGridItem*> selected(rowsOf->GetSelectedItems().begin(), rowsOf->GetSelectedItems().end());
    for (CGridItem* item : selected) {
        const int row = item->IsVisible() ? rowsOf->GetRow(item) : -1;
        if (row >= 0 && rows.count(row) == 0)
            SelectRow(row, context, false);
    }
    for (int row : rows)
        SelectRow(row, context, true);
}

// Only the strips between the old and the new corner change on screen.
void Impl::MoveTrackPoint(CPoint cursor)
{
    if (!GetWindow())
        return;
    CRect client;
    m_life.grid->GetClientRect(&client);
    cursor.x = std::max(client.left, std::min<LONG>(cursor.x, client.right - 1));
    cursor.y = std::max(client.top, std::min<LONG>(cursor.y, client.bottom - 1));
    CPoint anchor = m_mouse.anchorPoint;
    const CRect scrollable = Geometry().GetContextRect(ScrollableContext);
    if (m_mouse.trackContext == ScrollableContext && anchor.y < scrollable.top)
        anchor.y = scrollable.top;
    const CPoint old = m_mouse.currentPoint;
    CRect columns(std::min(old.x, cursor.x) - 1, std::min(anchor.y, std::min(old.y, cursor.y)),
                  std::max(old.x, cursor.x) + 2, std::max(anchor.y, std::max(old.y, cursor.y)) + 1);
    CRect lines(std::min(anchor.x, std::min(old.x, cursor.x)), std::min(old.y, cursor.y) - 1,
                std::max(anchor.x, std::max(old.x, cursor.x)) + 1, std::max(old.y, cursor.y) + 2);
    m_life.grid->InvalidateRect(&columns, FALSE);
    m_life.grid->InvalidateRect(&lines, FALSE);
    m_mouse.currentPoint = cursor;
}

void Impl::EndTrackSelection()
{
    if (m_mouse.trackSelectionActive && GetWindow()) {
        CRect client;
        m_life.grid->GetClientRect(&client);
        CRect band;
        const CRect span = TrackSpan(m_mouse.anchorPoint, m_mouse.currentPoint);
        if (band.IntersectRect(&span, &client))
            m_life.grid->InvalidateRect(&band, FALSE);
    }
    m_mouse.trackContext = NoContext;
    m_mouse.anchorPoint = CPoint(-1, -1);
    m_mouse.currentPoint = CPoint(-1, -1);
    m_mouse.trackSelectionActive = false;
}

void Impl::StartAutoScroll()
{
    if (m_mouse.autoScrollRunning || !GetWindow())
        return;
    m_mouse.autoScrollRunning = m_life.grid->SetTimer(AutoScrollTimer, kAutoScrollPeriod, NULL) != 0;
}

void Impl::StopAutoScroll()
{
    if (!m_mouse.autoScrollRunning)
        return;
    if (GetWindow())
        m_life.grid->KillTimer(AutoScrollTimer);
    m_mouse.autoScrollRunning = false;
}

// Scrolls by as many rows as the cursor lies beyond the scrollable area, a row height at least.
// Downwards it stops when no row is left below the view.
void Impl::AutoScrollStep()
{
    if (!GetWindow() || ::GetKeyState(VK_LBUTTON) >= 0) {
        StopAutoScroll();
        return;
    }
    const CPoint cursor = CursorIn(m_life.grid->GetSafeHwnd());
    CRect client;
    m_life.grid->GetClientRect(&client);
    if (!m_mouse.trackSelectionActive && (cursor.x < client.left || cursor.x >= client.right)) {
        StopAutoScroll();
        return;
    }
    IGridGeometry& geometry = Geometry();
    const CRect area = geometry.GetContextRect(ScrollableContext);
    const int lineHeight = GetContext(ScrollableContext)->GetRowHeight();
    const int firstBefore = GetFirstVisibleRow();
    // The height of one scrollable row; 0 for none.
    auto heightOf = [&geometry](int row) { return row >= 0 ? geometry.GetRowsHeight(ScrollableContext, row, row + 1) : 0; };
    HWND window = m_life.grid->GetSafeHwnd();
    if (cursor.y < area.top) {
        for (int sum = lineHeight; sum < area.top - cursor.y;) {
            ::SendMessage(window, WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
            const int height = heightOf(GetFirstVisibleRow());
            if (height < 1)
                break;
            sum += height;
        }
    } else if (cursor.y >= area.bottom) {
        const int count = static_cast<int>(GetRowCount(ScrollableContext));
        for (int sum = lineHeight; sum < cursor.y - area.bottom;) {
            const int below = geometry.GetLastVisibleRow(ScrollableContext) + 1;
            if (below <= 0 || below >= count)
                break;
            ::SendMessage(window, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
            const int height = heightOf(below);
            if (height < 1)
                break;
            sum += height;
        }
    }
    const int firstAfter = GetFirstVisibleRow();
    if (firstAfter != firstBefore && firstBefore >= 0 && firstAfter >= 0 && m_exchange.IsDragOver()) {
        m_life.grid->InvalidateRect(&area, FALSE);
        m_life.grid->UpdateWindow();
    }
    FollowScrolledRows(firstBefore, firstAfter, cursor);
}

void Impl::FollowScrolledRows(int before, int after, CPoint cursor)
{
    if (!m_mouse.trackSelectionActive)
        return;
    if (m_mouse.trackContext == ScrollableContext && after != before && before >= 0 && after >= 0) {
        const int passed = Geometry().GetRowsHeight(ScrollableContext, std::min(before, after), std::max(before, after));
        m_mouse.anchorPoint.y += after < before ? passed : -passed;
    }
    UpdateTrackSelection(cursor);
    MoveTrackPoint(cursor);
}

}  // namespace Ostrel::GUI
