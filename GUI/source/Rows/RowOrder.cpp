/*
 * Orders a grid context's rows and places children in sorted child lists. Most row comparators
 * first build a CHierarchicalComparison, which climbs both handles to where their ancestor paths
 * meet. They then decide by ancestry, then by the cached keys through CompareItems, then by
 * position in the parent's child list. PlaceSorted asks SortedShift which side a re-keyed child
 * must move to, finds its slot there with one of the bound searches, and moves it with MoveBlock.
 */
#include "Rows/RowOrder.h"
#include "Rows/PseudoHandles.h"
#include "Rows/RowNode.h"
#include "Rows/SortKeyOrder.h"

#include <algorithm>

namespace Ostrel::GUI {

int CGridContext::CompareItems(const std::vector<CSortInfo>& levels, const CGridItem* a, const CGridItem* b)
{
    // Only CGridItem::kSortKeys keys are cached per handle, so any sort levels beyond that count
    // are ignored.
    const size_t count = std::min(levels.size(), static_cast<size_t>(CGridItem::kSortKeys));
    const CRowNode::SortKeys& keysA = CRowNode::GetSortKeys(*a);
    const CRowNode::SortKeys& keysB = CRowNode::GetSortKeys(*b);
    for (size_t level = 0; level < count; ++level) {
        const int raw = CSortKeyOrder::Compare(keysA, keysB, static_cast<int>(level));
        if (raw != 0)
            return levels[level].GetReverseSort() ? raw : -raw;
    }
    return 0;
}

CHierarchicalComparison::CHierarchicalComparison(CGridItem* a, CGridItem* b)
    : first(a)
    , second(b)
    , relation(0)
{
    // A null handle gets level -2, so the loop never runs: relation stays 0 and first/second keep
    // the inputs.
    int levelFirst = a ? a->GetHierarchicalLevel() : -2;
    int levelSecond = b ? b->GetHierarchicalLevel() : -2;
    // The deeper side climbs one level at a time. For example, with a at level 2 and b at level 0,
    // first climbs twice, and if it reaches b, relation becomes +1.
    while (levelFirst >= -1 && levelSecond >= -1 && first != nullptr && second != nullptr) {
        if (levelFirst < levelSecond) {
            second = second->GetParent();
            --levelSecond;
            if (second == first) {
                relation = -1;
                return;
            }
        } else if (levelSecond < levelFirst) {
            first = first->GetParent();
            --levelFirst;
            if (first == second) {
                relation = 1;
                return;
            }
        } else {
            // Same parent means the meeting point is found. This also covers a == b, which stops
            // here with first == second.
            if (first->GetParent() == second->GetParent())
                return;
            first = first->GetParent();
            second = second->GetParent();
            --levelFirst;
            --levelSecond;
        }
    }
}

bool CRowDisplayOrder::Before(CGridItem* x, CGridItem* y) const
{
    CHierarchicalComparison meeting(x, y);
    if (meeting.relation != 0)
        return meeting.relation == -1;
    // Equal or null meeting handles answer false, which keeps the order irreflexive.
    if (meeting.first == meeting.second || meeting.first == nullptr || meeting.second == nullptr)
        return false;
    const int order = CGridContext::CompareItems(*m_pLevels, meeting.first, meeting.second);
    if (order != 0)
        return order > 0;
    CGridItem* parent = meeting.first->GetParent();
    if (parent == nullptr)
        return false;
    CRowNode siblings(*parent);
    // Siblings with equal keys fall back to their child-list indices, so the rows under each of
    // them stay separable.
    return siblings.FindChild(meeting.first) < siblings.FindChild(meeting.second);
}

CInsertionOrder::CInsertionOrder(CGridContext::Impl& context, CGridItem* child, int position)
    : m_pContext(&context)
    , m_pChild(child)
    , m_position(position)
{
}

int CInsertionOrder::PositionOf(CGridItem* item) const
{
    if (item == m_pChild)
        return m_position;
    return CRowNode(*item->GetParent()).FindChild(item);
}

bool CInsertionOrder::operator()(CGridItem* child, const CGridRowBridge* entry) const
{
    CHierarchicalComparison meeting(child, entry->GetItem());
    if (meeting.relation != 0)
        return meeting.relation == -1;
    if (meeting.first->GetParent() == nullptr)
        return true;
    if (m_pContext->IsSorted()) {
        const int order = CGridContext::CompareItems(m_pContext->GetSortLevels(), meeting.first, meeting.second);
        if (order != 0)
            return order > 0;
        // On equal keys, the inserted child counts at m_position rather than its current index.
        return PositionOf(meeting.first) < PositionOf(meeting.second);
    }
    if (meeting.first == child) {
        // The child list was renumbered through the child's position: every sibling before it caches
        // a fresh index, so a sibling whose cached index does not hold lies after the child.
        const CGridItem::Children& siblings = child->GetParent()->GetChildren();
        const int index = meeting.second->GetIndex();
        if (index < 0 || index >= siblings.size() || siblings[index] != meeting.second)
            return true;
        // For example, with m_position 3 and an index of 5, the result is -2 < 0, so the child
        // comes first; with an index of 2 it is false.
        return m_position - index < 0;
    }
    return PositionOf(meeting.first) < PositionOf(meeting.second);
}

CMoveDestinationOrder::CMoveDestinationOrder(CGridContext::Impl& context, CGridItem* moved, int newPosition, bool towardsEnd)
    : m_pContext(&context)
    , m_pMoved(moved)
    , m_newPosition(newPosition)
    , m_towardsEnd(towardsEnd)
{
}

bool CMoveDestinationOrder::operator()(const CGridRowBridge* entry, int) const
{
    CHierarchicalComparison meeting(entry->GetItem(), m_pMoved);
    // The entry is the moved handle or lies below it. Answering m_towardsEnd puts the bound after
    // that subtree when moving toward the end, and before it otherwise.
    if (meeting.first == m_pMoved)
        return m_towardsEnd;
    if (meeting.relation != 0)
        return meeting.relation == -1;
    CGridItem* parent = meeting.first->GetParent();
    if (parent == nullptr)
        return false;
    // Siblings in a sorted list: different keys decide as their positions would; equal keys by their
    // positions.
    const int order = CGridContext::CompareItems(m_pContext->GetSortLevels(), meeting.first, meeting.second);
    if (order != 0)
        return order > 0;
    CRowNode siblings(*parent);
    const int firstPosition = siblings.FindChild(meeting.first);
    // The moved handle is compared at its destination, not where it sits now.
    const int secondPosition = meeting.second == m_pMoved ? m_newPosition : siblings.FindChild(meeting.second);
    return firstPosition < secondPosition;
}

int FindSortedChild(CGridItem::Children& children, CGridItem* child, const std::vector<CSortInfo>& levels)
{
    if (children.size() == 0 || levels.empty())
        return children.size();
    return children.FindExact(child);
}

// The list is in order but for the child: it belongs further up exactly when it sorts before the
// sibling in front of it, further down exactly when the sibling behind it sorts before it. Only that
// side is searched.
int SortedShift(const CGridItem::Children& children, int position, const std::vector<CSortInfo>& levels)
{
    const CSortsBefore before(levels);
    CGridItem* child = children[position];
    const CKeyPrefix prefix = children.PrefixAt(position);
    // The prefix stored beside the child must be the one its current keys give.
    ASSERT(prefix == IndexedPosition<CGridItem>::PrefixOf(child));
    // The sibling's prefix first: most updates decide there without reading the sibling.
    const auto sortsBefore = [&](int sibling, bool childFirst) {
        const int order = CKeyPrefix::Compare(prefix, children.PrefixAt(sibling));
        if (order != 0)
            return childFirst ? order < 0 : order > 0;
        return childFirst ? before(child, children[sibling]) : before(children[sibling], child);
    };
    // The child moves up only if it strictly sorts before its upper neighbour; equal keys keep it
    // in place.
    if (position > 0 && sortsBefore(position - 1, true))
        return -1;
    if (position + 1 < children.size() && sortsBefore(position + 1, false))
        return 1;
    return 0;
}

int PlaceSorted(CGridItem::Children& children, int position, const std::vector<CSortInfo>& levels)
{
    const int shift = SortedShift(children, position, levels);
    if (shift == 0)
        return position;
    CGridItem* child = children[position];
    const CKeyPrefix prefix = children.PrefixAt(position);
    if (shift < 0) {
        const int up = UpperBoundSorted(children, 0, position, child, prefix, levels);
        // The upper bound over [0, position) places the child after any siblings with keys equal
        // to its own. Slots before position do not shift when it leaves, so up is used as is.
        children.MoveBlock(position, 1, up);
        return up;
    }
    const int down = LowerBoundSorted(children, position + 1, children.size(), child, prefix, levels);
    // The bound is found while the child still occupies position, so once it leaves, every later
    // slot shifts down by one. For example, with position 2 and down 6, the child ends at 5.
    children.MoveBlock(position, 1, down - 1);
    return down - 1;
}

int LowerBoundSorted(const CGridItem::Children& children, int first, int last, const CGridItem* child,
                     const CKeyPrefix& prefix, const std::vector<CSortInfo>& levels)
{
    const CSortsBefore before(levels);
    return children.PartitionPoint(first, last, [&](const CKeyPrefix& siblingPrefix, CGridItem* const& sibling) {
        const int order = CKeyPrefix::Compare(siblingPrefix, prefix);
        // Prefixes decide first; a sibling's full keys are read only when the prefixes are equal.
        return order != 0 ? order < 0 : before(sibling, child);
    });
}

int UpperBoundSorted(const CGridItem::Children& children, int first, int last, const CGridItem* child,
                     const CKeyPrefix& prefix, const std::vector<CSortInfo>& levels)
{
    const CSortsBefore before(levels);
    return children.PartitionPoint(first, last, [&](const CKeyPrefix& siblingPrefix, CGridItem* const& sibling) {
        const int order = CKeyPrefix::Compare(siblingPrefix, prefix);
        // Siblings equal to the child count as "before", so the bound lands after them.
        return order != 0 ? order < 0 : !before(child, sibling);
    });
}

bool CRowOrderLess::operator()(CGridItem* a, CGridItem* b) const
{
    return m_pContext->FindRowPosition(a) < m_pContext->FindRowPosition(b);
}

bool CRowLimitPredicate::operator()(CGridItem* item) const
{
    if (item == nullptr || IsPseudoHandle(item) || !m_pContext->Contains(item))
        return true;
    const int row = m_pContext->FindRowPosition(item);
    // A row at or past the row count is treated as -1, so it passes. For example, with m_row 5,
    // row 3 passes and row 7 does not.
    return (row < m_pContext->GetRowCount() ? row : -1) < m_row;
}

}  // namespace Ostrel::GUI
