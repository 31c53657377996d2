#pragma once

#include "Tooltip/TooltipTracking.h"

#include <Ostrel/GUI/TooltipSettings.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class ITooltip;
class ITooltipCtrl;

// The tooltip and the in-place tooltip of the grid: the host's objects, the settings of each kind and
// the tracking of the mouse.
struct CGridTooltipState
{
    CGridTooltipState() { inPlaceSettings.SetDelay(500); }

    bool enabled = false;
    ITooltipCtrl* window = nullptr;          // plug-in
    ITooltip* textProvider = nullptr;        // plug-in
    CTooltipSettings settings;
    bool inPlaceEnabled = true;
    CTooltipSettings inPlaceSettings;
    ITooltipCtrl* inPlaceWindow = nullptr;   // plug-in; made by the initialisation when none is set
    CTooltipTracking tracking;
};

}  // namespace Ostrel::GUI
