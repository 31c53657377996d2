#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

class CImageList;

namespace Ostrel::GUI {

// Translucent fills, transparent image copies and gradient fills through msimg32.dll, bound at run
// time so that the grid still works, drawing plainly, where the library is missing; and the colour mix
// that every translucent colour of the grid uses, which needs no library.
//
// The binding is made on first use of a member that needs it (without a lock: painters run on the
// grid's thread) and lives until this library unloads; a failed binding is not retried. Each forwarder
// answers 0 and draws nothing when the library or its function is missing.
class OSTREL_API CMsImg32
{
public:
    // msimg32.dll was loaded.
    static bool IsAvailable();

    // colour1 is the colour below, colour2 the one laid over it; per channel
    // (colour2 * alpha + colour1 * (255 - alpha)) / 255, truncated. The top byte of the result is 0.
    static unsigned long AlphaBlend(unsigned long colour1, unsigned long colour2, unsigned char alpha);
    // Lays the colour over the rectangle of dc at that opacity. False, and nothing drawn, without the
    // library or when the system call fails.
    static bool AlphaBlend(CDC& dc, const CRect& rect, unsigned long colour, unsigned char alpha);

    static int AlphaBlend(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, int cxSrc,
                          int cySrc, BLENDFUNCTION blend);
    static int TransparentBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, int cxSrc,
                              int cySrc, UINT transparentColour);
    static int GradientFill(HDC hdc, TRIVERTEX* vertices, unsigned long vertexCount, void* mesh,
                            unsigned long meshCount, unsigned long mode);

    // Cuts the bitmap resource bitmapId, a strip of square images as high as the bitmap, into a new
    // 32-bit image list (with a mask made from maskColour when mask is true). The list's previous
    // image list is replaced only when the new one was made; false leaves the list as it was.
    static bool Load32BitImage(CImageList& list, UINT bitmapId, bool mask, unsigned long maskColour);

    CMsImg32& operator=(const CMsImg32&) { return *this; }

private:
    CMsImg32();
};

}  // namespace Ostrel::GUI
