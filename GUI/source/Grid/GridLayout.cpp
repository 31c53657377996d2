// Layout and scrolling: the public methods and the steps.
//
// The client area holds, top to bottom, the header strip, the fixed rows, the context separator and
// the scrollable rows; each context's rows are counted in a CRowArea over their band. Vertical
// scrolling moves whole scrollable rows (the vertical position is the first visible row), blitting
// what stays in view; horizontal scrolling moves the scrollable columns by pixels (the position lives
// only in the horizontal scroll bar), never blitting, and its line and page steps snap to column
// edges.
#include "GridImpl.h"
#include "WheelScroll.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>
#include <climits>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using Impl = CGrid::CGridImpl;

namespace {

const CRect kEmptyRect(0, 0, 0, 0);

}  // namespace

// --- the public methods -------------------------------------------------------------------------------

int CGrid::GetFirstVisibleRow() const { return m_pImpl->Ask(Impl::TSGetFirstVisibleRow, -1, &Impl::GetFirstVisibleRow); }
void CGrid::SetFirstVisibleRow(int row) { m_pImpl->Tell(Impl::TSSetFirstVisibleRow, static_cast<void (Impl::*)(int)>(&Impl::SetFirstVisibleRow), row); }
void CGrid::SetFirstVisibleItem(CGridItem* item) { m_pImpl->Tell(Impl::TSSetFirstVisibleItem, &Impl::SetFirstVisibleItem, item); }
void CGrid::SetFirstVisibleItem(const CDataObject* object) { SetFirstVisibleItem(GetItem(object)); }
int CGrid::GetLastVisibleRow(ContextType context) const { return m_pImpl->Ask(Impl::TSGetLastVisibleRow, -1, &Impl::GetLastVisibleRow, context); }
int CGrid::GetLinesPerPage(bool downwards) const { return m_pImpl->Ask(Impl::TSGetLinesPerPage, 0, &Impl::GetLinesPerPage, downwards); }
void CGrid::EnsureVisible(int row) { m_pImpl->Tell(Impl::TSEnsureVisible, &Impl::EnsureVisible, row, static_cast<CGridItem*>(nullptr)); }
void CGrid::EnsureVisible(CGridItem* item) { m_pImpl->Tell(Impl::TSEnsureVisible, &Impl::EnsureVisible, -1, item); }
void CGrid::EnsureVisible(const CDataObject* object) { EnsureVisible(GetItem(object)); }
bool CGrid::IsInVisibleRect(CGridItem* item) { return m_pImpl->Ask(Impl::TSIsInVisibleRect, false, &Impl::IsInVisibleRect, CRowLocator(item)); }
bool CGrid::IsInVisibleRect(const CDataObject* object) { return IsInVisibleRect(GetItem(object)); }
bool CGrid::IsInVisibleRect(int row, ContextType context) { return m_pImpl->Ask(Impl::TSIsInVisibleRect, false, &Impl::IsInVisibleRect, CRowLocator(row, context)); }
CRect CGrid::GetContextVisibleRect(ContextType context) { return m_pImpl->Ask(Impl::TSGetContextVisibleRect, kEmptyRect, &Impl::GetContextVisibleRect, context); }
CRect CGrid::GetContextVirtualRect(ContextType context) { return m_pImpl->Ask(Impl::TSGetContextVirtualRect, kEmptyRect, &Impl::GetContextVirtualRect, context); }
CRect CGrid::GetLineVisibleRect(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetLineVisibleRect, kEmptyRect, &Impl::GetLineVisibleRect, item); }
CRect CGrid::GetLineVisibleRect(const CDataObject* object) { return GetLineVisibleRect(GetItem(object)); }
CRect CGrid::GetLineVirtualRect(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetLineVirtualRect, kEmptyRect, &Impl::GetLineVirtualRect, item); }
CRect CGrid::GetLineVirtualRect(const CDataObject* object) { return GetLineVirtualRect(GetItem(object)); }
CRect CGrid::GetCellVisibleRect(CGridItem* item, long fid) { return m_pImpl->Ask(Impl::TSGetCellVisibleRect, kEmptyRect, &Impl::GetCellVisibleRect, item, fid); }
CRect CGrid::GetCellVisibleRect(const CDataObject* object, long fid) { return GetCellVisibleRect(GetItem(object), fid); }
CRect CGrid::GetCellVirtualRect(CGridItem* item, long fid) { return m_pImpl->Ask(Impl::TSGetCellVirtualRect, kEmptyRect, &Impl::GetCellVirtualRect, item, fid); }
CRect CGrid::GetCellVirtualRect(const CDataObject* object, long fid) { return GetCellVirtualRect(GetItem(object), fid); }
int CGrid::GetItemHeight(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetItemHeight, 0, &Impl::GetItemHeight, item); }
void CGrid::SetItemHeight(CGridItem* item, int height) { m_pImpl->Tell(Impl::TSSetItemHeight, &Impl::SetItemHeight, item, height); }
void CGrid::ResetScroll() { m_pImpl->Tell(Impl::TSResetScroll, &Impl::ResetScroll); }
void CGrid::EnsureColumnVisible(long fid) { m_pImpl->Tell(Impl::TSEnsureColumnVisible, &Impl::EnsureColumnVisible, fid); }
void CGrid::AllowDrawContextSeparator(bool allow) { m_pImpl->Tell(Impl::TSAllowDrawContextSeparator, &Impl::AllowDrawContextSeparator, allow); }
bool CGrid::CanDrawContextSeparator() const { return m_pImpl->Ask(Impl::TSCanDrawContextSeparator, false, &Impl::CanDrawContextSeparator); }
void CGrid::SetContextSeparatorHeight(int height) { m_pImpl->Tell(Impl::TSSetContextSeparatorHeight, &Impl::SetContextSeparatorHeight, height); }
int CGrid::GetContextSeparatorHeight() const { return m_pImpl->Ask(Impl::TSGetContextSeparatorHeight, 0, &Impl::GetContextSeparatorHeight); }

// --- the steps ----------------------------------------------------------------------------------------

void Impl::AllowDrawContextSeparator(bool allow) { RepaintOnChange(m_paint.drawContextSeparator, allow); }

bool Impl::CanDrawContextSeparator() { return m_paint.drawContextSeparator; }

void Impl::SetContextSeparatorHeight(int height) { RepaintOnChange(m_paint.contextSeparatorHeight, height); }

int Impl::GetContextSeparatorHeight() { return m_paint.contextSeparatorHeight; }

// --- the row heights ----------------------------------------------------------------------------------

int CContextHeights::GetRowCount() const { return m_context->GetRowCount(); }

int CContextHeights::GetRowHeight(int row) const
{
    ASSERT(row >= 0 && row < m_context->GetRowCount());
    return kPlainRowHeight;
}

// --- the bands ----------------------------------------------------------------------------------------

CRect Impl::GetClientArea()
{
    CRect client(0, 0, 0, 0);
    if (GetWindow())
        m_life.grid->GetClientRect(&client);
    return client;
}

int Impl::GetHeaderStripHeight()
{
    return m_header.header && m_header.headerVisible ? m_header.header->GetHeaderHeight() : 0;
}

int Impl::GetSeparatorHeight()
{
    const bool shown = m_paint.drawContextSeparator && m_paint.contextSeparatorHeight > 0 &&
                       m_layout.fixedRows.GetRowCount() > 0;
    return shown ? m_paint.contextSeparatorHeight : 0;
}

CRect Impl::GetFixedRect()
{
    const CRect client = GetClientArea();
    CRect rect(client.left, std::min(client.top + GetHeaderStripHeight(), client.bottom), client.right, 0);
    rect.bottom = rect.top;
    const IRowHeights& rows = m_layout.fixedRows;
    for (int row = 0, count = rows.GetRowCount(); row < count && rect.bottom < client.bottom; ++row)
        rect.bottom += rows.GetRowHeight(row);
    rect.bottom = std::min(rect.bottom, client.bottom);
    return rect;
}

CRect Impl::GetScrollableRect()
{
    const CRect client = GetClientArea();
    const CRect fixed = GetFixedRect();
    return CRect(client.left, std::min(fixed.bottom + GetSeparatorHeight(), client.bottom), client.right,
                 client.bottom);
}

CRect Impl::GetContextRect(ContextType context)
{
    switch (context) {
    case FixedContext:
        return GetFixedRect();
    case ScrollableContext:
        return GetScrollableRect();
    default:
        return kEmptyRect;
    }
}

CRowArea Impl::GetRowArea(ContextType context)
{
    const CRect rect = GetContextRect(context);
    if (context == FixedContext) {
        const int count = m_layout.fixedRows.GetRowCount();
        return CRowArea(m_layout.fixedRows, count > 0 ? 0 : -1, rect.top, rect.bottom);
    }
    ASSERT(context == ScrollableContext);
    const int count = m_layout.scrollableRows.GetRowCount();
    // While the row list is rebuilt, the member may still name a row that has gone.
    const int first = count > 0 ? std::min(std::max(m_layout.firstVisibleRow, 0), count - 1) : -1;
    return CRowArea(m_layout.scrollableRows, first, rect.top, rect.bottom);
}

bool Impl::LocateShownRow(CGridItem* item, ContextType& context, int& row)
{
    CGridItem* resolved = ResolveRow(CRowLocator(item));
    CGridRowBridge* bridge = resolved ? resolved->GetRowBridge() : nullptr;
    context = bridge ? resolved->GetContext()->GetContextType() : NoContext;
    row = bridge ? bridge->GetRow() : -1;
    return bridge != nullptr;
}

CRect Impl::GetRowRect(ContextType context, int row)
{
    if (context != FixedContext && context != ScrollableContext)
        return kEmptyRect;
    const CRect rect = GetContextRect(context);
    int top, bottom;
    if (!GetRowArea(context).GetVisibleBand(row, top, bottom))
        return kEmptyRect;
    return CRect(rect.left, top, rect.right, bottom);
}

CRect Impl::GetContextVisibleRect(ContextType context) { return GetContextRect(context); }

// Left open: nothing settles what a context's virtual rectangle would be.
CRect Impl::GetContextVirtualRect(ContextType) { return kEmptyRect; }

CRect Impl::GetLineVisibleRect(CGridItem* item)
{
    ContextType context;
    int row;
    return LocateShownRow(item, context, row) ? GetRowRect(context, row) : kEmptyRect;
}

CRect Impl::GetLineVirtualRect(CGridItem* item)
{
    ContextType context;
    int row;
    if (!LocateShownRow(item, context, row))
        return kEmptyRect;
    const CRect rect = GetContextRect(context);
    int top, bottom;
    if (!GetRowArea(context).GetVirtualBand(row, top, bottom))
        return kEmptyRect;
    return CRect(rect.left, top, rect.right, bottom);
}

// A cell's box: the column's edges across the row's band.
CRect Impl::GetCellRect(CGridItem* item, long fid, bool visible)
{
    CHeader* header = m_header.header;
    if (header == nullptr)
        return kEmptyRect;
    const CRect line = visible ? GetLineVisibleRect(item) : GetLineVirtualRect(item);
    if (line.IsRectEmpty())
        return kEmptyRect;
    const CGrid& grid = *m_life.grid;
    const CRect column = visible ? header->GetVisibleRect(grid, fid) : header->GetVirtualRect(grid, fid);
    return CRect(column.left, line.top, column.right, line.bottom);
}

CRect Impl::GetCellVisibleRect(CGridItem* item, long fid) { return GetCellRect(item, fid, true); }
CRect Impl::GetCellVirtualRect(CGridItem* item, long fid) { return GetCellRect(item, fid, false); }

int Impl::GetLinesPerPage(bool downwards)
{
    if (!GetWindow())
        return 0;
    const CRowArea rows = GetRowArea(ScrollableContext);
    return rows.CountFittingRows(rows.GetFirst(), downwards);
}

int Impl::GetFirstVisibleRow() { return m_layout.firstVisibleRow; }

int Impl::GetLastVisibleRow(ContextType context)
{
    if (context != FixedContext && context != ScrollableContext)
        return -1;
    return GetRowArea(context).GetLastVisibleRow();
}

bool Impl::IsInVisibleRect(const CRowLocator& locator)
{
    ContextType context = locator.context;
    int row = locator.row;
    if (locator.item ? !LocateShownRow(locator.item, context, row) : ResolveRow(locator) == nullptr)
        return false;
    const CRowArea rows = GetRowArea(context);
    return row >= rows.GetFirst() && row <= rows.GetLastVisibleRow();
}

// --- scroll bars and relayout -------------------------------------------------------------------------

int Impl::GetScrollPosition(int bar, bool track)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = track ? SIF_TRACKPOS : SIF_POS;
    if (!GetWindow() || !m_life.grid->GetScrollInfo(bar, &info, info.fMask))
        return 0;
    return track ? info.nTrackPos : info.nPos;
}

bool Impl::SetScrollPosition(int bar, int position, bool redraw)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position;
    return GetWindow() && m_life.grid->SetScrollInfo(bar, &info, redraw ? TRUE : FALSE);
}

namespace {

void SetScrollPart(CWnd& window, int bar, UINT mask, int first, int second, bool redraw)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = mask;
    if (mask == SIF_RANGE) {
        info.nMin = first;
        info.nMax = second;
    } else if (mask == SIF_PAGE) {
        info.nPage = static_cast<UINT>(std::max(first, 0));
    } else {
        info.nPos = first;
    }
    window.SetScrollInfo(bar, &info, redraw ? TRUE : FALSE);
}

}  // namespace

void Impl::RecalcLayout()
{
    const CRect area = GetScrollableRect();
    if (!GetWindow() || area.IsRectEmpty())
        return;
    CWnd& window = *m_life.grid;
    CHeader* header = m_header.header;
    const CRowArea rows = GetRowArea(ScrollableContext);
    const int count = m_layout.scrollableRows.GetRowCount();
    if (header)
        SetScrollPart(window, SB_HORZ, SIF_PAGE, area.Width(), 0, false);
    SetScrollPart(window, SB_VERT, SIF_PAGE, rows.CountFittingRows(rows.GetFirst(), true), 0, false);
    SetScrollPart(window, SB_VERT, SIF_POS, std::max(m_layout.firstVisibleRow, 0), 0, false);
    SetScrollPart(window, SB_VERT, SIF_RANGE, 0, std::max(count - 1, 0), true);
    if (header) {
        const int width = header->GetFixedColumnWidth() + header->GetScrollableColumnWidth();
        SetScrollPart(window, SB_HORZ, SIF_RANGE, 0, std::max(width - 1, 0), true);
    }
    // Showing or hiding a scroll bar resizes the client area, which relaid out on its own: the
    // repaint goes by the area as it is now.
    const CRect now = GetScrollableRect();
    const int top = GetRowArea(ScrollableContext).GetPositionTop(m_layout.lowestChangedRow);
    if (top < now.bottom)
        window.InvalidateRect(CRect(now.left, top, now.right, now.bottom), FALSE);
    m_layout.lowestChangedRow = count;
}

// The posted relayout: one handling per post.
void Impl::Relayout()
{
    if (m_layout.pendingRelayouts > 0)
        --m_layout.pendingRelayouts;
    if (GetWindow())
        RecalcLayout();
}

void Impl::ResetScroll() { RecalcLayout(); }

// --- vertical scrolling -------------------------------------------------------------------------------

void Impl::SetFirstVisibleRow(int row) { SetFirstVisibleRow(row, true); }

void Impl::SetFirstVisibleItem(CGridItem* item)
{
    ContextType context;
    int row;
    if (LocateShownRow(item, context, row) && context == ScrollableContext)
        SetFirstVisibleRow(row, true);
}

void Impl::SetFirstVisibleRow(int row, bool scroll)
{
    const int old = m_layout.firstVisibleRow;
    const int count = m_layout.scrollableRows.GetRowCount();
    if (row == old || !GetWindow() || (row < 0 && count > 0) || row >= count)
        return;
    if (!scroll) {
        m_layout.firstVisibleRow = row;
        return;
    }
    CWnd& window = *m_life.grid;
    const CRect area = GetScrollableRect();
    // Content that does not move with the rows (the picture behind them, a rubber band, a drag
    // feedback) makes blitting wrong: the whole area is painted again.
    const bool repaintAll = m_mouse.trackSelectionActive || m_exchange.dragOver || m_paint.preparedBackground;
    if (repaintAll || old >= count) {
        m_layout.firstVisibleRow = row;
        if (repaintAll || count > 0) {
            SetScrollPosition(SB_VERT, std::max(row, 0), true);
            window.InvalidateRect(&area, FALSE);
        }
        UpdateEmbeddedControls();
        return;
    }
    if (area.IsRectEmpty())
        return;
    const IRowHeights& rows = m_layout.scrollableRows;
    const bool down = old < row;
    // The height of the rows that leave the view (down) or enter it (up).
    int moved = 0;
    for (int walk = down ? old : row; walk < (down ? row : old); ++walk) {
        if (walk < 0)
            break;
        moved += rows.GetRowHeight(walk);
        if (moved >= area.Height())
            break;
    }
    m_layout.firstVisibleRow = row;
    SetScrollPosition(SB_VERT, std::max(row, 0), true);
    if (moved >= area.Height()) {
        window.InvalidateRect(&area, FALSE);
        UpdateEmbeddedControls();
        return;
    }
    if (down) {
        // The rows cut off at the bottom move up and show more of themselves: up to twice the new
        // first row's height above the bottom is painted again.
        const int extra = std::min(2 * rows.GetRowHeight(row), area.Height());
        const CRect kept(area.left, area.top + moved, area.right, area.bottom - extra);
        window.ScrollWindow(0, -moved, &kept, &area);
        UpdateEmbeddedControls();
        window.InvalidateRect(CRect(area.left, area.bottom - moved - extra, area.right, area.bottom), FALSE);
    } else {
        const int oldFirstHeight = old >= 0 ? rows.GetRowHeight(old) : 0;
        const CRect kept(area.left, area.top + oldFirstHeight, area.right, area.bottom - moved);
        window.ScrollWindow(0, moved, &kept, NULL);
        UpdateEmbeddedControls();
        window.InvalidateRect(CRect(area.left, area.top, area.right, area.top + moved), FALSE);
    }
}

void Impl::OnVScroll(UINT code, UINT)
{
    if (!GetWindow())
        return;
    FocusEditControl(true);
    if (m_layout.scrollableRows.GetRowCount() == 0)
        return;
    // The thumb's position comes from the bar itself: the message carries only 16 bits of it.
    const int track = code == SB_THUMBPOSITION || code == SB_THUMBTRACK ? GetScrollPosition(SB_VERT, true) : 0;
    const int target = GetRowArea(ScrollableContext).GetScrollTarget(code, track);
    if (target >= 0)
        SetFirstVisibleRow(target, true);
    HideTooltips();
}

void Impl::OnSize(UINT, int, int)
{
    if (!GetWindow())
        return;
    FocusEditControl(false);
    RecalcLayout();
    // A grown window shows a full last page rather than empty rows below the last one; the scroll
    // bar's page then counts from the new first row.
    if (m_layout.scrollableRows.GetRowCount() >= 2) {
        const int lastPage = GetRowArea(ScrollableContext).GetLastPageStart();
        if (m_layout.firstVisibleRow > lastPage) {
            SetFirstVisibleRow(lastPage, true);
            RecalcLayout();
        }
    }
    PrepareBackground();
    CreateBackBuffer();
}

// A wheel message that scrolled the rows ends here; one that moved nothing goes on to the parent.
BOOL Impl::OnMouseWheel(UINT, short delta, CPoint)
{
    if (GetEditInPlaceControl() != nullptr || !GetWindow())
        return FALSE;
    const CWheelSteps steps = GetWheelSteps(delta, m_layout.wheelScrollLines);
    const int start = m_layout.firstVisibleRow;
    // Each step takes the scroll bar's path; once one moves nothing, the rest would not either (the
    // user's setting may ask for any number of lines).
    for (int step = 0; step < steps.count; ++step) {
        const int before = m_layout.firstVisibleRow;
        m_life.grid->SendMessage(WM_VSCROLL, MAKEWPARAM(steps.code, 0), 0);
        if (m_layout.firstVisibleRow == before)
            break;
    }
    const int now = m_layout.firstVisibleRow;
    // A rubber band being dragged over the scrollable rows keeps its anchor on the row it started
    // at: the anchor moves with the rows by their heights.
    const int count = m_layout.scrollableRows.GetRowCount();
    if (m_mouse.trackSelectionActive && m_mouse.trackContext == ScrollableContext && now != start && start >= 0 &&
        start < count && now >= 0 && now < count) {
        int moved = 0;
        for (int row = std::min(start, now); row < std::max(start, now); ++row)
            moved += m_layout.scrollableRows.GetRowHeight(row);
        m_mouse.anchorPoint.y += now < start ? moved : -moved;
    }
    return now != start;
}

// --- bringing rows into view --------------------------------------------------------------------------

void Impl::EnsureRowVisible(int row)
{
    const int target = GetRowArea(ScrollableContext).GetEnsureVisibleTarget(row);
    if (target >= 0)
        SetFirstVisibleRow(target, true);
}

void Impl::EnsureItemVisible(CGridItem* item)
{
    ContextType context;
    int row;
    if (LocateShownRow(item, context, row) && context == ScrollableContext)
        EnsureRowVisible(row);
}

// Between two paints only the first request scrolls at once; the later ones are gathered into one,
// the last, carried out when the deferred timer fires.
void Impl::EnsureVisible(int row, CGridItem* item)
{
    const int count = m_layout.scrollableRows.GetRowCount();
    if (m_layout.ensureVisibleNow) {
        const int before = m_layout.firstVisibleRow;
        if (item)
            EnsureItemVisible(item);
        else if (row >= 0 && row < count)
            EnsureRowVisible(row);
        if (m_layout.firstVisibleRow != before)
            m_layout.ensureVisibleNow = false;
        return;
    }
    ContextType context = NoContext;
    int itemRow = -1;
    const bool rowInList = item == nullptr && row >= 0 && row < count;
    const bool itemShown = item && LocateShownRow(item, context, itemRow) && context == ScrollableContext;
    if (!rowInList && !itemShown)
        return;
    m_layout.deferredEnsureRow = item ? -1 : row;
    m_layout.deferredEnsureItem = item;
    StartDeferredTimer(EnsureVisibleTimer);
}

void Impl::RunDeferredEnsureVisible()
{
    RecalcLayout();
    const int row = m_layout.deferredEnsureRow;
    CGridItem* item = m_layout.deferredEnsureItem;
    m_layout.deferredEnsureRow = -1;
    m_layout.deferredEnsureItem = nullptr;
    if (row >= 0 && row < m_layout.scrollableRows.GetRowCount())
        EnsureRowVisible(row);
    else if (item)
        EnsureItemVisible(item);
}

// --- horizontal scrolling -----------------------------------------------------------------------------

void Impl::OnHScroll(UINT code, UINT)
{
    if (!GetWindow())
        return;
    FocusEditControl(true);
    CHeader* header = m_header.header;
    if (header == nullptr)
        return;
    CGrid& grid = *m_life.grid;
    const int position = GetScrollPosition(SB_HORZ, false);
    const int clientWidth = GetClientArea().Width();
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
            return;
        if (box.left == fixedWidth) {
            // Aligned already: the visible scrollable column before it comes into view.
            const int previous = header->GetVisibleColumnIndex(column->GetFid()) - 1;
            const bool scrolls = previous >= header->GetFixedColumnsCount();
            CColumn* before = scrolls ? header->GetVisibleColumnByIndex(previous) : nullptr;
            if (before == nullptr)
                return;
            box = header->GetVirtualRect(grid, before->GetFid());
        }
        target = box.left - fixedWidth + position;
        break;
    }
    case SB_LINERIGHT:
        if (columnAt(fixedWidth, box) == nullptr || box.right <= 0)
            return;
        target = box.right - fixedWidth + position;
        break;
    case SB_PAGELEFT:
        // The column at the left edge of the scrolling columns ends at the client's right edge.
        if (columnAt(fixedWidth, box) == nullptr || box.right <= 0)
            return;
        target = position - clientWidth + box.right;
        break;
    case SB_PAGERIGHT:
        // The column at the client's right edge begins beside the fixed columns.
        if (columnAt(clientWidth - 1, box) == nullptr || box.right <= 0)
            return;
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
        return;
    }
    SetScrollPosition(SB_HORZ, target, true);
    if (code == SB_LEFT || code == SB_RIGHT || GetScrollPosition(SB_HORZ, false) != position)
        Repaint();
    HideTooltips();
}

void Impl::EnsureColumnVisible(long fid)
{
    CHeader* header = m_header.header;
    if (!GetWindow() || header == nullptr || header->GetColumnByFid(fid) == nullptr || header->IsFixed(fid))
        return;
    const CRect box = header->GetVirtualRect(*m_life.grid, fid);
    const CRect client = GetClientArea();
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
    Repaint();
}

// --- row heights ---------------------------------------------------------------------------------------

int Impl::GetItemHeight(CGridItem* item)
{
    CGridItem* row = ResolveRow(CRowLocator(item));
    return row ? row->GetHeight() : 0;
}

// The rows below move: the layout follows; the repaint is the caller's.
void Impl::SetItemHeight(CGridItem* item, int height)
{
    CGridItem* row = ResolveRow(CRowLocator(item));
    if (row == nullptr || height < 1 || height == row->GetHeight())
        return;
    row->SetHeight(height);
    RecalcLayout();
}

}  // namespace Ostrel::GUI
