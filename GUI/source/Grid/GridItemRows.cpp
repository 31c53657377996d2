// The row tree and the row list of a context, in their basic form: unsorted, unfiltered, and without
// notices to the grid. Row indexes cached in the bridges are renumbered at once after each change.
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// Rewrites the cached index of every bridge from `from` to the end. For example, after inserting
// at row 3 of 10 rows the list holds 11, and the bridges at 3 to 10 are set to 3 to 10 in their
// new places.
void Renumber(CGridContext::RowList& rows, int from)
{
    for (size_t row = static_cast<size_t>(from); row < rows.size(); ++row)
        rows[row]->SetRow(static_cast<int>(row));
}

}  // namespace

// Returns the position used. A null child changes nothing and returns the current child count, and
// a position outside 0..count appends, so -1 with 4 children gives 4. The child gets a row only
// when this item is the root or shown, is expanded, and show is set; the child's own children are
// not placed here.
int CGridItem::AddChild(CGridItem* child, int position, bool show)
{
    const int count = static_cast<int>(m_children.size());
    if (child == nullptr)
        return count;
    ASSERT(child->m_pParent == nullptr && child->m_pContext == m_pContext);
    if (position < 0 || position > count)
        position = count;
    m_children.insert(m_children.begin() + position, child);
    child->m_pParent = this;
    const bool placed = m_pParent == nullptr || IsVisible();
    if (placed && show && IsExpanded())
        InsertIntoRows(child, position);
    return position;
}

int CGridItem::InsertionRow(int position)
{
    // The new row goes right after the block of the nearest earlier sibling that has a row: that
    // sibling's row plus its shown descendants plus one. A sibling at row 5 with 2 shown
    // descendants gives 8.
    for (int sibling = position - 1; sibling >= 0; --sibling) {
        CGridItem* before = m_children[static_cast<size_t>(sibling)];
        if (before->IsVisible())
            return before->m_pRowBridge->GetRow() + before->m_shownDescendants + 1;
    }
    // With no shown earlier sibling the row follows this item's own row, or is 0 under the root,
    // which has no row.
    return m_pParent == nullptr ? 0 : m_pRowBridge->GetRow() + 1;
}

void CGridItem::InsertIntoRows(CGridItem* child, int position)
{
    // A child that already has a row is not inserted twice, and an item outside a real context has
    // no row list to join.
    if (m_pContext == nullptr || m_pContext->GetContextType() == NoContext || child->IsVisible())
        return;
    // A non-root parent without a row means its whole block is hidden, so the child stays off the
    // list too.
    if (m_pParent != nullptr && !IsVisible())
        return;
    CGridContext::RowList& rows = *m_pContext->GetRowList();
    const int row = InsertionRow(position);
    CGridRowBridge* bridge = new CGridRowBridge(row, child);
    rows.insert(rows.begin() + row, bridge);
    // Every bridge after the insertion point has moved down by one and must hold its new index
    // before any lookup by row.
    Renumber(rows, row);
    child->m_pRowBridge = bridge;
    // Counts the new row in this item and in each ancestor up to the root, so the root's count
    // grows with every row added.
    AdjustShownCounts(1);
}

void CGridItem::ShowSubtree()
{
    // Only a hidden, non-root item of a real context is placed; the root has no row of its own.
    if (m_pContext == nullptr || m_pContext->GetContextType() == NoContext || m_pParent == nullptr || IsVisible())
        return;
    const bool parentIsRoot = m_pParent->m_pParent == nullptr;
    // Children of the root are placed regardless of the root's expanded flag; deeper items need a
    // parent that is both shown and expanded.
    if (!parentIsRoot && !(m_pParent->IsVisible() && m_pParent->IsExpanded()))
        return;
    Children& siblings = m_pParent->m_children;
    int position = 0;
    while (position < static_cast<int>(siblings.size()) && siblings[static_cast<size_t>(position)] != this)
        ++position;
    m_pParent->InsertIntoRows(this, position);
    // If the insertion did not happen, the children are not placed either, since their rows would
    // have nothing above them.
    if (!IsVisible() || !IsExpanded())
        return;
    for (CGridItem* child : m_children)
        child->ShowSubtree();
}

// Removes the contiguous block made of this item's row and the rows of its shown descendants; for
// the root it removes the whole list. The items stay in the tree and only their bridges are
// deleted.
void CGridItem::RemoveFromRows()
{
    if (m_pContext == nullptr || m_pContext->GetContextType() == NoContext)
        return;
    CGridContext::RowList& rows = *m_pContext->GetRowList();
    int first = 0, end = static_cast<int>(rows.size());
    if (m_pParent != nullptr) {
        if (!IsVisible())
            return;
        first = m_pRowBridge->GetRow();
        end = first + m_shownDescendants + 1;
    }
    // Each removed row lowers its parent's count and every count above it. A row at 4 with 2 shown
    // descendants clears rows 4 to 6, lowers this item's count by 2 and each ancestor's by 3.
    for (int row = end - 1; row >= first; --row) {
        CGridRowBridge* bridge = rows[static_cast<size_t>(row)];
        CGridItem* item = bridge->GetItem();
        item->m_pRowBridge = nullptr;
        item->m_pParent->AdjustShownCounts(-1);
        delete bridge;
    }
    rows.erase(rows.begin() + first, rows.begin() + end);
    Renumber(rows, first);
}

void CGridItem::AdjustShownCounts(int delta)
{
    for (CGridItem* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_pParent)
        ancestor->m_shownDescendants += delta;
}

void CGridItem::Expand(bool recursive)
{
    // The flag is set before the children are shown, because ShowSubtree admits only children of
    // an expanded parent.
    m_state |= StateExpanded;
    for (CGridItem* child : m_children) {
        // With recursive, each child is expanded first; its own ShowSubtree then brings in its
        // whole expanded subtree in one pass.
        if (recursive)
            child->Expand(true);
        if (!child->IsVisible())
            child->ShowSubtree();
    }
}

void CGridItem::Collapse(bool recursive)
{
    // The root keeps its expanded flag and its children's rows; a recursive call still collapses
    // the levels below it.
    const bool root = m_pParent == nullptr;
    if (!root)
        m_state &= ~StateExpanded;
    for (CGridItem* child : m_children) {
        if (!root && child->IsVisible())
            child->RemoveFromRows();
        if (recursive)
            child->Collapse(true);
    }
}

void CGridItem::Select(bool select)
{
    // The selected flag is kept only on a shown row in a real context; every other call clears it.
    const bool real = m_pContext != nullptr && m_pContext->GetContextType() != NoContext;
    if (select && real && IsVisible())
        m_state |= StateSelected;
    else
        m_state &= ~StateSelected;
}

}  // namespace Ostrel::GUI
