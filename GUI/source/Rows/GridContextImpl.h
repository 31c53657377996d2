#pragma once

// The row structures' side of a row context (CGridContext keeps only a pointer to it): the state of
// the context and the operations on its rows that only the library may run.
//
// It owns the root (and through it the tree), the row list with the index of its heights, the set of
// all handles and the set of selected ones, the default row height and the sort levels. Its one link
// is the row model of the grid whose rows these are (RowModel.h), which enters itself when it is made;
// through it the context reaches the grid window (IRowHost: notifications, focus, first visible row,
// relayouts, repaints). A context without a row model, the detached one among them, tells nobody and
// reaches nothing.
//
// Who calls it: the handles (RowNode.h) for the row list, the sets and the heights; the row model for
// its link, sort levels, re-sorting and re-filtering (the grid's sorting and filter go through the row
// model); the orders of RowOrder.h; the row checker; the data-object registry for the row model of a
// handle's context. Sources: GridContext.cpp (the public questions, state, lookups, sets, archive),
// GridContextUpdates.cpp (updates, sorted re-placement, filter, re-sort).
//
// Threads: a grid's contexts are used on the grid's thread, or under the grid's rows lock while the grid
// has no thread of its own (Rows/RowsLock.h; the row model hands it to both contexts, which keep it
// while they live). The detached context is shared by every grid and thread: its set of handles has a
// lock of its own, held only inside the set's operations; its handles belong to whoever detached or
// made them.
//
// Invariants (the row checker verifies them): a handle is in the set of all handles exactly while it
// names this context and the context is a grid's; counted as selected, and in the set of selected
// handles while that set is kept, exactly while it is in the context with its selected bit set; the
// row list holds exactly the shown handles in display order; the root's shown-descendant count is the number of rows; the index of heights counts the
// heights of exactly the shown rows.
#include "Rows/HandleSet.h"
#include "Rows/RowBridge.h"
#include "Rows/RowHeightIndex.h"
#include "Rows/RowsLock.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/SyncObject.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/SortInfo.h>

#include <memory>
#include <set>
#include <vector>

namespace Ostrel::GUI {

class CDeletionNotices;
class CRowModel;
class IRowHost;
struct UpdatePacket;

class OSTREL_API CGridContext::Impl
{
public:
    // The state of an empty context that still counts as detached; Open makes its root and gives it
    // its type.
    Impl(CGridContext& context, CGrid::CGridImpl* owner);
    CGrid::CGridImpl* GetOwner() const { return m_pOwner; }
    // Takes every row out of the row list (in a grid's context), then deletes the root with the tree.
    ~Impl();
    // The root is made while the context still counts as detached, so that it enters no set and
    // nothing is told; then the context takes its type.
    void Open(ContextType type);

    static Impl& Of(CGridContext& context) { return *context.m_pImpl; }
    static const Impl& Of(const CGridContext& context) { return *context.m_pImpl; }

    CGridContext& GetContext() const { return m_context; }
    ContextType GetContextType() const { return m_type; }
    CGridItem* GetRoot() const { return m_pRoot; }
    CRowList& GetRowList() { return m_rows; }
    const CRowList& GetRowList() const { return m_rows; }
    // The heights of the shown rows, kept beside the row list as it changes; what the layout reads.
    CRowHeightIndex& GetRowHeights() { return m_heights; }
    const CRowHeightIndex& GetRowHeights() const { return m_heights; }
    int GetRowCount() const { return m_rows.size(); }
    // NULL for a row outside the row list.
    CGridItem* GetItem(int row) const;
    // The position of a shown handle's bridge; GetRowCount() when it is not shown.
    int FindRowPosition(CGridItem* item);
    // The row of a shown handle where one read confirms it: the guessed row, else the row its bridge
    // caches; -1 when neither holds or the handle is not shown. It searches nothing, so it also
    // answers while one block of the row list is out of order (an updated row before it moves).
    int ConfirmedRowPosition(CGridItem* item, int guess) const;
    // ConfirmedRowPosition, else the row found among the bridges around the cached one (rows moved
    // past it leave it a few places off); -1 when that fails too. It reads no keys either.
    int NearRowPosition(CGridItem* item, int guess);
    // FindRowPosition, tried first at the guessed row.
    int FindRowPosition(CGridItem* item, int guess);

    // The row model of the grid, which enters itself while it lives (NULL: no grid).
    CRowModel* GetModel() const { return m_pModel; }
    // The model enters itself with the grid's rows lock; the lock stays when the model goes, as the
    // context's handles may still be reached through the registry until they are gone.
    void SetModel(CRowModel* model, const std::shared_ptr<CRowsLock>& rowsLock);
    void SetModel(std::nullptr_t);
    // NULL for a context that no grid's rows ever took (the detached one among them).
    const std::shared_ptr<CRowsLock>& GetRowsLock() const { return m_rowsLock; }
    // What the context asks of the grid window; answers nothing and does nothing without a row model.
    IRowHost& GetHost() const;
    // The handle at the grid's focused row when the focus lies in a context of the same grid.
    CGridItem* GetFocusedItem() const;
    // Told by whoever changes the row list, right after the change and before any notice of it: a
    // focus in this context follows its row (IRowFocus::FollowFocusedRow). Rows [row, row + count)
    // entered; rows [row, row + count) left, the focused one among them losing the focus; the block
    // [first, first + count) moved to start at destination (as CIndexedVector::MoveBlock moves it).
    void FocusAfterRowsEntered(int row, int count);
    void FocusAfterRowsLeft(int row, int count);
    void FocusAfterBlockMoved(int first, int count, int destination);

    // The set of all handles (the root and the pseudo handles are never entered). The detached
    // context keeps its own too: a handle the host passes back is looked up there before it is used.
    void AddItem(CGridItem* item);
    // Answers whether the handle itself was entered.
    bool RemoveItem(CGridItem* item, bool withSubtree);
    bool Contains(const CGridItem* item) const;
    size_t GetItemCount() const;
    // Calls visit with every handle, in no particular order; visit must not add or remove any. Not for
    // the detached context, which other threads change.
    template <class Visit> void ForEachItem(Visit visit) const
    {
        ASSERT(m_type != NoContext);
        m_all.ForEach(visit);
    }
    // Kept in step with the handles' selected bits by the handles themselves. The count is always
    // kept; the set of selected handles only while it is not put aside (ForgetSelectedSet), so that
    // selecting all of many rows costs a flag and a count per row, not a node of the set.
    void AddSelected(CGridItem* item);
    void RemoveSelected(CGridItem* item);
    size_t GetSelectedCount() const { return m_selectedCount; }
    // The set of selected handles, made again from the flags when it was put aside.
    const std::set<CGridItem*>& GetSelectedItems() const;
    // Puts the set aside until it is asked for again; the count and the flags stay.
    void ForgetSelectedSet();
    // The set while it is kept, NULL while it is put aside; for the row checker.
    const std::set<CGridItem*>* GetKeptSelectedSet() const { return m_selectedSetKept ? &m_selected : nullptr; }
    // The selected handles (shown or not) in the order of the set, without making the set.
    std::vector<CGridItem*> CollectSelected() const;

    int GetRowHeight() const { return m_rowHeight; }
    void SetRowHeight(int height, bool applyToAll);
    // A shown handle's height changed from the old one: the rows below it move.
    void OnShownHeightChanged(CGridItem* item, int old);

    bool IsSorted() const { return !m_sortLevels.empty(); }
    const std::vector<CSortInfo>& GetSortLevels() const { return m_sortLevels; }
    // Only 0 <= level < 5 and level <= the count: the count appends, a lower level replaces. Changing
    // the levels leaves the rows where they are until Resort.
    void SetSortLevel(int level, CSortInfo info);
    void ClearSortLevels() { m_sortLevels.clear(); }

    // Whether the grid's filter hides the handle (one of this context). While an update of a handle
    // runs, the filter is asked about it once: that answer serves every step and notice of the update
    // (the re-filter, the rows it shows or hides, the state in the notices) until the filter is
    // applied again.
    bool IsFiltered(CGridItem* item);
    // Applies an update the handle has recorded: snapshots' texts, filter, sorted place, repaint and
    // the parent's notification.
    void OnItemUpdated(CGridItem* item, const UpdatePacket& packet);
    // Moves the handle at the position of the child list to the place its refreshed keys give it,
    // moving its block of rows with it.
    void MoveToSortedPosition(CGridItem::Children& siblings, int position);
    // Shows or hides one handle (with its subtree) as the grid's filter now says.
    void RefilterItem(CGridItem* item);
    void RefilterAll();
    void RefilterSubtree(CGridItem* top);
    // Refreshes every key, sorts every child list and hands the bridges out again in display order;
    // a focus in this context stays on its row. No repaint, relayout or notification: the caller
    // does that.
    void Resort();

    // After rows left: a first visible scrollable row beyond the list becomes its last row (-1 when
    // the list is empty), without scrolling.
    void KeepFirstVisibleRowInList();
    // The rows [from, to] that lie in the context's visible range, each repainted with widening.
    void InvalidateVisibleRows(int from, int to);

    void Serialize(CArchive& ar);

private:
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    int FindSortedRowPosition(CGridRowBridge* bridge);
    // The focused row when the focus lies in this context, else -1.
    int FocusedRowHere() const;

    class CKeptFilterAnswer;

    CGridContext& m_context;
    CRowModel* m_pModel;
    std::shared_ptr<CRowsLock> m_rowsLock;
    // The tree, the row list and the index of its heights, all owned.
    CGridItem* m_pRoot;
    CRowList m_rows;
    CRowHeightIndex m_heights;
    int m_rowHeight;
    std::vector<CSortInfo> m_sortLevels;
    size_t m_selectedCount;
    mutable std::set<CGridItem*> m_selected;
    mutable bool m_selectedSetKept;
    // Every operation on a handle the host passes in first looks it up here. The detached context's
    // set is shared by every thread: its operations hold m_allLock (a leaf: nothing else is taken or
    // called while it is held).
    CHandleSet m_all;
    mutable Common::CSyncObject m_allLock;
    ContextType m_type;
    CGrid::CGridImpl* m_pOwner;   // remembered for GetOwner only
    // The filter's answers that the updates under way keep, innermost first (on the stack of each
    // update). Applying the filter again starts a new round, in which each is asked for again.
    CKeptFilterAnswer* m_pKeptAnswers = nullptr;
    unsigned m_filterRound = 0;
    // The deletions of rows under way, innermost first (on the stack of each); AddItem notes each
    // handle that enters in every one of them.
    friend class CDeletionNotices;
    CDeletionNotices* m_pDeletions = nullptr;
};

}  // namespace Ostrel::GUI
