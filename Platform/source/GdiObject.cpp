// CGdiObject: ownership of a GDI handle and the per-thread map of wrappers.
#include <afxwin_gdi.h>

#include "GdiMaps.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

CGdiObject* GdiObjectMapTraits::NewTemporary(HGDIOBJ hObject)
{
    CGdiObject* pObject;
    // The wrapper class is chosen from the object's type, and extended pens also get a CPen. Any
    // other type (a palette, for example) gets a plain CGdiObject.
    switch (::GetObjectType(hObject)) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        pObject = new CPen;
        break;
    case OBJ_BRUSH:
        pObject = new CBrush;
        break;
    case OBJ_FONT:
        pObject = new CFont;
        break;
    case OBJ_BITMAP:
        pObject = new CBitmap;
        break;
    case OBJ_REGION:
        pObject = new CRgn;
        break;
    default:
        pObject = new CGdiObject;
        break;
    }
    // The handle is set directly rather than through Attach, so a temporary wrapper never enters
    // the permanent table.
    pObject->m_hObject = hObject;
    return pObject;
}

void GdiObjectMapTraits::DeleteTemporary(CGdiObject* pObject)
{
    // With m_hObject cleared, the destructor's DeleteObject returns FALSE at once and the foreign
    // handle survives.
    pObject->m_hObject = NULL;  // a temporary wrapper never owns its handle
    delete pObject;
}

CGdiObject::CGdiObject() : m_hObject(NULL)
{
}

CGdiObject::~CGdiObject()
{
    // An owning wrapper destroys its handle here. An empty or detached wrapper does nothing.
    DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return CGdiObjectMap::ForThread().FromHandle(hObject);
}

void PASCAL CGdiObject::DeleteTempMap()
{
    // ForThreadIfAny is used so that clearing the temporaries never creates a map for a thread
    // that has none.
    if (CGdiObjectMap* pMap = CGdiObjectMap::ForThreadIfAny())
        pMap->DeleteTemp();
}

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    // Read through a volatile copy: the compiler may otherwise assume that this is never NULL.
    const CGdiObject* volatile pSelf = this;
    return pSelf == NULL ? NULL : pSelf->m_hObject;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // Attach needs an empty wrapper, so call DeleteObject or Detach before creating a second
    // object into the same wrapper.
    ASSERT(m_hObject == NULL);
    if (hObject == NULL)
        return FALSE;
    m_hObject = hObject;
    // If another wrapper on this thread already holds the handle as permanent, that first owner
    // keeps the entry.
    EnterPermanent<CGdiObjectMap>(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject != NULL)
        LeavePermanent<CGdiObjectMap>(hObject, this);
    m_hObject = NULL;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    // Detach removes the map entry before ::DeleteObject frees the handle, so the map never points
    // at a dead handle.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    ASSERT(m_hObject != NULL);
    return ::GetObject(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return ::GetObjectType(m_hObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // A stock object is attached like any other handle, so this wrapper's destructor also passes
    // it to ::DeleteObject.
    return Attach(::GetStockObject(nIndex));
}

BOOL CGdiObject::UnrealizeObject()
{
    ASSERT(m_hObject != NULL);
    return ::UnrealizeObject(m_hObject);
}

void CGdiObject::AssertValid() const
{
    CObject::AssertValid();
    // GetObjectType returns 0 for a handle that is not a live GDI object.
    ASSERT(m_hObject == NULL || ::GetObjectType(m_hObject) != 0);
}
