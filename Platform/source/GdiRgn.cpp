// CRgn.
#include <afxwin_gdi.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {

HRGN RgnOf(const CRgn* pRgn)
{
    // GetSafeHandle also accepts a NULL pointer, so RgnOf(NULL) gives a NULL region handle.
    return static_cast<HRGN>(pRgn->GetSafeHandle());
}

}  // namespace

CRgn* PASCAL CRgn::FromHandle(HRGN hRgn)
{
    return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn));
}

CRgn::CRgn()
{
}

CRgn::~CRgn()
{
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return Attach(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect)
{
    return Attach(::CreateEllipticRgnIndirect(lpRect));
}

BOOL CRgn::CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

int CRgn::CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode)
{
    ASSERT(m_hObject != NULL);
    // This region must already exist, because the result overwrites it. The return value is the
    // region type (NULLREGION, SIMPLEREGION, COMPLEXREGION) or ERROR.
    return ::CombineRgn(RgnOf(this), RgnOf(pRgn1), RgnOf(pRgn2), nCombineMode);
}

int CRgn::CopyRgn(CRgn* pRgnSrc)
{
    ASSERT(m_hObject != NULL);
    // RGN_COPY reads only the first source, so NULL is passed as the second.
    return ::CombineRgn(RgnOf(this), RgnOf(pRgnSrc), NULL, RGN_COPY);
}

BOOL CRgn::EqualRgn(CRgn* pRgn) const
{
    ASSERT(m_hObject != NULL);
    return ::EqualRgn(RgnOf(this), RgnOf(pRgn));
}

int CRgn::OffsetRgn(int x, int y)
{
    ASSERT(m_hObject != NULL);
    // Moves the region in place by (x, y) logical units and returns its new type.
    return ::OffsetRgn(RgnOf(this), x, y);
}

int CRgn::OffsetRgn(POINT point)
{
    return OffsetRgn(point.x, point.y);
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    ASSERT(m_hObject != NULL);
    ::SetRectRgn(RgnOf(this), x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect)
{
    // lpRect is dereferenced without a check, so it must not be NULL.
    SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CRgn::GetRgnBox(LPRECT lpRect) const
{
    ASSERT(m_hObject != NULL);
    // Writes the bounding rectangle and returns the region type. An empty region gives NULLREGION.
    return ::GetRgnBox(RgnOf(this), lpRect);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    ASSERT(m_hObject != NULL);
    return ::PtInRegion(RgnOf(this), x, y);
}

BOOL CRgn::PtInRegion(POINT point) const
{
    return PtInRegion(point.x, point.y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    ASSERT(m_hObject != NULL);
    // Nonzero when any part of the rectangle lies inside the region, not only when all of it does.
    return ::RectInRegion(RgnOf(this), lpRect);
}
