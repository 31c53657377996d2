#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/TooltipSettings.h>

#include <afxwin.h>

namespace Ostrel::GUI {

// Where a tooltip window of that size goes for the cursor (screen coordinates) by the settings'
// position and offset; an unnamed position puts it at the screen's origin. cursorSize is the system
// cursor's size, each side capped at 22 pixels by the caller.
OSTREL_API CRect PlaceTooltip(CPoint cursor, CSize size, const CTooltipSettings& settings, CSize cursorSize);

// Moves the rectangle, keeping its size, so that it lies on the virtual screen: a left (top) edge
// before the screen's moves to it; otherwise a right (bottom) edge past it moves back to it.
OSTREL_API CRect KeepOnScreen(CRect rect, const CRect& screen);

// The system's: the cursor's size capped at 22 pixels each way, and the virtual screen.
CSize TooltipCursorSize();
CRect VirtualScreenRect();

}  // namespace Ostrel::GUI
