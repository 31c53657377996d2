#pragma once

// Pixels read back from a device context, for painting tests and for pictures a person can look at.
//
// Read from a memory DC (a canvas, a back buffer) or from a window's own DC: the screen DC cannot be
// read under Wine. Colours are COLORREF values (0x00BBGGRR); a tolerance is the largest difference
// allowed in each of red, green and blue. Rectangles are half-open (right and bottom excluded).
#include <afx.h>

#include <vector>

namespace OstrelTest {

class PixelImage
{
public:
    PixelImage() : m_nWidth(0), m_nHeight(0) {}
    PixelImage(int nWidth, int nHeight, COLORREF clrFill);

    // The rectangle rcSource of hDC (logical coordinates at 1:1 mapping), copied with BitBlt into a
    // 32-bit DIB section. Empty when the copy fails.
    static PixelImage FromDC(HDC hDC, const RECT& rcSource);
    // The client area of a window, read from its own DC.
    static PixelImage FromWindow(HWND hWnd);
    // A bitmap that is not selected into any DC.
    static PixelImage FromBitmap(HBITMAP hBitmap);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    bool IsEmpty() const { return m_pixels.empty(); }
    // CLR_INVALID outside the image.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF clr);

    bool IsPixel(int x, int y, COLORREF clr, int nTolerance = 0) const;
    // The smallest rectangle holding every pixel of that colour (within pArea when given); empty when
    // there is none.
    CRect BoundsOf(COLORREF clr, const RECT* pArea = NULL, int nTolerance = 0) const;
    // The same for every pixel that is NOT of that colour: what was drawn over a background.
    CRect BoundsOfAllBut(COLORREF clrBackground, const RECT* pArea = NULL, int nTolerance = 0) const;
    // How many pixels of that colour (within pArea when given).
    int CountOf(COLORREF clr, const RECT* pArea = NULL, int nTolerance = 0) const;

    // How many pixels differ from other's by more than nTolerance in a channel, and the first of them
    // (row by row) in *pFirst; -1 when the sizes differ.
    int CountDifferences(const PixelImage& other, int nTolerance = 0, POINT* pFirst = NULL) const;

    // Picture files: PNG through the system's imaging component (8-bit RGB, compressed) and BMP
    // (32-bit, bottom-up). Saving answers false when the file cannot be written; loading answers an
    // empty image when the picture cannot be read.
    bool SavePng(LPCTSTR lpszPath) const;
    bool SaveBmp(LPCTSTR lpszPath) const;
    static PixelImage LoadPng(LPCTSTR lpszPath);
    static PixelImage LoadPng(const void* pData, size_t nSize);
    // A PNG stored as an RCDATA resource of the module (the program's own when NULL).
    static PixelImage FromPngResource(UINT nID, HMODULE hModule = NULL);

    // The pixels, top row first, each 0x00RRGGBB as in a 32-bit DIB.
    const std::vector<DWORD>& GetBits() const { return m_pixels; }

private:
    template <class Match>
    CRect Bounds(const RECT* pArea, Match match) const;
    CRect Clip(const RECT* pArea) const;

    int m_nWidth;
    int m_nHeight;
    std::vector<DWORD> m_pixels;
};

// The colours tests paint with, one definition for all: a source names them with using-declarations.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// Whether two colours differ by at most nTolerance in each channel.
bool ColorsMatch(COLORREF clr1, COLORREF clr2, int nTolerance = 0);

// A 32-bit DIB section selected into a memory DC, filled with one colour: something to draw into
// whose pixels read back exactly. Its DC is compatible with 32-bit bitmaps, so compatible bitmaps made
// from it are 32-bit too.
class Canvas
{
public:
    Canvas(int nWidth, int nHeight, COLORREF clrFill = RGB(255, 255, 255));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC GetDC() const { return m_hDC; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    void Fill(COLORREF clr);
    PixelImage Read() const;

private:
    int m_nWidth;
    int m_nHeight;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOldBitmap;
};

}  // namespace OstrelTest
