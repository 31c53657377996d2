// The per-thread map of window objects (layer-private). Temporary CWnd objects wrap windows that no
// CWnd owns; they never destroy their window and are deleted at idle time.
#pragma once

#include <afxwin.h>

#include "HandleMap.h"

struct CWndHandleTraits
{
    typedef CWnd Object;
    typedef HWND Handle;
    enum { kind = afxMapHWND };

    static CWnd* NewTemporary(HWND hWnd);
    static void DeleteTemporary(CWnd* pWnd);
};

typedef CHandleMap<CWndHandleTraits> CWndMap;
