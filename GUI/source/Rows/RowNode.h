#pragma once

// The row structures' side of a row handle: everything that changes a handle's place in the row tree
// and the row list, its context, its data object, its times and highlights, the controls in its cells
// and its snapshots. The public CGridItem answers only questions (and takes its own height); this class
// is the one way to reach the handle's fields for the rest, so that only the library changes rows and
// the row checker (RowChecker.h) guards what only the library can break.
//
// Who calls what:
//   the row model (RowModel*.cpp)      Make, SetContext, AddChild, RemoveChild, RemoveAllChildren,
//                                      Expand, Collapse, ShowSubtree, snapshots, OnUpdate, the controls
//                                      (for the grid's editing)
//   the contexts (GridContext*.cpp)    the row list (InsertIntoRows, RemoveFromRows, RebuildBridges),
//                                      sort keys and SortChildren, FindChild, SetIndex
//   the selection (RowSelection.cpp)   SetSelected, which only the handle's destructor calls besides
//   the data-object registry           SetDataObject, OnUpdate
//   the grid's highlight (Paint/)      highlights and ProcessHighlights
//   copy, paste, drag and drop         Make, AddChild and RemoveAllChildren of handles in the
//   (Exchange/)                        detached context
//
// A CRowNode is a reference to one handle, made where it is needed and never kept.
#include "Rows/GridContextImpl.h"
#include "Rows/RowBridge.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/SortInfo.h>

#include <utility>
#include <vector>

namespace Ostrel::GUI {

class CDeletionNotices;
class CRowSelection;
struct UpdatePacket;

class OSTREL_API CGridItem::CRowNode
{
public:
    explicit CRowNode(CGridItem& item) : m_item(item) {}

    // A new handle of that context for that object (which registers the pair with the data-object
    // registry); it owns the children added to it later. The grid makes its handles in the detached
    // context and places them from there.
    static CGridItem* Make(CGridContext* context, Common::CDataObject* dataObject);

    // Setting another object moves the handle's registration to it.
    void SetDataObject(Common::CDataObject* dataObject);
    // SetDataObject(NULL) on this handle and all its descendants.
    void ReleaseDataObjects();

    // Moves the handle and its subtree to another context (leaving and entering the contexts' sets of
    // all and of selected handles); a real context gives them its default row height.
    void SetContext(CGridContext* context);
    Children& GetChildren() const { return m_item.m_children; }
    // For the child list, which caches each child's position in it.
    void SetIndex(int index) { m_item.m_index = index; }
    // The height alone, for a context that gives every row a new height and counts its index again.
    void AssignHeight(int height) { m_item.m_height = height; }

    // The child's position in the child list; the end for a null or absent child.
    int FindChild(CGridItem* child);
    // Links the child at the position (its sorted place instead while the context is sorted) and shows
    // it when asked and this handle is the root or shown and expanded; answers the child's position.
    int AddChild(CGridItem* child, int position, bool show);
    // Unlinks the child, taking it and its subtree out of the row list; the child is not deleted. The
    // parent window hears of the rows that left once the child is unlinked (it is then still in the
    // context's set, but without parent). False when a handler deleted or moved the child first.
    bool RemoveChild(CGridItem* child);
    // Unlinks every child (taking their rows out, one child after the other) and deletes them when
    // asked; a child that a handler deleted meanwhile is not deleted again. The notices of the
    // deletion that deletes them, when given, tell of the rows handlers add meanwhile.
    void RemoveAllChildren(bool deleteChildren, CDeletionNotices* notices = nullptr);
    // Expanding shows the children not yet shown, with their shown subtrees; collapsing takes the
    // children's rows out. The root cannot be collapsed: collapsing it recursively collapses every row
    // and keeps the top-level rows.
    void Expand(bool recursive);
    void Collapse(bool recursive);
    // Appends every descendant depth first (a child, its descendants, the next child).
    void CollectDescendants(std::vector<CGridItem*>& out) const;

    // The context's own root. A handle without parent is not one: a step took it out (it is being
    // deleted or placed elsewhere) and, while a handler of that step's notices may still reach it, it
    // shows no children and holds no rows.
    bool IsRoot() const
    {
        return m_item.m_pParent == nullptr && m_item.m_pContext != nullptr && m_item.m_pContext->GetRoot() == &m_item;
    }
    bool InRealContext() const { return m_item.m_pContext != nullptr && Context().GetContextType() != NoContext; }
    // This handle may hold shown children: it is the root, or shown and expanded.
    bool ShowsChildren() const { return m_item.IsExpanded() && (IsRoot() || m_item.IsVisible()); }

    // The cached sort keys: the value of each sort level's field; empty beyond the context's levels.
    void RefreshSortKeys();
    // Those of every handle below this one (not of this one).
    void RefreshDescendantSortKeys();
    // The keys as cached, for the comparisons of row order (Rows/SortKeyOrder.h).
    typedef CGridItem::CSortKeys SortKeys;
    // The keys the values give now, read into the given ones (whose texts are released) without
    // touching the cached ones; false, with nothing read, for a handle without context or object
    // (whose cached keys stand). Traded for the cached keys, they let an update ask where the new keys
    // place the row while the old ones still order it in the row list.
    bool ReadSortKeys(SortKeys& keys) const;
    void SwapSortKeys(SortKeys& keys) { std::swap(m_item.m_sortKeys, keys); }
    static const SortKeys& GetSortKeys(const CGridItem& item) { return item.m_sortKeys; }
    // Sorts every child list of the subtree by the levels (unstable); each child caches its new
    // position.
    void SortChildren(const std::vector<CSortInfo>& levels);

    // The row list. The entry of a shown handle; NULL while it is hidden.
    CGridRowBridge* GetRowBridge() const { return m_item.m_pRowBridge; }
    // Called on the parent with the child's position: the child enters at its place in display order;
    // answers its row, -1 when it does not enter.
    int InsertIntoRows(int position);
    // Takes this handle (when shown) and its shown descendants out; on a root, every row.
    void RemoveFromRows();
    // Shows this handle (when it may be) and its descendants under expanded handles, in one block; a
    // handle shown without its descendants (one just attached) shows them.
    void ShowSubtree();
    // Hands the bridges of the row list, from the position after row on, to the shown handles of the
    // subtree in display order; answers the next row. The context starts it on its root with -1.
    int RebuildBridges(CRowList& rows, int row);

    // Update times and highlight deadlines, in milliseconds of GetTickTime.
    void SetFieldUpdateTime(long fid);
    void SetRowUpdateTime();
    // The field's highlight ends ms from now (none for a negative ms); a field without record gets one
    // that counts as updated now.
    void SetCellHighlight(long fid, int ms);
    void SetRowHighlight(int ms);
    // Ends the highlights whose deadline has passed, repainting their cells or the row.
    void ProcessHighlights();

    // The real controls kept in the row's cells, by field id; adapters are deleted only by
    // DestroyControls, and only those whose AutoDelete answers true.
    void SetControl(long fid, CEmbeddedControlAdapter* adapter);
    void RemoveControl(long fid);
    void ShowControls(bool show);
    void DestroyControls();

    // Snapshots (the memorized-values threading mode): the row answers its values and texts from them
    // once it has any.
    void MemorizeValue(long fid, const CMemValue& value);
    // Every field of a reading of the object (Registry/ObjectReading.h), before the row is entered
    // with the object.
    void MemorizeValues(const Snapshots& snapshot);
    // Re-makes both texts of the field's snapshot with the format (the data object as context).
    void RefreshMemorizedTexts(long fid, const Common::CFormat* format);
    void ClearMemorizedValues();

    // Applies a data-object update: snapshots, update time, then the context's re-filter, re-sort,
    // repaint and notification.
    void OnUpdate(const UpdatePacket& packet);

private:
    // The handle's own end deselects it; the selection component holds the rule for the rest.
    friend class CGridItem;
    friend class CRowSelection;

    // The selected bit and the context's set of selected handles, nothing else: no rule, no notice.
    void SetSelected(bool selected);

    CGridContext::Impl& Context() const { return CGridContext::Impl::Of(*m_item.m_pContext); }
    void MoveToContext(CGridContext* context);
    // Sets or clears the expanded bit (the root's stays set) and tells a change.
    void MarkExpanded(bool expanded);
    // Takes the child out of the child list (it keeps its subtree).
    void Unlink(CGridItem* child);
    // RemoveFromRows, and with parent (this handle's parent) the handle's unlinking from it before
    // anybody is told; false when a handler deleted or moved this handle while the focus left it first.
    bool LeaveRows(CGridItem* parent);
    // This handle and its ancestors gain delta shown descendants.
    void AdjustShownCounts(int delta);
    // A row enters or leaves with its bridge, height and controls; the counts are the caller's.
    void EnterRow(CGridRowBridge* bridge);
    void LeaveRow();
    // The counts of a block of descendants that just entered after this handle's row.
    void CountEnteredBlock(const std::vector<CGridItem*>& block);
    void ShowDescendants();
    // Asks the grid's filter about a child of this handle: true when it lets the child be shown and
    // the child is still alive and this handle's child then. The filter is the host's code, which may
    // change the rows; on false neither the child nor this handle may be read again.
    bool FilterShows(CGridItem* child);
    CTimeMetrics* FindTimeMetrics(long fid, bool create);

    CGridItem& m_item;
};

typedef CGridItem::CRowNode CRowNode;

// A child list caches each child's index in its parent, and keeps beside each child the prefix of its
// cached sort keys under its context's levels (CSortKeyOrder::PrefixOf), for the searches among
// sorted siblings.
template <> struct OSTREL_API IndexedPosition<CGridItem>
{
    static constexpr bool kKeyed = true;
    static int Get(const CGridItem* item) { return item->GetIndex(); }
    static void Set(CGridItem* item, int index) { CRowNode(*item).SetIndex(index); }
    static CKeyPrefix PrefixOf(const CGridItem* item);
};

}  // namespace Ostrel::GUI
