/*
 * Reaches GradientFill, AlphaBlend and TransparentBlt in msimg32.dll through pointers bound at run
 * time, so drawing still runs where the library or one of its functions is absent. A single
 * function-local Binding loads the library on the first call to any wrapper and frees it at static
 * destruction. Each wrapper checks only its own pointer and answers 0 or false when that pointer
 * is null. IsAvailable reports only whether the library loaded, not whether every function was
 * found. The colour-only AlphaBlend mixes two COLORREF values in plain arithmetic and needs no
 * library.
 */
#include <Ostrel/GUI/MsImg32.h>

#include "Support/ProcAddress.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

typedef BOOL(WINAPI* GradientFillFunction)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
typedef BOOL(WINAPI* AlphaBlendFunction)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
typedef BOOL(WINAPI* TransparentBltFunction)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);

// msimg32.dll and the three functions the grid uses, each possibly missing.
struct Binding
{
    HMODULE module = NULL;
    GradientFillFunction gradientFill = NULL;
    AlphaBlendFunction alphaBlend = NULL;
    TransparentBltFunction transparentBlt = NULL;

    Binding()
    {
        module = ::LoadLibrary(_T("msimg32.dll"));
        if (module == NULL)
            return;
        gradientFill = BindProc<GradientFillFunction>(module, "GradientFill");
        alphaBlend = BindProc<AlphaBlendFunction>(module, "AlphaBlend");
        transparentBlt = BindProc<TransparentBltFunction>(module, "TransparentBlt");
    }
    ~Binding()
    {
        if (module != NULL)
            ::FreeLibrary(module);
    }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
};

// Made on first use, destroyed when this library unloads.
const Binding& GetBinding()
{
    // Initialised once, on the first call to any wrapper, so msimg32.dll is not loaded until
    // something draws with it.
    static Binding binding;
    return binding;
}

unsigned long MixChannel(unsigned long below, unsigned long over, unsigned long alpha)
{
    // A weighted average per channel: alpha 255 gives over and 0 gives below. For example, below
    // 0, over 255 and alpha 128 give (255*128 + 0)/255 = 128. The largest numerator, 255*255, fits
    // easily in unsigned long.
    return (over * alpha + below * (255 - alpha)) / 255;
}

}  // namespace

bool CMsImg32::IsAvailable()
{
    return GetBinding().module != NULL;
}

unsigned long CMsImg32::AlphaBlend(unsigned long colour1, unsigned long colour2, unsigned char alpha)
{
    const unsigned long red = MixChannel(GetRValue(colour1), GetRValue(colour2), alpha);
    const unsigned long green = MixChannel(GetGValue(colour1), GetGValue(colour2), alpha);
    const unsigned long blue = MixChannel(GetBValue(colour1), GetBValue(colour2), alpha);
    // Repacks the channels as a COLORREF with red in the low byte and blue in the third; colour1
    // is the colour underneath and colour2 the one laid over it.
    return red | (green << 8) | (blue << 16);
}

bool CMsImg32::AlphaBlend(CDC& dc, const CRect& rect, unsigned long colour, unsigned char alpha)
{
    const Binding& binding = GetBinding();
    if (binding.alphaBlend == NULL)
        return false;
    const int width = rect.Width();
    const int height = rect.Height();
    if (width <= 0 || height <= 0)
        return true;  // nothing to cover

    // A bitmap the size of the rectangle is filled with the solid colour in a memory DC, then
    // blended onto dc with one constant alpha.
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return false;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, width, height))
        return false;
    CBitmap* previous = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, width, height, colour);
    // SourceConstantAlpha carries the alpha and AlphaFormat 0 ignores per-pixel alpha, so every
    // pixel gets the same weight.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, 0};
    const BOOL drawn = binding.alphaBlend(dc.GetSafeHdc(), rect.left, rect.top, width, height, memory.GetSafeHdc(), 0,
                                          0, width, height, blend);
    // The old bitmap goes back into the memory DC before the CBitmap is destroyed, so the bitmap
    // is not deleted while it is still selected.
    memory.SelectObject(previous);
    return drawn != FALSE;
}

int CMsImg32::AlphaBlend(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, int cxSrc,
                         int cySrc, BLENDFUNCTION blend)
{
    const Binding& binding = GetBinding();
    // 0 matches the FALSE the system function returns on failure, so callers handle a missing
    // function and a failed call the same way.
    if (binding.alphaBlend == NULL)
        return 0;
    return binding.alphaBlend(hdcDest, x, y, cx, cy, hdcSrc, xSrc, ySrc, cxSrc, cySrc, blend);
}

int CMsImg32::TransparentBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, int cxSrc,
                             int cySrc, UINT transparentColour)
{
    const Binding& binding = GetBinding();
    if (binding.transparentBlt == NULL)
        return 0;
    return binding.transparentBlt(hdcDest, x, y, cx, cy, hdcSrc, xSrc, ySrc, cxSrc, cySrc, transparentColour);
}

int CMsImg32::GradientFill(HDC hdc, TRIVERTEX* vertices, unsigned long vertexCount, void* mesh,
                           unsigned long meshCount, unsigned long mode)
{
    const Binding& binding = GetBinding();
    if (binding.gradientFill == NULL)
        return 0;
    return binding.gradientFill(hdc, vertices, vertexCount, mesh, meshCount, mode);
}

CMsImg32::CMsImg32() {}

}  // namespace Ostrel::GUI
