// Data-object updates applied to a row, sorted re-placement, re-filtering and re-sorting.
//
// The filter's, the focus' and the moved notices may run handlers that delete rows: the update goes on
// only with the row still in this context under its parent (Rows/RowWatch.h).
#include "Registry/UpdatePacket.h"
#include "Rows/ColumnTexts.h"
#include "Rows/GridContextImpl.h"
#include "Rows/RowHost.h"
#include "Rows/RowNode.h"
#include "Rows/RowOrder.h"
#include "Rows/RowWatch.h"
#include "Rows/SortKeyOrder.h"
#include "Rows/WatchedSubtreeWalk.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// A handle's new sort keys, read aside; traded with the cached ones as the re-placement needs either.
// Whichever keys it holds at the end are released with it.
//
// The child list keeps a prefix of each child's keys beside it, and its halving searches read the
// prefix first: a trade takes the prefix beside the handle again, so that the list always reads the
// keys the handle holds. With the new keys' prefix beside the old keys, a search for a sibling with
// keys equal to the old ones that probed the handle would go astray and miss the sibling; the search
// for the handle's row, which orders such siblings by their places, would then miss the row too.
class CSortKeysAside
{
public:
    // The handle stands at the position of its parent's child list while the keys are traded.
    CSortKeysAside(CGridItem::Children& siblings, int position)
        : m_siblings(siblings)
        , m_position(position)
        , m_item(*siblings[position])
        , m_keys{}
        , m_read(CRowNode(m_item).ReadSortKeys(m_keys))
    {
    }
    ~CSortKeysAside() { CSortKeyOrder::Clear(m_keys); }
    CSortKeysAside(const CSortKeysAside&) = delete;
    CSortKeysAside& operator=(const CSortKeysAside&) = delete;

    // Nothing to trade for a handle whose keys could not be read: its cached keys stand.
    void Trade()
    {
        if (!m_read)
            return;
        ASSERT(m_siblings[m_position] == &m_item);
        CRowNode(m_item).SwapSortKeys(m_keys);
        m_siblings.RefreshPrefix(m_position);
    }

private:
    CGridItem::Children& m_siblings;
    int m_position;
    CGridItem& m_item;
    CRowNode::SortKeys m_keys;
    bool m_read;
};

}  // namespace

// The filter's answer about the handle of an update, asked when a step first needs it and kept while
// the update runs. A handle destroyed meanwhile has no kept answer (its address may serve a new one).
// An update of the same handle within it asks again, and its answer replaces the outer one's too:
// the later answer is the one that stands.
class CGridContext::Impl::CKeptFilterAnswer
{
public:
    CKeptFilterAnswer(Impl& context, CGridItem* item)
        : m_context(context)
        , m_item(item)
        , m_watch{item}
        , m_pOuter(context.m_pKeptAnswers)
    {
        context.m_pKeptAnswers = this;
    }
    ~CKeptFilterAnswer()
    {
        ASSERT(m_context.m_pKeptAnswers == this);
        m_context.m_pKeptAnswers = m_pOuter;
    }
    CKeptFilterAnswer(const CKeptFilterAnswer&) = delete;
    CKeptFilterAnswer& operator=(const CKeptFilterAnswer&) = delete;

    // The innermost answer kept about the handle; NULL when none is.
    static CKeptFilterAnswer* Find(CKeptFilterAnswer* innermost, const CGridItem* item)
    {
        for (CKeptFilterAnswer* kept = innermost; kept != nullptr; kept = kept->m_pOuter)
            if (kept->m_item == item && kept->m_watch.IsAlive())
                return kept;
        return nullptr;
    }

    // Asked of the filter once per round; every answer kept about the handle takes it.
    bool Answer()
    {
        if (!m_asked || m_round != m_context.m_filterRound) {
            const bool filtered = m_context.GetHost().IsFiltered(m_item);
            for (CKeptFilterAnswer* kept = this; kept != nullptr; kept = Find(kept->m_pOuter, m_item)) {
                kept->m_asked = true;
                kept->m_round = m_context.m_filterRound;
                kept->m_filtered = filtered;
            }
        }
        return m_filtered;
    }

private:
    Impl& m_context;
    CGridItem* m_item;
    CRowWatch m_watch;
    CKeptFilterAnswer* m_pOuter;
    bool m_asked = false;
    unsigned m_round = 0;
    bool m_filtered = false;
};

bool CGridContext::Impl::IsFiltered(CGridItem* item)
{
    if (CKeptFilterAnswer* kept = CKeptFilterAnswer::Find(m_pKeptAnswers, item))
        return kept->Answer();
    return GetHost().IsFiltered(item);
}

void RefreshColumnTexts(CGridItem& item, CHeader& header, long fid)
{
    if (fid != Common::FidAll && fid != Common::FidNone) {
        if (const CColumn* column = header.GetColumnByFid(fid))
            CRowNode(item).RefreshMemorizedTexts(fid, column->GetTextFormat());
        return;
    }
    const long count = header.GetColumnCount();
    for (int index = 0; index < count; ++index)
        if (const CColumn* column = header.GetColumnByIndex(index))
            CRowNode(item).RefreshMemorizedTexts(column->GetFid(), column->GetTextFormat());
}

void CGridContext::Impl::OnItemUpdated(CGridItem* item, const UpdatePacket& packet)
{
    if (item == nullptr || m_type == NoContext || item->GetParent() == nullptr)
        return;
    IRowHost& host = GetHost();
    if (host.GetThreadingMode() == Threading::MemorizedValues)
        if (CHeader* header = host.GetHeader())
            RefreshColumnTexts(*item, *header, packet.fid);
    CGridItem* parent = item->GetParent();
    CKeptFilterAnswer filterAnswer(*this, item);
    CRowWatch watch{item, parent};
    // A handler that deleted the row or its parent, or moved the row, ends the update's steps.
    const auto stillHere = [&] { return watch.IsAlive() && item->GetParent() == parent && item->GetContext() == &m_context; };
    if (CRowNode(*parent).FindChild(item) < parent->GetChildren().size()) {
        const bool wasShown = item->IsVisible();
        RefilterItem(item);
        if (!stillHere())
            return;
        if (wasShown != item->IsVisible()) {
            host.MoveFocus(-1, NoContext, true);
            if (!stillHere())
                return;
        }
        if (IsSorted()) {
            CRowNode node(*parent);
            MoveToSortedPosition(node.GetChildren(), node.FindChild(item));
            if (!stillHere())
                return;
        }
        if (item->IsVisible())
            host.InvalidateRowOrCell(item, packet.fid);
    }
    host.NotifyItemUpdated(item);
}

// One halving search among the siblings and one block move: the row list is never sorted again for
// an update. The block's rows are read from the sibling before its new place (see InsertIntoRows);
// where the guesses fail, a halving search over the row list finds them.
//
// Most updates leave the row where it is (a field that is no sort key, a key that passed no
// sibling): the new keys are held against the two neighbours before anything is looked for. A row
// that moves is looked for in the row list with its old keys cached, as the rows are in their order.
void CGridContext::Impl::MoveToSortedPosition(CGridItem::Children& siblings, int position)
{
    if (m_type == NoContext || !IsSorted() || position < 0 || position >= siblings.size())
        return;
    CGridItem* item = siblings[position];
    CSortKeysAside keys(siblings, position);
    keys.Trade();
    if (SortedShift(siblings, position, m_sortLevels) == 0)
        return;   // the new keys stay, and so does the prefix beside the row that they gave
    // The row is looked for by the keys that placed it.
    keys.Trade();
    CGridItem* parent = item->GetParent();
    const bool shown = item->IsVisible();
    const int parentRow = !shown || parent->GetParent() == nullptr ? -1 : FindRowPosition(parent);
    const int oldRow = shown ? FindRowPosition(item, parentRow + 1 + position) : GetRowCount();
    ASSERT(!shown || oldRow < GetRowCount());
    keys.Trade();
    const int newPosition = PlaceSorted(siblings, position, m_sortLevels);
    if (newPosition == position)
        return;
    siblings.LowerRenumberedThrough(std::min(position, newPosition));
    CRowNode(*item).SetIndex(newPosition);
    if (!shown)
        return;

    const int length = item->GetShownDescendantCount() + 1;
    const bool towardsEnd = newPosition > position;
    // The sibling now before the item stood one place further down when the item moved down past it.
    // Only a row found without keys is taken: the item's block is out of order until it moves, which
    // could mislead a search by keys.
    int destination = parentRow + 1;
    if (newPosition > 0) {
        CGridItem* previous = siblings[newPosition - 1];
        const int previousRow = NearRowPosition(previous, parentRow + newPosition + (towardsEnd ? 1 : 0));
        destination = previousRow >= 0 ? previousRow + previous->GetShownDescendantCount() + 1 : -1;
    }
    if (destination < 0)
        destination = static_cast<int>(std::lower_bound(m_rows.begin(), m_rows.end(), 0,
                                                        CMoveDestinationOrder(*this, item, newPosition, towardsEnd)) -
                                       m_rows.begin());
    const int newRow = towardsEnd ? destination - length : destination;
    if (newRow != oldRow) {
        m_rows.MoveBlock(oldRow, length, newRow);
        FocusAfterBlockMoved(oldRow, length, newRow);
        m_rows.LowerRenumberedThrough(std::min(oldRow, newRow));
        m_heights.Invalidate(std::min(oldRow, newRow));
        CRowNode(*item).GetRowBridge()->SetRow(newRow);
    }
    InvalidateVisibleRows(std::min(oldRow, newRow), std::max(oldRow, newRow) + length - 1);
    IRowHost& host = GetHost();
    CRowWatch watch{item};
    host.MoveFocus(-1, NoContext, true);
    if (watch.IsAlive())
        host.NotifyItemMoved(item);
}

void CGridContext::Impl::RefilterItem(CGridItem* item)
{
    if (item->GetParent() == nullptr)
        return;
    // The host's filter may change rows, this one among them: the row goes on from where the answer
    // leaves it.
    CRowWatch watch{item};
    const bool filtered = item->IsFiltered();
    CGridItem* parent = item->GetParent();
    if (!watch.IsAlive() || parent == nullptr)
        return;
    const bool show = !filtered && !item->IsVisible() && CRowNode(*parent).ShowsChildren();
    if (!show && !(filtered && item->IsVisible()))
        return;
    if (show)
        CRowNode(*item).ShowSubtree();
    else
        CRowNode(*item).RemoveFromRows();
    if (watch.IsAlive())
        GetHost().NotifyFilterChanged(item);
}

void CGridContext::Impl::RefilterAll()
{
    ++m_filterRound;   // the filter, or what it reads, may have changed: kept answers are asked again
    RefilterSubtree(m_pRoot);
}

// Parents before their children, each child list in order; the subtree of a child is walked when the
// child was shown and still is (Rows/WatchedSubtreeWalk.h: a child that a handler deleted or took
// from its parent is passed over, and the next one is still visited; a handle under way that one moved
// elsewhere is walked to its end, each child re-filtered where it now is).
//
// The walk meets the shown rows in display order, each right after the rows it passed: a shown child is
// confirmed at the row after them before it is asked about, so that a row that leaves, and the sibling
// that a row entering after it reads, are found where they are cached; the cached rows are off by
// every row that entered or left before them, and would each be searched for. A guess that a handler
// made wrong costs a search, after which the walk guesses from the row found.
void CGridContext::Impl::RefilterSubtree(CGridItem* top)
{
    int next = top == m_pRoot ? 0 : FindRowPosition(top) + 1;
    WalkSubtreeWatched(*top, [this, &next](CWalkedHandle& handle, CGridItem& child) {
        const bool wasShown = child.IsVisible();
        if (wasShown)
            ConfirmedRowPosition(&child, next);
        RefilterItem(&child);
        const bool descend = handle.Holds(&child) && wasShown && child.IsVisible();
        if (handle.IsAlive(&child) && child.IsVisible() && child.GetContext() == &m_context) {
            int row = ConfirmedRowPosition(&child, next);
            if (row < 0)
                row = FindRowPosition(&child);
            next = row + 1 + (descend ? 0 : child.GetShownDescendantCount());
        }
        return descend && !child.GetChildren().empty();   // a leaf has no subtree to walk
    });
}

void CGridContext::Impl::Resort()
{
    if (!IsSorted())
        return;
    // The sort keys are read before the focused row is taken, and nothing that runs between taking it
    // and handing it its new row reaches the host's code.
    CRowNode root(*m_pRoot);
    root.RefreshDescendantSortKeys();
    CGridItem* focused = GetItem(FocusedRowHere());
    root.SortChildren(m_sortLevels);
    root.RebuildBridges(m_rows, -1);
    m_rows.SetRenumberedThrough(-1);
    m_heights.Invalidate(0);
    if (focused != nullptr)
        GetHost().FollowFocusedRow(FindRowPosition(focused));
}

}  // namespace Ostrel::GUI
