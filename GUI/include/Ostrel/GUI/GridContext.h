#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afx.h>

#include <cstddef>
#include <set>
#include <vector>

namespace Ostrel::GUI {

// One row context of a grid: a root handle that is never shown, whose children are the top-level
// rows; the row list of the shown rows in display order (a row index is a position in it); the sets of
// all and of selected handles; the default height of new rows; and the sort levels (at most five,
// level 0 first; none: unsorted). Each grid has a fixed and a scrollable context; one process-wide
// detached context holds new, detached and dying handles. Used on the grid's thread only; no lock is
// taken.
//
// The host reads a context here; the rows themselves change only through the grid, which keeps the
// tree, the row list, the sets and the sort order in step (a row checker in the library's tests
// verifies that they agree after every change).
//
// Memory: the context's state lives in one privately allocated implementation object (contexts are
// few: two per grid and the detached one).
class OSTREL_API CGridContext
{
public:
    // The library's own side of the context (its links to the grid's rows, the row list and the
    // operations on the rows); defined with the row structures and not part of this interface.
    class Impl;

    // An empty context of that type, which reaches no grid until the grid's rows take it. The owner is
    // the grid implementation that makes it (NULL for the detached context and for a context of no
    // grid); it is only remembered and handed back: the context reaches its grid through the grid's rows.
    CGridContext(CGrid::CGridImpl* owner, ContextType type);
    // Takes every row out of the row list, then deletes the root with the whole tree.
    ~CGridContext();

    // The process-wide detached context: new, detached and dying handles live there. Made on first use,
    // destroyed when the library unloads.
    static CGridContext* GetDetachedContext();

    // The grid whose rows these are; NULL for the detached context and a context of no grid.
    CGrid* GetGrid();
    const CGrid* GetGrid() const;
    CGrid::CGridImpl* GetOwner() const;
    ContextType GetContextType() const;
    CGridItem* GetRoot() const;
    int GetRowCount() const;
    // NULL for a row outside the row list.
    CGridItem* GetItem(int row) const;
    // The row of a shown handle, -1 otherwise.
    int GetRow(CGridItem* item);

    // Whether the handle belongs to the context (the root is never entered).
    bool Contains(const CGridItem* item) const;
    size_t GetItemCount() const;
    // The selected handles, in the order of their addresses; callers that need row order sort by rows.
    const std::set<CGridItem*>& GetSelectedItems() const;

    // The height new handles take; with applyToAll and a new height every handle takes it too. Heights
    // below 1 are refused. Nothing is relaid out here (CGrid::SetOptimalRowHeight does both).
    int GetRowHeight() const;
    void SetRowHeight(int height, bool applyToAll);

    // Deselects every selected handle, repainting the shown ones in view; selects every shown row that
    // may be selected (only the first while several may not be) and repaints the context's area. Both
    // go through the grid's selection, which keeps the rule; the detached context does nothing.
    void ClearSelection();
    void SelectAll();

    bool IsSorted() const;
    const std::vector<CSortInfo>& GetSortLevels() const;

    // +1 when a sorts before b by their cached keys, -1 when after, 0 when the levels do not decide;
    // a strict weak order on every pair of keys.
    static int CompareItems(const std::vector<CSortInfo>& levels, const CGridItem* a, const CGridItem* b);

    // Stored: int version (1), int default row height. A stored height below 1 is refused with the
    // archive exception.
    void Serialize(CArchive& ar);
    static int GetSerializeVersion();

private:
    CGridContext(const CGridContext&) = delete;
    CGridContext& operator=(const CGridContext&) = delete;

    Impl* m_pImpl;
};

}  // namespace Ostrel::GUI
