/*
 * Passes the sort control's repaint and relayout requests to the grid's painting and layout.
 */
#include "GridSortHost.h"

namespace Ostrel::GUI {

void CGridSortHost::Repaint(bool erase) { m_grid.Painting().Repaint(erase); }
void CGridSortHost::RequestRelayout() { m_grid.Layout().RequestRelayout(); }

}  // namespace Ostrel::GUI
