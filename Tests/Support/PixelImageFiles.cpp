// PixelImage as picture files. PNG goes through the system's imaging component (a compressed file,
// and one that reads back); BMP is written by hand: 32-bit pixels, bottom-up, behind its two headers.
#include "PixelImage.h"

#include <objbase.h>
#include <wincodec.h>

#include <cstdio>
#include <string>

namespace OstrelTest {
namespace {

// One reference to a COM object, released at the end of its scope.
template <class Interface>
class ComRef
{
public:
    ComRef() = default;
    ~ComRef()
    {
        if (m_p != NULL)
            m_p->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    // Hands out the slot for an out parameter without releasing what it already holds, so it is
    // used only on an empty ComRef, as every call in this file does.
    Interface** operator&() { return &m_p; }
    Interface* operator->() const { return m_p; }
    Interface* Get() const { return m_p; }

private:
    Interface* m_p = NULL;
};

// COM on the calling thread for the length of one call, in whatever model the thread already has.
class ComScope
{
public:
    // On a thread that already uses the other model the call fails and COM stays as it was; S_OK
    // and S_FALSE both count as success, and each is balanced by one CoUninitialize.
    ComScope() : m_hr(::CoInitializeEx(NULL, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(m_hr))
            ::CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_hr;
};

bool CreateFactory(ComRef<IWICImagingFactory>& factory)
{
    // &factory goes through ComRef's operator&, so the new factory lands in its pointer and is
    // released with it.
    return SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, NULL, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                        reinterpret_cast<void**>(&factory)));
}

// The first frame of a decoder as 32-bit pixels; empty when it cannot be read.
PixelImage Decode(IWICImagingFactory* pFactory, IWICBitmapDecoder* pDecoder)
{
    ComRef<IWICBitmapFrameDecode> frame;
    ComRef<IWICFormatConverter> converter;
    UINT nWidth = 0, nHeight = 0;
    // 32bppBGR lays out each pixel as blue, green, red and an unused byte. The 0x4000 limit on
    // each side keeps the buffer at most 0x4000 * 0x4000 * 4 bytes, which is 1 GiB, so its byte
    // count fits the UINT that CopyPixels takes.
    if (FAILED(pDecoder->GetFrame(0, &frame)) || FAILED(pFactory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, NULL, 0.0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&nWidth, &nHeight)) || nWidth == 0 || nHeight == 0 || nWidth > 0x4000 ||
        nHeight > 0x4000)
        return PixelImage();
    std::vector<DWORD> bits(static_cast<size_t>(nWidth) * nHeight);
    // The stride is four bytes per pixel with no padding, which matches the vector's layout.
    if (FAILED(converter->CopyPixels(NULL, nWidth * 4, static_cast<UINT>(bits.size() * 4),
                                     reinterpret_cast<BYTE*>(bits.data()))))
        return PixelImage();
    PixelImage image(static_cast<int>(nWidth), static_cast<int>(nHeight), RGB(0, 0, 0));
    for (UINT y = 0; y < nHeight; ++y)
        for (UINT x = 0; x < nWidth; ++x) {
            DWORD dw = bits[static_cast<size_t>(y) * nWidth + x];
            // RGB keeps only the low byte of each argument, so dw >> 16 gives red, dw >> 8 gives
            // green, dw alone gives blue, and the unused top byte is dropped.
            image.SetPixel(static_cast<int>(x), static_cast<int>(y), RGB(dw >> 16, dw >> 8, dw));
        }
    return image;
}

void PutLE(std::string& out, DWORD dw, int nBytes)
{
    // Least significant byte first: 0x4D42 written as two bytes appends 0x42 and then 0x4D.
    for (int i = 0; i < nBytes; ++i)
        out.push_back(static_cast<char>(dw >> (8 * i)));
}

}  // namespace

bool PixelImage::SavePng(LPCTSTR lpszPath) const
{
    if (IsEmpty())
        return false;
    // 24-bit rows, blue first: the format every PNG encoder takes without conversion.
    const UINT nStride = (3 * static_cast<UINT>(m_nWidth) + 3) & ~3u;
    // Rows are padded to whole multiples of four bytes: a width of 5 needs 15 bytes, and (15 + 3)
    // & ~3 rounds that up to 16.
    std::vector<BYTE> rows(static_cast<size_t>(nStride) * m_nHeight);
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            COLORREF clr = GetPixel(x, y);
            BYTE* p = &rows[static_cast<size_t>(y) * nStride + 3 * x];
            p[0] = GetBValue(clr);
            p[1] = GetGValue(clr);
            p[2] = GetRValue(clr);
        }

    // ComScope is declared before the ComRefs, so they are destroyed first and every object is
    // released before CoUninitialize runs.
    ComScope com;
    ComRef<IWICImagingFactory> factory;
    ComRef<IWICStream> stream;
    ComRef<IWICBitmapEncoder> encoder;
    ComRef<IWICBitmapFrameEncode> frame;
    ComRef<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // The && chain stops at the first failure and answers false. SetPixelFormat may swap the
    // requested format for one the encoder prefers; the IsEqualGUID check keeps rows laid out as
    // 24-bit BGR from being written as anything else.
    return CreateFactory(factory) && SUCCEEDED(factory->CreateStream(&stream)) &&
           SUCCEEDED(stream->InitializeFromFilename(CStringW(lpszPath), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, NULL, &encoder)) &&
           SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(&frame, &options)) && SUCCEEDED(frame->Initialize(options.Get())) &&
           SUCCEEDED(frame->SetSize(static_cast<UINT>(m_nWidth), static_cast<UINT>(m_nHeight))) &&
           SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
           SUCCEEDED(frame->WritePixels(static_cast<UINT>(m_nHeight), nStride, static_cast<UINT>(rows.size()),
                                        rows.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

PixelImage PixelImage::LoadPng(LPCTSTR lpszPath)
{
    ComScope com;
    ComRef<IWICImagingFactory> factory;
    ComRef<IWICBitmapDecoder> decoder;
    if (!CreateFactory(factory) ||
        FAILED(factory->CreateDecoderFromFilename(CStringW(lpszPath), NULL, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &decoder)))
        return PixelImage();
    // The factory and the decoder stay owned here; Decode only borrows them for the length of the
    // call.
    return Decode(factory.Get(), decoder.Get());
}

PixelImage PixelImage::LoadPng(const void* pData, size_t nSize)
{
    ComScope com;
    ComRef<IWICImagingFactory> factory;
    ComRef<IWICStream> stream;
    ComRef<IWICBitmapDecoder> decoder;
    // Sizes above 0x7FFFFFFF are refused before the cast to the DWORD that InitializeFromMemory
    // takes.
    if (pData == NULL || nSize == 0 || nSize > 0x7FFFFFFF || !CreateFactory(factory) ||
        FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(pData)), static_cast<DWORD>(nSize))) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), NULL, WICDecodeMetadataCacheOnDemand, &decoder)))
        return PixelImage();
    return Decode(factory.Get(), decoder.Get());
}

PixelImage PixelImage::FromPngResource(UINT nID, HMODULE hModule)
{
    if (hModule == NULL)
        hModule = ::GetModuleHandle(NULL);
    HRSRC hInfo = ::FindResource(hModule, MAKEINTRESOURCE(nID), RT_RCDATA);
    HGLOBAL hData = hInfo != NULL ? ::LoadResource(hModule, hInfo) : NULL;
    if (hData == NULL)
        return PixelImage();
    // The locked bytes and the resource's size go to LoadPng, which also rejects a resource of
    // size zero.
    return LoadPng(::LockResource(hData), ::SizeofResource(hModule, hInfo));
}

bool PixelImage::SaveBmp(LPCTSTR lpszPath) const
{
    if (IsEmpty())
        return false;
    // A 14-byte file header and a 40-byte info header put the pixel data at offset 54.
    const DWORD nHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const DWORD nPixelBytes = static_cast<DWORD>(m_pixels.size() * 4);
    std::string bmp;
    PutLE(bmp, 0x4D42, 2);  // "BM"
    // Total file size: a 2 x 1 image gives 54 + 8 = 62 bytes.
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
    // No colour table, and no colour counted as important.
    PutLE(bmp, 0, 4);
    PutLE(bmp, 0, 4);
    // Rows go out last to first because a positive height means bottom-up; 32-bit rows are always
    // whole multiples of four bytes, so they need no padding.
    for (int y = m_nHeight - 1; y >= 0; --y)
        for (int x = 0; x < m_nWidth; ++x)
            PutLE(bmp, m_pixels[static_cast<size_t>(y) * m_nWidth + x], 4);
    FILE* pFile = _tfopen(lpszPath, _T("wb"));
    if (pFile == NULL)
        return false;
    bool bWritten = fwrite(bmp.data(), 1, bmp.size(), pFile) == bmp.size();
    // fclose is checked as well, because buffered bytes can fail to reach the file only at close.
    return fclose(pFile) == 0 && bWritten;
}

}  // namespace OstrelTest
