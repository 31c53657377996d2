// The painting tests' own tools: pixel readback from memory and window DCs, and the picture files.
#include "PixelAsserts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using OstrelTest::PixelImage;

namespace {

typedef std::vector<unsigned char> Bytes;

Bytes ReadAll(LPCTSTR lpszPath)
{
    Bytes bytes;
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

DWORD BigEndian(const Bytes& b, size_t i)
{
    return (DWORD(b[i]) << 24) | (DWORD(b[i + 1]) << 16) | (DWORD(b[i + 2]) << 8) | b[i + 3];
}

DWORD LittleEndian(const Bytes& b, size_t i, int n)
{
    DWORD dw = 0;
    for (int k = n - 1; k >= 0; --k)
        dw = (dw << 8) | b[i + k];
    return dw;
}

DWORD Crc(const unsigned char* p, size_t n)
{
    DWORD crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

CString TempPath(LPCTSTR lpszName)
{
    TCHAR szDir[MAX_PATH];
    ::GetTempPath(MAX_PATH, szDir);
    return CString(szDir) + lpszName;
}

// A picture that needs more than one stored deflate block (over 65535 bytes of rows).
PixelImage Sample()
{
    PixelImage image(160, 140, RGB(10, 20, 30));
    for (int i = 0; i < 140; ++i)
        image.SetPixel(i, i, RGB(255, 128, 1));
    return image;
}

// Walks the chunks, checks every CRC, and inflates the stored blocks of IDAT back into rows.
TEST(PixelSupport, PngHoldsThePixelsInValidChunks)
{
    PixelImage image = Sample();
    CString strPath = TempPath(_T("ostrel-pixels.png"));
    ASSERT_TRUE(image.SavePng(strPath));
    Bytes png = ReadAll(strPath);
    ::DeleteFile(strPath);
    ASSERT_GT(png.size(), 8u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(signature, signature + 8, png.begin()));

    std::vector<std::string> types;
    Bytes idat;
    for (size_t i = 8; i + 12 <= png.size();) {
        DWORD nLength = BigEndian(png, i);
        ASSERT_LE(i + 12 + nLength, png.size());
        std::string type(png.begin() + i + 4, png.begin() + i + 8);
        types.push_back(type);
        EXPECT_EQ(Crc(&png[i + 4], 4 + nLength), BigEndian(png, i + 8 + nLength)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(BigEndian(png, i + 8), 160u);
            EXPECT_EQ(BigEndian(png, i + 12), 140u);
            EXPECT_EQ(png[i + 16], 8);  // bit depth
            EXPECT_EQ(png[i + 17], 2);  // RGB
        }
        if (type == "IDAT")
            idat.insert(idat.end(), png.begin() + i + 8, png.begin() + i + 8 + nLength);
        i += 12 + nLength;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    ASSERT_GE(idat.size(), 2u + 4u);
    EXPECT_EQ((idat[0] * 256 + idat[1]) % 31, 0) << "zlib header check bits";
    Bytes rows;
    size_t pos = 2;
    int nBlocks = 0;
    for (bool bFinal = false; !bFinal;) {
        ASSERT_LE(pos + 5, idat.size());
        bFinal = (idat[pos] & 1) != 0;
        ASSERT_EQ(idat[pos] & 6, 0) << "stored block";
        DWORD nLen = LittleEndian(idat, pos + 1, 2);
        ASSERT_EQ(nLen ^ 0xFFFF, LittleEndian(idat, pos + 3, 2));
        ASSERT_LE(pos + 5 + nLen, idat.size());
        rows.insert(rows.end(), idat.begin() + pos + 5, idat.begin() + pos + 5 + nLen);
        pos += 5 + nLen;
        ++nBlocks;
    }
    EXPECT_GT(nBlocks, 1);
    ASSERT_EQ(rows.size(), 140u * (1 + 3 * 160));
    DWORD a = 1, b = 0;
    for (unsigned char byte : rows) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    ASSERT_EQ(pos + 4, idat.size());
    EXPECT_EQ(BigEndian(idat, pos), (b << 16) | a) << "Adler-32";
    const size_t nStride = 1 + 3 * 160;
    for (int y : {0, 1, 77, 139}) {
        for (int x : {0, y, 159}) {
            size_t i = y * nStride + 1 + 3 * x;
            EXPECT_EQ(rows[y * nStride], 0);
            EXPECT_EQ(RGB(rows[i], rows[i + 1], rows[i + 2]), image.GetPixel(x, y)) << x << ", " << y;
        }
    }
}

TEST(PixelSupport, BmpIsBottomUp32Bit)
{
    PixelImage image(3, 2, RGB(0, 0, 0));
    image.SetPixel(0, 0, RGB(1, 2, 3));
    image.SetPixel(2, 1, RGB(4, 5, 6));
    CString strPath = TempPath(_T("ostrel-pixels.bmp"));
    ASSERT_TRUE(image.SaveBmp(strPath));
    Bytes bmp = ReadAll(strPath);
    ::DeleteFile(strPath);
    ASSERT_EQ(bmp.size(), 14u + 40u + 3 * 2 * 4);
    EXPECT_EQ(LittleEndian(bmp, 0, 2), 0x4D42u);
    EXPECT_EQ(LittleEndian(bmp, 10, 4), 54u);
    EXPECT_EQ(LittleEndian(bmp, 18, 4), 3u);
    EXPECT_EQ(LittleEndian(bmp, 22, 4), 2u);
    EXPECT_EQ(LittleEndian(bmp, 28, 2), 32u);
    // The first stored row is the bottom one: its last pixel is (2, 1), blue first.
    EXPECT_EQ(LittleEndian(bmp, 54 + 8, 4), 0x040506u);
    EXPECT_EQ(LittleEndian(bmp, 54 + 12, 4), 0x010203u);
}

TEST(PixelSupport, ComparisonHelpers)
{
    PixelImage image(10, 10, RGB(255, 255, 255));
    image.SetPixel(2, 3, RGB(250, 0, 0));
    image.SetPixel(6, 8, RGB(255, 0, 0));
    EXPECT_EQ(image.BoundsOf(RGB(255, 0, 0), NULL, 5), CRect(2, 3, 7, 9));
    EXPECT_EQ(image.BoundsOf(RGB(255, 0, 0)), CRect(6, 8, 7, 9));
    EXPECT_EQ(image.BoundsOfAllBut(RGB(255, 255, 255)), CRect(2, 3, 7, 9));
    CRect rcTop(0, 0, 10, 5);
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
    static_cast<DWORD*>(pBits)[3] = 0x00112233;  // last pixel of the bottom row
    PixelImage image = PixelImage::FromBitmap(hBitmap);
    ::DeleteObject(hBitmap);
    ASSERT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.GetPixel(3, 1), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(image.CountOf(RGB(0, 0, 0)), 7);
}

}  // namespace
