// Registering a family of common controls before its first window (layer-private).
#pragma once

#include <afxwin.h>
#include <commctrl.h>

// InitCommonControlsEx is cheap and may be repeated; every Create of a common control calls it.
inline BOOL AfxInitCommonControl(DWORD dwIccClass)
{
    INITCOMMONCONTROLSEX init = { sizeof(INITCOMMONCONTROLSEX), dwIccClass };
    return ::InitCommonControlsEx(&init);
}
