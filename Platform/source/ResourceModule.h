// Where the drawing wrappers load bitmap resources from (layer-private).
#pragma once

#include <windows.h>

inline HINSTANCE BitmapResourceModule(LPCTSTR /*lpszResourceName*/)
{
    return ::GetModuleHandle(NULL);
}
