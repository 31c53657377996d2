/*
 * Draws a single line of text with one ExtTextOut where DrawText would do no more than that, and
 * answers false otherwise so that the caller falls back to DrawText. The format flags, the text's
 * characters, the device context's state and the measured width are checked in that order, and
 * only once all of them pass is the position worked out from the alignment flags.
 */
#include "FittingLine.h"

#include <tchar.h>

namespace Ostrel::GUI::Drawing {

namespace {

const UINT kPlainLineFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_RIGHT | DT_END_ELLIPSIS | DT_NOPREFIX;

// Characters DrawText treats apart: line breaks, tabs and other controls, and the prefix.
bool IsPlain(LPCTSTR text, int length, bool prefixes)
{
    for (int i = 0; i < length; ++i) {
        // The cast keeps bytes at 0x80 and above in char builds from turning negative and passing
        // for control characters.
        const _TUCHAR c = static_cast<_TUCHAR>(text[i]);
        if (c < 0x20 || (prefixes && c == _T('&')))
            return false;
    }
    return true;
}

}  // namespace

bool DrawFittingLine(HDC hdc, LPCTSTR text, int length, const RECT& rect, UINT format)
{
    // DT_CENTER and DT_RIGHT are both allowed, but not together.
    if (!(format & DT_SINGLELINE) || (format & ~kPlainLineFormat) != 0 ||
        (format & (DT_CENTER | DT_RIGHT)) == (DT_CENTER | DT_RIGHT))
        return false;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (length <= 0 || width <= 0 || height <= 0 || !IsPlain(text, length, !(format & DT_NOPREFIX)))
        return false;
    // ExtTextOut places the text by the alignment point, so any other alignment, map mode or
    // layout could put it where DrawText would not.
    if (::GetTextAlign(hdc) != (TA_LEFT | TA_TOP | TA_NOUPDATECP) || ::GetMapMode(hdc) != MM_TEXT ||
        ::GetLayout(hdc) != 0)
        return false;
    SIZE size;
    // A text wider than the rectangle goes back to DrawText, so the ellipsis is never needed here.
    if (!::GetTextExtentPoint32(hdc, text, length, &size) || size.cx > width)
        return false;

    int x = rect.left;
    if (format & DT_RIGHT)
        x = rect.right - size.cx;
    else if (format & DT_CENTER)
        x = (rect.left + rect.right - size.cx) / 2;
    int y = rect.top;
    if (format & DT_VCENTER)
        y = rect.top + height / 2 - size.cy / 2;
    return ::ExtTextOut(hdc, x, y, ETO_CLIPPED, &rect, text, static_cast<UINT>(length), NULL) != FALSE;
}

}  // namespace Ostrel::GUI::Drawing
