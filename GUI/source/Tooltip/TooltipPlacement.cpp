/*
 * Computes a tooltip window's screen rectangle: PlaceTooltip puts it beside the cursor by the
 * settings, KeepOnScreen moves it back inside the virtual screen, and the two system helpers
 * supply the cursor size and that screen.
 */
#include "Tooltip/TooltipPlacement.h"

#include <algorithm>

namespace Ostrel::GUI {

CRect PlaceTooltip(CPoint cursor, CSize size, const CTooltipSettings& settings, CSize cursorSize)
{
    const CSize offset = settings.GetToolTipOffset();
    CPoint origin(0, 0);
    switch (settings.GetPosition()) {
    case CTooltipSettings::PositionAbove:
        // Above and below centre the window on the cursor's x, left and right on its y; below and
        // right add the cursor size too. Below with cursor (100, 50), size 60 x 20, offset (0, 4)
        // and cursor 22 x 22 gives (70, 76).
        origin = CPoint(cursor.x - size.cx / 2, cursor.y - size.cy - offset.cy);
        break;
    case CTooltipSettings::PositionBelow:
        origin = CPoint(cursor.x - size.cx / 2, cursor.y + offset.cy + cursorSize.cy);
        break;
    case CTooltipSettings::PositionLeft:
        origin = CPoint(cursor.x - size.cx - offset.cx, cursor.y - size.cy / 2);
        break;
    case CTooltipSettings::PositionRight:
        origin = CPoint(cursor.x + offset.cx + cursorSize.cx, cursor.y - size.cy / 2);
        break;
    }
    return CRect(origin, size);
}

CRect KeepOnScreen(CRect rect, const CRect& screen)
{
    // A rectangle wider than the screen keeps its left edge on the screen's left, since the right
    // edge is tried only otherwise.
    if (rect.left < screen.left)
        rect.OffsetRect(screen.left - rect.left, 0);
    else if (rect.right > screen.right)
        rect.OffsetRect(screen.right - rect.right, 0);
    if (rect.top < screen.top)
        rect.OffsetRect(0, screen.top - rect.top);
    else if (rect.bottom > screen.bottom)
        rect.OffsetRect(0, screen.bottom - rect.bottom);
    return rect;
}

CSize TooltipCursorSize()
{
    return CSize(std::min(::GetSystemMetrics(SM_CXCURSOR), 22), std::min(::GetSystemMetrics(SM_CYCURSOR), 22));
}

CRect VirtualScreenRect()
{
    const CPoint origin(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN));
    // The virtual screen spans every monitor, so its origin may be negative.
    return CRect(origin, CSize(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)));
}

}  // namespace Ostrel::GUI
