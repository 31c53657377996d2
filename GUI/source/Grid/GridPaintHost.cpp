#include "GridPaintHost.h"
#include "Rows/RowModel.h"
#include "Support/GridPaintRecord.h"

#include <Ostrel/GUI/GridContext.h>

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

CWnd* CGridPaintHost::GetWindow() { return m_grid.GetWindow() ? m_grid.GetGrid() : nullptr; }
int CGridPaintHost::GetHeaderStripHeight() { return m_grid.HeaderBinding().GetHeaderStripHeight(); }
bool CGridPaintHost::LocateShownRow(CGridItem* item, ContextType& context, int& row) { return m_grid.LocateShownRow(item, context, row); }
const CDropPosition& CGridPaintHost::GetDropPosition() { return m_grid.Exchange().GetDropPosition(); }
CRect CGridPaintHost::GetTrackSelection() { return m_grid.Mouse().GetTrackRect(); }
long CGridPaintHost::GetOperationColumn() { return m_grid.Mouse().GetOperationColumn(); }
bool CGridPaintHost::IsShowingColumnImage() { return m_grid.Mouse().IsShowingColumnImage(); }
const CEditInPlaceSettings& CGridPaintHost::GetEditSettings() { return m_grid.Editing().GetSettings(); }
IEditInPlace* CGridPaintHost::GetEditInPlace() { return m_grid.Editing().GetEditInPlace(); }
bool CGridPaintHost::IsEditRunning() { return m_grid.Editing().GetEditInPlaceControl() != nullptr; }

bool CGridPaintHost::GetColumnMove(CPoint& point)
{
    if (!m_grid.Mouse().IsMovingColumn())
        return false;
    point = m_grid.Mouse().GetColumnDragPoint();
    return true;
}

// A request of the painters takes the road of the public request: only a shown row of this grid gets
// a deadline.
void CGridPaintHost::RequestRepaint(CGridItem* item, long fid, int ms) { m_grid.InvalidateCell(CRowLocator(item), fid, ms); }

bool CGridPaintHost::HasWindow() { return m_grid.GetWindow() != NULL; }
void CGridPaintHost::SetHighlightTimer(UINT period) { m_grid.GetGrid()->SetTimer(Impl::HighlightTimer, period, NULL); }
void CGridPaintHost::KillHighlightTimer() { m_grid.GetGrid()->KillTimer(Impl::HighlightTimer); }
CGridItem* CGridPaintHost::GetItem(int row, ContextType context) { return m_grid.Rows().GetItem(row, context); }

void CGridPaintHost::GetRowsInView(ContextType context, int& first, int& last)
{
    first = m_grid.Geometry().GetFirstShownRow(context);
    last = m_grid.Geometry().GetLastVisibleRow(context);
}
void CGridPaintHost::RepaintAll() { m_grid.Painting().Repaint(); }

void CGridPaintHost::PostBackgroundRebuild() { m_grid.Defer(Impl::TSRebuildBackground, &CGridLook::PrepareBackground); }

void CGridPaintHost::OnBackgroundPrepared()
{
    m_grid.Painting().CreateBackBuffer();
    m_grid.Painting().Repaint();
}

// --- the grid's paint record, as Support/GridPaintRecord.h declares it ---------------------------------

// Read from the grid's pointer to its implementation, which the grid sets before anything can paint
// it and keeps for its whole life: no registry of grids is asked.
const IPaintPassState* PaintRecordOf(const CGrid& grid)
{
    const Impl* impl = Impl::ImplOf(grid);
    return impl != nullptr && !impl->m_life.going ? &impl->m_paint.Record() : nullptr;
}

}  // namespace Ostrel::GUI
