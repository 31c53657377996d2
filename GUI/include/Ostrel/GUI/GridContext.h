#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/IndexedVector.h>
#include <Ostrel/GUI/SortInfo.h>

#include <set>
#include <vector>

namespace Ostrel::GUI {

class CHandleSet;
class CRowHeightIndex;
class CRowModel;
class IRowHost;
struct UpdatePacket;

// One row context of a grid: a root handle that is never shown, whose children are the top-level
// rows; the row list of the shown rows in display order (a row index is a position in it); the sets of
// all and of selected handles; the default height of new rows; and the sort levels (at most five,
// level 0 first; none: unsorted). Used on the grid's thread only; no lock is taken.
//
// Invariants (the row checker verifies them): a handle is in the set of all handles exactly while it
// names this context and the context is a grid's; in the set of selected handles exactly while it is
// in the context with its selected bit set; the row list holds exactly the shown handles in display
// order; the root's shown-descendant count is the number of rows; the index of heights counts the
// heights of exactly the shown rows.
//
// A grid's contexts are addressed by its row model, through which they reach the grid window
// (notifications, focus, layout, repaint). A context without a row model, the process-wide detached
// one among them, tells nobody and reaches nothing.
class OSTREL_API CGridContext
{
public:
    typedef CIndexedVector<CGridRowBridge> RowList;

    // A context of that grid implementation (none without a window, as in tests); with a NULL owner and
    // NoContext the detached context.
    CGridContext(CGrid::CGridImpl* owner, ContextType type);
    // Takes every row out of the row list, then deletes the root with the whole tree.
    ~CGridContext();

    // The process-wide detached context: new, detached and dying handles live there. Made on first use,
    // destroyed when the library unloads.
    static CGridContext* GetDetachedContext();

    CGrid* GetGrid();
    const CGrid* GetGrid() const;
    CGrid::CGridImpl* GetOwner() const { return m_pOwner; }
    CRowModel* GetModel() const { return m_pModel; }
    // What the context asks of the grid window; answers nothing and does nothing without a row model.
    IRowHost& GetHost() const;
    ContextType GetContextType() const { return m_type; }
    CGridItem* GetRoot() const { return m_pRoot; }
    RowList* GetRowList() const { return m_pRows; }
    // The heights of the shown rows, kept beside the row list as it changes; what the layout reads.
    CRowHeightIndex& GetRowHeights() const { return *m_pHeights; }
    int GetRowCount() const { return m_pRows->size(); }
    // NULL for a row outside the row list.
    CGridItem* GetItem(int row) const;
    // The row of a shown handle, -1 otherwise.
    int GetRow(CGridItem* item);
    // The position of a shown handle's bridge; GetRowCount() when it is not shown.
    int FindRowPosition(CGridItem* item);

    // The handle at the grid's focused row when the focus lies in a context of the same grid.
    CGridItem* GetFocusedItem() const;

    // The set of all handles (the root and the pseudo handles are never entered). The detached
    // context keeps its own too: a handle the host passes back is looked up there before it is used.
    void AddItem(CGridItem* item);
    // Answers whether the handle itself was entered.
    bool RemoveItem(CGridItem* item, bool withSubtree);
    bool Contains(const CGridItem* item) const;
    size_t GetItemCount() const;
    // The selected handles; the grid's selection component changes the set, through the handles.
    const std::set<CGridItem*>& GetSelectedItems() const { return m_selected; }

    // The height new handles take; with applyToAll and a new height every handle takes it too. Heights
    // below 1 are refused.
    int GetRowHeight() const { return m_rowHeight; }
    void SetRowHeight(int height, bool applyToAll);

    // Deselects every selected handle, repainting the shown ones in view; selects every shown row that
    // may be selected (only the first while several may not be) and repaints the context's area. Both
    // go through the grid's selection component; a context without one (the detached context) does
    // nothing.
    void ClearSelection();
    void SelectAll();

    bool IsSorted() const { return !m_sortLevels.empty(); }
    std::vector<CSortInfo>& GetSortLevels() { return m_sortLevels; }
    const std::vector<CSortInfo>& GetSortLevels() const { return m_sortLevels; }
    // Only 0 <= level < 5 and level <= the count: the count appends, a lower level replaces.
    void SetSortLevel(int level, CSortInfo info);
    void ClearSortLevels();

    // +1 when a sorts before b by their cached keys, -1 when after, 0 when the levels do not decide;
    // a strict weak order on every pair of keys.
    static int CompareItems(const std::vector<CSortInfo>& levels, const CGridItem* a, const CGridItem* b);

    // Applies an update the handle has recorded: snapshots' texts, filter, sorted place, repaint and
    // the parent's notification.
    void OnItemUpdated(CGridItem* item, const UpdatePacket& packet);
    // Moves the handle at the position of the child list to the place its refreshed keys give it,
    // moving its block of rows with it.
    void MoveToSortedPosition(CGridItem::Children& siblings, int position);
    // Shows or hides one handle (with its subtree) as the grid's filter now says.
    void RefilterItem(CGridItem* item);
    void RefilterAll();
    void RefilterSubtree(CGridItem* item);
    // Refreshes every key, sorts every child list and hands the bridges out again in display order.
    void Resort();

    // Stored: int version (1), int default row height. A stored height below 1 is refused with the
    // archive exception.
    void Serialize(CArchive& ar);
    static int GetSerializeVersion();

private:
    CGridContext(const CGridContext&) = delete;
    CGridContext& operator=(const CGridContext&) = delete;

    friend class CGridItem;
    friend class CRowModel;

    void MakeRoot();
    // After rows left: a first visible scrollable row beyond the list becomes its last row (-1 when
    // the list is empty), without scrolling.
    void KeepFirstVisibleRowInList();
    // Kept in step with the handles' selected bits by the handles themselves.
    void AddSelected(CGridItem* item);
    void RemoveSelected(CGridItem* item);
    // The rows [from, to] that lie in the context's visible range, each repainted with widening.
    void InvalidateVisibleRows(int from, int to);
    int FindSortedRowPosition(CGridRowBridge* bridge);
    // A shown handle's height changed from the old one: the rows below it move.
    void OnShownHeightChanged(CGridItem* item, int old);

    // Links.
    CGrid::CGridImpl* m_pOwner;
    CRowModel* m_pModel;
    // The tree, the row list and the index of its heights, all owned.
    CGridItem* m_pRoot;
    RowList* m_pRows;
    CRowHeightIndex* m_pHeights;
    int m_rowHeight;
    std::vector<CSortInfo> m_sortLevels;
    std::set<CGridItem*> m_selected;
    // Every operation on a handle the host passes in first looks it up here.
    CHandleSet* m_pAll;
    ContextType m_type;
};

}  // namespace Ostrel::GUI
