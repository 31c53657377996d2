// CFont.
#include <afxwin_gdi.h>

#include <cstdlib>
#include <cstring>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

CFont* PASCAL CFont::FromHandle(HFONT hFont)
{
    // For a font handle that no wrapper owns, the map's NewTemporary makes a CFont, which is what
    // makes this cast name the real class. Such a wrapper belongs to the thread's temporary table
    // and is deleted at the next idle time, so it must not be kept.
    return static_cast<CFont*>(CGdiObject::FromHandle(hFont));
}

CFont::CFont()
{
}

CFont::~CFont()
{
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    ASSERT(lpLogFont != NULL);
    // Attach returns FALSE for a NULL handle and leaves the wrapper empty. In debug builds it also
    // asserts that the wrapper did not already hold a handle.
    return Attach(::CreateFontIndirect(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                               nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT logFont;
    std::memset(&logFont, 0, sizeof logFont);
    logFont.lfCharSet = DEFAULT_CHARSET;
    // At this point lfHeight holds tenths of a point (120 means 12 pt). CreatePointFontIndirect
    // converts it to logical units.
    logFont.lfHeight = nPointSize;
    if (lpszFaceName != NULL)
        ::lstrcpyn(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    ASSERT(lpLogFont != NULL);
    HDC hDC = pDC != NULL ? pDC->m_hAttribDC : ::GetDC(NULL);
    // Tenths of a point to device pixels, then to the DC's logical units (as a distance, so that an
    // upward y axis does not change the sign); a negative height asks for the character height.
    POINT points[2] = {{0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), lpLogFont->lfHeight, 720)}, {0, 0}};
    ::DPtoLP(hDC, points, 2);
    // The screen DC was borrowed only when no pDC was given, so only that DC is released.
    if (pDC == NULL)
        ::ReleaseDC(NULL, hDC);
    LOGFONT logFont = *lpLogFont;
    // Worked example at 96 dpi with lfHeight 120: MulDiv(96, 120, 720) gives 16 device pixels. In
    // MM_TEXT, DPtoLP keeps that at 16, so the font asks for a character height of 16 (lfHeight
    // -16).
    logFont.lfHeight = -std::abs(points[0].y - points[1].y);
    return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONT* pLogFont)
{
    ASSERT(m_hObject != NULL);
    // Returns the number of bytes written to pLogFont, or 0 on failure.
    return ::GetObject(m_hObject, sizeof(LOGFONT), pLogFont);
}
