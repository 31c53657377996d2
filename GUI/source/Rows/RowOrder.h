#pragma once

// The order of the rows of a context.
//
// Keys: each handle caches one value per sort level of its context (CGridItem::RefreshSortKeys);
// comparisons read only these cached keys, so a handle's place changes only when its keys are
// refreshed, and no sort or search ever sees a comparison change under it.
//
// The comparison is a strict weak order on every input: per level, an empty key sorts before any
// value, keys of different types order by their type codes, a NaN equals another NaN and sorts
// before every number; then the level's direction applies (ascending: the smaller first). A
// comparison that called mixed or empty keys "equal" and stopped would not be transitive, and one that
// let a NaN differ from itself would not be irreflexive; the standard sort may then run past the end
// of a child list.
//
// Display order: depth first, a parent before its descendants; siblings by their cached keys while
// the context is sorted, else by their order in the child list. Every search below climbs only as far
// as the meeting point of the two handles it compares.
#include "Rows/GridContextImpl.h"
#include "Rows/RowBridge.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/SortInfo.h>

#include <vector>

namespace Ostrel::GUI {

// The sorts-before test: CompareItems of a and b is positive.
class OSTREL_API CSortsBefore
{
public:
    explicit CSortsBefore(const std::vector<CSortInfo>& levels) : m_pLevels(&levels) {}
    bool operator()(const CGridItem* a, const CGridItem* b) const { return CGridContext::CompareItems(*m_pLevels, a, b) > 0; }

private:
    const std::vector<CSortInfo>* m_pLevels;
};

// Where the paths of two handles a and b meet: first is a or its ancestor, second is b or its
// ancestor. relation -1: a is an ancestor of b (second climbed to a); +1: b is an ancestor of a;
// 0: first and second are siblings (also a == b, and when a handle is null).
class OSTREL_API CHierarchicalComparison
{
public:
    CHierarchicalComparison(CGridItem* a, CGridItem* b);
    CGridItem* first;
    CGridItem* second;
    int relation;
};

// Two-row display order of bridges (a lower bound over the row list of a sorted context): x's handle
// comes before y's. Siblings with equal keys come in the order of their parent's child list, as the
// row list shows them: were they equal, the rows under one of them would be equal to every row under
// the other, and the search could no longer tell where among them a row lies (parent rows with empty
// or equal keys would make every search a walk through the rows of all of them).
class OSTREL_API CRowDisplayOrder
{
public:
    explicit CRowDisplayOrder(const std::vector<CSortInfo>& levels) : m_pLevels(&levels) {}
    bool operator()(const CGridRowBridge* x, const CGridRowBridge* y) const { return Before(x->GetItem(), y->GetItem()); }
    bool Before(CGridItem* x, CGridItem* y) const;

private:
    const std::vector<CSortInfo>* m_pLevels;
};

// Insertion order (an upper bound over the row list): the child being shown, at its position in its
// parent's child list, comes before the entry's handle.
class OSTREL_API CInsertionOrder
{
public:
    CInsertionOrder(CGridContext::Impl& context, CGridItem* child, int position);
    bool operator()(CGridItem* child, const CGridRowBridge* entry) const;

private:
    // The handle's position among its siblings.
    int PositionOf(CGridItem* item) const;

    CGridContext::Impl* m_pContext;
    CGridItem* m_pChild;
    int m_position;
};

// Move destination (a lower bound over the row list): the entry lies before the new place of the
// handle that PlaceSorted moved.
class OSTREL_API CMoveDestinationOrder
{
public:
    CMoveDestinationOrder(CGridContext::Impl& context, CGridItem* moved, int newPosition, bool towardsEnd);
    bool operator()(const CGridRowBridge* entry, int) const;

private:
    CGridContext::Impl* m_pContext;
    CGridItem* m_pMoved;
    int m_newPosition;
    bool m_towardsEnd;
};

// The position of the child in a sorted child list; the end when it is absent, or when the list or the
// sort levels are empty. Found through the list's index of chunks, whatever the keys: a search by the
// keys would end in a walk through every sibling with the child's keys.
OSTREL_API int FindSortedChild(CGridItem::Children& children, CGridItem* child, const std::vector<CSortInfo>& levels);
// Halving searches of a sorted child list for a child with that prefix (IndexedPosition<CGridItem>):
// the first position of [first, last) whose sibling does not sort before the child (lower), or that
// the child sorts before (upper). They compare the prefixes kept beside the siblings and read a
// sibling's keys only where its prefix equals the child's.
OSTREL_API int LowerBoundSorted(const CGridItem::Children& children, int first, int last, const CGridItem* child,
                                const CKeyPrefix& prefix, const std::vector<CSortInfo>& levels);
OSTREL_API int UpperBoundSorted(const CGridItem::Children& children, int first, int last, const CGridItem* child,
                                const CKeyPrefix& prefix, const std::vector<CSortInfo>& levels);

// The child at the position has new keys, and the prefix beside it is theirs (the list's searches
// read both, so they change together): answers where they send it among its siblings (which are in
// order but for it): before its neighbour before (< 0), after its neighbour after (> 0), or nowhere
// (0). It leaves its place only for a neighbour whose keys compare strictly the other way.
OSTREL_API int SortedShift(const CGridItem::Children& children, int position, const std::vector<CSortInfo>& levels);
// The child at the position has new keys, and the prefix beside it is theirs: moves it to the place
// its keys now give it (see SortedShift); answers the new position.
OSTREL_API int PlaceSorted(CGridItem::Children& children, int position, const std::vector<CSortInfo>& levels);

// Row order of handles: a's row comes before b's; a handle that is not shown sorts last.
class OSTREL_API CRowOrderLess
{
public:
    explicit CRowOrderLess(CGridContext& context) : m_pContext(&CGridContext::Impl::Of(context)) {}
    bool operator()(CGridItem* a, CGridItem* b) const;

private:
    CGridContext::Impl* m_pContext;
};

// A handle passes when it is null, a pseudo handle, a handle of another context, or lies above the
// row: the lower-bound test over handles kept in row order that finds the first at or below a row.
class OSTREL_API CRowLimitPredicate
{
public:
    CRowLimitPredicate(CGridContext& context, int row) : m_pContext(&CGridContext::Impl::Of(context)), m_row(row) {}
    bool operator()(CGridItem* item) const;

private:
    CGridContext::Impl* m_pContext;
    int m_row;
};

}  // namespace Ostrel::GUI
