#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>

namespace Ostrel::GUI {

// The grid window's horizontal scroll position, position only. False when the grid has no window (or
// one already destroyed) or the window has no horizontal scroll information. The system call answers
// false for a stale handle by itself, so no separate window check is paid on every hit test.
bool CHeader::ReadHorizontalScroll(const CGrid& grid, int& position) const
{
    const HWND window = grid.GetSafeHwnd();
    if (!window)
        return false;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    if (!::GetScrollInfo(window, SB_HORZ, &info))
        return false;
    position = info.nPos;
    return true;
}

}  // namespace Ostrel::GUI
