// The library's drag-and-drop handler: the drag of rows through an OLE data source, and the target's
// side: reading the dragged data once per entry, the permission and placement checks, and placing
// the dropped rows.
//
// A record of rows of this process holds addresses that stay valid only while the rows live, and the
// modal drag loop runs messages that may delete rows. The pairs of row and object are therefore noted
// when the record is read (the reader has just found them in the registry) and checked against the
// registry again before the record is used; a row that is gone is dropped from the record unread.
#include "Blocks.h"
#include "FormatList.h"
#include "ImportedObjects.h"
#include "ObjectWatch.h"
#include "Registry/ObjectReferences.h"
#include "RowTransfer.h"

#include "Rows/PseudoHandles.h"
#include "Rows/RowWatch.h"

#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/DragSource.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>

#include <afxcmn.h>

#include <memory>
#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

bool HeldCtrl(const CDropTarget& target) { return (target.GetdwKeyState() & MK_CONTROL) != 0; }

CGridItem* RootHandleOf(ContextType context)
{
    return context == FixedContext ? FixedRootHandle : context == ScrollableContext ? ScrollableRootHandle : nullptr;
}

bool IsRowContext(ContextType context) { return context == FixedContext || context == ScrollableContext; }

}  // namespace

struct CDragDrop::Impl
{
    std::unique_ptr<IClipboardFormat::RestoredInfo> record;   // the current record, while a drag is over a grid
    bool restored = false;                                    // a format accepted the data of the record
    std::vector<std::pair<CGridItem*, const Common::CDataObject*>> checked;   // the record's rows of this process
    // The objects the record's reader made, which the parent window told of the drop may delete.
    CObjectWatch made;
    CImportedObjects imported;
    CDragDrop* owner = nullptr;
    bool autoDelete = false;

    // Gives up the current record and what its reader made.
    void Discard()
    {
        if (record) {
            LeaveOutDeleted();
            made.Clear();
            RowTransfer::DiscardMade(*record);
        }
        record.reset();
        restored = false;
        checked.clear();
    }

    // Leaves out of the record the objects its reader made that were deleted since.
    void LeaveOutDeleted() { record->m_importedObjects = made.Alive(record->m_importedObjects); }

    // Leaves in the record only the rows of this process that the registry still holds.
    void Recheck()
    {
        if (!record || record->m_bNewHandles)
            return;
        CObjectReferences& registry = CObjectReferences::Instance();
        std::vector<CGridItem*> alive;
        for (const auto& [row, object] : checked)
            if (registry.Contains(object, row))
                alive.push_back(row);
        record->m_handles = alive;
    }

    DropRefusal Permission(const CDropTarget& target) const
    {
        const CDragDropSettings& settings = target.GetGrid().GetDragDropSettings();
        const ContextType context = target.GetDropPosition().GetDropContext();
        if (context == ScrollableContext && !settings.CanDropToScrollableContext())
            return RefuseScrollableContext;
        if (context == FixedContext && !settings.CanDropToFixedContext())
            return RefuseFixedContext;
        if (!record || !restored)
            return DropAllowed;
        const bool ctrl = HeldCtrl(target);
        if (!record->m_bNewHandles) {
            if (record->m_pSourceGrid == &target.GetGrid()) {
                if (ctrl && !settings.CanLocalGridCopy())
                    return RefuseLocalGridCopy;
                if (!ctrl && !settings.CanLocalGridMove())
                    return RefuseLocalGridMove;
            } else if (record->m_pSourceGrid != nullptr) {
                if (ctrl && !settings.CanRemoteGridCopy())
                    return RefuseRemoteGridCopy;
                if (!ctrl && !settings.CanRemoteGridMove())
                    return RefuseRemoteGridMove;
            }
        } else if (record->m_pSourceGrid == nullptr && !settings.CanImportDataFromAnotherApplication()) {
            return RefuseImport;
        }
        return DropAllowed;
    }

    // Reads the dragged data with the first format that accepts it and whose rows the target may take
    // with one of the two operations.
    void Restore(const CDropTarget& target)
    {
        Discard();
        COleDataObject* data = target.GetData();
        if (formats.Get().empty() || data == nullptr)
            return;
        const CDragDropSettings& settings = target.GetGrid().GetDragDropSettings();
        // While importing is not allowed no object of the host is made for rows of another process.
        const IObjectImporter* importer = settings.CanImportDataFromAnotherApplication() ? owner : nullptr;
        for (IClipboardFormat* format : formats.Get()) {
            // The block is this handler's to free.
            const HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(format->GetFormatId()));
            if (block == NULL)
                continue;
            record = std::make_unique<IClipboardFormat::RestoredInfo>();
            if (const void* bytes = ::GlobalLock(block)) {
                const SIZE_T size = ::GlobalSize(block);
                restored = size <= 0x7FFFFFFF && format->Deserialize(bytes, static_cast<long>(size), importer, *record);
                ::GlobalUnlock(block);
            }
            ::GlobalFree(block);
            made.Watch(record->m_importedObjects);
            if (restored) {
                if (!record->m_bNewHandles)
                    for (CGridItem* row : record->m_handles)
                        checked.emplace_back(row, row->GetDataObject());
                const DropRefusal refusal = Permission(target);
                if (refusal == DropAllowed || (refusal == RefuseLocalGridCopy && settings.CanLocalGridMove()) ||
                    (refusal == RefuseLocalGridMove && settings.CanLocalGridCopy()) ||
                    (refusal == RefuseRemoteGridCopy && settings.CanRemoteGridMove()) ||
                    (refusal == RefuseRemoteGridMove && settings.CanRemoteGridCopy()))
                    return;
            }
            Discard();
        }
    }

    DWORD CopyOrMove(const CDropTarget& target) const
    {
        return HeldCtrl(target) || record->m_bNewHandles ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }

    bool Placeable(const CDropTarget& target)
    {
        if (Permission(target) != DropAllowed)
            return false;
        CGrid& grid = target.GetGrid();
        const CDropPosition& position = target.GetDropPosition();
        const ContextType context = position.GetDropContext();
        CGridItem* parent = nullptr;
        if (IsRowContext(context))
            parent = position.GetDropParentIndex() < 0 ? RootHandleOf(context)
                                                       : grid.GetItem(position.GetDropParentIndex(), context);
        if (parent == nullptr)
            return true;
        if (HeldCtrl(target) || (restored && record && record->m_bNewHandles))
            return true;   // a copy is always placeable
        if (!record || !restored)
            return false;
        Recheck();
        const CDragDropSettings& settings = grid.GetDragDropSettings();
        return RowTransfer::MayPlace(grid, record->m_handles, parent, {settings.MustKeepParent(), settings.MustKeepLevel()});
    }

    // Last, so that the formats go first, as the handler goes.
    CFormatList formats;
};

CDragDrop::CDragDrop(bool autoDelete) : m_pImpl(new Impl)
{
    m_pImpl->owner = this;
    m_pImpl->autoDelete = autoDelete;
}

CDragDrop::~CDragDrop()
{
    RemoveImportedObjects(true);
    m_pImpl->Discard();
    delete m_pImpl;
}

bool CDragDrop::AutoDelete() const { return m_pImpl->autoDelete; }

void CDragDrop::RegisterFormat(IClipboardFormat* format) { m_pImpl->formats.Register(format); }

std::vector<IClipboardFormat*>& CDragDrop::GetFormats() const { return m_pImpl->formats.Get(); }

Common::CDataObject* CDragDrop::ImportObject(const Common::StlString& typeName) const
{
    return CImportedObjects::Make(typeName);
}

void CDragDrop::GetImportedObjects(std::vector<Common::CDataObject*>& objects) const
{
    m_pImpl->imported.CopyTo(objects);
}

void CDragDrop::RemoveImportedObjects(bool deleteObjects) { m_pImpl->imported.Remove(deleteObjects); }

DWORD CDragDrop::DoDrag(CDragSource& source) { return DoCustomDrag(source, m_pImpl->formats.Get()); }

DWORD CDragDrop::DoCustomDrag(CDragSource& source, std::vector<IClipboardFormat*> formats)
{
    const CHeader* header = source.GetHeader();
    if (header == nullptr || formats.empty())
        return DROPEFFECT_NONE;
    const CGrid& grid = source.GetGrid();
    if (grid.GetDragDropSettings().CanGenerateDragImage()) {
        // The image's painters are the host's code, which may delete dragged rows or replace the
        // grid's header: the drag goes on with the rows still there and the header the grid has then.
        CRowWatch watch(source.GetItems());
        const bool gridsHeader = header == grid.GetHeader();
        source.SetDragImage(grid.CreateDragImage(source.GetItems(), source.GetContextType(), header));
        source.GetItems() = RowTransfer::Alive(watch, source.GetItems());
        if (gridsHeader && grid.GetHeader() != header) {
            header = grid.GetHeader();
            source.SetHeader(header);
            if (header == nullptr)
                return DROPEFFECT_NONE;   // as a source without header; the image goes with the source
        }
    }
    // The formats may be the host's: the drag carries the rows and the header that their code left.
    const std::vector<Blocks::CMade> made =
        Blocks::MakeAll(formats, source.GetItems(), *header, grid, source.GetContextType(), 0);
    std::vector<std::pair<CLIPFORMAT, HGLOBAL>> blocks;
    for (const Blocks::CMade& each : made) {
        blocks.emplace_back(static_cast<CLIPFORMAT>(each.format), each.block);
        if (each.unicodeText != NULL)
            blocks.emplace_back(static_cast<CLIPFORMAT>(CF_UNICODETEXT), each.unicodeText);
    }
    if (blocks.empty())
        return DROPEFFECT_NONE;
    DROPEFFECT effect = DROPEFFECT_NONE;
    {
        COleDataSource data;
        for (const auto& [id, block] : blocks)
            data.CacheGlobalData(id, block);
        try {
            effect = data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        } catch (CException* e) {
            e->Delete();
            effect = DROPEFFECT_NONE;
        } catch (...) {
            effect = DROPEFFECT_NONE;
        }
    }
    const CDragImage previous = source.SetDragImage(CDragImage());
    if (previous.m_pImageList != nullptr) {
        CImageList::EndDrag();
        delete previous.m_pImageList;
    }
    return effect;
}

DWORD CDragDrop::OnDragEnter(const CDropTarget& target)
{
    m_pImpl->Restore(target);
    if (!m_pImpl->record)
        return DROPEFFECT_NONE;
    return m_pImpl->CopyOrMove(target);
}

DWORD CDragDrop::OnDragOver(const CDropTarget& target)
{
    if (!m_pImpl->record)
        m_pImpl->Restore(target);
    if (!m_pImpl->record || !CanDrop(target))
        return DROPEFFECT_NONE;
    return m_pImpl->CopyOrMove(target);
}

bool CDragDrop::CanDrop(const CDropTarget& target) const { return m_pImpl->Placeable(target); }

void CDragDrop::OnDragLeave(const CGrid&) { m_pImpl->Discard(); }

BOOL CDragDrop::OnDrop(const CDropTarget& target, DWORD dropEffect)
{
    try {
        const bool allowed = dropEffect == DROPEFFECT_COPY || (dropEffect == DROPEFFECT_MOVE && CanDrop(target));
        if (!allowed) {
            m_pImpl->Discard();
            return FALSE;
        }
        if (!m_pImpl->record)
            m_pImpl->Restore(target);
        m_pImpl->Recheck();
        BOOL result = FALSE;
        if (m_pImpl->record && m_pImpl->restored)
            result = DoCustomDrop(target, *m_pImpl->record, dropEffect);
        if (m_pImpl->record) {
            // Rebuilt rows that no grid took go with their objects (a detached row of a deleted object
            // would only be unbound and stay); the objects of the placed ones stay for the host.
            m_pImpl->LeaveOutDeleted();
            RowTransfer::DiscardUnplaced(*m_pImpl->record);
            m_pImpl->imported.Take(m_pImpl->record->m_importedObjects, m_pImpl->made);
            m_pImpl->record->m_handles.clear();
            m_pImpl->record->m_bNewHandles = false;
        }
        m_pImpl->Discard();
        return result;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    m_pImpl->Discard();
    return FALSE;
}

BOOL CDragDrop::DoCustomDrop(const CDropTarget& target, IClipboardFormat::RestoredInfo& info, DWORD dropEffect)
{
    try {
        CGrid& grid = target.GetGrid();
        const CDropPosition& drop = target.GetDropPosition();
        const ContextType context = drop.GetDropContext();
        CGridItem* parent = nullptr;
        CGridItem* position = nullptr;
        if (IsRowContext(context)) {
            if (drop.GetDropParentIndex() >= 0)
                parent = grid.GetItem(drop.GetDropParentIndex(), context);
            if (drop.GetDropIndex() >= 0)
                position = grid.GetItem(drop.GetDropIndex(), context);
        }
        const bool parentGiven = parent != nullptr;
        if (!parentGiven) {
            parent = RootHandleOf(context);
            if (!drop.GetDropAfter()) {
                // Before the drop row: after the row shown above it, unless that is its parent.
                if (position != nullptr && position->GetParent() != nullptr && RowTransfer::InGrid(position)) {
                    CGridItem* above = grid.GetItem(grid.GetRow(position) - 1, context);
                    position = above == nullptr || above == position->GetParent() ? FirstPositionHandle : above;
                } else {
                    position = FirstPositionHandle;
                }
            }
        }
        if (parent == nullptr)
            return FALSE;   // outside both contexts there is nowhere to put rows; no duplicate is made
        const bool duplicate = !info.m_bNewHandles && dropEffect == DROPEFFECT_COPY;
        const std::vector<CGridItem*> rows = duplicate ? RowTransfer::Duplicate(info.m_handles) : info.m_handles;

        // The focus goes to the first dropped row that shows; a copy leaves none and selects the rows.
        // The placing, the focus and the selecting tell the parent window, whose handlers may delete
        // any of these rows; each step goes on with those still there.
        std::vector<CGridItem*> watched = rows;
        if (duplicate)
            watched.insert(watched.end(), info.m_handles.begin(), info.m_handles.end());
        CRowWatch watch(watched);
        const RowTransfer::CPlaced placed = RowTransfer::Place(grid, info.m_pSourceGrid, rows, {parent, position});
        // A placed row that a handler detached meanwhile is the host's: it is neither focused, selected
        // nor given up.
        if (placed.first != nullptr && watch.IsAlive(placed.first) && grid.Exists(placed.first))
            grid.SetFocusedRow(grid.GetRow(placed.first), grid.GetContextType(placed.first));
        if (dropEffect == DROPEFFECT_COPY) {
            RowTransfer::SelectOnly(grid, RowTransfer::WithoutDetached(RowTransfer::Alive(watch, rows), placed));
            grid.SetFocusedRow(-1, NoContext);
        }
        if (duplicate)
            RowTransfer::DeleteUnplaced(RowTransfer::WithoutDetached(RowTransfer::Alive(watch, rows), placed));
        info.m_handles = RowTransfer::WithoutDetached(RowTransfer::Alive(watch, info.m_handles), placed);
        return placed.count > 0 ? TRUE : FALSE;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return FALSE;
}

}  // namespace Ostrel::GUI
