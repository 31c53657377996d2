// PixelImage as picture files.
//
// PNG: signature, IHDR (8-bit RGB, no interlace), one IDAT and IEND. The IDAT holds a zlib stream of
// stored (uncompressed) deflate blocks of at most 65535 bytes each, over rows that each start with
// filter byte 0; the stream ends with the Adler-32 of the raw rows. Every chunk ends with the CRC-32
// of its type and data. Big-endian throughout.
// BMP: BITMAPFILEHEADER, BITMAPINFOHEADER, 32-bit pixels bottom-up.
#include "PixelImage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace OstrelTest {
namespace {

typedef std::basic_string<unsigned char> Bytes;

void PutU32BE(Bytes& out, DWORD dw)
{
    out.push_back(static_cast<unsigned char>(dw >> 24));
    out.push_back(static_cast<unsigned char>(dw >> 16));
    out.push_back(static_cast<unsigned char>(dw >> 8));
    out.push_back(static_cast<unsigned char>(dw));
}

void PutLE(Bytes& out, DWORD dw, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        out.push_back(static_cast<unsigned char>(dw >> (8 * i)));
}

std::array<DWORD, 256> MakeCrcTable()
{
    std::array<DWORD, 256> table;
    for (DWORD i = 0; i < 256; ++i) {
        DWORD c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

DWORD Crc32(const unsigned char* p, size_t n)
{
    static const std::array<DWORD, 256> table = MakeCrcTable();
    DWORD crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i)
        crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

DWORD Adler32(const Bytes& data)
{
    DWORD a = 1, b = 0;
    for (unsigned char byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void PutChunk(Bytes& out, const char* pszType, const Bytes& data)
{
    PutU32BE(out, static_cast<DWORD>(data.size()));
    Bytes typed(reinterpret_cast<const unsigned char*>(pszType), 4);
    typed += data;
    out += typed;
    PutU32BE(out, Crc32(typed.data(), typed.size()));
}

bool WriteFile(LPCTSTR lpszPath, const Bytes& bytes)
{
    FILE* pFile = _tfopen(lpszPath, _T("wb"));
    if (pFile == NULL)
        return false;
    bool bWritten = fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    return fclose(pFile) == 0 && bWritten;
}

}  // namespace

bool PixelImage::SavePng(LPCTSTR lpszPath) const
{
    if (IsEmpty())
        return false;
    Bytes raw;
    raw.reserve(static_cast<size_t>(m_nHeight) * (1 + 3 * m_nWidth));
    for (int y = 0; y < m_nHeight; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < m_nWidth; ++x) {
            COLORREF clr = GetPixel(x, y);
            raw.push_back(GetRValue(clr));
            raw.push_back(GetGValue(clr));
            raw.push_back(GetBValue(clr));
        }
    }

    Bytes zlib;
    zlib.push_back(0x78);  // deflate, 32K window
    zlib.push_back(0x01);  // no preset dictionary, check bits
    size_t nPos = 0;
    do {
        size_t nBlock = std::min<size_t>(raw.size() - nPos, 65535);
        bool bFinal = nPos + nBlock == raw.size();
        zlib.push_back(bFinal ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        PutLE(zlib, static_cast<DWORD>(nBlock), 2);
        PutLE(zlib, static_cast<DWORD>(~nBlock & 0xFFFF), 2);
        zlib.append(raw, nPos, nBlock);
        nPos += nBlock;
    } while (nPos < raw.size());
    PutU32BE(zlib, Adler32(raw));

    Bytes header;
    PutU32BE(header, static_cast<DWORD>(m_nWidth));
    PutU32BE(header, static_cast<DWORD>(m_nHeight));
    header.push_back(8);  // bits per channel
    header.push_back(2);  // colour type: RGB
    header.push_back(0);  // compression: deflate
    header.push_back(0);  // filter method
    header.push_back(0);  // no interlace

    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes png(signature, sizeof signature);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", Bytes());
    return WriteFile(lpszPath, png);
}

bool PixelImage::SaveBmp(LPCTSTR lpszPath) const
{
    if (IsEmpty())
        return false;
    const DWORD nHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const DWORD nPixelBytes = static_cast<DWORD>(m_pixels.size() * 4);
    Bytes bmp;
    PutLE(bmp, 0x4D42, 2);  // "BM"
    PutLE(bmp, nHeaders + nPixelBytes, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, nHeaders, 4);
    PutLE(bmp, sizeof(BITMAPINFOHEADER), 4);
    PutLE(bmp, static_cast<DWORD>(m_nWidth), 4);
    PutLE(bmp, static_cast<DWORD>(m_nHeight), 4);  // positive: bottom-up
    PutLE(bmp, 1, 2);
    PutLE(bmp, 32, 2);
    PutLE(bmp, BI_RGB, 4);
    PutLE(bmp, nPixelBytes, 4);
    PutLE(bmp, 3780, 4);  // 96 dpi in pixels per metre
    PutLE(bmp, 3780, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 0, 4);
    for (int y = m_nHeight - 1; y >= 0; --y)
        for (int x = 0; x < m_nWidth; ++x)
            PutLE(bmp, m_pixels[static_cast<size_t>(y) * m_nWidth + x], 4);
    return WriteFile(lpszPath, bmp);
}

}  // namespace OstrelTest
