/*
 * Hands each header binding request to the grid implementation's layout, sizes, sorting, notifier,
 * painting or editing.
 */
#include "GridHeaderHost.h"

namespace Ostrel::GUI {

void CGridHeaderHost::Repaint(bool erase) { m_grid.Painting().Repaint(erase); }
void CGridHeaderHost::RecalcLayout() { m_grid.Layout().RecalcLayout(); }
void CGridHeaderHost::RelayoutLater() { m_grid.Layout().StartDeferred(ILayoutHost::RelayoutStep); }
int CGridHeaderHost::GetOptimalHeaderHeight() { return m_grid.Sizes().GetHeaderHeight(); }
// The same arguments the column adjustments pass: row -1 for no single row, across all contexts.
int CGridHeaderHost::GetOptimalColumnWidth(long fid) { return m_grid.Sizes().GetCellWidth(-1, AllContexts, fid); }
void CGridHeaderHost::ApplyDefaultRowHeights() { m_grid.ApplyDefaultRowHeights(); }
void CGridHeaderHost::UpdateSort() { m_grid.Sorting().UpdateSort(); }
void CGridHeaderHost::NotifyColumn(GridNotification code, CHeader* header, CColumn* column) { m_grid.Notifier().NotifyColumn(code, header, column); }
// Every sort notice goes out as NotifySortChanged.
void CGridHeaderHost::NotifySort(CHeader* header) { m_grid.Notifier().NotifySort(NotifySortChanged, header); }
void CGridHeaderHost::PlaceControls() { m_grid.Painting().Controls().PlaceAnew(); }
void CGridHeaderHost::ReleaseColumn(const CColumn* column)
{
    // Editing lets go of the column before painting is told.
    m_grid.Editing().OnColumnLeaving(column);
    m_grid.Painting().OnColumnLeaving();
}

}  // namespace Ostrel::GUI
