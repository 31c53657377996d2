// The row operations that change rows: add, delete, detach, attach and move.
#include "Registry/ObjectReferences.h"
#include "Rows/ColumnTexts.h"
#include "Rows/GridContextImpl.h"
#include "Rows/PseudoHandles.h"
#include "Rows/RowModel.h"
#include "Rows/RowNode.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The parent window hears of a subtree's handles children first: the last child's subtree first, the
// handle itself last. A context's root is not reported.
void NotifyDeletingTree(IRowHost& host, CGridItem* item)
{
    const CGridItem::Children& children = item->GetChildren();
    for (int position = children.size() - 1; position >= 0; --position)
        NotifyDeletingTree(host, children[position]);
    if (item->GetParent() != nullptr)
        host.NotifyItemDeleting(item);
}

}  // namespace

CRowModel::CRowModel(IRowHost& host, CGridContext& fixed, CGridContext& scrollable)
    : m_host(host)
    , m_pFixed(&fixed)
    , m_pScrollable(&scrollable)
{
    ASSERT(fixed.GetContextType() == FixedContext && scrollable.GetContextType() == ScrollableContext);
    CGridContext::Impl::Of(fixed).SetModel(this);
    CGridContext::Impl::Of(scrollable).SetModel(this);
}

CRowModel::~CRowModel()
{
    ASSERT(m_pSelection == nullptr);   // the selection goes first: it works on these rows
    CGridContext::Impl::Of(*m_pFixed).SetModel(nullptr);
    CGridContext::Impl::Of(*m_pScrollable).SetModel(nullptr);
}

CGridContext* CRowModel::GetContext(ContextType type) const
{
    switch (type) {
    case FixedContext: return m_pFixed;
    case ScrollableContext: return m_pScrollable;
    default: return nullptr;
    }
}

const IRowHeights& CRowModel::GetRowHeights(ContextType context) const
{
    CGridContext* rows = GetContext(context);
    ASSERT(rows != nullptr);
    return CGridContext::Impl::Of(*rows).GetRowHeights();
}

CGridItem* CRowModel::GetFocusedItem() const
{
    CGridContext* context = GetContext(m_host.GetFocusedContext());
    return context != nullptr ? context->GetItem(m_host.GetFocusedRow()) : nullptr;
}

CGridContext* CRowModel::FindContext(const CGridItem* item) const
{
    if (item == nullptr || IsPseudoHandle(item))
        return nullptr;
    if (m_pScrollable->Contains(item))
        return m_pScrollable;
    if (m_pFixed->Contains(item))
        return m_pFixed;
    return nullptr;
}

bool CRowModel::Exists(const CGridItem* item) const
{
    return FindContext(item) != nullptr;
}

CGridItem* CRowModel::ResolveParent(CGridItem* parent) const
{
    if (parent == ScrollableRootHandle || parent == m_pScrollable->GetRoot())
        return m_pScrollable->GetRoot();
    if (parent == FixedRootHandle || parent == m_pFixed->GetRoot())
        return m_pFixed->GetRoot();
    return Exists(parent) ? parent : nullptr;
}

bool CRowModel::Insert(CGridItem* item, CGridItem* parent, CGridItem* position)
{
    CGridItem* resolved = ResolveParent(parent);
    if (resolved == nullptr)
        return false;
    CGridContext& context = *resolved->GetContext();
    CRowNode parentNode(*resolved);
    const CGridItem::Children& siblings = resolved->GetChildren();
    int place;
    if (position == nullptr || position == LastPositionHandle || position == ScrollableRootHandle ||
        position == FixedRootHandle || position == m_pScrollable->GetRoot() || position == m_pFixed->GetRoot()) {
        place = siblings.size();
    } else if (position == FirstPositionHandle || position == resolved) {
        place = 0;
    } else {
        // A position of another context or grid is refused before it is read.
        if (!context.Contains(position))
            return false;
        CGridItem* sibling = position;
        while (sibling != nullptr && sibling->GetParent() != resolved)
            sibling = sibling->GetParent();
        place = sibling != nullptr ? parentNode.FindChild(sibling) + 1 : siblings.size();
    }
    CRowNode(*item).SetContext(&context);
    parentNode.AddChild(item, place, true);
    return item->GetParent() == resolved;
}

CGridItem* CRowModel::Add(Common::CDataObject* object, CGridItem* parent, CGridItem* position, const CGridItem::Snapshots* snapshot,
                          bool fromOtherThread)
{
    if (object == nullptr)
        return nullptr;
    CGridItem* item = CRowNode::Make(CGridContext::GetDetachedContext(), object);
    if (snapshot != nullptr && m_host.GetThreadingMode() == CPreferences::MemorizedValues) {
        for (const auto& field : *snapshot)
            CRowNode(*item).MemorizeValue(field.first, field.second);
        if (CHeader* header = m_host.GetHeader())
            RefreshColumnTexts(*item, *header, Common::FidAll);
    }
    if (!Insert(item, parent, position)) {
        CRowNode(*item).SetDataObject(nullptr);
        delete item;
        return nullptr;
    }
    if (fromOtherThread)
        m_host.StartScrollBarTimer();
    m_host.NotifyItemAdded(item);
    return item;
}

void CRowModel::DeleteHandle(CGridItem* item)
{
    CGridContext& context = *item->GetContext();
    if (m_host.GetFocusedContext() == context.GetContextType())
        m_host.MoveFocus(-1, NoContext, true);
    if (item->GetParent() == nullptr)
        return;
    NotifyDeletingTree(m_host, item);
    const int scrollableRows = m_pScrollable->GetRowCount();
    CRowNode(*item).ReleaseDataObjects();
    CRowNode(*item->GetParent()).RemoveChild(item);
    delete item;
    if (m_pScrollable->GetRowCount() != scrollableRows)
        m_host.RequestRelayout();
}

bool CRowModel::Delete(CGridItem* item)
{
    if (!Exists(item))
        return false;
    DeleteHandle(item);
    return true;
}

int CRowModel::Delete(const Common::CDataObject* object)
{
    const std::vector<CGridItem*> handles = GetHandles(object, false, AllContexts);
    // A handle may have gone with the subtree of one deleted before it.
    for (CGridItem* item : handles)
        if (Exists(item))
            DeleteHandle(item);
    return static_cast<int>(handles.size());
}

bool CRowModel::Delete(int row, ContextType contexts)
{
    bool deleted = false;
    for (CGridContext* context : {m_pFixed, m_pScrollable}) {
        if ((contexts & context->GetContextType()) == 0)
            continue;
        if (CGridItem* item = context->GetItem(row)) {
            DeleteHandle(item);
            deleted = true;
        }
    }
    return deleted;
}

void CRowModel::DeleteAll(ContextType contexts)
{
    m_host.MoveFocus(-1, NoContext, true);
    ClearSortLevels();
    for (CGridContext* context : {m_pScrollable, m_pFixed}) {
        if ((contexts & context->GetContextType()) == 0)
            continue;
        CGridItem* root = context->GetRoot();
        NotifyDeletingTree(m_host, root);
        CRowNode(*root).ReleaseDataObjects();
        CRowNode(*root).RemoveAllChildren(true);
        CGridContext::Impl::Of(*context).KeepFirstVisibleRowInList();
    }
    UpdateSort();
}

bool CRowModel::Detach(CGridItem* item)
{
    if (!Exists(item) || item->GetParent() == nullptr)
        return false;
    m_host.NotifyItemDetached(item);
    m_host.MoveFocus(-1, NoContext, true);
    CRowNode(*item->GetParent()).RemoveChild(item);
    CRowNode(*item).SetContext(CGridContext::GetDetachedContext());
    m_host.OnSubtreeDetached(item);
    return true;
}

bool CRowModel::Attach(CGridItem* item, CGridItem* parent, CGridItem* position)
{
    // A live detached handle is in the detached context's set; a deleted one is not, and is not read.
    CGridContext* detached = CGridContext::GetDetachedContext();
    if (item == nullptr || IsPseudoHandle(item) || !detached->Contains(item) || item->GetParent() != nullptr)
        return false;
    Common::CDataObject* object = item->GetDataObject();
    if (object == nullptr || !CObjectReferences::Instance().Contains(object, item))
        return false;
    if (!Insert(item, parent, position))
        return false;
    CGridContext& context = *item->GetContext();
    if (m_host.GetThreadingMode() == CPreferences::MemorizedValues)
        if (CHeader* header = m_host.GetHeader())
            RefreshColumnTexts(*item, *header, Common::FidAll);
    CRowNode node(*item);
    if (context.IsSorted()) {
        node.RefreshAllSortKeys();
        node.SortChildren(context.GetSortLevels());
    }
    node.ShowSubtree();
    m_host.NotifyItemAttached(item);
    return true;
}

bool CRowModel::MoveBefore(CGridItem* item, CGridItem* parent, CGridItem* position)
{
    return Move(item, parent, position, false);
}

bool CRowModel::MoveAfter(CGridItem* item, CGridItem* parent, CGridItem* position)
{
    return Move(item, parent, position, true);
}

bool CRowModel::Move(CGridItem* item, CGridItem* parent, CGridItem* position, bool after)
{
    if (!Exists(item))
        return false;
    CGridItem* target = parent != nullptr ? ResolveParent(parent) : item->GetParent();
    if (target == nullptr || target->IsDescendantOf(item))
        return false;
    // The place as an Attach position: after a sibling, or first, or last.
    CGridItem* anchor;
    if (position == FirstPositionHandle || position == LastPositionHandle) {
        anchor = position;
    } else {
        if (!Exists(position) || position->GetParent() != target)
            return false;
        if (after) {
            anchor = position;
        } else {
            const int index = CRowNode(*target).FindChild(position);
            anchor = index == 0 ? FirstPositionHandle : target->GetChildren()[index - 1];
        }
    }
    // Next to itself: the row stays where it is.
    if (anchor == item)
        return true;
    if (target == item->GetParent()) {
        const CGridItem::Children& siblings = target->GetChildren();
        const int index = CRowNode(*target).FindChild(item);
        const bool inPlace = anchor == FirstPositionHandle   ? index == 0
                             : anchor == LastPositionHandle ? index == siblings.size() - 1
                                                            : CRowNode(*target).FindChild(anchor) == index - 1;
        if (inPlace)
            return true;
    }
    Detach(item);
    return Attach(item, target, anchor);
}

}  // namespace Ostrel::GUI
