#pragma once

#include "HighlightScheduler.h"

#include <Ostrel/GUI/HighlightSettings.h>

namespace Ostrel::GUI {

// How cells updated from data objects are highlighted, and the highlight timer.
struct CGridHighlightState
{
    bool allowHighlight = false;
    CHighlightSettings settings{2000, 0x0000FF, 0x0000FF, 150, 150, 30, CHighlightSettings::HighlightBackFading};
    CHighlightScheduler timer;   // when the one highlight timer fires next
};

}  // namespace Ostrel::GUI
