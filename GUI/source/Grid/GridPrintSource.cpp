#include "GridPrintSource.h"
#include "Support/LiveGrids.h"

namespace Ostrel::GUI {

unsigned int CGridPrintSource::GetPaintFilter() { return m_grid.Look().GetPaintFilter(); }
int CGridPrintSource::GetHorizontalPosition() { return m_grid.Layout().GetScrollPosition(SB_HORZ, false); }
void CGridPrintSource::SetHorizontalPosition(int position) { m_grid.Layout().SetScrollPosition(SB_HORZ, position, false); }

void CGridPrintSource::PaintHeader(CHeader* header, const CRect& area, CDC& dc, unsigned int filter)
{
    m_grid.Painting().PaintHeader(header, area, area, dc, filter);
}

void CGridPrintSource::PaintLine(int row, CGridItem* item, ContextType context, const CRect& area, CDC& dc,
                                 unsigned int filter)
{
    m_grid.Painting().PaintLine(row, item, area, area, area, dc, context, filter);
}

// --- a live grid's printing, as Print/GridPrinting.h declares it --------------------------------------

// The address is compared with the live grids before it is followed: a page may outlive its grid.
CGridPrinting* PrintingOf(const CGrid* grid)
{
    return IsLiveGrid(grid) ? &CGrid::CGridImpl::ImplOf(*grid)->Printing() : nullptr;
}

}  // namespace Ostrel::GUI
