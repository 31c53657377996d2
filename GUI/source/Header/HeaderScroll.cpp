#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>

namespace Ostrel::GUI {

// The grid window's horizontal scroll position, position only. False when the grid has no window or
// the window has no horizontal scroll information.
bool CHeader::ReadHorizontalScroll(const CGrid& grid, int& position) const
{
    if (!::IsWindow(grid.GetSafeHwnd()))
        return false;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    if (!const_cast<CGrid&>(grid).GetScrollInfo(SB_HORZ, &info, SIF_POS))
        return false;
    position = info.nPos;
    return true;
}

}  // namespace Ostrel::GUI
