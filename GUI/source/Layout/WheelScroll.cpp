#include "WheelScroll.h"

#include "Advapi32.h"

#include <stdlib.h>
#include <tchar.h>

namespace Ostrel::GUI {

namespace {

const int kDefaultWheelScrollLines = 3;
const size_t kValueCapacity = 128;   // characters, terminator included

}  // namespace

CWheelSteps GetWheelSteps(int delta, int lines)
{
    const bool pages = lines == -1;
    const int steps = pages ? delta / WHEEL_DELTA : delta * lines / WHEEL_DELTA;
    if (steps > 0)
        return {static_cast<UINT>(pages ? SB_PAGEUP : SB_LINEUP), steps};
    if (steps < 0)
        return {static_cast<UINT>(pages ? SB_PAGEDOWN : SB_LINEDOWN), -steps};
    return {static_cast<UINT>(SB_LINEUP), 0};
}

int ReadWheelScrollLines()
{
    HKEY key = NULL;
    if (CAdvapi32::RegOpenKeyEx(HKEY_CURRENT_USER, _T("Control Panel\\Desktop"), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return kDefaultWheelScrollLines;
    TCHAR text[kValueCapacity] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof text;
    const LONG read = CAdvapi32::RegQueryValueEx(key, _T("WheelScrollLines"), NULL, &type,
                                                 reinterpret_cast<LPBYTE>(text), &size);
    CAdvapi32::RegCloseKey(key);
    // Only a text is converted, and only one that ends inside the buffer: the value's stored length
    // is whatever its writer chose, with or without a terminator.
    if (read != ERROR_SUCCESS || type != REG_SZ || size > sizeof text)
        return kDefaultWheelScrollLines;
    const size_t length = size / sizeof(TCHAR);
    if (length == kValueCapacity && text[length - 1] != 0)
        return kDefaultWheelScrollLines;
    if (length < kValueCapacity)
        text[length] = 0;
    // As an unsigned number: "-1" wraps to the largest value, which reads back as -1.
    return static_cast<int>(_tcstoul(text, NULL, 10));
}

}  // namespace Ostrel::GUI
