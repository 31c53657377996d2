#pragma once

#include <Ostrel/GUI/TooltipSettings.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class ITooltip;
class ITooltipCtrl;

// The tooltip and the in-place tooltip of the grid.
struct CGridTooltipState
{
    CGridTooltipState() { inPlaceSettings.SetDelay(500); }

    int currentKind = 0;   // 0 none, 1 tooltip, 2 in-place tooltip
    bool enabled = false;
    bool shown = false;
    bool held = false;     // set when a tooltip was hidden
    ITooltipCtrl* window = nullptr;          // plug-in
    CPoint lastPoint{0, 0};
    ITooltip* textProvider = nullptr;        // plug-in
    CTooltipSettings settings;
    bool inPlaceEnabled = true;
    bool inPlaceShown = false;
    CTooltipSettings inPlaceSettings;
    ITooltipCtrl* inPlaceWindow = nullptr;   // plug-in; made by the initialisation
};

}  // namespace Ostrel::GUI
