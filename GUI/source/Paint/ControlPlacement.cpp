// Where the controls embedded in cells stand (ControlPlacement.h).
#include "Paint/ControlPlacement.h"

#include "Layout/GridGeometry.h"
#include "Rows/RowModel.h"
#include "Rows/RowWatch.h"
#include "Support/DeferredInvalidation.h"

#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The field ids of the row's embedded controls as they are now (none for no row): each control is found
// again by its field id after a move, which may have detached any of them.
std::vector<long> EmbeddedFidsOf(const CGridItem* item)
{
    std::vector<long> fids;
    const std::map<long, CEmbeddedControlAdapter*>* controls = item ? item->GetControls() : nullptr;
    if (controls != nullptr)
        for (const auto& entry : *controls)
            fids.push_back(entry.first);
    return fids;
}

// A control without a cell goes out of sight once: a later paint of its row finds it outside the
// grid's client area and leaves it there (a move would tell its window at every paint).
void MoveOutOfSight(CEmbeddedControlAdapter& adapter, const CWnd& grid)
{
    CWnd* control = adapter.GetControl();
    if (control == nullptr || !::IsWindow(control->GetSafeHwnd()))
        return;
    CRect place, client, common;
    control->GetWindowRect(&place);
    grid.ScreenToClient(&place);
    grid.GetClientRect(&client);
    if (common.IntersectRect(&place, &client))
        adapter.MoveAway();
}

}  // namespace

// A row that is no longer shown counts as above the view; the fixed rows are in view while shown.
bool CControlPlacement::IsInView(CGridItem* item)
{
    ContextType context = NoContext;
    int row = -1;
    if (!m_host.LocateShownRow(item, context, row))
        return false;
    if (context != ScrollableContext)
        return true;
    IGridGeometry& geometry = m_view.Geometry();
    return row >= geometry.GetFirstShownRow(ScrollableContext) && row <= geometry.GetLastVisibleRow(ScrollableContext);
}

// The placed rows are rows of the grid: a row leaves the set when it is deleted or detached.
bool CControlPlacement::IsGridRow(const CGridItem* item)
{
    CRowModel& rows = m_view.Rows();
    return rows.GetContext(FixedContext)->Contains(item) || rows.GetContext(ScrollableContext)->Contains(item);
}

void CControlPlacement::PlaceInBand(CGridItem* item, const CRowWatch& row, const CRect& band, CDC& dc)
{
    Place(item, row, band, &dc);
}

void CControlPlacement::PlaceAtOnce(CGridItem* item)
{
    if (m_view.HasWindow() && m_view.GetHeader() != nullptr && IsInView(item)) {
        const CRowWatch row{item};
        Place(item, row, m_view.Geometry().GetLineVirtualRect(item), nullptr);
        return;
    }
    Leave({item});
}

void CControlPlacement::PlaceAnew()
{
    const std::vector<CGridItem*> placed(m_placedRows.begin(), m_placedRows.end());
    const CRowWatch watch(placed);
    for (CGridItem* item : placed)
        if (watch.IsAlive(item) && m_placedRows.count(item) != 0)
            PlaceAtOnce(item);
}

// A control's cell is its column's box between the band's top and bottom, for a column that the header
// shows and, for a scrollable column, while the box lies clear of the fixed columns.
void CControlPlacement::Place(CGridItem* item, const CRowWatch& row, const CRect& band, CDC* dc)
{
    for (long fid : EmbeddedFidsOf(item)) {
        CHeader* header = m_view.GetHeader();
        CWnd* window = m_view.GetWindow();
        if (!row.IsAlive() || header == nullptr || window == nullptr)
            return;
        CEmbeddedControlAdapter* adapter = item->GetControl(fid);
        if (adapter == nullptr)
            continue;
        m_placedRows.insert(item);
        // Left of the fixed columns' edge a scrollable box lies under them; without fixed columns it is
        // cut off by the grid's own edge, as at the right.
        const CRect column = header->GetVirtualRect(m_view.GetGrid(), fid);
        const int fixedEdge = header->IsFixed(fid) ? 0 : header->GetFixedColumnWidth();
        if (header->GetVisibleColumnByFid(fid) == nullptr || (fixedEdge > 0 && column.left < fixedEdge)) {
            MoveOutOfSight(*adapter, *window);
            continue;
        }
        adapter->MoveControl(CRect(column.left, band.top, column.right, band.bottom));
        if (dc == nullptr)
            continue;
        window = m_view.GetWindow();
        adapter = row.IsAlive() ? item->GetControl(fid) : nullptr;
        CWnd* control = adapter != nullptr ? adapter->GetControl() : nullptr;
        if (window == nullptr || control == nullptr || !::IsWindow(control->GetSafeHwnd()) ||
            !control->IsWindowVisible())
            continue;
        CRect covered;
        control->GetWindowRect(&covered);
        window->ScreenToClient(&covered);
        dc->ExcludeClipRect(&covered);
        if (adapter->GetParams().GetInvalidateControl())
            control->Invalidate(FALSE);
    }
}

void CControlPlacement::Leave(const std::vector<CGridItem*>& rows)
{
    for (CGridItem* item : rows)
        m_placedRows.erase(item);
    const CRowWatch watch(rows);
    for (CGridItem* item : rows) {
        for (long fid : EmbeddedFidsOf(watch.IsAlive(item) ? item : nullptr)) {
            if (!watch.IsAlive(item))
                break;
            if (CEmbeddedControlAdapter* adapter = item->GetControl(fid))
                adapter->MoveAway();
        }
    }
}

void CControlPlacement::MoveAwayOutOfView()
{
    std::vector<CGridItem*> away;
    for (CGridItem* item : m_placedRows) {
        ASSERT(IsGridRow(item));
        if (!IsInView(item))
            away.push_back(item);
    }
    Leave(away);
}

void CControlPlacement::ForgetSubtree(CGridItem* top)
{
    std::vector<CGridItem*> left;
    for (CGridItem* item : m_placedRows)
        if (item->IsDescendantOf(top))
            left.push_back(item);
    Leave(left);
}

// The rows stay where the window system's scroll left them until the paint: each placed row still
// shown is painted again, whose start moves the controls of the rows now out of view away and whose
// rows place theirs anew; the controls of a row no longer shown are hidden (its leaving the row list
// hid them, and the host may have shown them since). Hiding a control and invalidating it tell its
// window, whose handler is the host's: each placed row is one of the set (and alive) when its turn
// comes, or is passed over.
void CControlPlacement::OnRowsScrolled()
{
    const std::vector<CGridItem*> placed(m_placedRows.begin(), m_placedRows.end());
    const CRowWatch watch(placed);
    for (CGridItem* item : placed) {
        if (!watch.IsAlive(item) || m_placedRows.count(item) == 0)
            continue;
        ASSERT(IsGridRow(item));
        ContextType context = NoContext;
        int row = -1;
        const bool shown = m_host.LocateShownRow(item, context, row);
        CWnd* window = m_view.GetWindow();
        if (window == nullptr)
            return;
        const CRect band = shown ? m_view.Geometry().GetLineVisibleRect(item) : CRect();
        if (!band.IsRectEmpty())
            DeferredInvalidation::Invalidate(window->GetSafeHwnd(), band);
        for (long fid : EmbeddedFidsOf(item)) {
            window = m_view.GetWindow();
            if (window == nullptr)
                return;
            if (!watch.IsAlive(item))
                break;
            CEmbeddedControlAdapter* adapter = item->GetControl(fid);
            CWnd* control = adapter != nullptr ? adapter->GetControl() : nullptr;
            if (control == nullptr || !::IsWindow(control->GetSafeHwnd()))
                continue;
            if (!shown) {
                control->ShowWindow(SW_HIDE);
            } else if (adapter->GetParams().GetInvalidateControl()) {
                control->Invalidate(FALSE);
                CRect covered;
                control->GetWindowRect(&covered);
                window->ScreenToClient(&covered);
                window->InvalidateRect(&covered, FALSE);
            }
        }
    }
}

}  // namespace Ostrel::GUI
