#include "RowTransfer.h"

#include "Rows/PseudoHandles.h"
#include "Rows/RowNode.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <map>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI::RowTransfer {

namespace {

void CollectChildren(CGridItem* row, CGridItem* stop, std::vector<CGridItem*>& out, ChildRule rule)
{
    for (CGridItem* child : row->GetChildren()) {
        if (stop != nullptr && child->IsDescendantOf(stop))
            return;
        const bool taken = child->IsFiltered() ? rule.filtered : rule.nonSelected || rule.filtered;
        if (!taken)
            continue;
        out.push_back(child);
        CollectChildren(child, stop, out, rule);
    }
}

}  // namespace

std::vector<CGridItem*> WithChildren(const std::vector<CGridItem*>& selection, ChildRule rule, CGridItem* lastStop)
{
    std::vector<CGridItem*> rows;
    for (size_t i = 0; i < selection.size(); ++i) {
        rows.push_back(selection[i]);
        CollectChildren(selection[i], i + 1 < selection.size() ? selection[i + 1] : lastStop, rows, rule);
    }
    return rows;
}

std::vector<CGridItem*> Duplicate(const std::vector<CGridItem*>& handles)
{
    std::vector<CGridItem*> duplicates;
    std::map<const CGridItem*, CGridItem*> made;
    for (CGridItem* handle : handles) {
        const auto parent = made.find(handle->GetParent());
        CGridItem* duplicate = IClipboardFormat::CreateHandle(handle->GetDataObject(),
                                                              parent != made.end() ? parent->second : nullptr);
        made[handle] = duplicate;
        duplicates.push_back(duplicate);
    }
    return duplicates;
}

bool InGrid(const CGridItem* row)
{
    return row->GetContext() != nullptr && row->GetContext() != CGridContext::GetDetachedContext();
}

CGridItem* CurrentParent(CGridItem* row)
{
    if (row->GetHierarchicalLevel() == 0 && row->GetParent() != nullptr && InGrid(row))
        return row->GetContext()->GetContextType() == FixedContext ? FixedRootHandle : ScrollableRootHandle;
    return row->GetParent();
}

bool MayPlace(CGrid& target, const std::vector<CGridItem*>& rows, CGridItem* parent, CPlaceRules rules)
{
    const bool realParent = !IsPseudoHandle(parent);
    const int level = realParent ? target.GetHierarchicalLevel(parent) : -1;
    CGridItem* lastAccepted = nullptr;
    for (CGridItem* row : rows) {
        if (realParent && parent->IsDescendantOf(row))
            return false;
        if (rules.keepParent) {
            if (row->GetParent() != parent && target.GetParent(row) != parent) {
                if (lastAccepted == nullptr || !row->IsDescendantOf(lastAccepted))
                    return false;
            } else {
                lastAccepted = row;
            }
        } else if (rules.keepLevel) {
            if (row->GetHierarchicalLevel() == level + 1)
                lastAccepted = row;
            else if (lastAccepted == nullptr || !row->IsDescendantOf(lastAccepted))
                return false;
        }
    }
    return true;
}

CPlaced Place(CGrid& target, const CGrid* source, const std::vector<CGridItem*>& rows, CPlace place)
{
    CGridItem* const parent = place.parent;
    CGridItem* position = place.position;
    std::vector<CGridItem*> kept;
    CGridItem* lastKept = nullptr;
    for (CGridItem* row : rows) {
        if (lastKept != nullptr && row->IsDescendantOf(lastKept))
            continue;   // it moves with its ancestor
        lastKept = row;
        if (row == position && CurrentParent(row) == parent)
            continue;   // placed onto itself
        if (!IsPseudoHandle(parent) && parent->IsDescendantOf(row))
            continue;   // a row into itself or its own subtree
        kept.push_back(row);
        if (position != nullptr && !IsPseudoHandle(position) && position->IsDescendantOf(row))
            position = row->GetParent();
    }
    if (position == nullptr)
        position = LastPositionHandle;

    // A record names its source grid as const, as its reader only notes where the rows come from; a
    // move takes them out of it here.
    if (source != nullptr) {
        CGrid& from = const_cast<CGrid&>(*source);
        bool first = true;
        for (CGridItem* row : kept) {
            if (!InGrid(row))
                continue;
            if (first)
                from.SetFocusedRow(-1, NoContext);
            first = false;
            from.Detach(row);
        }
    }

    CPlaced placed;
    for (CGridItem* row : kept) {
        target.Attach(row, parent, position);
        position = row;
        if (placed.first == nullptr || !placed.first->IsVisible())
            placed.first = row;
        placed.last = row;
    }
    return placed;
}

void SelectOnly(CGrid& target, const std::vector<CGridItem*>& rows)
{
    target.ClearSelection();
    for (CGridItem* row : rows)
        target.Select(row, true);
}

void DeleteUnplaced(const std::vector<CGridItem*>& duplicates)
{
    std::vector<CGridItem*> roots;
    for (CGridItem* duplicate : duplicates)
        if (duplicate->GetParent() == nullptr && !InGrid(duplicate))
            roots.push_back(duplicate);
    for (CGridItem* root : roots) {
        CRowNode(*root).RemoveAllChildren(true);
        delete root;
    }
}

void DiscardMade(IClipboardFormat::RestoredInfo& info)
{
    if (info.m_bNewHandles) {
        for (CGridItem* handle : info.m_handles)
            CRowNode(*handle).RemoveAllChildren(false);
        for (CGridItem* handle : info.m_handles)
            delete handle;
    }
    for (Common::CDataObject* object : info.m_importedObjects)
        delete object;
    info.m_handles.clear();
    info.m_importedObjects.clear();
    info.m_bNewHandles = false;
}

}  // namespace Ostrel::GUI::RowTransfer
