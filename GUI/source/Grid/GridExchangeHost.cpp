/*
 * Hands each request from the exchange side to the grid implementation's own component: painting,
 * rows, mouse or notifier.
 */
#include "GridExchangeHost.h"
#include "Rows/RowModel.h"

namespace Ostrel::GUI {

// The grid implementation itself serves as the drop target.
COleDropTarget& CGridExchangeHost::GetDropTarget() { return m_grid; }

void CGridExchangeHost::PaintLine(int row, CGridItem* item, const CRect& band, CDC& dc, ContextType context,
                                  unsigned int filter, const CHeader* header)
{
    // The one band serves as all three rectangles the painting pass takes.
    m_grid.Painting().PaintLine(row, item, band, band, band, dc, context, filter, header);
}

void CGridExchangeHost::InvalidateRow(ContextType context, int row)
{
    // Invalidates a range whose first and last row are both the given row.
    m_grid.Painting().InvalidateRows(m_grid.Rows().GetContext(context), row, row, false);
}

void CGridExchangeHost::StartAutoScroll() { m_grid.Mouse().StartAutoScroll(); }
void CGridExchangeHost::StopAutoScroll() { m_grid.Mouse().StopAutoScroll(); }

void CGridExchangeHost::NotifyDragDrop(GridNotification code, CDragSource* source, CDropTarget* target, DWORD effect)
{
    m_grid.Notifier().NotifyDragDrop(code, source, target, effect);
}

}  // namespace Ostrel::GUI
