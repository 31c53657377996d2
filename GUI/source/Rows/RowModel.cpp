// The row operations that change rows: add, delete, detach, attach and move.
//
// Each notice to the parent window may run a handler that deletes rows (also the ones the operation is
// working on, when it pumps messages and another thread's deletion of a data object is carried here).
// An operation keeps the handles it goes on with in a watch (Rows/RowWatch.h) and, when a notice took
// them, stops: a row deleted by a handler is gone when the handler's call returns.
#include "Registry/ObjectReferences.h"
#include "Rows/ColumnTexts.h"
#include "Rows/DeletionNotices.h"
#include "Rows/GridContextImpl.h"
#include "Rows/PseudoHandles.h"
#include "Rows/RowModel.h"
#include "Rows/RowNode.h"
#include "Rows/RowWatch.h"
#include "Rows/RowsLock.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#include <optional>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CRowModel::CRowModel(IRowHost& host, CGridContext& fixed, CGridContext& scrollable)
    : m_host(host)
    , m_pFixed(&fixed)
    , m_pScrollable(&scrollable)
{
    ASSERT(fixed.GetContextType() == FixedContext && scrollable.GetContextType() == ScrollableContext);
    const std::shared_ptr<CRowsLock> rowsLock = std::make_shared<CRowsLock>();
    CGridContext::Impl::Of(fixed).SetModel(this, rowsLock);
    CGridContext::Impl::Of(scrollable).SetModel(this, rowsLock);
}

CRowModel::~CRowModel()
{
    ASSERT(m_pSelection == nullptr);   // the selection goes first: it works on these rows
    CGridContext::Impl::Of(*m_pFixed).SetModel(nullptr);
    CGridContext::Impl::Of(*m_pScrollable).SetModel(nullptr);
}

const std::shared_ptr<CRowsLock>& CRowModel::GetRowsLock() const
{
    return CGridContext::Impl::Of(*m_pFixed).GetRowsLock();
}

// The rows made before count from now on among those whose objects the dispatcher's queue keeps room
// for (Registry/ObjectReferences.h).
void CRowModel::BindToThread()
{
    CRowsLock& rowsLock = *GetRowsLock();
    if (rowsLock.IsBound())
        return;
    rowsLock.Bind();
    CObjectReferences& registry = CObjectReferences::Instance();
    for (const CGridContext* context : {m_pFixed, m_pScrollable})
        CGridContext::Impl::Of(*context).ForEachItem([&registry](const CGridItem* item) { registry.Recount(item); });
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

// A place where a deletion under way refuses new rows (Rows/DeletionNotices.h) is none.
bool CRowModel::FindPlace(CGridItem* parent, CGridItem* position, CGridItem*& resolved, int& place) const
{
    resolved = ResolveParent(parent);
    if (resolved == nullptr || CDeletionNotices::RefusedUnder(*resolved))
        return false;
    CGridContext& context = *resolved->GetContext();
    const CGridItem::Children& siblings = resolved->GetChildren();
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
        place = sibling != nullptr ? CRowNode(*resolved).FindChild(sibling) + 1 : siblings.size();
    }
    return true;
}

// The handle is in the parent's context already; AddChild puts it at its sorted place instead while
// the context sorts and shows it when it may be shown, telling the parent window.
bool CRowModel::Place(CGridItem* item, CGridItem* parent, int place)
{
    CRowWatch watch{item};
    CRowNode(*parent).AddChild(item, place, true);
    return watch.IsAlive() && item->GetParent() == parent;
}

// The handle is made in the context of its parent, not in the detached one: the registry reaches a
// detached row at any time, while a row of the grid only on the grid's thread (or under the rows lock
// of a grid without a thread, which this call holds), so its snapshot is filled here undisturbed.
CGridItem* CRowModel::Add(Common::CDataObject* object, CGridItem* parent, CGridItem* position, const CGridItem::Snapshots* snapshot,
                          bool fromOtherThread)
{
    if (object == nullptr || CObjectReferences::Instance().IsBeingDeleted(object))
        return nullptr;
    CGridItem* resolved;
    int place;
    if (!FindPlace(parent, position, resolved, place))
        return nullptr;
    CGridItem* item = CRowNode::Make(resolved->GetContext(), nullptr);
    CRowNode node(*item);
    const bool memorized = snapshot != nullptr && m_host.GetThreadingMode() == Threading::MemorizedValues;
    if (memorized)
        node.MemorizeValues(*snapshot);
    node.SetDataObject(object);
    if (memorized)
        if (CHeader* header = m_host.GetHeader())
            RefreshColumnTexts(*item, *header, Common::FidAll);
    CRowWatch watch{item};
    if (!Place(item, resolved, place))
        return nullptr;
    if (fromOtherThread)
        m_host.StartScrollBarTimer();
    m_host.NotifyItemAdded(item);
    return watch.IsAlive() ? item : nullptr;
}

// A handle without parent that is in the grid's set is one that a step took out and has not placed or
// detached yet (a handler of that step's notices may delete it): it is deleted as it is.
void CRowModel::DeleteHandle(CGridItem* item)
{
    CRowWatch watch{item};
    if (m_host.GetFocusedContext() == item->GetContext()->GetContextType()) {
        m_host.MoveFocus(-1, NoContext, true);
        if (!watch.IsAlive() || !Exists(item))
            return;
    }
    CDeletionNotices notices(CGridContext::Impl::Of(*item->GetContext()), *item);
    notices.TellPresent();
    if (!watch.IsAlive() || !Exists(item))
        return;
    notices.TellEntered(*item, true);
    if (!watch.IsAlive() || !Exists(item))
        return;
    const int scrollableRows = m_pScrollable->GetRowCount();
    CRowNode(*item).ReleaseDataObjects();
    if (CGridItem* parent = item->GetParent()) {
        CRowNode(*parent).RemoveChild(item);
        // Released and unlinked, the handle can be reached by nobody but the handler of a notice that
        // could still delete it through the grid.
        if (!watch.IsAlive())
            return;
    }
    if (!notices.Settle(*item))
        return;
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
    // A handle may have gone with the subtree of one deleted before it, or in a handler.
    CRowWatch watch(handles);
    for (CGridItem* item : handles)
        if (watch.IsAlive(item) && Exists(item))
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

// Every row of the contexts asked goes, each told of it, also what handlers add to those contexts
// meanwhile: a row added to a context emptied before (a scrollable row in a fixed row's deleting
// notice) is taken by a second round. The contexts' two deletions live for the whole call and refuse
// together, so that rows added in the notices of added rows are refused in either context
// (Rows/DeletionNotices.h): after the second round nothing is left.
void CRowModel::DeleteAll(ContextType contexts)
{
    m_host.MoveFocus(-1, NoContext, true);
    ClearSortLevels();
    std::optional<CDeletionNotices> scrollable;
    std::optional<CDeletionNotices> fixed;
    if ((contexts & ScrollableContext) != 0)
        scrollable.emplace(CGridContext::Impl::Of(*m_pScrollable), *m_pScrollable->GetRoot());
    if ((contexts & FixedContext) != 0)
        fixed.emplace(CGridContext::Impl::Of(*m_pFixed), *m_pFixed->GetRoot(), scrollable ? &*scrollable : nullptr);
    CDeletionNotices* const deletions[] = {scrollable ? &*scrollable : nullptr, fixed ? &*fixed : nullptr};
    const auto holdsRows = [](const CDeletionNotices* deletion) {
        return deletion != nullptr && !deletion->Top().GetChildren().empty();
    };
    for (int round = 1;; ++round) {
        for (CDeletionNotices* deletion : deletions) {
            if (deletion == nullptr || (round > 1 && !holdsRows(deletion)))
                continue;
            CGridItem& root = deletion->Top();
            deletion->TellPresent();
            deletion->TellEntered(root, false);
            CRowNode(root).ReleaseDataObjects();
            CRowNode(root).RemoveAllChildren(true, deletion);
            CGridContext::Impl::Of(*root.GetContext()).KeepFirstVisibleRowInList();
        }
        if (!holdsRows(deletions[0]) && !holdsRows(deletions[1]))
            break;
        ASSERT(round == 1);
    }
    UpdateSort();
}

// Where a deletion refuses new rows, no row leaves either: a row that a cut or a drag took out there
// could not be put back.
bool CRowModel::Detach(CGridItem* item)
{
    if (!Exists(item) || item->GetParent() == nullptr || CDeletionNotices::RefusedUnder(*item->GetParent()))
        return false;
    CRowWatch watch{item};
    const auto stillHere = [&] { return watch.IsAlive() && Exists(item) && item->GetParent() != nullptr; };
    m_host.NotifyItemDetached(item);
    if (!stillHere())
        return false;
    m_host.MoveFocus(-1, NoContext, true);
    if (!stillHere())
        return false;
    if (!CRowNode(*item->GetParent()).RemoveChild(item) || !watch.IsAlive() || item->GetParent() != nullptr ||
        !Exists(item))
        return false;
    CRowNode(*item).SetContext(CGridContext::GetDetachedContext());
    m_host.OnSubtreeDetached(item);
    return true;
}

bool CRowModel::Attach(CGridItem* item, CGridItem* parent, CGridItem* position)
{
    // A live detached handle is in the detached context's set; a deleted one is not, and is not read.
    CGridContext* detached = CGridContext::GetDetachedContext();
    if (item == nullptr || IsPseudoHandle(item) || !detached->Contains(item))
        return false;
    CGridItem* resolved;
    int place;
    {
        // The check and the move into the grid are one step: another thread's deletion of an object
        // lets detached rows go of it under the registry's lock, and an object-less row must not enter.
        CObjectReferences::CHold hold;
        if (item->GetParent() != nullptr || !CObjectReferences::Instance().IsSubtreeEntered(item))
            return false;
        if (!FindPlace(parent, position, resolved, place))
            return false;
        CRowNode(*item).SetContext(resolved->GetContext());
    }
    if (!Place(item, resolved, place))
        return false;
    CGridContext& context = *item->GetContext();
    if (m_host.GetThreadingMode() == Threading::MemorizedValues)
        if (CHeader* header = m_host.GetHeader())
            RefreshColumnTexts(*item, *header, Common::FidAll);
    CRowNode node(*item);
    if (context.IsSorted()) {
        // The handle's own keys were read as it entered its parent's children, which placed it by them
        // and keep their prefix beside it: a second reading could differ (a worker changing the object
        // meanwhile, a change that reaches the row as an update) and set keys, prefix and place apart.
        node.RefreshDescendantSortKeys();
        node.SortChildren(context.GetSortLevels());
    }
    CRowWatch watch{item};
    node.ShowSubtree();
    if (!watch.IsAlive())
        return false;
    m_host.NotifyItemAttached(item);
    return watch.IsAlive();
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
    // Next to itself: once detached the row can be no position, so it goes after the sibling in front
    // of it. A row moved to where it is leaves and comes back like any other (its parent window hears
    // both, the focus is cleared, a sorted context puts it at its sorted place); the handle keeps all
    // it holds while detached.
    if (anchor == item) {
        const int index = CRowNode(*target).FindChild(item);
        anchor = index == 0 ? FirstPositionHandle : target->GetChildren()[index - 1];
    }
    // Checked before the row leaves: a row that could not be attached again stays where it is.
    if (!CObjectReferences::Instance().IsSubtreeEntered(item) || CDeletionNotices::RefusedUnder(*target))
        return false;
    const ContextType home = item->GetContext()->GetContextType();
    CRowWatch watch{item, target, IsPseudoHandle(anchor) ? nullptr : anchor};
    if (!Detach(item))
        return false;
    if (watch.IsAlive() && Attach(item, target, anchor))
        return true;
    // A handler of the detaching notices deleted the place, or another thread an object of the row's
    // subtree: the row is not left detached, where nobody holds it, but put back at the end of its
    // context's top-level rows when it can be placed at all. The move answers false either way.
    if (watch.IsAlive(item) && item->GetParent() == nullptr && !Exists(item))
        Attach(item, home == FixedContext ? FixedRootHandle : ScrollableRootHandle, LastPositionHandle);
    return false;
}

}  // namespace Ostrel::GUI
