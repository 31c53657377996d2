// Single-line cell texts drawn without DrawText when they fit (private to the library).
#pragma once

#include <afxwin.h>

namespace Ostrel::GUI::Drawing {

// Draws the text as DrawText(hdc, text, length, rect, format) would, and answers true, when that is
// a plain ExtTextOut: a single line (DT_SINGLELINE, with at most DT_VCENTER, DT_CENTER or DT_RIGHT,
// DT_END_ELLIPSIS and DT_NOPREFIX besides) that fits the rectangle's width, without control
// characters or, unless DT_NOPREFIX, a prefix '&', on a device context at its default text
// alignment, MM_TEXT and left-to-right layout. Otherwise draws nothing and answers false, and the
// caller draws with DrawText. DrawText measures every line first and then draws it with ExtTextOut
// clipped to the rectangle; here the one measure decides, and a text that fits never needs the
// ellipsis.
bool DrawFittingLine(HDC hdc, LPCTSTR text, int length, const RECT& rect, UINT format);

}  // namespace Ostrel::GUI::Drawing
