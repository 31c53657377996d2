#pragma once

#include <Ostrel/Common/Export.h>

#include <windows.h>

namespace Ostrel::GUI {

// What one wheel message does to the rows: a vertical scroll-bar code, sent count times (0: none).
struct CWheelSteps
{
    UINT code;
    int count;
};

// The steps of a wheel delta (120 a notch, positive away from the user) at the given scroll lines per
// notch: lines rows per notch upwards or downwards, or with -1 a page per notch; partial notches add
// up within one message only (truncated toward zero).
OSTREL_API CWheelSteps GetWheelSteps(int delta, int lines);

// The rows a wheel notch scrolls, as the user set them: the value "WheelScrollLines" of the current
// user's "Control Panel\Desktop" key, a decimal text ("-1" for a page a notch). 3 when the key or
// the value cannot be read, or the value is not a text that fits the buffer with its terminator.
OSTREL_API int ReadWheelScrollLines();

}  // namespace Ostrel::GUI
