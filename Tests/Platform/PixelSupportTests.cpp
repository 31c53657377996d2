// The painting tests' own tools: pixel readback from memory and window DCs, the picture files, and the
// comparison with a stored reference picture.
#include "PixelAsserts.h"
#include "TestResources.h"
#include "WindowTest.h"

#include <afxwin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using OstrelTest::PixelImage;

namespace {

// Whole file contents, read back so tests can check signatures, sizes and header fields byte by
// byte.
typedef std::vector<unsigned char> FileBytes;

// Reads in 4096-byte chunks until fread returns 0; a file that cannot be opened yields an empty
// vector, which the callers' size assertions then catch.
FileBytes ReadAll(LPCTSTR lpszPath)
{
    FileBytes bytes;
    FILE* pFile = _tfopen(lpszPath, _T("rb"));
    if (pFile == NULL)
        return bytes;
    unsigned char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pFile)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(pFile);
    return bytes;
}

// Builds an n-byte value with b[i] as the lowest byte: bytes 0x42 0x4D at i give 0x4D42. b must
// hold at least i + n bytes, so callers assert the file size first.
DWORD LittleEndian(const FileBytes& b, size_t i, int n)
{
    DWORD dw = 0;
    for (int k = n - 1; k >= 0; --k)
        dw = (dw << 8) | b[i + k];
    return dw;
}

// A file of this process's own: the configurations of a program run at the same time.
CString TempPath(LPCTSTR lpszName)
{
    TCHAR szDir[MAX_PATH];
    ::GetTempPath(MAX_PATH, szDir);
    CString strPath;
    // GetTempPath's directory ends in a backslash, so the id and name follow directly: process
    // 1234 gives <temp>1234-ostrel-pixels.png.
    strPath.Format(_T("%s%lu-%s"), szDir, ::GetCurrentProcessId(), lpszName);
    return strPath;
}

// A picture of the size of a small grid: a background, stripes of rows, a frame and a diagonal.
PixelImage Sample()
{
    PixelImage image(440, 200, RGB(250, 250, 250));
    // Five 18-row stripes start every 36 rows: 20–37, 56–73, 92–109, 128–145 and 164–181; the next
    // start, 200, is past the image.
    for (int y = 20; y < 200; y += 36)
        for (int x = 0; x < 440; ++x)
            for (int k = 0; k < 18; ++k)
                image.SetPixel(x, y + k, RGB(224, 236, 255));
    for (int x = 0; x < 440; ++x) {
        image.SetPixel(x, 0, RGB(0, 0, 0));
        image.SetPixel(x, 199, RGB(0, 0, 0));
    }
    // The diagonal is drawn last and moves two columns per row, so it crosses every stripe and
    // overwrites the frame at (0, 0) and (398, 199).
    for (int i = 0; i < 200; ++i)
        image.SetPixel(2 * i, i, RGB(255, 128, 1));
    return image;
}

TEST(PixelSupport, PngReadsBackEveryPixelFromACompressedFile)
{
    PixelImage image = Sample();
    CString strPath = TempPath(_T("ostrel-pixels.png"));
    ASSERT_TRUE(image.SavePng(strPath));
    FileBytes png = ReadAll(strPath);
    PixelImage loaded = PixelImage::LoadPng(strPath);
    ::DeleteFile(strPath);
    // At least nine bytes, so the eight-byte signature comparison stays inside the vector.
    ASSERT_GT(png.size(), 8u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    // Raw 24-bit pixels would take 440 × 200 × 3 = 264000 bytes; the file must be smaller than a
    // twentieth of that, 13200 bytes.
    EXPECT_LT(png.size(), 440u * 200u * 3u / 20u) << "compressed";
    EXPECT_TRUE(OstrelTest::ImagesMatch(loaded, image));
}

TEST(PixelSupport, PngThatCannotBeReadLoadsAsAnEmptyImage)
{
    // A missing file, a buffer with only the start of a signature, a null buffer and an unknown
    // resource all load as an empty image rather than failing.
    EXPECT_TRUE(PixelImage::LoadPng(TempPath(_T("ostrel-no-such-picture.png"))).IsEmpty());
    const char notAPicture[] = "\x89PNG but nothing more";
    EXPECT_TRUE(PixelImage::LoadPng(notAPicture, sizeof notAPicture).IsEmpty());
    EXPECT_TRUE(PixelImage::LoadPng(NULL, 0).IsEmpty());
    EXPECT_TRUE(PixelImage::FromPngResource(9999).IsEmpty());
    // Saving an empty image fails, so this path leaves no file behind.
    EXPECT_FALSE(PixelImage().SavePng(TempPath(_T("ostrel-empty.png"))));
}

TEST(PixelSupport, ImagesMatchWithinTheToleranceAndNameTheFirstDifference)
{
    PixelImage image(8, 4, RGB(100, 100, 100));
    PixelImage nearly = image;
    // Differences are measured per channel: this pixel is 3 off in red and blue, the next one 10
    // off in green.
    nearly.SetPixel(5, 1, RGB(103, 100, 97));
    nearly.SetPixel(2, 3, RGB(100, 110, 100));
    EXPECT_TRUE(OstrelTest::ImagesMatch(nearly, image, 10));
    // A difference equal to the tolerance still matches, so with 3 only (2, 3) counts.
    EXPECT_EQ(1, nearly.CountDifferences(image, 3));

    testing::AssertionResult result = OstrelTest::ImagesMatch(nearly, image, 2);
    EXPECT_FALSE(result);
    // The first difference is found in row order, so (5, 1) comes before (2, 3); colours print as
    // COLORREF values, RGB(103, 100, 97) giving 0x616467.
    EXPECT_STREQ("2 pixel(s) differ by more than 2; the first, (5, 1), is 0x616467, expected 0x646464",
                 result.message());

    // Different sizes fail even at tolerance 255, and the message reports both sizes instead of
    // pixels.
    testing::AssertionResult sized = OstrelTest::ImagesMatch(PixelImage(8, 5, RGB(0, 0, 0)), image, 255);
    EXPECT_FALSE(sized);
    EXPECT_STREQ("the image is 8 x 5 pixels, expected 8 x 4", sized.message());
}

// The test host, painted through CPaintDC by its WM_PAINT handler: squares, a thick line, a hatched
// rectangle and a rounded one; below them a band, dotted lines, a rectangle, an ellipse and a triangle.
class PaintedHost : public OstrelTest::WindowTest
{
protected:
    static void Paint(CDC& dc, const CRect& rcClient)
    {
        dc.FillSolidRect(rcClient, RGB(255, 255, 255));
        // A checkerboard of 30-pixel squares from (20, 20): rows 0 and 2 fill columns 1 and 3, row
        // 1 fills columns 0 and 2.
        for (int row = 0; row < 3; ++row)
            for (int column = (row + 1) % 2; column < 4; column += 2)
                dc.FillSolidRect(20 + 30 * column, 20 + 30 * row, 30, 30, RGB(20, 40, 120));
        CPen thick(PS_SOLID, 3, RGB(200, 40, 40));
        CBrush hatch(HS_DIAGCROSS, RGB(0, 128, 0));
        // The previous pen and brush are reselected at the end, so no local GDI object is still
        // selected in the DC when its destructor runs.
        CPen* pOldPen = dc.SelectObject(&thick);
        CBrush* pOldBrush = dc.SelectObject(&hatch);
        dc.MoveTo(160, 20);
        dc.LineTo(300, 110);
        // Drawn with the thick red pen and the hatched brush; the rounded rectangle after it keeps
        // the thick pen but takes the amber brush.
        dc.Rectangle(320, 20, 420, 110);
        CBrush amber(RGB(250, 200, 60));
        dc.SelectObject(&amber);
        dc.RoundRect(440, 20, 560, 110, 20, 20);
        dc.FillSolidRect(10, 152, 300, 18, RGB(51, 153, 255));
        CPen dotted(PS_DOT, 1, RGB(160, 160, 160));
        dc.SelectObject(&dotted);
        // Dotted lines at y = 187, 205, 223 and 241, stopping before 152 + 18 × 5 = 242.
        for (int y = 187; y < 152 + 18 * 5; y += 18) {
            dc.MoveTo(10, y);
            dc.LineTo(310, y);
        }
        CPen green(PS_SOLID, 2, RGB(0, 100, 0));
        CBrush light(RGB(120, 220, 120));
        dc.SelectObject(&green);
        dc.SelectObject(&light);
        dc.Rectangle(20, 250, 90, 300);
        dc.Ellipse(110, 250, 180, 300);
        const POINT triangle[] = {{200, 300}, {235, 250}, {270, 300}};
        dc.Polygon(triangle, 3);
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOldPen);
    }
};

TEST_F(PaintedHost, APaintedWindowMatchesItsReferencePicture)
{
    SetHostHandler([this](UINT message, WPARAM, LPARAM, LRESULT* pResult) {
        if (message == WM_ERASEBKGND) {
            *pResult = TRUE;  // the paint covers the whole client area
            return true;
        }
        if (message != WM_PAINT)
            return false;
        // CPaintDC begins painting on the host and ends it when it goes out of scope, validating
        // the invalidated area.
        CPaintDC dc(Host());
        Paint(dc, HostClientRect());
        *pResult = 0;
        return true;
    });
    // Invalidate followed by UpdateWindow sends WM_PAINT at once, so the picture is complete
    // before it is read back.
    Host()->Invalidate();
    Host()->UpdateWindow();
    PixelImage image = PixelImage::FromWindow(HostHwnd());
    // Compared with the stored PNG resource at a tolerance of 8 per channel.
    EXPECT_TRUE(OstrelTest::MatchesReference(image, IDR_SHAPES_WINDOW_PNG, "shapes-window", 8));
}

TEST(PixelSupport, BmpIsBottomUp32Bit)
{
    PixelImage image(3, 2, RGB(0, 0, 0));
    image.SetPixel(0, 0, RGB(1, 2, 3));
    image.SetPixel(2, 1, RGB(4, 5, 6));
    CString strPath = TempPath(_T("ostrel-pixels.bmp"));
    ASSERT_TRUE(image.SaveBmp(strPath));
    FileBytes bmp = ReadAll(strPath);
    ::DeleteFile(strPath);
    // A 14-byte file header, a 40-byte info header and 3 × 2 pixels of 4 bytes: 78 bytes, with no
    // row padding at 32 bits.
    ASSERT_EQ(bmp.size(), 14u + 40u + 3 * 2 * 4);
    // In turn: the BM signature, pixel data at offset 54, width 3, a positive height of 2 meaning
    // bottom-up rows, and 32 bits per pixel.
    EXPECT_EQ(LittleEndian(bmp, 0, 2), 0x4D42u);
    EXPECT_EQ(LittleEndian(bmp, 10, 4), 54u);
    EXPECT_EQ(LittleEndian(bmp, 18, 4), 3u);
    EXPECT_EQ(LittleEndian(bmp, 22, 4), 2u);
    EXPECT_EQ(LittleEndian(bmp, 28, 2), 32u);
    // The first stored row is the bottom one: its last pixel is (2, 1), blue first.
    EXPECT_EQ(LittleEndian(bmp, 54 + 8, 4), 0x040506u);
    // Each stored row is 3 × 4 = 12 bytes, so offset 54 + 12 begins the top row with pixel (0, 0).
    EXPECT_EQ(LittleEndian(bmp, 54 + 12, 4), 0x010203u);
}

TEST(PixelSupport, ComparisonHelpers)
{
    PixelImage image(10, 10, RGB(255, 255, 255));
    image.SetPixel(2, 3, RGB(250, 0, 0));
    image.SetPixel(6, 8, RGB(255, 0, 0));
    // Tolerance 5 takes in RGB(250, 0, 0) at (2, 3); bounds exclude the right and bottom edges, so
    // (6, 8) gives right 7 and bottom 9.
    EXPECT_EQ(image.BoundsOf(RGB(255, 0, 0), NULL, 5), CRect(2, 3, 7, 9));
    EXPECT_EQ(image.BoundsOf(RGB(255, 0, 0)), CRect(6, 8, 7, 9));
    EXPECT_EQ(image.BoundsOfAllBut(RGB(255, 255, 255)), CRect(2, 3, 7, 9));
    CRect rcTop(0, 0, 10, 5);
    // Rows 0 to 4 of the limiting rectangle hold only (2, 3).
    EXPECT_EQ(image.CountOf(RGB(255, 0, 0), &rcTop, 5), 1);
    EXPECT_TRUE(image.BoundsOf(RGB(0, 0, 255)).IsRectEmpty());
    EXPECT_EQ(image.GetPixel(10, 0), CLR_INVALID);
    EXPECT_FALSE(OstrelTest::PixelIs(image, 2, 3, RGB(255, 0, 0)));
    EXPECT_TRUE(OstrelTest::PixelIs(image, 2, 3, RGB(255, 0, 0), 5));
}

// A window's own DC reads back what was drawn into it.
TEST(PixelSupport, ReadsAWindowsOwnDC)
{
    HWND hWnd = ::CreateWindowEx(0, _T("STATIC"), _T(""), WS_POPUP | WS_VISIBLE, 10, 10, 60, 40, NULL, NULL,
                                 ::GetModuleHandle(NULL), NULL);
    ASSERT_NE(hWnd, nullptr);
    ::UpdateWindow(hWnd);
    HDC hDC = ::GetDC(hWnd);
    HBRUSH hBrush = ::CreateSolidBrush(RGB(0, 128, 255));
    RECT rc = {5, 6, 25, 16};
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::ReleaseDC(hWnd, hDC);
    PixelImage image = PixelImage::FromWindow(hWnd);
    ::DestroyWindow(hWnd);
    ASSERT_EQ(image.GetWidth(), 60);
    ASSERT_EQ(image.GetHeight(), 40);
    // FillRect excludes the right and bottom edges, as BoundsOf does, so the rectangle comes back
    // unchanged.
    EXPECT_EQ(image.BoundsOf(RGB(0, 128, 255)), CRect(5, 6, 25, 16));
}

TEST(PixelSupport, ReadsABitmap)
{
    BITMAPINFO info;
    ZeroMemory(&info, sizeof info);
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 2;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &pBits, NULL, 0);
    ASSERT_NE(hBitmap, nullptr);
    // 32-bit DIB memory holds blue, green, red and an unused byte from the low byte up; index 3 is
    // the fourth pixel of the first stored row, which in a bottom-up bitmap is y = 1.
    static_cast<DWORD*>(pBits)[3] = 0x00112233;  // last pixel of the bottom row
    PixelImage image = PixelImage::FromBitmap(hBitmap);
    ::DeleteObject(hBitmap);
    ASSERT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.GetPixel(3, 1), RGB(0x11, 0x22, 0x33));
    // The test expects the seven other pixels to read black.
    EXPECT_EQ(image.CountOf(RGB(0, 0, 0)), 7);
}

}  // namespace
