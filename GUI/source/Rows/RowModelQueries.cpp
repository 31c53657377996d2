// The row operations that read rows or walk them, and the values and texts read and written through
// rows.
#include "Registry/ObjectReferences.h"
#include "Registry/UpdatePacket.h"
#include "Rows/PseudoHandles.h"
#include "Rows/RowModel.h"
#include "Rows/RowNode.h"
#include "Rows/RowWatch.h"
#include "Rows/WatchedSubtreeWalk.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#include <utility>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The visitor of a walk is the host's code, which may change the rows (delete the row it is given or
// any other, move, add, collapse) and ends the walk by answering false. A walk goes on only with rows
// it watched (Rows/RowWatch.h): it visits no row that went, and each row still there once.

// Walks the item, when it is not a root, and the subtree below it depth first, parents before
// children (Rows/WatchedSubtreeWalk.h: each child list as the walk came to it, a child visited in its
// turn when it is still a child of its parent then). Rows that left the grid's contexts (detached by
// the visitor) are passed over with their subtrees. False when the visitor ended the walk.
bool VisitWalkedSubtree(const CRowModel::Visitor& visit, CGridItem& item, const CGridContext* fixed,
                        const CGridContext* scrollable)
{
    const auto inGrid = [fixed, scrollable](const CGridItem& row) {
        return row.GetContext() == fixed || row.GetContext() == scrollable;
    };
    if (item.GetParent() != nullptr) {
        CRowWatch watch{&item};
        if (!visit(&item))
            return false;
        if (!watch.IsAlive() || !inGrid(item))
            return true;
    }
    return WalkSubtreeWatched(item, [&](CWalkedHandle&, CGridItem& child) {
        if (!inGrid(child))
            return SubtreeStep::PassOver;
        return visit(&child) ? SubtreeStep::Descend : SubtreeStep::Stop;
    });
}

}  // namespace

std::vector<CGridItem*> CRowModel::GetHandles(const Common::CDataObject* object, bool onlyShown, ContextType contexts) const
{
    std::vector<CGridItem*> all, kept;
    CObjectReferences::Instance().GetItems(object, all, this);
    for (CGridItem* item : all)
        if ((item->GetContext()->GetContextType() & contexts) != 0 && (!onlyShown || item->IsVisible()))
            kept.push_back(item);
    return kept;
}

std::vector<CGridItem*> CRowModel::GetHandles(ContextType contexts) const
{
    std::vector<CGridItem*> handles;
    for (CGridContext* context : {m_pFixed, m_pScrollable})
        if ((contexts & context->GetContextType()) != 0)
            CRowNode(*context->GetRoot()).CollectDescendants(handles);
    return handles;
}

bool CRowModel::Exists(const Common::CDataObject* object) const
{
    return !GetHandles(object, false, AllContexts).empty();
}

unsigned int CRowModel::GetRowCount(ContextType context) const
{
    CGridContext* rows = GetContext(context);
    return rows != nullptr ? static_cast<unsigned int>(rows->GetRowCount()) : 0u;
}

CGridItem* CRowModel::GetItem(int row, ContextType context) const
{
    CGridContext* rows = GetContext(context);
    return rows != nullptr ? rows->GetItem(row) : nullptr;
}

// A fixed row beats a scrollable one; within a context the lower row wins, a hidden handle counting as
// row -1; the first registered wins a tie.
CGridItem* CRowModel::GetItem(const Common::CDataObject* object) const
{
    CGridItem* best = nullptr;
    int bestContext = 0, bestRow = 0;
    for (CGridItem* item : GetHandles(object, false, AllContexts)) {
        CGridContext& context = *item->GetContext();
        const int rank = context.GetContextType() == FixedContext ? 0 : 1;
        const int row = context.GetRow(item);
        if (best == nullptr || rank < bestContext || (rank == bestContext && row < bestRow)) {
            best = item;
            bestContext = rank;
            bestRow = row;
        }
    }
    return best;
}

CGridItem* CRowModel::GetPreviousItem(CGridItem* item, bool crossContexts) const
{
    CGridContext* context = FindContext(item);
    if (context == nullptr || !item->IsVisible())
        return nullptr;
    const int row = context->GetRow(item);
    if (row > 0)
        return context->GetItem(row - 1);
    if (crossContexts && context == m_pScrollable)
        return m_pFixed->GetItem(m_pFixed->GetRowCount() - 1);
    return nullptr;
}

CGridItem* CRowModel::GetNextItem(CGridItem* item, bool crossContexts) const
{
    CGridContext* context = FindContext(item);
    if (context == nullptr || !item->IsVisible())
        return nullptr;
    const int row = context->GetRow(item);
    if (row + 1 < context->GetRowCount())
        return context->GetItem(row + 1);
    if (crossContexts && context == m_pFixed)
        return m_pScrollable->GetItem(0);
    return nullptr;
}

Common::CDataObject* CRowModel::GetDataObject(CGridItem* item) const
{
    return Exists(item) ? item->GetDataObject() : nullptr;
}

Common::CDataObject* CRowModel::GetDataObject(int row, ContextType context) const
{
    CGridItem* item = GetItem(row, context);
    return item != nullptr ? item->GetDataObject() : nullptr;
}

int CRowModel::GetRow(CGridItem* item) const
{
    CGridContext* context = FindContext(item);
    return context != nullptr ? context->GetRow(item) : -1;
}

int CRowModel::GetRow(const Common::CDataObject* object) const
{
    CGridItem* item = GetItem(object);
    return item != nullptr ? GetRow(item) : -1;
}

ContextType CRowModel::GetContextType(CGridItem* item) const
{
    CGridContext* context = FindContext(item);
    return context != nullptr ? context->GetContextType() : NoContext;
}

ContextType CRowModel::GetContextType(const Common::CDataObject* object) const
{
    return GetContextType(GetItem(object));
}

CGridItem* CRowModel::GetParent(CGridItem* item) const
{
    if (!Exists(item))
        return nullptr;
    CGridItem* parent = item->GetParent();
    if (parent == m_pScrollable->GetRoot())
        return ScrollableRootHandle;
    if (parent == m_pFixed->GetRoot())
        return FixedRootHandle;
    return parent;
}

std::vector<CGridItem*> CRowModel::GetChildren(CGridItem* parent, bool onlyShown) const
{
    std::vector<CGridItem*> children;
    CGridItem* resolved = ResolveParent(parent);
    if (resolved == nullptr)
        return children;
    for (CGridItem* child : resolved->GetChildren())
        if (!onlyShown || child->IsVisible())
            children.push_back(child);
    return children;
}

bool CRowModel::HasChildren(CGridItem* item) const
{
    CGridItem* resolved = ResolveParent(item);
    return resolved != nullptr && !resolved->GetChildren().empty();
}

bool CRowModel::IsExpanded(CGridItem* item) const
{
    return Exists(item) && item->IsExpanded();
}

bool CRowModel::IsVisible(CGridItem* item) const
{
    return Exists(item) && item->IsVisible();
}

bool CRowModel::IsVisible(const Common::CDataObject* object) const
{
    CGridItem* item = GetItem(object);
    return item != nullptr && item->IsVisible();
}

int CRowModel::GetHierarchicalLevel(CGridItem* item) const
{
    return Exists(item) ? item->GetHierarchicalLevel() : -1;
}

int CRowModel::GetItemHeight(CGridItem* item) const
{
    return Exists(item) ? item->GetHeight() : 0;
}

int CRowModel::GetTimeElapsedSinceLastUpdate(CGridItem* item, long fid) const
{
    if (!Exists(item))
        return -1;
    // All fields and no field both measure the row's own update time.
    if (fid == Common::FidAll || fid == Common::FidNone)
        return item->GetTimeSinceRowUpdate();
    return item->GetTimeSinceFieldUpdate(fid);
}

int CRowModel::GetTimeElapsedSinceLastUpdate(int row, ContextType context, long fid) const
{
    CGridItem* item = GetItem(row, context);
    return item != nullptr ? GetTimeElapsedSinceLastUpdate(item, fid) : -1;
}

void CRowModel::Expand(CGridItem* item, bool recursive)
{
    if (CGridItem* resolved = ResolveParent(item))
        CRowNode(*resolved).Expand(recursive);
}

void CRowModel::Collapse(CGridItem* item, bool recursive)
{
    if (CGridItem* resolved = ResolveParent(item))
        CRowNode(*resolved).Collapse(recursive);
}

void CRowModel::Expand(const Common::CDataObject* object, bool recursive)
{
    for (CGridItem* item : GetHandles(object, false, AllContexts))
        if (Exists(item))
            CRowNode(*item).Expand(recursive);
}

void CRowModel::Collapse(const Common::CDataObject* object, bool recursive)
{
    for (CGridItem* item : GetHandles(object, false, AllContexts))
        if (Exists(item))
            CRowNode(*item).Collapse(recursive);
}

const Common::CFormat* CRowModel::ColumnFormat(long fid, const Common::CFormat* format) const
{
    if (format != nullptr)
        return format;
    CHeader* header = m_host.GetHeader();
    const CColumn* column = header != nullptr ? header->GetColumnByFid(fid) : nullptr;
    return column != nullptr ? column->GetTextFormat() : nullptr;
}

Common::CValue CRowModel::GetValue(CGridItem* item, long fid) const
{
    return Exists(item) ? item->GetValue(fid) : Common::CValue();
}

Common::StlString CRowModel::GetFormattedStlString(CGridItem* item, long fid, const Common::CFormat* format) const
{
    return Exists(item) ? item->GetFormattedStlString(fid, ColumnFormat(fid, format)) : Common::StlString();
}

CString CRowModel::GetFormattedMfcString(CGridItem* item, long fid, const Common::CFormat* format) const
{
    return Exists(item) ? item->GetFormattedMfcString(fid, ColumnFormat(fid, format)) : CString();
}

CGridItem* CRowModel::WritableItem(CGridItem* item) const
{
    return Exists(item) && item->GetDataObject() != nullptr ? item : nullptr;
}

bool CRowModel::SetValue(CGridItem* item, long fid, const Common::CValue& value)
{
    CGridItem* row = WritableItem(item);
    return row != nullptr && row->GetDataObject()->SetValue(fid, value);
}

bool CRowModel::SetFormattedStlString(CGridItem* item, long fid, const Common::StlString& text, const Common::CFormat* format)
{
    CGridItem* row = WritableItem(item);
    return row != nullptr && row->GetDataObject()->SetFormattedStlString(fid, text, ColumnFormat(fid, format));
}

bool CRowModel::SetFormattedMfcString(CGridItem* item, long fid, const CString& text, const Common::CFormat* format)
{
    CGridItem* row = WritableItem(item);
    return row != nullptr && row->GetDataObject()->SetFormattedMfcString(fid, text, ColumnFormat(fid, format));
}

void CRowModel::SetControl(CGridItem* item, long fid, CEmbeddedControlAdapter* adapter)
{
    ASSERT(Exists(item));
    CRowNode(*item).SetControl(fid, adapter);
}

void CRowModel::RemoveControl(CGridItem* item, long fid)
{
    // Also from a row just detached from the grid: an edit of it ends after it left.
    ASSERT(Exists(item) || CGridContext::GetDetachedContext()->Contains(item));
    CRowNode(*item).RemoveControl(fid);
}

void CRowModel::UpdateRow(int row, ContextType context, long fid)
{
    UpdateItem(GetItem(row, context), fid);
}

// Nothing is read from the object here: the row records the update and its context re-filters,
// re-sorts and repaints it.
void CRowModel::UpdateItem(CGridItem* item, long fid)
{
    if (!Exists(item))
        return;
    const UpdatePacket packet(item->GetDataObject(), fid);
    CRowNode(*item).OnUpdate(packet);
}

void CRowModel::ForEach(const Visitor& visit, CGridItem* start) const
{
    CGridItem* from = nullptr;
    if (start == nullptr || start == FirstPositionHandle)
        from = !m_pFixed->GetRoot()->GetChildren().empty() ? m_pFixed->GetRoot() : m_pScrollable->GetRoot();
    else if (start == FixedRootHandle || start == m_pFixed->GetRoot())
        from = m_pFixed->GetRoot();
    else if (start == ScrollableRootHandle || start == m_pScrollable->GetRoot())
        from = m_pScrollable->GetRoot();
    else if (Exists(start))
        from = start;
    if (from == nullptr || (from->GetParent() == nullptr && from->GetChildren().empty()))
        return;
    // What follows the start's subtree is found before the first visit: the later siblings of the
    // start and of each of its ancestors, each with its subtree, then the scrollable rows after a
    // start among the fixed ones. A sibling is walked in its turn when it is still in the grid then.
    std::vector<CGridItem*> tops{from};
    for (CGridItem* item = from; item->GetParent() != nullptr; item = item->GetParent()) {
        const CGridItem::Children& siblings = item->GetParent()->GetChildren();
        for (int position = CRowNode(*item->GetParent()).FindChild(item) + 1; position < siblings.size(); ++position)
            tops.push_back(siblings[position]);
    }
    if (from->GetContext() == m_pFixed)
        tops.push_back(m_pScrollable->GetRoot());
    CRowWatch watch(tops);
    for (CGridItem* top : tops) {
        if (!watch.IsAlive(top) || (top->GetParent() != nullptr && !Exists(top)))
            continue;
        if (!VisitWalkedSubtree(visit, *top, m_pFixed, m_pScrollable))
            return;
    }
}

void CRowModel::ForEachVisible(const Visitor& visit, CGridItem* start) const
{
    CGridContext* context = nullptr;
    int row = 0;
    const bool fromTop = start == nullptr || start == FirstPositionHandle;
    if (fromTop || start == FixedRootHandle) {
        if (m_pFixed->GetRowCount() > 0)
            context = m_pFixed;
        else if (fromTop)
            context = m_pScrollable;
    } else if (start == ScrollableRootHandle) {
        context = m_pScrollable;
    } else if (CGridContext* owner = FindContext(start)) {
        if (!start->IsVisible())
            return;
        context = owner;
        row = owner->GetRow(start);
    }
    if (context == nullptr)
        return;
    // The rows shown when the walk begins, from the start on, each visited in its turn when it is
    // still shown in the grid then; rows shown meanwhile are not visited.
    std::vector<CGridItem*> rows;
    for (CGridContext* walked : {context, context == m_pFixed ? m_pScrollable : nullptr}) {
        if (walked == nullptr)
            continue;
        for (const int count = walked->GetRowCount(); row < count; ++row)
            rows.push_back(walked->GetItem(row));
        row = 0;
    }
    CRowWatch watch(rows);
    for (CGridItem* item : rows) {
        const bool shown = watch.IsAlive(item) && item->IsVisible() &&
                           (item->GetContext() == m_pFixed || item->GetContext() == m_pScrollable);
        if (shown && !visit(item))
            return;
    }
}

}  // namespace Ostrel::GUI
