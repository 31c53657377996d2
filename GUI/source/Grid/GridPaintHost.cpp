#include "GridPaintHost.h"
#include "Support/GridPaintRecord.h"

#include <Ostrel/GUI/GridContext.h>

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

CWnd* CGridPaintHost::GetWindow() { return m_grid.GetWindow() ? m_grid.GetGrid() : nullptr; }
const CGrid& CGridPaintHost::GetGrid() { return *m_grid.GetGrid(); }
CHeader* CGridPaintHost::GetHeader() { return m_grid.GetHeader(); }
int CGridPaintHost::GetHeaderStripHeight() { return m_grid.GetHeaderStripHeight(); }
ICustomDraw& CGridPaintHost::GetCustomDraw() { return m_grid.GetActiveCustomDraw(); }
IGridGeometry& CGridPaintHost::Geometry() { return m_grid.Geometry(); }
bool CGridPaintHost::LocateShownRow(CGridItem* item, ContextType& context, int& row) { return m_grid.LocateShownRow(item, context, row); }
ContextType CGridPaintHost::GetFocusedContext() { return m_grid.GetFocusedContext(); }
int CGridPaintHost::GetFocusedRow() { return m_grid.GetFocusedRow(); }
const CDropPosition& CGridPaintHost::GetDropPosition() { return m_grid.Exchange().GetDropPosition(); }
CRect CGridPaintHost::GetTrackSelection() { return m_grid.m_mouse->GetTrackRect(); }
long CGridPaintHost::GetOperationColumn() { return m_grid.m_mouse->GetOperationColumn(); }
bool CGridPaintHost::IsShowingColumnImage() { return m_grid.m_mouse->IsShowingColumnImage(); }
bool CGridPaintHost::CanHighlight() { return m_grid.m_highlight.CanHighlight(); }
const CHighlightSettings& CGridPaintHost::GetHighlightSettings() { return m_grid.m_highlight.GetHighlightSettings(); }
const CEditInPlaceSettings& CGridPaintHost::GetEditSettings() { return m_grid.Editing().GetSettings(); }
IEditInPlace* CGridPaintHost::GetEditInPlace() { return m_grid.Editing().GetEditInPlace(); }
bool CGridPaintHost::IsEditRunning() { return m_grid.Editing().GetEditInPlaceControl() != nullptr; }

CGridContext& CGridPaintHost::GetRows(ContextType context)
{
    CGridContext* rows = m_grid.GetContext(context);
    ASSERT(rows != nullptr);
    return *rows;
}

bool CGridPaintHost::GetColumnMove(CPoint& point)
{
    if (!m_grid.m_mouse->IsMovingColumn())
        return false;
    point = m_grid.m_mouse->GetColumnDragPoint();
    return true;
}

// A request of the painters takes the road of the public request: only a shown row of this grid gets
// a deadline.
void CGridPaintHost::RequestRepaint(CGridItem* item, long fid, int ms) { m_grid.InvalidateCell(CRowLocator(item), fid, ms); }

bool CGridPaintHost::HasWindow() { return m_grid.GetWindow() != NULL; }
void CGridPaintHost::SetHighlightTimer(UINT period) { m_grid.GetGrid()->SetTimer(Impl::HighlightTimer, period, NULL); }
void CGridPaintHost::KillHighlightTimer() { m_grid.GetGrid()->KillTimer(Impl::HighlightTimer); }
CGridItem* CGridPaintHost::GetItem(int row, ContextType context) { return m_grid.GetItem(row, context); }

void CGridPaintHost::GetRowsInView(ContextType context, int& first, int& last)
{
    first = m_grid.Geometry().GetFirstShownRow(context);
    last = m_grid.Geometry().GetLastVisibleRow(context);
}
void CGridPaintHost::RepaintAll() { m_grid.Repaint(); }

void CGridPaintHost::PostBackgroundRebuild() { m_grid.Defer(Impl::TSRebuildBackground, &CGridLook::PrepareBackground); }

void CGridPaintHost::OnBackgroundPrepared()
{
    m_grid.Painting().CreateBackBuffer();
    m_grid.Painting().Repaint();
}

// --- the grid's paint record, as Support/GridPaintRecord.h declares it ---------------------------------

// Read from the grid's pointer to its implementation, which the grid sets before anything can paint
// it and keeps for its whole life: no registry of grids is asked.
const IPaintPassState* Impl::RecordOf(const CGrid& grid)
{
    const Impl* impl = grid.m_pImpl;
    return impl != nullptr && !impl->m_life.going ? &impl->m_paint.Record() : nullptr;
}

const IPaintPassState* PaintRecordOf(const CGrid& grid) { return Impl::RecordOf(grid); }

}  // namespace Ostrel::GUI
