#pragma once

// The global memory blocks that copies and drags hand to the clipboard or to a drag's data.
#include <Ostrel/GUI/ContextType.h>

#include <afx.h>

namespace Ostrel::GUI {

class CGrid;
class IClipboardFormat;

namespace Blocks {

// A movable block of the format's prepared data (size bytes, zeroed, then serialized); NULL when it
// cannot be had.
HGLOBAL Make(const IClipboardFormat& format, long size, const CGrid& grid, ContextType context, long operation);

// In UTF-16 builds, for the text format, a block of its UTF-16 text (CF_UNICODETEXT) beside the 8-bit
// one; NULL otherwise.
HGLOBAL MakeUnicodeText(const IClipboardFormat& format);

}  // namespace Blocks

}  // namespace Ostrel::GUI
