/*
 * Each answer is fetched from the grid's implementation on every call. The header, its strip
 * height and the active custom draw come through the header binding, the font comes through the
 * look, and the rest come straight from the implementation.
 */
#include "GridImplView.h"

namespace Ostrel::GUI {

CGrid& CGridImplView::GetGrid() { return *m_grid.GetGrid(); }
bool CGridImplView::HasWindow() { return m_grid.GetWindow() != NULL; }
CHeader* CGridImplView::GetHeader() { return m_grid.HeaderBinding().GetHeader(); }
int CGridImplView::GetHeaderStripHeight() { return m_grid.HeaderBinding().GetHeaderStripHeight(); }
ICustomDraw& CGridImplView::GetCustomDraw() { return m_grid.HeaderBinding().GetActiveCustomDraw(); }
IGridGeometry& CGridImplView::Geometry() { return m_grid.Geometry(); }
CRowModel& CGridImplView::Rows() { return m_grid.Rows(); }
CRowSelection& CGridImplView::Selection() { return m_grid.Selection(); }
CFont* CGridImplView::GetGridFont() { return m_grid.Look().GetGridFont(); }

}  // namespace Ostrel::GUI
