#pragma once

// The global memory blocks that copies and drags hand to the clipboard or to a drag's data.
#include <Ostrel/GUI/ContextType.h>

#include <afx.h>

#include <vector>

namespace Ostrel::GUI {

class CGrid;
class CGridItem;
class CHeader;
class IClipboardFormat;

namespace Blocks {

// A movable block of the format's prepared data (size bytes, zeroed, then serialized); NULL when it
// cannot be had.
HGLOBAL Make(const IClipboardFormat& format, long size, const CGrid& grid, ContextType context, long operation);

// In UTF-16 builds, for the text format, a block of its UTF-16 text (CF_UNICODETEXT) beside the 8-bit
// one; NULL otherwise.
HGLOBAL MakeUnicodeText(const IClipboardFormat& format);

// A format's block, and the UTF-16 text beside it (NULL but for the text format in UTF-16 builds).
struct CMade
{
    UINT format;
    HGLOBAL block;
    HGLOBAL unicodeText;
};

// The blocks of every format that writes one, each format prepared with the rows and the header and
// cleared again afterwards. The formats may be the host's, whose code (preparing, sizing and writing
// a block) may delete rows or replace the grid's header: once a row went, every format is prepared
// again with the rows still there, so that no format goes on with a row that went and all of them
// write the same rows; once the grid's header that they write with was replaced (and may be deleted),
// nothing is made. Answers the rows written through rows; nothing is made for no rows.
std::vector<CMade> MakeAll(const std::vector<IClipboardFormat*>& formats, std::vector<CGridItem*>& rows,
                           const CHeader& header, const CGrid& grid, ContextType context, long operation);

// Frees blocks that nobody took.
void Free(const std::vector<CMade>& made);

}  // namespace Blocks

}  // namespace Ostrel::GUI
