#include "RowTransfer.h"

#include "Rows/PseudoHandles.h"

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

void DetachFromSource(CGrid& source, const std::vector<CGridItem*>& rows)
{
    bool first = true;
    for (CGridItem* row : rows) {
        if (!InGrid(row))
            continue;
        if (first)
            source.SetFocusedRow(-1, NoContext);
        first = false;
        source.Detach(row);
    }
}

void DeleteUnplaced(const std::vector<CGridItem*>& duplicates)
{
    std::vector<CGridItem*> roots;
    for (CGridItem* duplicate : duplicates)
        if (duplicate->GetParent() == nullptr && !InGrid(duplicate))
            roots.push_back(duplicate);
    for (CGridItem* root : roots) {
        root->RemoveAllChildren(true);
        delete root;
    }
}

void DiscardMade(IClipboardFormat::RestoredInfo& info)
{
    if (info.m_bNewHandles) {
        for (CGridItem* handle : info.m_handles)
            handle->RemoveAllChildren(false);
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
