#include "GridRowHost.h"
#include "Rows/RowSelection.h"
#include "Rows/RowWatch.h"

#include <Ostrel/GUI/GridItem.h>

namespace Ostrel::GUI {

void CGridRowHost::NotifyItemAdded(CGridItem* item)
{
    m_grid.OnRowEntered();
    m_grid.Notifier().NotifyItem(GridNotification::NotifyItemAdded, item);
}
// An edit of a row that goes ends first, while the row still exists, and none begins while the notice
// runs. A handler of the notice that pumps messages may paint the row again: the paint's hold on it is
// let go of after the notice, too. A handler of the edit's stop notice may delete the row itself, which
// is then told of no more.
void CGridRowHost::NotifyItemDeleting(CGridItem* item)
{
    CRowWatch watch{item};
    m_grid.Editing().OnRowDeleting(item);
    m_grid.Painting().ForgetPlacedRow(item);
    if (!watch.IsAlive())
        return;
    {
        const CGridEditing::CDeletingNotice noEdit(m_grid.Editing());
        m_grid.Notifier().NotifyItem(GridNotification::NotifyItemDeleting, item);
    }
    m_grid.Painting().ForgetPlacedRow(item);
}
void CGridRowHost::NotifyItemMoved(CGridItem* item) { m_grid.Notifier().NotifyItem(GridNotification::NotifyItemMoved, item); }
void CGridRowHost::NotifyItemAttached(CGridItem* item)
{
    m_grid.OnRowEntered();
    m_grid.Notifier().NotifyItem(GridNotification::NotifyItemAttached, item);
}
void CGridRowHost::NotifyItemDetached(CGridItem* item)
{
    CRowWatch watch{item};
    m_grid.Editing().OnRowDetaching(item);
    if (watch.IsAlive())
        m_grid.Notifier().NotifyItem(GridNotification::NotifyItemDetached, item);
}
void CGridRowHost::NotifySelectionChanged(CGridItem* item) { m_grid.Notifier().NotifyItem(GridNotification::NotifySelectionChanged, item); }
void CGridRowHost::NotifyExpandChanged(CGridItem* item) { m_grid.Notifier().NotifyItem(GridNotification::NotifyExpandChanged, item); }
void CGridRowHost::NotifyFilterChanged(CGridItem* item) { m_grid.Notifier().NotifyItem(GridNotification::NotifyFilterChanged, item); }
void CGridRowHost::NotifyVisibilityChanged(CGridItem* item) { m_grid.Notifier().NotifyItem(GridNotification::NotifyVisibilityChanged, item); }
void CGridRowHost::NotifyItemUpdated(CGridItem* item) { m_grid.Notifier().NotifyItem(GridNotification::NotifyItemUpdated, item); }

int CGridRowHost::GetFocusedRow() { return m_grid.Selection().GetFocusedRow(); }
ContextType CGridRowHost::GetFocusedContext() { return m_grid.Selection().GetFocusedContext(); }
bool CGridRowHost::MoveFocus(int row, ContextType context, bool repaint) { return m_grid.Selection().MoveFocus(row, context, repaint); }
void CGridRowHost::FollowFocusedRow(int row) { m_grid.Selection().FollowFocusedRow(row); }
int CGridRowHost::GetFirstVisibleRow() { return m_grid.Layout().GetFirstVisibleRow(); }
void CGridRowHost::SetFirstVisibleRow(int row, bool scroll) { m_grid.Layout().SetFirstVisibleRow(row, scroll); }
int CGridRowHost::GetLastVisibleRow(ContextType context) { return m_grid.Layout().GetLastVisibleRow(context); }
void CGridRowHost::OnRowsChanged(CGridContext* context, int fromRow, bool keepLastPage) { m_grid.OnRowsChanged(context, fromRow, keepLastPage); }
void CGridRowHost::RequestRelayout() { m_grid.Layout().RequestRelayout(); }
void CGridRowHost::StartScrollBarTimer() { m_grid.Layout().StartDeferred(ILayoutHost::ScrollBarStep); }
void CGridRowHost::InvalidateRowOrCell(CGridItem* item, long fid) { m_grid.Painting().InvalidateRowOrCell(item, fid); }
void CGridRowHost::InvalidateRows(CGridContext* context, int firstRow, int lastRow, bool widen)
{
    m_grid.Painting().InvalidateRows(context, firstRow, lastRow, widen);
}
void CGridRowHost::InvalidateContext(ContextType context) { m_grid.Painting().InvalidateContext(context); }
// Once the subtree has left: the paint, the hot cell and a shown tooltip let go of its rows, and an
// edit begun on one of them from a handler of the detach notices (the rows were still shown then) ends.
void CGridRowHost::OnSubtreeDetached(CGridItem* top)
{
    m_grid.Tooltips().OnSubtreeLeaving(top);
    m_grid.Editing().OnSubtreeDetached(top);
    m_grid.Painting().ForgetPlacedRows(top);
}
// The rows are out of the row list already: no paint places them again. They are let go of as a
// detached subtree's are.
void CGridRowHost::OnSubtreeGoing(CGridItem* top) { OnSubtreeDetached(top); }

CGrid* CGridRowHost::GetGrid() { return m_grid.GetGrid(); }
CHeader* CGridRowHost::GetHeader() { return m_grid.HeaderBinding().GetHeader(); }
Threading::Mode CGridRowHost::GetThreadingMode() { return Threading::GetMode(); }
ContextType CGridRowHost::GetSortedContext() { return m_grid.Sorting().GetSortedContext(); }
bool CGridRowHost::IsFiltered(CGridItem* item) { return m_grid.Sorting().IsFiltered(item); }

}  // namespace Ostrel::GUI
