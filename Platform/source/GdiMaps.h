// The handle maps of the drawing wrappers (layer-private): GDI objects and DCs, each a per-thread
// CHandleMap with a permanent table (wrappers that own their handle) and a temporary one (wrappers
// that FromHandle made for foreign handles, deleted at idle time without touching the handle).
#pragma once

#include <afxwin_gdi.h>

#include "HandleMap.h"

struct GdiObjectMapTraits
{
    typedef CGdiObject Object;
    typedef HGDIOBJ Handle;
    enum { kind = afxMapHGDIOBJ };
    // A wrapper of the class that fits the handle's object type, so that the casts of
    // CPen::FromHandle and its siblings name the object's real class.
    static CGdiObject* NewTemporary(HGDIOBJ hObject);
    static void DeleteTemporary(CGdiObject* pObject);
};

struct DcMapTraits
{
    typedef CDC Object;
    typedef HDC Handle;
    enum { kind = afxMapHDC };
    static CDC* NewTemporary(HDC hDC);
    static void DeleteTemporary(CDC* pDC);
};

typedef CHandleMap<GdiObjectMapTraits> CGdiObjectMap;
typedef CHandleMap<DcMapTraits> CDcMap;
