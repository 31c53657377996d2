// CDC: lines and shapes, fills and frames, bitmaps and pixels, text, paths and printing. All of them
// draw on the output DC; the current position is kept in step on the attribute DC when it differs.
#include <afxwin_gdi.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace {

HBRUSH BrushOf(const CBrush* pBrush)
{
    // Unwraps a brush for the system calls that take a brush handle instead of using the selected
    // one.
    return static_cast<HBRUSH>(pBrush->GetSafeHandle());
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Lines and shapes

CPoint CDC::GetCurrentPosition() const
{
    ASSERT(m_hAttribDC != NULL);
    CPoint point;
    // The position is read from the attribute DC, which MoveTo and LineTo keep in step with the
    // output DC.
    VERIFY(::GetCurrentPositionEx(m_hAttribDC, &point));
    return point;
}

CPoint CDC::MoveTo(int x, int y)
{
    ASSERT(m_hDC != NULL);
    CPoint point;
    // When the handles are the same, this call is skipped and the single call below does the move.
    // When there is no attribute DC, the answer is the output DC's previous position.
    if (m_hDC != m_hAttribDC)
        VERIFY(::MoveToEx(m_hDC, x, y, &point));
    if (m_hAttribDC != NULL)
        VERIFY(::MoveToEx(m_hAttribDC, x, y, &point));
    return point;
}

CPoint CDC::MoveTo(POINT point)
{
    return MoveTo(point.x, point.y);
}

BOOL CDC::LineTo(int x, int y)
{
    ASSERT(m_hDC != NULL);
    // ::LineTo leaves the output DC's position at (x, y), so the attribute DC is moved there too
    // for GetCurrentPosition to read the same point.
    if (m_hAttribDC != NULL && m_hAttribDC != m_hDC)
        ::MoveToEx(m_hAttribDC, x, y, NULL);
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::LineTo(POINT point)
{
    return LineTo(point.x, point.y);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    ASSERT(m_hDC != NULL);
    // Polyline neither uses nor changes the current position, so nothing needs keeping in step.
    return ::Polyline(m_hDC, lpPoints, nCount);
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    ASSERT(m_hDC != NULL);
    // Arc also leaves the current position alone. (x1, y1) and (x2, y2) bound the ellipse, while
    // (x3, y3) and (x4, y4) fix the start and end radials, drawn counterclockwise by default.
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    ASSERT(m_hDC != NULL);
    // The shape is outlined with the selected pen and filled with the selected brush.
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    ASSERT(m_hDC != NULL);
    // x3 and y3 are the width and height of the ellipse that rounds the corners.
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    ASSERT(m_hDC != NULL);
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    ASSERT(m_hDC != NULL);
    // The figure is closed by joining the last point to the first, and filled by the mode set with
    // SetPolyFillMode.
    return ::Polygon(m_hDC, lpPoints, nCount);
}

// ---------------------------------------------------------------------------------------------------
// Fills and frames

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    // Fills with pBrush rather than the selected brush; the right and bottom edges are left out.
    ASSERT(m_hDC != NULL);
    ::FillRect(m_hDC, lpRect, BrushOf(pBrush));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    // Draws a border one logical unit wide with pBrush.
    ASSERT(m_hDC != NULL);
    ::FrameRect(m_hDC, lpRect, BrushOf(pBrush));
}

void CDC::InvertRect(LPCRECT lpRect)
{
    ASSERT(m_hDC != NULL);
    ::InvertRect(m_hDC, lpRect);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // ExtTextOut with ETO_OPAQUE and no characters paints lpRect in the background color, which is
    // why clr is set first. The output DC keeps clr as its background color afterwards, and the
    // attribute DC's is not changed.
    ASSERT(m_hDC != NULL);
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    CRect rect(x, y, x + cx, y + cy);
    // Negative sizes are allowed. x = 10 and cx = -4 give left 10 and right 6, which normalizing
    // turns into 6 to 10.
    rect.NormalizeRect();
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Right minus left and bottom minus top give the width and height the other overload takes.
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

// Top and left edges stop one pixel short, so that the right and bottom edges own the two corners
// they share with them.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Example: at (0, 0) with cx = 4 and cy = 3, the top edge covers x 0 to 2 and the left edge
    // covers y 0 to 1. The right edge at x = 3 covers y 0 to 2, and the bottom edge at y = 2
    // covers x 0 to 3.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    // The rectangle is drawn by XOR, so a second call with the same rectangle erases it.
    ASSERT(m_hDC != NULL);
    ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    ASSERT(m_hDC != NULL);
    // With BF_ADJUST the rectangle is shrunk to the area inside the edge, which is why it is not
    // const.
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    ASSERT(m_hDC != NULL);
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    ASSERT(m_hDC != NULL);
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::DrawIcon(POINT point, HICON hIcon)
{
    return DrawIcon(point.x, point.y, hIcon);
}

// ---------------------------------------------------------------------------------------------------
// Bitmaps and pixels

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    ASSERT(m_hDC != NULL);
    // The selected brush is the pattern; dwRop decides how it combines with the destination.
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    ASSERT(m_hDC != NULL);
    // pSrcDC may be NULL, which gives a NULL source for raster operations that do not read one.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    ASSERT(m_hDC != NULL);
    // How pixels are merged or dropped when stretching follows the mode set by SetStretchBltMode.
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    ASSERT(m_hDC != NULL);
    // Answers CLR_INVALID for a point outside the clip region.
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::GetPixel(POINT point) const
{
    return GetPixel(point.x, point.y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    ASSERT(m_hDC != NULL);
    // Answers the color actually set, which may only approximate crColor.
    return ::SetPixel(m_hDC, x, y, crColor);
}

COLORREF CDC::SetPixel(POINT point, COLORREF crColor)
{
    return SetPixel(point.x, point.y, crColor);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF crColor)
{
    ASSERT(m_hDC != NULL);
    // Like SetPixel, but answers only success, without the color.
    return ::SetPixelV(m_hDC, x, y, crColor);
}

BOOL CDC::SetPixelV(POINT point, COLORREF crColor)
{
    return SetPixelV(point.x, point.y, crColor);
}

// ---------------------------------------------------------------------------------------------------
// Text

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    ASSERT(m_hDC != NULL);
    // nCount is a character count, so the string need not be NUL-terminated.
    return ::TextOut(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    // The full length is passed, so any characters after an embedded NUL are drawn too.
    return TextOut(x, y, str.GetString(), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                     LPINT lpDxWidths)
{
    ASSERT(m_hDC != NULL);
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    // lpDxWidths, when not NULL, holds one spacing value per character.
    return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), static_cast<UINT>(str.GetLength()), lpDxWidths);
}

// DT_MODIFYSTRING would make the system write the shortened text (up to four characters longer)
// into the caller's string, which may be a constant or a CString's exact buffer: it is refused.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    ASSERT(m_hDC != NULL && (nFormat & DT_MODIFYSTRING) == 0);
    // The flag is also masked off, so in a release build a caller that passed it still gets the
    // text drawn without its string being changed.
    return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat & ~static_cast<UINT>(DT_MODIFYSTRING));
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

int CDC::DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
{
    ASSERT(m_hDC != NULL && (nFormat & DT_MODIFYSTRING) == 0);
    return ::DrawTextEx(m_hDC, lpszString, nCount, lpRect, nFormat & ~static_cast<UINT>(DT_MODIFYSTRING),
                        lpDTParams);
}

int CDC::DrawTextEx(const CString& str, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
{
    // The const_cast only fits the signature: with DT_MODIFYSTRING masked off, DrawTextEx does not
    // write into the string.
    return DrawTextEx(const_cast<LPTSTR>(str.GetString()), str.GetLength(), lpRect, nFormat, lpDTParams);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    ASSERT(m_hAttribDC != NULL);
    CSize size;
    // The text is measured with the attribute DC's font and mapping, in logical units.
    VERIFY(::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &size));
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str.GetString(), str.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    ASSERT(m_hDC != NULL);
    CSize size;
    // The text is measured on the output DC instead, for when the two DCs differ.
    VERIFY(::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size));
    return size;
}

CSize CDC::GetOutputTextExtent(const CString& str) const
{
    return GetOutputTextExtent(str.GetString(), str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    ASSERT(m_hAttribDC != NULL);
    return ::GetTextMetrics(m_hAttribDC, lpMetrics);
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    ASSERT(m_hDC != NULL);
    return ::GetTextMetrics(m_hDC, lpMetrics);
}

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const
{
    ASSERT(m_hAttribDC != NULL);
    return ::GetTextFace(m_hAttribDC, nCount, lpszFacename);
}

int CDC::GetTextFace(CString& rString) const
{
    ASSERT(m_hAttribDC != NULL);
    int nLength = ::GetTextFace(m_hAttribDC, 0, NULL);  // with the terminating NUL
    // A zero answer means failure; the string is emptied and 0 answered.
    if (nLength <= 0) {
        rString.Empty();
        return 0;
    }
    // The buffer holds nLength characters including the NUL, and ReleaseBuffer sets the string's
    // length from where the NUL lands.
    nLength = ::GetTextFace(m_hAttribDC, nLength, rString.GetBuffer(nLength));
    rString.ReleaseBuffer();
    return nLength;
}

// ---------------------------------------------------------------------------------------------------
// Paths

BOOL CDC::AbortPath()
{
    ASSERT(m_hDC != NULL);
    return ::AbortPath(m_hDC);
}

BOOL CDC::BeginPath()
{
    ASSERT(m_hDC != NULL);
    // Drawing between BeginPath and EndPath builds the path instead of painting; the path lives on
    // the output DC only.
    return ::BeginPath(m_hDC);
}

BOOL CDC::CloseFigure()
{
    ASSERT(m_hDC != NULL);
    return ::CloseFigure(m_hDC);
}

BOOL CDC::EndPath()
{
    ASSERT(m_hDC != NULL);
    return ::EndPath(m_hDC);
}

BOOL CDC::FillPath()
{
    ASSERT(m_hDC != NULL);
    // FillPath, StrokePath, StrokeAndFillPath and SelectClipPath each use up the path, so a new
    // BeginPath is needed before the next.
    return ::FillPath(m_hDC);
}

BOOL CDC::FlattenPath()
{
    ASSERT(m_hDC != NULL);
    // Flattening turns curves into line segments; it works on a path already closed by EndPath.
    return ::FlattenPath(m_hDC);
}

BOOL CDC::StrokeAndFillPath()
{
    ASSERT(m_hDC != NULL);
    return ::StrokeAndFillPath(m_hDC);
}

BOOL CDC::StrokePath()
{
    ASSERT(m_hDC != NULL);
    return ::StrokePath(m_hDC);
}

BOOL CDC::WidenPath()
{
    ASSERT(m_hDC != NULL);
    // The widened outline follows the selected pen's width, style and joins.
    return ::WidenPath(m_hDC);
}

BOOL CDC::SelectClipPath(int nMode)
{
    ASSERT(m_hDC != NULL);
    // nMode combines the path with the clip region, as the modes of SelectClipRgn do.
    return ::SelectClipPath(m_hDC, nMode);
}

// ---------------------------------------------------------------------------------------------------
// Printing

int CDC::StartDoc(LPDOCINFO lpDocInfo)
{
    ASSERT(m_hDC != NULL && lpDocInfo != NULL);
    // Answers a positive job identifier, or zero or below on failure.
    return ::StartDoc(m_hDC, lpDocInfo);
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    DOCINFO docInfo;
    // Zeroing leaves the output file, data type and flags NULL or 0, so only the document name is
    // given.
    ZeroMemory(&docInfo, sizeof docInfo);
    docInfo.cbSize = sizeof docInfo;
    docInfo.lpszDocName = lpszDocName;
    return StartDoc(&docInfo);
}

int CDC::StartPage()
{
    ASSERT(m_hDC != NULL);
    // Each page is bracketed by StartPage and EndPage, between StartDoc and EndDoc.
    return ::StartPage(m_hDC);
}

int CDC::EndPage()
{
    ASSERT(m_hDC != NULL);
    return ::EndPage(m_hDC);
}

int CDC::EndDoc()
{
    ASSERT(m_hDC != NULL);
    return ::EndDoc(m_hDC);
}

int CDC::AbortDoc()
{
    ASSERT(m_hDC != NULL);
    // Ends the job early and discards what has been spooled.
    return ::AbortDoc(m_hDC);
}

int CDC::SetAbortProc(BOOL(CALLBACK* lpfn)(HDC, int))
{
    ASSERT(m_hDC != NULL);
    // To take effect, the abort procedure is set before StartDoc.
    return ::SetAbortProc(m_hDC, lpfn);
}

int CDC::Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData)
{
    ASSERT(m_hDC != NULL);
    // The escape and its buffers go to the driver unchanged.
    return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData);
}
