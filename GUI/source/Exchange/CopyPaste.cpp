// The library's copy-and-paste handler: copy and cut through the clipboard, paste from it, and the
// placing of pasted rows in the target grid.
#include "Blocks.h"
#include "FormatList.h"
#include "ImportedObjects.h"
#include "ObjectWatch.h"
#include "RowTransfer.h"

#include "Rows/PseudoHandles.h"
#include "Rows/RowWatch.h"

#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/CopyPasteSettings.h>
#include <Ostrel/GUI/CutCopySource.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/PasteTarget.h>

#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

bool HasWindow(const CGrid& grid) { return ::IsWindow(grid.GetSafeHwnd()) != FALSE; }

// The clipboard, open for one call.
class CClipboardSession
{
public:
    explicit CClipboardSession(HWND owner) : m_open(::OpenClipboard(owner) != FALSE) {}
    ~CClipboardSession()
    {
        if (m_open)
            ::CloseClipboard();
    }
    bool IsOpen() const { return m_open; }

    // Hands the block over; a refused block is freed here.
    bool Put(UINT format, HGLOBAL block)
    {
        if (block == NULL)
            return false;
        if (::SetClipboardData(format, block) != NULL)
            return true;
        ::GlobalFree(block);
        return false;
    }

private:
    bool m_open;
};

// The deepest last shown descendant of a row, the row itself when none is shown.
CGridItem* LastShownDescendant(CGrid& grid, CGridItem* row)
{
    for (;;) {
        const std::vector<CGridItem*> shown = grid.GetChildren(row, true);
        if (shown.empty())
            return row;
        row = shown.back();
    }
}

}  // namespace

struct CCopyPaste::Impl
{
    CImportedObjects imported;
    bool autoDelete;
    // Last, so that the formats go first, as the handler goes.
    CFormatList formats;
};

CCopyPaste::CCopyPaste(bool autoDelete) : m_pImpl(new Impl)
{
    m_pImpl->autoDelete = autoDelete;
}

CCopyPaste::~CCopyPaste() { delete m_pImpl; }

bool CCopyPaste::AutoDelete() const { return m_pImpl->autoDelete; }

void CCopyPaste::RegisterFormat(IClipboardFormat* format) { m_pImpl->formats.Register(format); }

std::vector<IClipboardFormat*>& CCopyPaste::GetFormats() { return m_pImpl->formats.Get(); }

Common::CDataObject* CCopyPaste::ImportObject(const Common::StlString& typeName) const
{
    return CImportedObjects::Make(typeName);
}

void CCopyPaste::GetImportedObjects(std::vector<Common::CDataObject*>& objects) const
{
    m_pImpl->imported.CopyTo(objects);
}

void CCopyPaste::RemoveImportedObjects(bool deleteObjects) { m_pImpl->imported.Remove(deleteObjects); }

bool CCopyPaste::Copy(CGrid& grid)
{
    if (!HasWindow(grid) || grid.GetHeader() == nullptr || m_pImpl->formats.Get().empty())
        return false;
    const CCopyPasteSettings& settings = grid.GetCopyPasteSettings();
    const int mask = (settings.CanCopyFromFixedContext() ? FixedContext : 0) |
                     (settings.CanCopyFromScrollableContext() ? ScrollableContext : 0);
    std::vector<CGridItem*> handles = RowTransfer::WithChildren(
        grid.GetSelection(static_cast<ContextType>(mask)),
        RowTransfer::ChildRule{settings.CanCopyNonSelectedChildren(), settings.CanCopyFilteredChildren()});
    // The filter asked about the children is the host's code, which may have put another header in:
    // the rows are written with the header the grid has now (none: nothing is copied).
    const CHeader* header = grid.GetHeader();
    CCutCopySource source(grid, header, static_cast<ContextType>(mask), handles, m_pImpl->formats.Get(), OperationCopy);
    return DoCustomCutCopy(source);
}

bool CCopyPaste::Cut(CGrid& grid)
{
    const CHeader* header = grid.GetHeader();
    if (!HasWindow(grid) || header == nullptr || m_pImpl->formats.Get().empty())
        return false;
    const CCopyPasteSettings& settings = grid.GetCopyPasteSettings();
    const int mask = (settings.CanCutFromFixedContext() ? FixedContext : 0) |
                     (settings.CanCutFromScrollableContext() ? ScrollableContext : 0);
    std::vector<CGridItem*> handles = grid.GetSelection(static_cast<ContextType>(mask));
    CCutCopySource source(grid, header, static_cast<ContextType>(mask), handles, m_pImpl->formats.Get(), OperationCut);
    return DoCustomCutCopy(source);
}

bool CCopyPaste::DoCustomCutCopy(CCutCopySource& source)
{
    const CGrid& grid = source.GetGrid();
    const CHeader* header = source.GetHeader();
    if (!HasWindow(grid) || source.GetHandles().empty() || source.GetFormats().empty() || header == nullptr)
        return false;
    // The formats may be the host's: the blocks hold the rows and the header that their code left.
    std::vector<CGridItem*> rows = source.GetHandles();
    const std::vector<Blocks::CMade> made =
        Blocks::MakeAll(source.GetFormats(), rows, *header, grid, source.GetContextType(), source.GetOperationType());
    if (made.empty())
        return false;
    // The window that owns the clipboard's blocks may have gone with its parent meanwhile.
    if (!HasWindow(grid)) {
        Blocks::Free(made);
        return false;
    }
    bool result = false;
    CClipboardSession clipboard(grid.GetSafeHwnd());
    if (!clipboard.IsOpen() || !::EmptyClipboard()) {
        Blocks::Free(made);
        return false;
    }
    for (const Blocks::CMade& each : made) {
        if (clipboard.Put(each.format, each.block)) {
            result = true;
            clipboard.Put(CF_UNICODETEXT, each.unicodeText);
        } else if (each.unicodeText != NULL) {
            ::GlobalFree(each.unicodeText);
        }
    }
    return result;
}

bool CCopyPaste::Paste(CPasteTarget& target)
{
    CGrid& grid = target.GetGrid();
    if (!HasWindow(grid))
        return false;
    const IObjectImporter* importer =
        grid.GetCopyPasteSettings().CanImportDataFromAnotherApplication() ? this : nullptr;
    std::unique_ptr<IClipboardFormat::RestoredInfo> record;
    {
        CClipboardSession clipboard(grid.GetSafeHwnd());
        for (IClipboardFormat* format : m_pImpl->formats.Get()) {
            const UINT id = static_cast<UINT>(format->GetFormatId());
            if (!::IsClipboardFormatAvailable(id))
                continue;
            // The clipboard keeps the block; it is only read here.
            const HGLOBAL block = ::GetClipboardData(id);
            const void* data = block != NULL ? ::GlobalLock(block) : nullptr;
            if (data == nullptr)
                continue;
            const SIZE_T size = ::GlobalSize(block);
            auto candidate = std::make_unique<IClipboardFormat::RestoredInfo>();
            const bool accepted = size <= 0x7FFFFFFF && format->Deserialize(data, static_cast<long>(size), importer, *candidate);
            ::GlobalUnlock(block);
            if (accepted) {
                record = std::move(candidate);
                break;
            }
            RowTransfer::DiscardMade(*candidate);
        }
    }
    if (!record)
        return false;
    // The parent window told of the placing may delete any object made for the rows.
    CObjectWatch made;
    made.Watch(record->m_importedObjects);
    const bool result = DoCustomPaste(target, *record, record->m_nOperation);
    record->m_importedObjects = made.Alive(record->m_importedObjects);
    // Rebuilt rows that no grid took go, with their objects, whatever the answer; the objects of the
    // placed ones stay with this handler for the host.
    RowTransfer::DiscardUnplaced(*record);
    m_pImpl->imported.Take(record->m_importedObjects, made);
    record->m_handles.clear();
    return result;
}

bool CCopyPaste::DoCustomPaste(CPasteTarget& target, IClipboardFormat::RestoredInfo& info, long operation)
{
    CGrid& grid = target.GetGrid();
    const CCopyPasteSettings& settings = grid.GetCopyPasteSettings();
    // The place first: a paste with nowhere to go makes no duplicates.
    CGridItem* parent = target.GetPasteParent();
    if (parent == nullptr)
        parent = settings.CanPasteToScrollableContext() ? ScrollableRootHandle
                 : settings.CanPasteToFixedContext()   ? FixedRootHandle
                                                       : nullptr;
    CGridItem* position = target.GetPastePosition();
    if (position == nullptr)
        position = settings.CanPasteWhenNoFocusToEnd() ? LastPositionHandle : FirstPositionHandle;
    if (parent == nullptr)
        return false;
    const bool duplicate = !info.m_bNewHandles && (operation == OperationCopy || operation == 0);
    const std::vector<CGridItem*> rows = duplicate ? RowTransfer::Duplicate(info.m_handles) : info.m_handles;

    // The place is looked up in the grid before anything of it is read; a row that cannot go there
    // stays where it was.
    // The placing and the selecting tell the parent window, whose handlers may delete any of these
    // rows; what comes after goes on with those still there.
    std::vector<CGridItem*> watched = rows;
    if (duplicate)
        watched.insert(watched.end(), info.m_handles.begin(), info.m_handles.end());
    CRowWatch watch(watched);
    const RowTransfer::CPlaced placed = RowTransfer::Place(grid, info.m_pSourceGrid, rows, {parent, position});
    // A placed row that a handler detached meanwhile is the host's: it is neither selected, focused
    // nor given up.
    RowTransfer::SelectOnly(grid, RowTransfer::WithoutDetached(RowTransfer::Alive(watch, rows), placed));
    if (duplicate)
        RowTransfer::DeleteUnplaced(RowTransfer::WithoutDetached(RowTransfer::Alive(watch, rows), placed));
    const auto alive = [&watch, &grid](CGridItem* row) {
        return row != nullptr && watch.IsAlive(row) && grid.Exists(row) ? row : nullptr;
    };
    CGridItem* const last = alive(placed.last);

    CGridItem* focused = nullptr;
    switch (settings.GetFocusMode()) {
    case CCopyPasteSettings::FocusNone:
        grid.SetFocusedRow(-1, NoContext);
        break;
    case CCopyPasteSettings::FocusFirst:
        focused = alive(placed.first);
        break;
    case CCopyPasteSettings::FocusLast:
        focused = last;
        break;
    case CCopyPasteSettings::FocusLastDescendant:
        focused = last != nullptr ? LastShownDescendant(grid, last) : nullptr;
        break;
    }
    if (focused != nullptr) {
        // The focused row may be a descendant the placing did not name: watched on its own.
        CRowWatch focus{focused};
        grid.SetFocusedRow(grid.GetRow(focused), grid.GetContextType(focused));
        if (!focus.IsAlive())
            focused = nullptr;
    }

    // Chosen after the focus notices, whose handlers may have deleted or moved any of the rows.
    CGridItem* shown = nullptr;
    switch (settings.GetEnsureVisibleMode()) {
    case CCopyPasteSettings::EnsureVisibleFocused:
        shown = focused;
        break;
    case CCopyPasteSettings::EnsureVisibleFirst:
        shown = alive(placed.first);
        break;
    case CCopyPasteSettings::EnsureVisibleLastDescendant:
        shown = alive(placed.last) != nullptr ? LastShownDescendant(grid, placed.last) : nullptr;
        break;
    case CCopyPasteSettings::EnsureVisibleNone:
        break;
    }
    if (shown != nullptr && grid.Exists(shown) && grid.GetContextType(shown) == ScrollableContext)
        grid.EnsureVisible(shown);
    // Last, as the drop does: the record keeps only the handles that every notice of the paste left
    // and that no handler took for the host.
    info.m_handles = RowTransfer::WithoutDetached(RowTransfer::Alive(watch, info.m_handles), placed);
    return placed.count > 0;
}

}  // namespace Ostrel::GUI
