// CWnd's wrappers that hand out or take drawing objects: DCs, regions and fonts.
#include <afxwin.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ASSERT(::IsWindow(m_hWnd));
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}

CFont* CWnd::GetFont() const
{
    ASSERT(::IsWindow(m_hWnd));
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}

// A DC from GetDC, GetWindowDC or GetDCEx must be given back through ReleaseDC on this same
// window. GetDC covers the client area only; GetWindowDC also covers the non-client frame.
CDC* CWnd::GetDC()
{
    ASSERT(::IsWindow(m_hWnd));
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    ASSERT(::IsWindow(m_hWnd));
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

CDC* CWnd::GetDCEx(CRgn* prgnClip, DWORD flags)
{
    ASSERT(::IsWindow(m_hWnd));
    return CDC::FromHandle(::GetDCEx(m_hWnd, static_cast<HRGN>(prgnClip->GetSafeHandle()), flags));
}

// Answers 1 when the DC was released and 0 when it was not.
int CWnd::ReleaseDC(CDC* pDC)
{
    ASSERT(::IsWindow(m_hWnd));
    return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc());
}

// BeginPaint and EndPaint pair up around one WM_PAINT. BeginPaint validates the update region, so
// a paint handler that skips the pair keeps receiving WM_PAINT.
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    ASSERT(::IsWindow(m_hWnd));
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    ASSERT(::IsWindow(m_hWnd));
    ::EndPaint(m_hWnd, lpPaint);
}

// pRgn must already hold a region. The update region is copied into it, and the answer is the
// region's type, such as NULLREGION or SIMPLEREGION, or ERROR.
int CWnd::GetUpdateRgn(CRgn* pRgn, BOOL bErase)
{
    ASSERT(::IsWindow(m_hWnd));
    return ::GetUpdateRgn(m_hWnd, static_cast<HRGN>(pRgn->GetSafeHandle()), bErase);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ASSERT(::IsWindow(m_hWnd));
    ::InvalidateRgn(m_hWnd, static_cast<HRGN>(pRgn->GetSafeHandle()), bErase);
}

void CWnd::ValidateRgn(CRgn* pRgn)
{
    ASSERT(::IsWindow(m_hWnd));
    ::ValidateRgn(m_hWnd, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    ASSERT(::IsWindow(m_hWnd));
    // With both lpRectUpdate and the region empty, the whole client area is redrawn.
    return ::RedrawWindow(m_hWnd, lpRectUpdate, static_cast<HRGN>(prgnUpdate->GetSafeHandle()), flags);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags)
{
    ASSERT(::IsWindow(m_hWnd));
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, static_cast<HRGN>(prgnUpdate->GetSafeHandle()),
                            lpRectUpdate, flags);
}
