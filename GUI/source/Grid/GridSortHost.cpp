#include "GridSortHost.h"

namespace Ostrel::GUI {

CGrid& CGridSortHost::GetGrid() { return *m_grid.GetGrid(); }
CHeader* CGridSortHost::GetHeader() { return m_grid.HeaderBinding().GetHeader(); }
void CGridSortHost::Repaint(bool erase) { m_grid.Painting().Repaint(erase); }
void CGridSortHost::RequestRelayout() { m_grid.Layout().RequestRelayout(); }

}  // namespace Ostrel::GUI
