#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>

#include "Paint/PaintMoment.h"

namespace Ostrel::GUI {

// The grid window's horizontal scroll position, position only; read once for a moment of painting.
// False when the grid has no window (or one already destroyed) or the window has no horizontal scroll
// information.
bool CHeader::ReadHorizontalScroll(const CGrid& grid, int& position) const
{
    return CPaintMoment::ReadHorizontalScroll(grid, position);
}

}  // namespace Ostrel::GUI
