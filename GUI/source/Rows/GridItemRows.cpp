// The row list: rows entering and leaving it, blocks of descendants, and the bridges after a sort.
//
// A shown handle's block is its own row followed by its shown descendants (GetShownDescendantCount of
// them), so a block is found and moved without scanning. The focus is a (row, context) pair: the
// moment rows enter or leave above the focused row, its index follows it (CGridContext::Impl::
// FocusAfterRowsEntered, FocusAfterRowsLeft), so that the notices of the change, and the handlers
// that read the focus or move it there, find it on its row.
//
// The parent window is told of rows that entered or left only once the row list, the counts and the
// tree agree again, and every handle used after a notice is watched (Rows/RowWatch.h): a handler may
// delete any row, and a row it deleted is neither told of nor touched afterwards.
#include "Rows/DeletionNotices.h"
#include "Rows/GridContextImpl.h"
#include "Rows/RowHost.h"
#include "Rows/RowNode.h"
#include "Rows/RowOrder.h"
#include "Rows/RowWatch.h"
#include "Rows/WatchedSubtreeWalk.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>
#include <utility>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// How many hidden siblings before a child that enters the row list are stepped over to the nearest
// shown one, whose block the child follows, before the row list is searched instead.
constexpr int kHiddenSiblings = 64;

// A hidden descendant that may be shown with the handle of ShowDescendants, as it was found: where it
// stood and what it held, to tell afterwards whether the host's code changed it.
struct CHiddenDescendant
{
    CGridItem* item;
    int parent;       // its parent's place among these, -1 for the handle itself
    int index;        // in its parent's child list
    int children;
    bool expanded;
};

// The hidden descendants of a shown handle to show with it, in display order: under each expanded
// handle, each child that is neither shown nor filtered, then its own. The filter is the host's code,
// which may change the rows: every candidate is found, and watched, before the filter is asked about
// any. False when the filter's code changed the handle or a candidate (deleted, moved, showed, added
// a child to one, or expanded or collapsed one): what was found is then of no use.
bool FindDescendantsToShow(CGridItem& top, std::vector<CGridItem*>& shown)
{
    shown.clear();
    if (!top.IsExpanded())
        return true;
    std::vector<CHiddenDescendant> found;
    std::vector<CGridItem*> watched{&top};
    const int topChildren = top.GetChildren().size();
    // Each child list being walked, with the place of its parent among the found ones.
    std::vector<std::pair<int, int>> lists{{-1, 0}};
    while (!lists.empty()) {
        auto& [parent, next] = lists.back();
        const CGridItem::Children& children = parent < 0 ? top.GetChildren() : found[parent].item->GetChildren();
        if (next >= children.size()) {
            lists.pop_back();
            continue;
        }
        const int index = next++;
        CGridItem* child = children[index];
        if (child->IsVisible())
            continue;
        found.push_back(CHiddenDescendant{child, parent, index, child->GetChildren().size(), child->IsExpanded()});
        watched.push_back(child);
        if (child->IsExpanded())
            lists.emplace_back(static_cast<int>(found.size()) - 1, 0);
    }
    if (found.empty())
        return true;

    CRowWatch watch(watched);
    std::vector<bool> taken(found.size(), false);
    for (size_t i = 0; i < found.size(); ++i) {
        const CHiddenDescendant& candidate = found[i];
        if (candidate.parent >= 0 && !taken[static_cast<size_t>(candidate.parent)])
            continue;   // under a filtered one
        const bool filtered = candidate.item->IsFiltered();
        if (!watch.IsAlive())
            return false;
        taken[i] = !filtered;
    }
    if (!top.IsVisible() || !top.IsExpanded() || top.GetShownDescendantCount() != 0 || top.GetChildren().size() != topChildren)
        return false;
    for (const CHiddenDescendant& candidate : found) {
        CGridItem& item = *candidate.item;
        CGridItem* parent = candidate.parent < 0 ? &top : found[static_cast<size_t>(candidate.parent)].item;
        if (item.GetParent() != parent || item.IsVisible() || item.IsExpanded() != candidate.expanded ||
            item.GetChildren().size() != candidate.children || CRowNode(*parent).FindChild(&item) != candidate.index)
            return false;
    }
    for (size_t i = 0; i < found.size(); ++i)
        if (taken[i])
            shown.push_back(found[i].item);
    return true;
}

}  // namespace

void CRowNode::AdjustShownCounts(int delta)
{
    for (CGridItem* ancestor = &m_item; ancestor != nullptr; ancestor = ancestor->m_pParent)
        ancestor->m_shownDescendants += delta;
}

// The rows of a block enter or leave together, and their counts change in one pass over the block
// (CountEnteredBlock, LeaveRows): counting each row up to the root would cost a deep block the square
// of its depth. Their controls are shown or hidden only once the row list, the counts and the tree
// agree again: a control's window messages run the host's code, which may change the rows.
void CRowNode::EnterRow(CGridRowBridge* bridge)
{
    m_item.m_pRowBridge = bridge;
    Context().GetRowHeights().AddRow(m_item.m_height);
}

void CRowNode::LeaveRow()
{
    m_item.m_pRowBridge = nullptr;
    Context().GetRowHeights().RemoveRow(m_item.m_height);
}

// The block entered right after this handle's row, in display order; its handles were hidden, so
// none counted a shown descendant yet. From the block's end each handle's count is complete when it
// is reached (its descendants follow it) and is handed to its parent, which is this handle or one
// of the block; the handles above this one count the whole block.
void CRowNode::CountEnteredBlock(const std::vector<CGridItem*>& block)
{
    for (auto item = block.rbegin(); item != block.rend(); ++item)
        (*item)->m_pParent->m_shownDescendants += (*item)->m_shownDescendants + 1;
    if (m_item.m_pParent != nullptr)
        CRowNode(*m_item.m_pParent).AdjustShownCounts(static_cast<int>(block.size()));
}

int CRowNode::InsertIntoRows(int position)
{
    Children& children = m_item.m_children;
    if (!InRealContext() || position < 0 || position >= children.size() || !(IsRoot() || m_item.IsVisible()))
        return -1;
    CGridItem* child = children[position];
    if (!FilterShows(child) || !(IsRoot() || m_item.IsVisible()) || child->IsVisible())
        return -1;
    position = FindChild(child);   // the filter's code may have moved the siblings
    CGridContext::Impl& context = Context();
    IRowHost& host = context.GetHost();
    CRowList& rows = context.GetRowList();

    const int parentRow = IsRoot() ? -1 : context.FindRowPosition(&m_item);
    if (!context.IsSorted())
        children.RenumberThrough(position);
    // Display order puts the child right after the block of the nearest shown sibling before it (the
    // parent's row when none is). Where the rows under the parent follow its children one to one (a
    // flat list, the leaves under one expanded row) that sibling's row is where the guess says, and no
    // search runs; a filter applied to all rows leaves it cached where its walk confirmed it. A few
    // hidden siblings are stepped over; past a longer run of them the search finds the place.
    int shown = position - 1;
    const int nearest = std::max(position - 1 - kHiddenSiblings, -1);
    while (shown > nearest && !children[shown]->IsVisible())
        --shown;
    int row = parentRow + 1;
    if (shown >= 0 && shown == nearest && !children[shown]->IsVisible()) {
        row = -1;
    } else if (shown >= 0) {
        CGridItem* previous = children[shown];
        row = context.FindRowPosition(previous, parentRow + 1 + shown) + previous->GetShownDescendantCount() + 1;
    }
    if (row < 0)
        row = static_cast<int>(std::upper_bound(rows.begin() + (parentRow < 0 ? 0 : parentRow), rows.end(), child,
                                                CInsertionOrder(context, child, position)) - rows.begin());
    CGridRowBridge* bridge = new CGridRowBridge(-1, child);
    rows.Insert(row, bridge);
    context.FocusAfterRowsEntered(row, 1);
    context.GetRowHeights().Invalidate(row);
    CRowNode(*child).EnterRow(bridge);
    AdjustShownCounts(1);

    host.OnRowsChanged(&context.GetContext(), parentRow < 0 ? row : parentRow, false);
    CRowWatch watch{child};
    CRowNode(*child).ShowControls(true);
    if (watch.IsAlive(child))
        host.NotifyVisibilityChanged(child);
    if (!watch.IsAlive(child) || !child->IsVisible())
        return -1;
    return context.GetItem(row) == child ? row : context.FindRowPosition(child);
}

bool CRowNode::FilterShows(CGridItem* child)
{
    CRowWatch watch{child, &m_item};
    const bool filtered = child->IsFiltered();
    return !filtered && watch.IsAlive() && child->m_pParent == &m_item;
}

void CRowNode::ShowSubtree()
{
    CGridItem* parent = m_item.m_pParent;
    if (!InRealContext() || parent == nullptr || !CRowNode(*parent).ShowsChildren())
        return;
    // A handle that just entered alone (an attached one) shows its descendants unless the filter hides
    // it; one already shown with its descendants is left as it is. A hidden one enters as its parent's
    // child, which asks the filter.
    if (m_item.IsVisible()) {
        if (m_item.m_shownDescendants == 0 && CRowNode(*parent).FilterShows(&m_item) && m_item.IsVisible() &&
            m_item.m_shownDescendants == 0)
            ShowDescendants();
        return;
    }
    CRowNode parentNode(*parent);
    CRowWatch watch{&m_item};
    if (parentNode.InsertIntoRows(parentNode.FindChild(&m_item)) < 0 || !watch.IsAlive())
        return;
    IRowHost& host = Context().GetHost();
    if (Context().GetContextType() == ScrollableContext && host.GetFirstVisibleRow() < 0)
        host.SetFirstVisibleRow(0, true);
    // A handler of the notices may have shown the descendants itself, or hidden the handle again.
    if (m_item.IsVisible() && m_item.m_shownDescendants == 0)
        ShowDescendants();
}

// The descendants to show, in display order: under each expanded handle, each child that is neither
// filtered nor shown, then its own. They enter as one block right after this handle's row. Once the
// filter's code changed the rows meanwhile they are found again, and once it showed rows under this
// handle, each child enters by itself at its place.
void CRowNode::ShowDescendants()
{
    ASSERT(m_item.IsVisible() && m_item.m_shownDescendants == 0);
    std::vector<CGridItem*> collected;
    {
        CRowWatch watch{&m_item};
        while (!FindDescendantsToShow(m_item, collected)) {
            if (!watch.IsAlive() || !m_item.IsVisible())
                return;
            if (m_item.m_shownDescendants != 0) {
                WalkSubtreeWatched(m_item, [](CWalkedHandle&, CGridItem& child) {
                    CRowNode(child).ShowSubtree();
                    return false;
                });
                return;
            }
        }
    }
    if (collected.empty())
        return;

    CGridContext::Impl& context = Context();
    CRowList& rows = context.GetRowList();
    const int row = context.FindRowPosition(&m_item);
    std::vector<CGridRowBridge*> bridges;
    bridges.reserve(collected.size());
    for (size_t i = 0; i < collected.size(); ++i)
        bridges.push_back(new CGridRowBridge(row + 1 + static_cast<int>(i), collected[i]));
    rows.InsertRange(row + 1, bridges.data(), bridges.data() + bridges.size());
    context.FocusAfterRowsEntered(row + 1, static_cast<int>(bridges.size()));
    context.GetRowHeights().Invalidate(row + 1);
    CountEnteredBlock(collected);
    for (size_t i = 0; i < collected.size(); ++i)
        CRowNode(*collected[i]).EnterRow(bridges[i]);
    if (row <= rows.GetRenumberedThrough())
        rows.SetRenumberedThrough(row - 1);
    IRowHost& host = context.GetHost();
    CRowWatch watch(collected);
    for (CGridItem* item : collected)
        if (watch.IsAlive(item))
            CRowNode(*item).ShowControls(true);
    for (CGridItem* item : collected)
        if (watch.IsAlive(item))
            host.NotifyVisibilityChanged(item);
}

void CRowNode::RemoveFromRows()
{
    LeaveRows(nullptr);
}

// The focus leaves a row of the block first, while the row is still where the parent window saw it;
// the block is measured after that notice, which may have changed the rows. False when a handler of
// that notice deleted the handle or moved it out of these rows (nothing else is done then). A handler
// that put the focus back into the block has it taken as the block leaves, without a second notice:
// its row is out of the list by then, and the visibility notice that follows tells of it.
bool CRowNode::LeaveRows(CGridItem* parent)
{
    if (!InRealContext()) {
        if (parent != nullptr)
            CRowNode(*parent).Unlink(&m_item);
        return true;
    }
    CGridContext::Impl& context = Context();
    IRowHost& host = context.GetHost();
    CRowList& rows = context.GetRowList();
    CGridItem* focused = context.GetFocusedItem();
    const auto inBlock = [&](CGridItem* item) {
        return item != nullptr && (m_item.IsVisible() || IsRoot()) && item->GetContext() == &context.GetContext() &&
               item->IsDescendantOf(&m_item);
    };
    if (inBlock(focused)) {
        CRowWatch watch{&m_item};
        host.MoveFocus(-1, NoContext, true);
        if (!watch.IsAlive())
            return false;
        // A handler that moved the handle out meanwhile took it out of these rows already.
        if (!InRealContext() || (parent != nullptr && m_item.m_pParent != parent))
            return false;
    }

    const int count = rows.size();
    const bool shown = m_item.IsVisible();
    const int changedFrom = shown ? context.FindRowPosition(&m_item) : -1;
    std::vector<CGridItem*> left;
    if ((shown || IsRoot()) && count > 0) {
        const int first = IsRoot() ? 0 : changedFrom;
        const int length = IsRoot() ? count : m_item.m_shownDescendants + 1;
        if (first <= rows.GetRenumberedThrough())
            rows.SetRenumberedThrough(first - 1);
        std::vector<CGridRowBridge*> block;
        block.reserve(static_cast<size_t>(length));
        for (int row = first; row < first + length; ++row)
            block.push_back(rows[row]);
        rows.EraseRange(first, first + length);
        context.FocusAfterRowsLeft(first, length);
        context.GetRowHeights().Invalidate(first);
        // The block holds every shown descendant of its handles: none of them counts one any more,
        // and the handles above the block (the root above all rows) lose the whole block at once.
        for (CGridRowBridge* bridge : block)
            bridge->GetItem()->m_shownDescendants = 0;
        CRowNode(IsRoot() ? m_item : *m_item.m_pParent).AdjustShownCounts(-length);
        left.reserve(block.size());
        for (auto bridge = block.rbegin(); bridge != block.rend(); ++bridge) {
            CGridItem* item = (*bridge)->GetItem();
            CRowNode(*item).LeaveRow();
            (*bridge)->SetItem(nullptr);
            left.push_back(item);
            delete *bridge;
        }
    }
    if (parent != nullptr)
        CRowNode(*parent).Unlink(&m_item);

    // Told last row first, as the rows left.
    CRowWatch watch(left);
    for (CGridItem* item : left)
        if (watch.IsAlive(item))
            CRowNode(*item).ShowControls(false);
    // A row that a deletion's handlers added leaves with additions refused where the deletion deletes,
    // as in its deleting notice (Rows/DeletionNotices.h).
    for (CGridItem* item : left) {
        if (watch.IsAlive(item)) {
            const CDeletionNotices::CAddedRowStep step(CDeletionNotices::AddedIn(context, *item));
            host.NotifyVisibilityChanged(item);
        }
    }
    if (changedFrom >= 0 && rows.size() != count)
        host.OnRowsChanged(&context.GetContext(), changedFrom, true);
    return true;
}

int CRowNode::RebuildBridges(CRowList& rows, int row)
{
    if (!IsRoot() && !m_item.IsVisible())
        return row;
    // The shown handles in display order: each shown handle, then its children's, depth first.
    std::vector<std::pair<const Children*, int>> lists;
    CGridItem* item = &m_item;
    for (;;) {
        if (item->IsVisible()) {
            CGridRowBridge* bridge = rows[row];
            bridge->SetItem(item);
            item->m_pRowBridge = bridge;
        }
        ++row;
        lists.emplace_back(&item->m_children, 0);
        item = nullptr;
        while (item == nullptr && !lists.empty()) {
            auto& [children, next] = lists.back();
            if (next >= children->size())
                lists.pop_back();
            else if ((*children)[next]->IsVisible())
                item = (*children)[next++];
            else
                ++next;
        }
        if (item == nullptr)
            return row;
    }
}

CGridItem* CGridItem::GetLastVisibleDescendant()
{
    if (!IsVisible() || m_children.empty())
        return nullptr;
    CGridItem* last = m_children.back();
    if (last->IsVisible())
        return last;
    if (m_shownDescendants == 0)
        return nullptr;
    // The last row of this row's block, climbed up to the child of this row that holds it.
    CGridContext::Impl& context = CGridContext::Impl::Of(*m_pContext);
    CGridItem* item = context.GetItem(context.FindRowPosition(this) + m_shownDescendants);
    while (item != nullptr && item->m_pParent != this)
        item = item->m_pParent;
    return item;
}

}  // namespace Ostrel::GUI
