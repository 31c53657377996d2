#include "Blocks.h"

#include <Ostrel/GUI/TextClipboardFormat.h>

#include <cstring>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI::Blocks {

HGLOBAL Make(const IClipboardFormat& format, long size, const CGrid& grid, ContextType context, long operation)
{
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(size));
    if (block == NULL)
        return NULL;
    void* data = ::GlobalLock(block);
    if (data == nullptr) {
        ::GlobalFree(block);
        return NULL;
    }
    format.Serialize(data, grid, context, operation);
    ::GlobalUnlock(block);
    return block;
}

HGLOBAL MakeUnicodeText(const IClipboardFormat& format)
{
#ifdef _UNICODE
    const auto* text = dynamic_cast<const CTextClipboardFormat*>(&format);
    if (text == nullptr || text->GetText().empty())
        return NULL;
    const SIZE_T bytes = text->GetText().size() * sizeof(wchar_t);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block == NULL)
        return NULL;
    void* data = ::GlobalLock(block);
    if (data == nullptr) {
        ::GlobalFree(block);
        return NULL;
    }
    memcpy(data, text->GetText().data(), bytes);
    ::GlobalUnlock(block);
    return block;
#else
    (void)format;
    return NULL;
#endif
}

}  // namespace Ostrel::GUI::Blocks
