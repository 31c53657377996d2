/*
 * Copies the background picture into the target in one of three modes and reports the rectangle it
 * covers.
 */
#include "BackgroundPicture.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CRect DrawBackgroundPicture(CDC& target, CDC& source, CSize sourceSize, CBackgroundImage::Mode mode, CSize client,
                            int headerHeight)
{
    ASSERT(sourceSize.cx > 0 && sourceSize.cy > 0);
    const CRect whole(0, 0, client.cx, client.cy);
    switch (mode) {
    case CBackgroundImage::BackgroundStretch: {
        const int previous = target.SetStretchBltMode(COLORONCOLOR);
        target.StretchBlt(0, headerHeight, client.cx, client.cy - headerHeight, &source, 0, 0, sourceSize.cx,
                          sourceSize.cy, SRCCOPY);
        target.SetStretchBltMode(previous);
        return whole;
    }
    case CBackgroundImage::BackgroundTile:
        // Tiles start at the header's bottom edge and go on while their top left corner lies
        // inside the client, so the last ones may overhang and be clipped: a 100-wide client with
        // 40-wide tiles gets tiles at x 0, 40 and 80.
        for (int y = headerHeight; y <= whole.bottom; y += sourceSize.cy)
            for (int x = 0; x <= whole.right; x += sourceSize.cx)
                target.BitBlt(x, y, sourceSize.cx, sourceSize.cy, &source, 0, 0, SRCCOPY);
        return whole;
    case CBackgroundImage::BackgroundCenter:
    default: {
        // Integer halving rounds toward zero, and a picture larger than the area gets a negative
        // offset, so both of its sides are cut.
        const CPoint place((client.cx - sourceSize.cx) / 2,
                           (client.cy - headerHeight - sourceSize.cy) / 2 + headerHeight);
        target.BitBlt(place.x, place.y, sourceSize.cx, sourceSize.cy, &source, 0, 0, SRCCOPY);
        return CRect(place, sourceSize);
    }
    }
}

}  // namespace Ostrel::GUI
