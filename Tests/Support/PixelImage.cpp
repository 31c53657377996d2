/*
 * Pixels are held as a row-major vector of 0x00RRGGBB words, top row first, and are converted to
 * and from COLORREF only at GetPixel and SetPixel. Every read from GDI goes through FromDC, which
 * copies with BitBlt into a temporary top-down 32-bit DIB section and then copies out its bits;
 * FromWindow and FromBitmap only supply the DC and the rectangle. The queries walk pixels through
 * GetPixel after clipping any area to the image, and every colour test goes through ColorsMatch.
 * Canvas owns a memory DC with its own DIB section selected, and Read hands that DC to FromDC.
 */
#include "PixelImage.h"

#include <algorithm>
#include <cstdlib>

namespace OstrelTest {
namespace {

// Moves COLORREF's red and blue bytes into DIB order: RGB(255, 0, 0), which is 0x000000FF, becomes
// 0x00FF0000.
DWORD ToDib(COLORREF clr)
{
    return (static_cast<DWORD>(GetRValue(clr)) << 16) | (static_cast<DWORD>(GetGValue(clr)) << 8) | GetBValue(clr);
}

COLORREF FromDib(DWORD dw)
{
    return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
}

// A top-down 32-bit DIB section of the given size; *ppBits receives its pixels.
HBITMAP CreateDib32(int nWidth, int nHeight, void** ppBits)
{
    BITMAPINFO info;
    ZeroMemory(&info, sizeof info);
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = nWidth;
    // A negative height makes the DIB top-down, so row 0 of the bits is the top row, the same
    // order m_pixels keeps.
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(NULL, &info, DIB_RGB_COLORS, ppBits, NULL, 0);
}

}  // namespace

bool ColorsMatch(COLORREF clr1, COLORREF clr2, int nTolerance)
{
    // CLR_INVALID, which GetPixel answers outside the image, matches only itself at any tolerance,
    // so an out-of-range pixel never passes for a colour.
    if (clr1 == CLR_INVALID || clr2 == CLR_INVALID)
        return clr1 == clr2;
    // Example: RGB(250, 10, 0) against RGB(255, 0, 0) differs by 5, 10 and 0, so it matches at
    // tolerance 10 but not at 9.
    return std::abs(GetRValue(clr1) - GetRValue(clr2)) <= nTolerance &&
           std::abs(GetGValue(clr1) - GetGValue(clr2)) <= nTolerance &&
           std::abs(GetBValue(clr1) - GetBValue(clr2)) <= nTolerance;
}

// Negative sizes are clamped to zero, which gives an empty image instead of a huge vector.
PixelImage::PixelImage(int nWidth, int nHeight, COLORREF clrFill)
    : m_nWidth(std::max(nWidth, 0)), m_nHeight(std::max(nHeight, 0)),
      m_pixels(static_cast<size_t>(m_nWidth) * m_nHeight, ToDib(clrFill))
{
}

PixelImage PixelImage::FromDC(HDC hDC, const RECT& rcSource)
{
    PixelImage image;
    int nWidth = rcSource.right - rcSource.left;
    int nHeight = rcSource.bottom - rcSource.top;
    // A null DC and an empty or inverted rectangle each answer an empty image.
    if (hDC == NULL || nWidth <= 0 || nHeight <= 0)
        return image;
    void* pBits = NULL;
    HBITMAP hDib = CreateDib32(nWidth, nHeight, &pBits);
    if (hDib == NULL)
        return image;
    HDC hMemDC = CreateCompatibleDC(hDC);
    HGDIOBJ hOld = SelectObject(hMemDC, hDib);
    BOOL bCopied = BitBlt(hMemDC, 0, 0, nWidth, nHeight, hDC, rcSource.left, rcSource.top, SRCCOPY);
    // GDI may batch drawing, so the flush makes the blit land in the DIB bits before they are
    // read.
    GdiFlush();
    if (bCopied) {
        image.m_nWidth = nWidth;
        image.m_nHeight = nHeight;
        const DWORD* pFirst = static_cast<const DWORD*>(pBits);
        image.m_pixels.assign(pFirst, pFirst + static_cast<size_t>(nWidth) * nHeight);
        // BitBlt leaves the top byte of 32-bit pixels unspecified; clearing it keeps the stored
        // values in the form ToDib makes, so GetBits and CountDifferences see only colour.
        for (DWORD& dw : image.m_pixels)
            dw &= 0x00FFFFFF;
    }
    // The DIB is deselected before the DC and the bitmap are deleted, whether or not the copy
    // worked; by then the pixels live in the vector.
    SelectObject(hMemDC, hOld);
    DeleteDC(hMemDC);
    DeleteObject(hDib);
    return image;
}

PixelImage PixelImage::FromWindow(HWND hWnd)
{
    RECT rcClient;
    if (!GetClientRect(hWnd, &rcClient))
        return PixelImage();
    HDC hDC = ::GetDC(hWnd);
    PixelImage image = FromDC(hDC, rcClient);
    ReleaseDC(hWnd, hDC);
    return image;
}

PixelImage PixelImage::FromBitmap(HBITMAP hBitmap)
{
    BITMAP bm;
    if (hBitmap == NULL || GetObject(hBitmap, sizeof bm, &bm) == 0)
        return PixelImage();
    HDC hDC = CreateCompatibleDC(NULL);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    RECT rc = {0, 0, bm.bmWidth, bm.bmHeight};
    // SelectObject answers NULL when the bitmap cannot be selected, for example while another DC
    // holds it, and the result is then an empty image.
    PixelImage image = hOld != NULL ? FromDC(hDC, rc) : PixelImage();
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    return image;
}

COLORREF PixelImage::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return CLR_INVALID;
    // Row-major index: in a 10-wide image, pixel (3, 2) is element 2 * 10 + 3 = 23.
    return FromDib(m_pixels[static_cast<size_t>(y) * m_nWidth + x]);
}

void PixelImage::SetPixel(int x, int y, COLORREF clr)
{
    // Writes outside the image are ignored without notice.
    if (x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight)
        m_pixels[static_cast<size_t>(y) * m_nWidth + x] = ToDib(clr);
}

bool PixelImage::IsPixel(int x, int y, COLORREF clr, int nTolerance) const
{
    return ColorsMatch(GetPixel(x, y), clr, nTolerance);
}

CRect PixelImage::Clip(const RECT* pArea) const
{
    CRect rcImage(0, 0, m_nWidth, m_nHeight);
    if (pArea == NULL)
        return rcImage;
    CRect rc;
    // IntersectRect yields an empty rectangle when pArea lies wholly outside the image, so the
    // callers' loops run zero times.
    rc.IntersectRect(&rcImage, pArea);
    return rc;
}

template <class Match>
CRect PixelImage::Bounds(const RECT* pArea, Match match) const
{
    CRect rcArea = Clip(pArea);
    CRect rcFound;
    bool bFound = false;
    // Rows are scanned top to bottom, so the first hit fixes top for good, each later hit moves
    // bottom down to its own row, and left and right widen either way.
    for (int y = rcArea.top; y < rcArea.bottom; ++y) {
        for (int x = rcArea.left; x < rcArea.right; ++x) {
            if (!match(GetPixel(x, y)))
                continue;
            if (!bFound) {
                rcFound.SetRect(x, y, x + 1, y + 1);
                bFound = true;
            } else {
                rcFound.left = std::min<LONG>(rcFound.left, x);
                rcFound.right = std::max<LONG>(rcFound.right, x + 1);
                rcFound.bottom = y + 1;
            }
        }
    }
    return rcFound;
}

CRect PixelImage::BoundsOf(COLORREF clr, const RECT* pArea, int nTolerance) const
{
    return Bounds(pArea, [=](COLORREF c) { return ColorsMatch(c, clr, nTolerance); });
}

CRect PixelImage::BoundsOfAllBut(COLORREF clrBackground, const RECT* pArea, int nTolerance) const
{
    return Bounds(pArea, [=](COLORREF c) { return !ColorsMatch(c, clrBackground, nTolerance); });
}

int PixelImage::CountOf(COLORREF clr, const RECT* pArea, int nTolerance) const
{
    CRect rcArea = Clip(pArea);
    int nCount = 0;
    for (int y = rcArea.top; y < rcArea.bottom; ++y)
        for (int x = rcArea.left; x < rcArea.right; ++x)
            nCount += ColorsMatch(GetPixel(x, y), clr, nTolerance) ? 1 : 0;
    return nCount;
}

int PixelImage::CountDifferences(const PixelImage& other, int nTolerance, POINT* pFirst) const
{
    // Images of different sizes are not compared pixel by pixel; -1 sets them apart from zero
    // differences, which two empty images also give.
    if (m_nWidth != other.m_nWidth || m_nHeight != other.m_nHeight)
        return -1;
    int nCount = 0;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            if (ColorsMatch(GetPixel(x, y), other.GetPixel(x, y), nTolerance))
                continue;
            // Only the first mismatch in row order is recorded.
            if (nCount == 0 && pFirst != NULL)
                *pFirst = CPoint(x, y);
            ++nCount;
        }
    return nCount;
}

// ---------------------------------------------------------------------------------------------------

Canvas::Canvas(int nWidth, int nHeight, COLORREF clrFill)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_hDC(CreateCompatibleDC(NULL)), m_hBitmap(NULL), m_hOldBitmap(NULL)
{
    void* pBits = NULL;
    m_hBitmap = CreateDib32(nWidth, nHeight, &pBits);
    // The DIB stays selected for the Canvas's whole life; the old bitmap is kept so the destructor
    // can put it back.
    m_hOldBitmap = SelectObject(m_hDC, m_hBitmap);
    Fill(clrFill);
}

Canvas::~Canvas()
{
    // Putting the original bitmap back first frees the DIB from the DC, so that it can then be
    // deleted.
    SelectObject(m_hDC, m_hOldBitmap);
    DeleteDC(m_hDC);
    DeleteObject(m_hBitmap);
}

void Canvas::Fill(COLORREF clr)
{
    HBRUSH hBrush = CreateSolidBrush(clr);
    RECT rc = {0, 0, m_nWidth, m_nHeight};
    // FillRect excludes right and bottom, so the rectangle covers exactly every pixel of the
    // canvas.
    FillRect(m_hDC, &rc, hBrush);
    DeleteObject(hBrush);
}

PixelImage Canvas::Read() const
{
    RECT rc = {0, 0, m_nWidth, m_nHeight};
    // Each call makes a new snapshot; later drawing on the canvas does not change an image already
    // read.
    return PixelImage::FromDC(m_hDC, rc);
}

}  // namespace OstrelTest
