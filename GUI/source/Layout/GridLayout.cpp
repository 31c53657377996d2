// The grid's layout: areas, rows in view, rectangles, the vertical and horizontal scrolling, the
// gathered relayouts and the deferred steps.
#include "Layout/GridLayout.h"

#include "Layout/WheelScroll.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Header.h>

#include <algorithm>
#include <iterator>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

const CRect kNoRect(0, 0, 0, 0);

unsigned StepBit(ILayoutHost::DeferredStep step) { return 1u << static_cast<unsigned>(step); }

}  // namespace

CGridLayout::CGridLayout(ILayoutHost& host, IGridView& view, int wheelScrollLines)
    : m_host(host)
    , m_view(view)
    , m_firstVisibleRow(-1)
    , m_wheelScrollLines(wheelScrollLines)
    , m_pendingRelayouts(0)
    , m_lowestChangedRow(0)
    , m_ensureVisibleNow(true)
    , m_deferredEnsureRow(-1)
    , m_deferredEnsureItem(nullptr)
    , m_armedSteps(0)
    , m_verticalBarStale(false)
{
}

// --- areas --------------------------------------------------------------------------------------------

int CGridLayout::GetSeparatorHeight()
{
    const int height = m_host.GetContextSeparatorHeight();
    const bool shown = m_host.CanDrawContextSeparator() && height > 0 &&
                       m_host.GetRowHeights(FixedContext).GetRowCount() > 0;
    return shown ? height : 0;
}

CRect CGridLayout::GetFixedRect()
{
    return GetFixedRect(m_host.GetClientRect());
}

CRect CGridLayout::GetFixedRect(const CRect& client)
{
    const int top = std::min<LONG>(client.top + m_view.GetHeaderStripHeight(), client.bottom);
    const IRowHeights& rows = m_host.GetRowHeights(FixedContext);
    const long long bottom = top + rows.GetRowTop(rows.GetRowCount());
    return CRect(client.left, top, client.right, static_cast<int>(std::min<long long>(bottom, client.bottom)));
}

CRect CGridLayout::GetScrollableRect()
{
    const CRect client = m_host.GetClientRect();
    const CRect fixed = GetFixedRect(client);
    return CRect(client.left, std::min<LONG>(fixed.bottom + GetSeparatorHeight(), client.bottom),
                 client.right, client.bottom);
}

CRect CGridLayout::GetContextRect(ContextType context)
{
    switch (context) {
    case FixedContext:
        return GetFixedRect();
    case ScrollableContext:
        return GetScrollableRect();
    default:
        return kNoRect;
    }
}

CRect CGridLayout::GetContextVirtualRect(ContextType) const { return kNoRect; }

CRect CGridLayout::GetSeparatorRect()
{
    const int height = GetSeparatorHeight();
    if (height <= 0)
        return kNoRect;
    const CRect fixed = GetFixedRect();
    const CRect client = m_host.GetClientRect();
    return CRect(fixed.left, fixed.bottom, fixed.right, std::min<LONG>(fixed.bottom + height, client.bottom));
}

CRect CGridLayout::GetEmptyRowsRect()
{
    const CRect area = GetScrollableRect();
    const CRowArea rows = GetArea(ScrollableContext, area);
    const int top = rows.GetCount() == 0 ? area.top : rows.GetPositionTop(rows.GetCount());
    if (top >= area.bottom)
        return kNoRect;
    return CRect(area.left, top, area.right, area.bottom);
}

CRowArea CGridLayout::GetArea(ContextType context)
{
    return GetArea(context, GetContextRect(context));
}

CRowArea CGridLayout::GetArea(ContextType context, const CRect& rect)
{
    ASSERT(IsRowContext(context));
    const IRowHeights& rows = m_host.GetRowHeights(context);
    const int count = rows.GetRowCount();
    // While the row list is rebuilt, the member may still name a row that has gone.
    int first = -1;
    if (count > 0)
        first = context == FixedContext ? 0 : std::min(std::max(m_firstVisibleRow, 0), count - 1);
    return CRowArea(rows, first, rect.top, rect.bottom);
}

// --- rows at points and in view -----------------------------------------------------------------------

ContextType CGridLayout::GetContextAt(CPoint point)
{
    if (GetScrollableRect().PtInRect(point))
        return ScrollableContext;
    if (GetFixedRect().PtInRect(point))
        return FixedContext;
    return NoContext;
}

int CGridLayout::GetRowAt(CPoint point, ContextType& context)
{
    context = GetContextAt(point);
    return context == NoContext ? -1 : GetArea(context).GetRowAt(point.y);
}

int CGridLayout::GetNearestRow(ContextType context, int y)
{
    return IsRowContext(context) ? GetArea(context).GetNearestRow(y) : -1;
}

int CGridLayout::GetFirstShownRow(ContextType context)
{
    return IsRowContext(context) ? GetArea(context).GetFirst() : -1;
}

int CGridLayout::GetLastVisibleRow(ContextType context)
{
    return IsRowContext(context) ? GetArea(context).GetLastVisibleRow() : -1;
}

bool CGridLayout::IsInView(ContextType context, int row)
{
    if (!IsRowContext(context))
        return false;
    const CRowArea rows = GetArea(context);
    return row >= rows.GetFirst() && row <= rows.GetLastVisibleRow();
}

int CGridLayout::GetLinesPerPage(bool downwards)
{
    if (!m_view.HasWindow())
        return 0;
    const CRowArea rows = GetArea(ScrollableContext);
    return rows.CountFittingRows(rows.GetFirst(), downwards);
}

// --- rectangles ---------------------------------------------------------------------------------------

CRect CGridLayout::GetRowRect(ContextType context, int row)
{
    if (!IsRowContext(context))
        return kNoRect;
    const CRect rect = GetContextRect(context);
    const CRowArea rows = GetArea(context, rect);
    int top, bottom;
    if (!rows.GetVisibleBand(row, top, bottom))
        return kNoRect;
    return CRect(rect.left, top, rect.right, bottom);
}

CRect CGridLayout::GetRowVirtualRect(ContextType context, int row)
{
    if (!IsRowContext(context))
        return kNoRect;
    const CRect rect = GetContextRect(context);
    const CRowArea rows = GetArea(context, rect);
    int top, bottom;
    if (!rows.GetVirtualBand(row, top, bottom))
        return kNoRect;
    return CRect(rect.left, top, rect.right, bottom);
}

int CGridLayout::GetRowsHeight(ContextType context, int from, int to)
{
    return IsRowContext(context) ? GetArea(context).GetRowsHeight(from, to) : 0;
}

CRect CGridLayout::GetLineVisibleRect(CGridItem* item)
{
    ContextType context;
    int row;
    return m_host.LocateShownRow(item, context, row) ? GetRowRect(context, row) : kNoRect;
}

CRect CGridLayout::GetLineVirtualRect(CGridItem* item)
{
    ContextType context;
    int row;
    return m_host.LocateShownRow(item, context, row) ? GetRowVirtualRect(context, row) : kNoRect;
}

// A cell's box: the column's edges across the row's band.
CRect CGridLayout::GetCellRect(CGridItem* item, long fid, bool visible)
{
    CHeader* header = m_view.GetHeader();
    if (header == nullptr)
        return kNoRect;
    const CRect line = visible ? GetLineVisibleRect(item) : GetLineVirtualRect(item);
    if (line.IsRectEmpty())
        return kNoRect;
    const CGrid& grid = m_view.GetGrid();
    const CRect column = visible ? header->GetVisibleRect(grid, fid) : header->GetVirtualRect(grid, fid);
    return CRect(column.left, line.top, column.right, line.bottom);
}

CRect CGridLayout::GetCellVisibleRect(CGridItem* item, long fid) { return GetCellRect(item, fid, true); }
CRect CGridLayout::GetCellVirtualRect(CGridItem* item, long fid) { return GetCellRect(item, fid, false); }

// --- scroll bars and relayout -------------------------------------------------------------------------

int CGridLayout::GetScrollPosition(int bar, bool track)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = track ? SIF_TRACKPOS : SIF_POS;
    if (!m_view.HasWindow() || !m_host.GetScrollInfo(bar, info))
        return 0;
    return track ? info.nTrackPos : info.nPos;
}

bool CGridLayout::SetScrollPosition(int bar, int position, bool redraw)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position;
    return m_view.HasWindow() && m_host.SetScrollInfo(bar, info, redraw);
}

void CGridLayout::SetScrollPart(const CScrollPart& part, bool redraw)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = part.mask;
    if (part.mask == SIF_RANGE) {
        info.nMin = part.first;
        info.nMax = part.second;
    } else if (part.mask == SIF_PAGE) {
        info.nPage = static_cast<UINT>(std::max(part.first, 0));
    } else {
        info.nPos = part.first;
    }
    m_host.SetScrollInfo(part.bar, info, redraw);
}

bool CGridLayout::HoldsAlready(const CScrollPart& part, const SCROLLINFO& now)
{
    switch (part.mask) {
    case SIF_RANGE:
        return now.nMin == part.first && now.nMax == part.second;
    case SIF_PAGE:
        return now.nPage == static_cast<UINT>(std::max(part.first, 0));
    default:
        return now.nPos == part.first;
    }
}

// The parts are set in their order, but only those that differ from what the bar holds; each bar is
// redrawn once, with the last of its parts set, and not at all when it holds every part already. A
// redraw of a bar can cost milliseconds (a themed bar is drawn from bitmaps), and the system redraws
// on request whether anything changed or not. A bar without settings yet takes every part.
void CGridLayout::SetScrollParts(const CScrollPart* parts, size_t count, bool verticalRedrawWaits)
{
    const int bars[] = {SB_HORZ, SB_VERT};
    std::vector<bool> differs(count, true);
    std::vector<bool> lastOfBar(count, false);
    for (const int bar : bars) {
        SCROLLINFO now = {};
        now.cbSize = sizeof now;
        now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        const bool known = m_host.GetScrollInfo(bar, now);
        size_t last = count;
        for (size_t i = 0; i < count; ++i) {
            if (parts[i].bar != bar)
                continue;
            differs[i] = !known || !HoldsAlready(parts[i], now);
            if (differs[i])
                last = i;
        }
        if (last < count)
            lastOfBar[last] = true;
    }
    bool verticalDeferred = false;
    for (size_t i = 0; i < count; ++i) {
        if (!differs[i])
            continue;
        const bool vertical = parts[i].bar == SB_VERT;
        const bool waits = vertical && verticalRedrawWaits;
        SetScrollPart(parts[i], lastOfBar[i] && !waits);
        if (lastOfBar[i] && vertical) {
            m_verticalBarStale = waits;
            verticalDeferred = waits;
        }
    }
    if (verticalDeferred)
        DeferVerticalBarRedraw();
}

// A flood of live updates that filters rows in and out changes the row count in nearly every drain
// slice. Each redraw of the bar costs milliseconds under the headless display, so the new range is set
// at once (every reader finds it) and the bar drawn by the scroll-bar step. The step is armed, not
// restarted: under a steady flood the bar is still redrawn a few times a second.
void CGridLayout::DeferVerticalBarRedraw()
{
    if ((m_armedSteps & StepBit(ILayoutHost::ScrollBarStep)) != 0)
        return;
    if (m_view.HasWindow() && m_host.SetStepTimer(ILayoutHost::ScrollBarStep, kBarRangeRedrawDelay))
        m_armedSteps |= StepBit(ILayoutHost::ScrollBarStep);
    else
        RedrawVerticalBar();
}

void CGridLayout::RecalcLayout()
{
    Relayout(false);
}

void CGridLayout::Relayout(bool verticalRedrawWaits)
{
    if (!m_view.HasWindow())
        return;
    const int count = m_host.GetRowHeights(ScrollableContext).GetRowCount();
    // Rows added before the window existed had no view to be placed in: the first layout shows them
    // from the top.
    if (m_firstVisibleRow < 0 && count > 0)
        m_firstVisibleRow = 0;
    const CRect area = GetScrollableRect();
    if (area.IsRectEmpty())
        return;
    CHeader* header = m_view.GetHeader();
    const CRowArea rows = GetArea(ScrollableContext);
    const int width = header ? header->GetFixedColumnWidth() + header->GetScrollableColumnWidth() : 0;
    const CScrollPart parts[] = {
        {SB_HORZ, SIF_PAGE, area.Width(), 0},
        {SB_VERT, SIF_PAGE, rows.CountFittingRows(rows.GetFirst(), true), 0},
        {SB_VERT, SIF_POS, std::max(m_firstVisibleRow, 0), 0},
        {SB_VERT, SIF_RANGE, 0, std::max(count - 1, 0)},
        {SB_HORZ, SIF_RANGE, 0, std::max(width - 1, 0)},
    };
    // Without a header the horizontal bar is left alone: only the vertical parts are set.
    if (header)
        SetScrollParts(parts, std::size(parts), verticalRedrawWaits);
    else
        SetScrollParts(parts + 1, 3, verticalRedrawWaits);
    // Showing or hiding a scroll bar resizes the client area, which relaid out on its own: the
    // repaint goes by the area as it is now.
    const CRect now = GetScrollableRect();
    const int top = GetArea(ScrollableContext).GetPositionTop(m_lowestChangedRow);
    if (top < now.bottom)
        m_host.Invalidate(CRect(now.left, top, now.right, now.bottom));
    m_lowestChangedRow = count;
}

void CGridLayout::OnSize()
{
    RecalcLayout();
    // A grown window shows a full last page rather than empty rows below the last one; the scroll
    // bar's page then counts from the new first row.
    if (m_host.GetRowHeights(ScrollableContext).GetRowCount() >= 2) {
        const int lastPage = GetArea(ScrollableContext).GetLastPageStart();
        if (m_firstVisibleRow > lastPage) {
            SetFirstVisibleRow(lastPage, true);
            RecalcLayout();
        }
    }
}

// The scrollable rows keep their first visible row inside the list and are relaid out, the requests
// gathered into one.
void CGridLayout::OnRowsChanged(int fromRow, bool keepLastPage)
{
    const int count = m_host.GetRowHeights(ScrollableContext).GetRowCount();
    if (keepLastPage) {
        // A shrunk list shows a full last page rather than empty rows below its last row.
        // Without a window nothing fits: the last page is the last row.
        const int lastPage = count == 0 ? -1 : std::min(GetArea(ScrollableContext).GetLastPageStart(), count - 1);
        const int first = std::min(m_firstVisibleRow, lastPage);
        if (first != m_firstVisibleRow) {
            m_firstVisibleRow = first;
            fromRow = std::min(fromRow, std::max(first, 0));
        }
    }
    m_lowestChangedRow = std::min(m_lowestChangedRow, fromRow);
    RequestRelayout();
}

// Only a window gets a relayout, and only a request that was posted counts as pending, so that rows
// added before the window exists still get their scroll bars when it does.
void CGridLayout::RequestRelayout()
{
    if (m_pendingRelayouts > 0 || !m_view.HasWindow())
        return;
    if (m_host.PostRelayout())
        ++m_pendingRelayouts;
}

// One handling per post.
void CGridLayout::OnRelayoutHandled()
{
    if (m_pendingRelayouts > 0)
        --m_pendingRelayouts;
    Relayout(true);
}

void CGridLayout::StartDeferred(ILayoutHost::DeferredStep step)
{
    if (m_view.HasWindow() && m_host.SetStepTimer(step, kDeferredDelay))
        m_armedSteps |= StepBit(step);
}

// A deferred step runs once per setting of its timer: a timer message nobody asked for (or one already
// queued when the step ran) does nothing.
void CGridLayout::RunDeferred(ILayoutHost::DeferredStep step)
{
    m_host.KillStepTimer(step);
    const bool armed = (m_armedSteps & StepBit(step)) != 0;
    m_armedSteps &= ~StepBit(step);
    if (!armed || !m_view.HasWindow())
        return;
    switch (step) {
    case ILayoutHost::ScrollBarStep:
        RecalcLayout();
        if (m_verticalBarStale)
            RedrawVerticalBar();
        break;
    case ILayoutHost::EnsureVisibleStep:
        RunDeferredEnsureVisible();
        break;
    case ILayoutHost::RelayoutStep:
        RecalcLayout();
        m_host.RepaintAll();
        break;
    }
}

void CGridLayout::OnWindowDestroyed()
{
    m_pendingRelayouts = 0;
    m_armedSteps = 0;
    m_verticalBarStale = false;
}

// --- vertical scrolling -------------------------------------------------------------------------------

// A redraw of the bar costs milliseconds whatever moved (under the headless display more than the blit
// and the rows a one-row scroll paints), and a wheel turn or a held arrow key scrolls many times in a
// row. So a scroll sets the thumb's position at once, where every reader finds it, and leaves the
// redraw to the scroll-bar step: restarted by every scroll, it redraws the bar once the scrolls pause.
// Without the step's timer the bar is redrawn at once.
void CGridLayout::MoveVerticalThumb(int row)
{
    SetScrollPosition(SB_VERT, std::max(row, 0), false);
    m_verticalBarStale = true;
    StartDeferred(ILayoutHost::ScrollBarStep);
    if ((m_armedSteps & StepBit(ILayoutHost::ScrollBarStep)) == 0)
        RedrawVerticalBar();
}

// The bar drawn again at the position it holds.
void CGridLayout::RedrawVerticalBar()
{
    m_verticalBarStale = false;
    SetScrollPosition(SB_VERT, GetScrollPosition(SB_VERT, false), true);
}

void CGridLayout::SetFirstVisibleItem(CGridItem* item)
{
    ContextType context;
    int row;
    if (m_host.LocateShownRow(item, context, row) && context == ScrollableContext)
        SetFirstVisibleRow(row, true);
}

void CGridLayout::SetFirstVisibleRow(int row, bool scroll)
{
    const int old = m_firstVisibleRow;
    const int count = m_host.GetRowHeights(ScrollableContext).GetRowCount();
    if (row == old || !m_view.HasWindow() || (row < 0 && count > 0) || row >= count)
        return;
    if (!scroll) {
        m_firstVisibleRow = row;
        return;
    }
    const CRect area = GetScrollableRect();
    // Content that does not move with the rows (the picture behind them, a rubber band, a drag
    // feedback) makes blitting wrong: the whole area is painted again.
    const bool repaintAll = m_host.MustRepaintOnScroll();
    if (repaintAll || old >= count) {
        m_firstVisibleRow = row;
        if (repaintAll || count > 0) {
            MoveVerticalThumb(row);
            m_host.Invalidate(area);
        }
        m_host.OnRowsScrolled();
        return;
    }
    if (area.IsRectEmpty())
        return;
    const CRowArea rows = GetArea(ScrollableContext);
    const bool down = old < row;
    // The height of the rows that leave the view (down) or enter it (up); a missing old first row
    // (-1) moves nothing.
    const int moved = down ? (old < 0 ? 0 : rows.GetRowsHeight(old, row)) : rows.GetRowsHeight(row, old);
    m_firstVisibleRow = row;
    MoveVerticalThumb(row);
    CRect kept, uncovered, cutOff;
    if (down) {
        // The rows cut off at the bottom move up and show more of themselves: up to twice the new
        // first row's height above the bottom is painted again.
        const int extra = std::min(2 * rows.GetRowsHeight(row, row + 1), area.Height());
        kept.SetRect(area.left, area.top + moved, area.right, area.bottom - extra);
        uncovered.SetRect(area.left, area.bottom - moved - extra, area.right, area.bottom);
    } else {
        // The rows below the old first row move down; the old first row is painted again at its new
        // place, below the rows that came into view. (The part the move leaves behind lies there only
        // while that row is no taller than the move and the rows moved are at least as high as it.)
        const int oldFirstHeight = rows.GetRowsHeight(old, old + 1);
        kept.SetRect(area.left, area.top + oldFirstHeight, area.right, area.bottom - moved);
        uncovered.SetRect(area.left, area.top, area.right, area.top + moved + oldFirstHeight);
        cutOff = GetCutOffRow(area);
    }
    // Nothing that stays in view can be moved: the whole area is painted again.
    if (kept.IsRectEmpty()) {
        m_host.Invalidate(area);
        m_host.OnRowsScrolled();
        return;
    }
    m_host.ScrollRows(down ? -moved : moved, kept, down ? &area : nullptr, uncovered, cutOff);
    m_host.OnRowsScrolled();
}

// A row cut off at the area's bottom draws its selection and focus frames along the part of it that is
// shown, so the frame's lower edge lies on the bottom. The row cut off there once the rows moved down
// shows less of itself than the pixels moved in from above: it is painted again. Empty when the rows
// end above the bottom or fit it exactly.
CRect CGridLayout::GetCutOffRow(const CRect& area)
{
    const CRowArea rows = GetArea(ScrollableContext, area);
    int top = 0, bottom = 0;
    if (!rows.GetVirtualBand(rows.GetLastVisibleRow(), top, bottom) || bottom <= area.bottom)
        return kNoRect;
    return CRect(area.left, std::max<LONG>(top, area.top), area.right, area.bottom);
}

bool CGridLayout::ScrollVertically(UINT code)
{
    if (m_host.GetRowHeights(ScrollableContext).GetRowCount() == 0)
        return false;
    // The thumb's position comes from the bar itself: the message carries only 16 bits of it.
    const int track = code == SB_THUMBPOSITION || code == SB_THUMBTRACK ? GetScrollPosition(SB_VERT, true) : 0;
    const int target = GetArea(ScrollableContext).GetScrollTarget(code, track);
    if (target >= 0)
        SetFirstVisibleRow(target, true);
    return true;
}

bool CGridLayout::ScrollByWheel(short delta)
{
    const CWheelSteps steps = GetWheelSteps(delta, m_wheelScrollLines);
    const int start = m_firstVisibleRow;
    // Each step takes the scroll bar's path; once one moves nothing, the rest would not either (the
    // user's setting may ask for any number of lines).
    // A step's paint runs the host's painters, which may destroy the window (with its parent): the
    // steps end there.
    for (int step = 0; step < steps.count; ++step) {
        const int before = m_firstVisibleRow;
        m_host.SendScrollMessage(steps.code);
        if (m_firstVisibleRow == before || !m_view.HasWindow())
            break;
    }
    return m_firstVisibleRow != start;
}

// --- bringing rows into view --------------------------------------------------------------------------

void CGridLayout::EnsureRowVisible(int row)
{
    const int target = GetArea(ScrollableContext).GetEnsureVisibleTarget(row);
    if (target >= 0)
        SetFirstVisibleRow(target, true);
}

void CGridLayout::EnsureItemVisible(CGridItem* item)
{
    ContextType context;
    int row;
    if (m_host.LocateShownRow(item, context, row) && context == ScrollableContext)
        EnsureRowVisible(row);
}

// Between two paints only the first request scrolls at once; the later ones are gathered into one,
// the last, carried out when the deferred timer fires.
void CGridLayout::EnsureVisible(int row, CGridItem* item)
{
    if (m_ensureVisibleNow) {
        EnsureVisibleAtOnce(row, item);
        return;
    }
    const int count = m_host.GetRowHeights(ScrollableContext).GetRowCount();
    ContextType context = NoContext;
    int itemRow = -1;
    const bool rowInList = item == nullptr && row >= 0 && row < count;
    const bool itemShown = item && m_host.LocateShownRow(item, context, itemRow) && context == ScrollableContext;
    if (!rowInList && !itemShown)
        return;
    m_deferredEnsureRow = item ? -1 : row;
    m_deferredEnsureItem = item;
    StartDeferred(ILayoutHost::EnsureVisibleStep);
}

void CGridLayout::EnsureItemVisibleNow(CGridItem* item)
{
    EnsureVisibleAtOnce(-1, item);
}

void CGridLayout::EnsureVisibleAtOnce(int row, CGridItem* item)
{
    const int before = m_firstVisibleRow;
    if (item)
        EnsureItemVisible(item);
    else if (row >= 0 && row < m_host.GetRowHeights(ScrollableContext).GetRowCount())
        EnsureRowVisible(row);
    if (m_firstVisibleRow != before)
        m_ensureVisibleNow = false;
}

void CGridLayout::RunDeferredEnsureVisible()
{
    RecalcLayout();
    const int row = m_deferredEnsureRow;
    CGridItem* item = m_deferredEnsureItem;
    m_deferredEnsureRow = -1;
    m_deferredEnsureItem = nullptr;
    if (row >= 0 && row < m_host.GetRowHeights(ScrollableContext).GetRowCount())
        EnsureRowVisible(row);
    else if (item)
        EnsureItemVisible(item);
}

// --- horizontal scrolling -----------------------------------------------------------------------------

bool CGridLayout::ScrollHorizontally(UINT code)
{
    CHeader* header = m_view.GetHeader();
    if (header == nullptr)
        return false;
    const CGrid& grid = m_view.GetGrid();
    const int position = GetScrollPosition(SB_HORZ, false);
    const int clientWidth = m_host.GetClientRect().Width();
    const int fixedWidth = header->GetFixedColumnWidth();
    // The column under a client x and its box.
    auto columnAt = [&](int x, CRect& box) -> CColumn* {
        CColumn* column = header->HitTest(grid, CPoint(x, 0));
        if (column)
            box = header->GetVirtualRect(grid, column->GetFid());
        return column;
    };
    CRect box;
    int target = position;
    switch (code) {
    case SB_LINELEFT: {
        CColumn* column = columnAt(fixedWidth, box);
        if (column == nullptr)
            return false;
        if (box.left == fixedWidth) {
            // Aligned already: the visible scrollable column before it comes into view.
            const int previous = header->GetVisibleColumnIndex(column->GetFid()) - 1;
            const bool scrolls = previous >= header->GetFixedColumnsCount();
            CColumn* before = scrolls ? header->GetVisibleColumnByIndex(previous) : nullptr;
            if (before == nullptr)
                return false;
            box = header->GetVirtualRect(grid, before->GetFid());
        }
        target = box.left - fixedWidth + position;
        break;
    }
    case SB_LINERIGHT:
        if (columnAt(fixedWidth, box) == nullptr || box.right <= 0)
            return false;
        target = box.right - fixedWidth + position;
        break;
    case SB_PAGELEFT:
        // The column at the left edge of the scrolling columns ends at the client's right edge.
        if (columnAt(fixedWidth, box) == nullptr || box.right <= 0)
            return false;
        target = position - clientWidth + box.right;
        break;
    case SB_PAGERIGHT:
        // The column at the client's right edge begins beside the fixed columns.
        if (columnAt(clientWidth - 1, box) == nullptr || box.right <= 0)
            return false;
        target = box.left - fixedWidth + position;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        target = GetScrollPosition(SB_HORZ, true);
        break;
    case SB_LEFT:
        target = 0;
        break;
    case SB_RIGHT:
        target = fixedWidth + header->GetScrollableColumnWidth();
        break;
    default:
        return false;
    }
    SetScrollPosition(SB_HORZ, target, true);
    if (code == SB_LEFT || code == SB_RIGHT || GetScrollPosition(SB_HORZ, false) != position)
        m_host.RepaintAll();
    return true;
}

void CGridLayout::EnsureColumnVisible(long fid)
{
    CHeader* header = m_view.GetHeader();
    if (!m_view.HasWindow() || header == nullptr || header->GetColumnByFid(fid) == nullptr || header->IsFixed(fid))
        return;
    const CRect box = header->GetVirtualRect(m_view.GetGrid(), fid);
    const CRect client = m_host.GetClientRect();
    // Scrolling columns are seen only beside the fixed ones; a column wider than that view shows its
    // left part.
    const int viewLeft = client.left + header->GetFixedColumnWidth();
    int shift = 0;
    if (box.left < viewLeft)
        shift = box.left - viewLeft;
    else if (box.right > client.right)
        shift = std::min(box.right - client.right, box.left - viewLeft);
    if (shift == 0)
        return;
    SetScrollPosition(SB_HORZ, GetScrollPosition(SB_HORZ, false) + shift, true);
    m_host.RepaintAll();
}

}  // namespace Ostrel::GUI
