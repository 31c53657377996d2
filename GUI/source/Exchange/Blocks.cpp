/*
 * Turns clipboard formats into movable global memory blocks, and frees blocks that were not handed
 * over. MakeAll runs each format through Clear, Prepare, sizing and Make in turn. After each call
 * that may run the host's code, it checks whether a row or the grid's header went. The blocks it
 * returns belong to the caller until the clipboard takes them.
 */
#include "Blocks.h"
#include "RowTransfer.h"

#include "Rows/RowWatch.h"

#include <Ostrel/GUI/ClipboardFormat.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/TextClipboardFormat.h>

#include <cstring>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI::Blocks {

HGLOBAL Make(const IClipboardFormat& format, long size, const CGrid& grid, ContextType context, long operation)
{
    // Zero-initialised, so any byte the format's Serialize leaves unwritten reads as zero.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(size));
    if (block == NULL)
        return NULL;
    void* data = ::GlobalLock(block);
    // A lock failure frees the fresh block, and the caller gets NULL just as for a failed
    // allocation.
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
    // A format other than the text format, or an empty text, gives NULL, so no zero-byte
    // CF_UNICODETEXT block is offered.
    if (text == nullptr || text->GetText().empty())
        return NULL;
    // Counted in bytes: 5 characters make 10 bytes.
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

std::vector<CMade> MakeAll(const std::vector<IClipboardFormat*>& formats, std::vector<CGridItem*>& rows,
                           const CHeader& header, const CGrid& grid, ContextType context, long operation)
{
    // A replaced header is only watched for when the header given is the grid's own; any other
    // header is never counted as gone.
    const bool gridsHeader = &header == grid.GetHeader();
    while (!rows.empty()) {
        const CRowWatch watch(rows);
        const auto headerWent = [&] { return gridsHeader && grid.GetHeader() != &header; };
        const auto changed = [&] { return !watch.IsAlive() || headerWent(); };
        std::vector<CMade> made;
        for (IClipboardFormat* format : formats) {
            format->Clear();
            format->Prepare(rows, header);
            // Checked after every host call, so no later step or format goes on with a deleted
            // row.
            if (changed())
                break;
            const long size = format->GetSerializationSize();
            if (changed())
                break;
            // A format with nothing to write, a size of zero or less, gets no block and is
            // skipped.
            if (size <= 0)
                continue;
            const HGLOBAL block = Make(*format, size, grid, context, operation);
            if (block != NULL)
                made.push_back(CMade{static_cast<UINT>(format->GetFormatId()), block, MakeUnicodeText(*format)});
            if (changed())
                break;
        }
        // Cleared on every pass, including one that broke off early.
        for (IClipboardFormat* format : formats)
            format->Clear();
        if (!changed())
            return made;
        // Blocks from an interrupted pass are dropped. For example, with three rows and one
        // deleted while the second format prepares, the first format's block is freed, and the
        // next pass writes all formats with the two rows left.
        Free(made);
        if (headerWent())
            break;
        // When no row is left the loop ends and the answer is empty.
        rows = RowTransfer::Alive(watch, rows);
    }
    return {};
}

void Free(const std::vector<CMade>& made)
{
    for (const CMade& each : made) {
        if (each.block != NULL)
            ::GlobalFree(each.block);
        if (each.unicodeText != NULL)
            ::GlobalFree(each.unicodeText);
    }
}

}  // namespace Ostrel::GUI::Blocks
