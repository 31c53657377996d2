#include "GridExchangeHost.h"

namespace Ostrel::GUI {

CGrid& CGridExchangeHost::GetGrid() { return *m_grid.GetGrid(); }
HWND CGridExchangeHost::GetWindow() { return m_grid.GetWindow(); }
COleDropTarget& CGridExchangeHost::GetDropTarget() { return m_grid; }
IGridGeometry& CGridExchangeHost::GetGeometry() { return m_grid.Geometry(); }
CRowModel& CGridExchangeHost::GetRows() { return m_grid.GetRowModel(); }
CRowSelection& CGridExchangeHost::GetSelection() { return m_grid.GetRowSelection(); }
CHeader* CGridExchangeHost::GetHeader() { return m_grid.GetHeader(); }
CFont* CGridExchangeHost::GetGridFont() { return m_grid.Look().GetGridFont(); }

void CGridExchangeHost::PaintLine(int row, CGridItem* item, const CRect& band, CDC& dc, ContextType context,
                                  unsigned int filter, const CHeader* header)
{
    m_grid.Painting().PaintLine(row, item, band, band, band, dc, context, filter, header);
}

void CGridExchangeHost::InvalidateRow(ContextType context, int row)
{
    m_grid.InvalidateRows(m_grid.GetContext(context), row, row, false);
}

void CGridExchangeHost::StartAutoScroll() { m_grid.StartAutoScroll(); }
void CGridExchangeHost::StopAutoScroll() { m_grid.StopAutoScroll(); }

void CGridExchangeHost::NotifyDragDrop(GridNotification code, CDragSource* source, CDropTarget* target, DWORD effect)
{
    m_grid.Notifier().NotifyDragDrop(code, source, target, effect);
}

}  // namespace Ostrel::GUI
