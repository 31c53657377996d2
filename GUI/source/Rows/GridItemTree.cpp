// The row tree: contexts, children, expanding, collapsing and the selected bit.
#include "Registry/ObjectReferences.h"
#include "Rows/DeletionNotices.h"
#include "Rows/GridContextImpl.h"
#include "Rows/RowHost.h"
#include "Rows/RowNode.h"
#include "Rows/RowOrder.h"
#include "Rows/RowWatch.h"
#include "Rows/SortKeyOrder.h"
#include "Rows/WatchedSubtreeWalk.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// How far around a stale cached index a sorted child is looked for among the pointers of its list
// before the list's index of chunks is asked: a list whose children seldom drift far never makes one.
constexpr int kNearSiblings = 256;

}  // namespace

// The registry reads a handle's context under its lock to find the road to the row (a grid without a
// thread is reached under its rows lock): the context changes only with that lock held. A row that
// moves into or out of a grid with a window is counted again there.
void CRowNode::SetContext(CGridContext* context)
{
    if (context == m_item.m_pContext)
        return;
    CObjectReferences::CHold hold;
    MoveToContext(context);
}

// The subtree is walked with a stack of its own, as every walk of the tree is: a tree may be deeper
// than the thread's stack (a block pasted from another process may nest every row in the one before).
void CRowNode::MoveToContext(CGridContext* context)
{
    std::vector<CGridItem*> pending{&m_item};
    while (!pending.empty()) {
        CGridItem& item = *pending.back();
        pending.pop_back();
        if (context == item.m_pContext)
            continue;   // and so is its subtree
        CRowNode node(item);
        if (item.m_pContext != nullptr) {
            node.Context().RemoveItem(&item, false);
            if (item.IsSelected())
                node.Context().RemoveSelected(&item);
        }
        item.m_pContext = context;
        if (context != nullptr) {
            node.Context().AddItem(&item);
            if (node.InRealContext()) {
                if (item.IsSelected())
                    node.Context().AddSelected(&item);
                item.m_height = node.Context().GetRowHeight();
            }
        }
        if (item.m_pDataObject != nullptr)
            CObjectReferences::Instance().Recount(&item);
        for (int position = item.m_children.size() - 1; position >= 0; --position)
            pending.push_back(item.m_children[position]);
    }
}

int CRowNode::FindChild(CGridItem* child)
{
    Children& children = m_item.m_children;
    if (child == nullptr)
        return children.size();
    const int cached = child->m_index;
    if (cached >= 0 && cached < children.size() && children[cached] == child)
        return cached;
    if (!Context().IsSorted())
        return children.Find(child);
    // Sorted siblings are moved one at a time as their keys change, and each move shifts the cached
    // index of every sibling it passes by one (renumbering them would cost as many writes as places
    // passed): a stale index is mostly a few places off, and the pointers around it are read first.
    // Else the list's index of chunks answers, whatever the keys: a search by keys would end in a walk
    // through every sibling with the child's keys, and a live grid starts with long runs of them.
    // Cached, so that the next look for the same child (an update asks again after its notices) reads
    // one entry; a true position never breaks the list's renumbering mark.
    int position = children.FindNear(child, cached, kNearSiblings);
    if (position >= children.size())
        position = FindSortedChild(children, child, Context().GetSortLevels());
    if (position < children.size())
        child->m_index = position;
    return position;
}

int CRowNode::AddChild(CGridItem* child, int position, bool show)
{
    Children& children = m_item.m_children;
    if (child == nullptr)
        return children.size();
    ASSERT(child->m_pParent == nullptr && child->m_pContext == m_item.m_pContext);
    CGridContext::Impl& context = Context();
    if (context.IsSorted()) {
        // After every sibling with equal keys.
        CRowNode(*child).RefreshSortKeys();
        position = UpperBoundSorted(children, 0, children.size(), child, IndexedPosition<CGridItem>::PrefixOf(child),
                                    context.GetSortLevels());
    } else if (position < 0 || position > children.size()) {
        position = children.size();
    }
    children.Insert(position, child);
    child->m_pParent = &m_item;
    IRowHost& host = context.GetHost();
    if (show && ShowsChildren()) {
        // Entering the rows asks the filter.
        const int row = InsertIntoRows(position);
        if (row >= 0 && context.GetContextType() == ScrollableContext && host.GetFirstVisibleRow() < 0 &&
            context.GetRowCount() > 0)
            host.SetFirstVisibleRow(0, false);
    } else if (InRealContext() && !IsRoot() && m_item.IsVisible() && children.size() == 1) {
        host.InvalidateRowOrCell(&m_item, Common::FidAll);   // its expand box appears
    }
    return position;
}

bool CRowNode::RemoveChild(CGridItem* child)
{
    if (child == nullptr || child->m_pParent != &m_item)
        return false;
    if (!InRealContext()) {
        Unlink(child);
        return true;
    }
    // This handle may go in a handler of the notices; its context stays.
    CGridContext::Impl& context = Context();
    const bool removed = CRowNode(*child).LeaveRows(&m_item);
    context.KeepFirstVisibleRowInList();
    return removed;
}

void CRowNode::Unlink(CGridItem* child)
{
    Children& children = m_item.m_children;
    const int position = FindChild(child);
    if (position >= children.size())
        return;
    child->m_pParent = nullptr;
    child->m_index = -1;
    children.Erase(position, false);
    if (InRealContext() && !IsRoot() && m_item.IsVisible() && children.empty())
        Context().GetHost().InvalidateRowOrCell(&m_item, Common::FidAll);   // its expand box goes
}

// One child after the other, the last first, so that the parent window, told of each child's rows,
// finds the others still in place. A deletion's notices tell each child that handlers added meanwhile
// of its deletion before its rows leave, as the others were, and what they added under a child while
// its rows left before it goes. A child added meanwhile goes with additions refused where the deletion
// deletes (Rows/DeletionNotices.h), so the children come back at most once each.
void CRowNode::RemoveAllChildren(bool deleteChildren, CDeletionNotices* notices)
{
    Children& children = m_item.m_children;
    const bool takeRows = InRealContext() && (m_item.IsVisible() || IsRoot());
    if (!takeRows) {
        for (CGridItem* child : children)
            child->m_pParent = nullptr;
        children.Clear(deleteChildren);
        return;
    }
    CRowWatch watch{&m_item};
    while (!children.empty()) {
        CGridItem* child = children.back();
        CRowWatch childWatch{child};
        const CDeletionNotices::CAddedRowStep step(notices != nullptr && notices->IsAdded(child) ? notices : nullptr);
        if (deleteChildren && notices != nullptr) {
            notices->TellEntered(*child, true);
            if (!watch.IsAlive())
                return;
            if (!childWatch.IsAlive() || child->m_pParent != &m_item)
                continue;
        }
        if (!CRowNode(*child).LeaveRows(&m_item) && childWatch.IsAlive() && child->m_pParent == &m_item)
            Unlink(child);
        if (!watch.IsAlive())
            return;
        if (!deleteChildren || !childWatch.IsAlive() || child->m_pParent != nullptr)
            continue;
        if (notices != nullptr) {
            const bool settled = notices->Settle(*child);
            if (!watch.IsAlive())
                return;
            if (!settled)
                continue;
        } else {
            Context().GetHost().OnSubtreeGoing(child);
            if (!watch.IsAlive())
                return;
        }
        if (childWatch.IsAlive() && child->m_pParent == nullptr)
            delete child;
    }
    Context().KeepFirstVisibleRowInList();
}

// The expanded bit; the parent window hears of a change of a handle in a real context. The root
// stays expanded.
void CRowNode::MarkExpanded(bool expanded)
{
    if (IsRoot() && !expanded)
        return;
    const bool was = m_item.IsExpanded();
    if (expanded)
        m_item.m_state |= StateExpanded;
    else
        m_item.m_state &= ~StateExpanded;
    if (was != expanded && InRealContext())
        Context().GetHost().NotifyExpandChanged(&m_item);
}

// The steps and notices are those of expanding each child recursively before it is shown: a handle's
// bit is set and told before its children's, and a child is shown once its own subtree is expanded.
// A handle that a handler deleted is walked no further; one that it moved elsewhere is walked to its
// end, and shown there by the move if at all.
void CRowNode::Expand(bool recursive)
{
    {
        CRowWatch watch{&m_item};
        MarkExpanded(true);
        if (!watch.IsAlive())
            return;
    }
    WalkSubtreeWatched(
        m_item,
        [recursive](CWalkedHandle&, CGridItem& child) {
            if (!recursive) {
                if (!child.IsVisible())
                    CRowNode(child).ShowSubtree();
                return false;
            }
            CRowNode(child).MarkExpanded(true);
            return true;
        },
        // The handle is done, or gone: its parent goes on by showing it.
        [](CWalkedHandle& parent, CGridItem* done) {
            if (parent.Holds(done) && !done->IsVisible())
                CRowNode(*done).ShowSubtree();
        });
}

// The steps and notices are those of collapsing each child recursively once its rows are out: a
// handle's bit is cleared and told, then each child in turn leaves the row list with its subtree and
// is collapsed with it. The root keeps its bit and its children's rows. A handle that a handler
// deleted is walked no further; one that it moved elsewhere is walked to its end.
void CRowNode::Collapse(bool recursive)
{
    {
        CRowWatch watch{&m_item};
        MarkExpanded(false);
        if (!watch.IsAlive())
            return;
    }
    WalkSubtreeWatched(m_item, [recursive](CWalkedHandle& handle, CGridItem& child) {
        if (!CRowNode(*handle.Item()).IsRoot() && child.IsVisible()) {
            // The siblings before the child have left: its row follows its parent's. Confirmed there,
            // its row is not searched for (the row it cached is off by every row that left before it).
            CGridContext::Impl& context = CRowNode(child).Context();
            context.ConfirmedRowPosition(&child, context.FindRowPosition(handle.Item()) + 1);
            CRowNode(child).RemoveFromRows();
        }
        if (!recursive || !handle.Holds(&child))
            return false;
        CRowNode(child).MarkExpanded(false);
        return handle.IsAlive(&child) && !child.GetChildren().empty();   // a leaf has no subtree to walk
    });
}

// Only the detached context keeps no set of selected handles.
void CRowNode::SetSelected(bool selected)
{
    if (selected == m_item.IsSelected())
        return;
    if (selected) {
        m_item.m_state |= StateSelected;
        if (InRealContext())
            Context().AddSelected(&m_item);
    } else {
        m_item.m_state &= ~StateSelected;
        if (m_item.m_pContext != nullptr)
            Context().RemoveSelected(&m_item);
    }
}

// Each child list is sorted as entries of its children's key prefixes beside them, in memory of their
// own: a comparison reads a handle's keys only where two prefixes are equal and one of them does not
// hold its keys whole. Comparing the handles themselves, every comparison would read two handles,
// and in a long list each read is a miss of the processor's caches. The order is CSortsBefore's.
// The children then take their places in the list, and their positions, in one pass.
void CRowNode::SortChildren(const std::vector<CSortInfo>& levels)
{
    struct CEntry
    {
        CKeyPrefix prefix;
        CGridItem* item;
        bool whole;
    };
    const auto before = [&levels](const CEntry& a, const CEntry& b) {
        const int order = CKeyPrefix::Compare(a.prefix, b.prefix);
        if (order != 0 || (a.whole && b.whole))
            return order < 0;
        return CGridContext::CompareItems(levels, a.item, b.item) > 0;
    };
    std::vector<CGridItem*> pending{&m_item};
    std::vector<CEntry> entries;
    std::vector<CGridItem*> sorted;
    while (!pending.empty()) {
        CGridItem* item = pending.back();
        pending.pop_back();
        Children& children = item->m_children;
        if (children.size() > 1) {
            entries.clear();
            entries.reserve(static_cast<size_t>(children.size()));
            for (CGridItem* child : children) {
                CEntry entry{{}, child, false};
                entry.prefix = CSortKeyOrder::PrefixOf(child->m_sortKeys, levels, &entry.whole);
                entries.push_back(entry);
            }
            std::sort(entries.begin(), entries.end(), before);
            sorted.clear();
            for (const CEntry& entry : entries)
                sorted.push_back(entry.item);
            children.Reorder(sorted);
        } else if (children.size() == 1) {
            children.RefreshPrefix(0);
            children.SetRenumberedThrough(-1);
            children.RenumberThrough(0);
        }
        for (CGridItem* child : children)
            pending.push_back(child);
    }
}

}  // namespace Ostrel::GUI
