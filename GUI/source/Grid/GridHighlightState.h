#pragma once

#include <Ostrel/GUI/HighlightSettings.h>

namespace Ostrel::GUI {

// How cells updated from data objects are highlighted, and the highlight timer.
struct CGridHighlightState
{
    bool allowHighlight = false;
    CHighlightSettings settings{2000, 0x0000FF, 0x0000FF, 150, 150, 30, CHighlightSettings::HighlightBackFading};
    int timerStart = 0;    // when the highlight timer was last set; 0: none pending
    int timerPeriod = 0;   // its period; -1 after it fired
};

}  // namespace Ostrel::GUI
