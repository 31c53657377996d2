#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/IndexedVector.h>
#include <Ostrel/GUI/MemValue.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afx.h>

#include <map>
#include <vector>

namespace Ostrel::Common {
class CDataObject;
class CFormat;
}

namespace Ostrel::GUI {

class CEmbeddedControlAdapter;
class CGridContext;
class CGridItem;
class CGridRowBridge;
struct UpdatePacket;

template <> struct IndexedPosition<CGridItem>
{
    static int Get(const CGridItem* item);
    static void Set(CGridItem* item, int index);
};

template <> struct IndexedPosition<CGridRowBridge>
{
    static int Get(const CGridRowBridge* bridge);
    static void Set(CGridRowBridge* bridge, int row);
};

// The row-list entry of a shown row: its cached position in the context's row list and the row.
class OSTREL_API CGridRowBridge
{
public:
    CGridRowBridge(int row, CGridItem* item);
    // Bridges come from a pool of 16-byte cells: one per shown row, where a heap block of its own
    // would cost three times that.
    static void* operator new(size_t size);
    static void operator delete(void* cell);
    // The framework's debug form of new, with the allocating source's name and line.
    static void* operator new(size_t size, LPCSTR file, int line);
    static void operator delete(void* cell, LPCSTR file, int line);
    int GetRow() const { return m_row; }
    void SetRow(int row) { m_row = row; }
    CGridItem* GetItem() const { return m_pItem; }
    void SetItem(CGridItem* item) { m_pItem = item; }

private:
    int m_row;
    CGridItem* m_pItem;
};

// The handle of one row of a grid and one node of its row tree. The grid makes and owns every
// handle; the host only passes handles back. Used on the grid's thread only; no lock is taken.
//
// Each handle belongs to one row context: the grid's fixed or scrollable one, or the process-wide
// detached context where new, detached and dying handles live. Inside a context the handles form a
// tree under the context's root, which is never shown. A handle is shown while it has a row bridge,
// an entry of its context's row list; it can be shown only while its parent is the root or is shown
// and expanded, and the grid's filter lets it pass. Its shown descendants follow its own row without
// a gap, in display order (depth first; siblings in child-list order, which is the order of their
// cached sort keys while the context is sorted).
//
// Memory (64-bit): the handle itself is 184 bytes with its five cached keys; the time records, the
// cell controls and the snapshots are allocated only for rows that use them.
class OSTREL_API CGridItem
{
public:
    typedef CIndexedVector<CGridItem> Children;
    // Snapshots of fields by field id.
    typedef std::map<long, CMemValue> Snapshots;

    // The update tick and the highlight deadline (-1: none) of one field.
    struct CTimeMetrics
    {
        long fid;
        int updateTick;
        int highlightDeadline;
    };

    static constexpr int kSortKeys = 5;

    // A handle of that context for that object (which registers the pair with the data-object
    // registry); it owns the children added to it later.
    CGridItem(CGridContext* context, Common::CDataObject* dataObject);
    // Leaves the registry, its selection, its parent and its context, then deletes its subtree.
    virtual ~CGridItem();

    // The data object; may be NULL. Setting another object moves the handle's registration to it.
    Common::CDataObject* GetDataObject() const { return m_pDataObject; }
    void SetDataObject(Common::CDataObject* dataObject);
    // SetDataObject(NULL) on this handle and all its descendants.
    void ReleaseDataObjects();

    // The context's root for a top-level row; NULL for a root and for a handle that is no one's child.
    CGridItem* GetParent() const { return m_pParent; }
    CGridContext* GetContext() const { return m_pContext; }
    // Moves the handle and its subtree to another context (leaving and entering the contexts' sets of
    // all and of selected handles); a real context gives them its default row height.
    void SetContext(CGridContext* context);
    Children& GetChildren() { return m_children; }
    const Children& GetChildren() const { return m_children; }
    // The cached position among the siblings (the child list renumbers it lazily); -1 when removed.
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    // The child's position in the child list; the end for a null or absent child.
    int FindChild(CGridItem* child);
    // Links the child at the position (its sorted place instead while the context is sorted) and shows
    // it when asked and this handle is the root or shown and expanded; answers the child's position.
    int AddChild(CGridItem* child, int position, bool show);
    // Unlinks the child, taking it and its subtree out of the row list; the child is not deleted.
    void RemoveChild(CGridItem* child);
    // Unlinks every child (taking their rows out) and deletes them when asked.
    void RemoveAllChildren(bool deleteChildren);

    bool IsVisible() const { return m_pRowBridge != nullptr; }
    bool IsExpanded() const { return (m_state & StateExpanded) != 0; }
    // Whether the row is selected. A handle offers no way to change it: whether a row may be
    // selected depends on the grid (its settings, the other selected rows, which contexts may hold a
    // selection) and a change is repainted and told to the parent, so every selection goes through
    // the grid (CGrid::Select and its relatives), whose selection component keeps that rule in one
    // place. A row keeps its flag while it is hidden or detached.
    bool IsSelected() const { return (m_state & StateSelected) != 0; }
    // Expanding shows the children not yet shown, with their shown subtrees; collapsing takes the
    // children's rows out. The root cannot be collapsed: collapsing it recursively collapses every row
    // and keeps the top-level rows.
    void Expand(bool recursive);
    void Collapse(bool recursive);

    // -1 for a root, 0 for a top-level row, the parent's level + 1 below.
    int GetHierarchicalLevel() const;
    // True when other is this handle or one of its ancestors.
    bool IsDescendantOf(const CGridItem* other) const;
    // Despite the name, a child, never a grandchild: the last shown child. NULL when this row is not
    // shown or shows no child.
    CGridItem* GetLastVisibleDescendant();

    // The row height in pixels. Setting it changes nothing else on screen (relayout and repaint are the
    // caller's); a shown row's context keeps its index of heights current.
    int GetHeight() const { return m_height; }
    void SetHeight(int height);
    // The descendants in the row list; they follow this handle's row (for a root: every row).
    int GetShownDescendantCount() const { return m_shownDescendants; }
    CGridRowBridge* GetRowBridge() const { return m_pRowBridge; }
    // Whether the grid's filter hides the row; false in the detached context.
    bool IsFiltered();

    // The cached sort keys: the value of each sort level's field; empty beyond the context's levels.
    void RefreshSortKeys();
    void RefreshAllSortKeys();
    // A copy of the key of the level; empty outside 0 to 4.
    Common::CValue GetSortKey(int level) const;
    // Sorts every child list of the subtree by the levels (unstable).
    void SortChildren(const std::vector<CSortInfo>& levels);
    // Hands the bridges of the row list, from the position after row on, to the shown handles of the
    // subtree in display order; answers the next row. The context starts it on its root with -1.
    int RebuildBridges(CIndexedVector<CGridRowBridge>& rows, int row);
    // Appends every descendant depth first (a child, its descendants, the next child).
    void CollectDescendants(std::vector<CGridItem*>& out);

    // The row list, called on the parent with the child's position: the child enters at its place in
    // display order; answers its row, -1 when it does not enter.
    int InsertIntoRows(int position);
    // Takes this handle (when shown) and its shown descendants out; on a root, every row.
    void RemoveFromRows();
    // Shows this handle (when it may be) and its descendants under expanded handles, in one block; a
    // handle shown without its descendants (one just attached) shows them.
    void ShowSubtree();

    // Update times and highlight deadlines, in milliseconds of GetTickTime.
    // Milliseconds since the first call in the process, from the library's tick source; never -1,
    // which stands for no time.
    static int GetTickTime();
    void SetFieldUpdateTime(long fid);
    void SetRowUpdateTime();
    // The field's own time when it has a record, else the row's; -1 when the row was never updated.
    int GetTimeSinceFieldUpdate(long fid);
    int GetTimeSinceRowUpdate();
    // The field's highlight ends ms from now (none for a negative ms); a field without record gets one
    // that counts as updated now.
    void SetCellHighlight(long fid, int ms);
    void SetRowHighlight(int ms);
    // The earliest running highlight deadline of the row and its fields; -1 when none runs.
    int GetNextDeadline() const;
    // Ends the highlights whose deadline has passed, repainting their cells or the row.
    void ProcessHighlights();

    // The real controls kept in the row's cells, by field id; adapters are deleted only by
    // DestroyControls, and only those whose AutoDelete answers true.
    void SetControl(long fid, CEmbeddedControlAdapter* adapter);
    void RemoveControl(long fid);
    bool HasControl(long fid) const;
    CEmbeddedControlAdapter* GetControl(long fid) const;
    const std::map<long, CEmbeddedControlAdapter*>* GetControls() const { return m_pControls; }
    void ShowControls(bool show);
    void DestroyControls();

    // Snapshots (the memorized-values threading mode): the row answers its values and texts from them
    // once it has any.
    void MemorizeValue(long fid, const CMemValue& value);
    // Re-makes both texts of the field's snapshot with the format (the data object as context).
    void RefreshMemorizedTexts(long fid, const Common::CFormat* format);
    void ClearMemorizedValues();
    const Snapshots* GetMemorizedValues() const { return m_pMemorized; }

    // The field's value and text as the row shows them: the snapshot in the memorized-values mode once
    // the row has snapshots, else the data object's (empty without one).
    Common::CValue GetValue(long fid) const;
    Common::StlString GetFormattedStlString(long fid, const Common::CFormat* format) const;
    CString GetFormattedMfcString(long fid, const Common::CFormat* format) const;

    // Applies a data-object update: snapshots, update time, then the context's re-filter, re-sort,
    // repaint and notification.
    void OnUpdate(const UpdatePacket& packet);

private:
    CGridItem(const CGridItem&) = delete;
    CGridItem& operator=(const CGridItem&) = delete;

    friend class CGridContext;
    // The grid's selection component alone sets and clears the selected bit (SetSelected).
    friend class CRowSelection;

    enum StateFlags
    {
        StateExpanded = 0x1,
        StateSelected = 0x2
    };

    // The selected bit and the context's set of selected handles, nothing else: no rule, no notice.
    void SetSelected(bool selected);
    bool IsRoot() const { return m_pParent == nullptr; }
    bool InRealContext() const;
    // This handle may hold shown children: it is the root, or shown and expanded.
    bool ShowsChildren() const { return IsExpanded() && (IsRoot() || IsVisible()); }
    void AdjustShownCounts(int delta);
    void EnterRow(CGridRowBridge* bridge);
    void LeaveRow();
    void ShowDescendants();
    bool UsesSnapshots() const;
    CTimeMetrics* FindTimeMetrics(long fid, bool create);

    // What the comparisons of row order read, side by side at the start: the parent (to find where two
    // handles' paths meet) and the sort keys, level 0 first.
    CGridItem* m_pParent;
    Common::CValue m_sortKeys[kSortKeys];
    // Tree and row list.
    Common::CDataObject* m_pDataObject;
    CGridRowBridge* m_pRowBridge;
    CGridContext* m_pContext;
    Children m_children;
    int m_index;
    int m_shownDescendants;
    unsigned m_state;
    int m_height;
    // Update times and highlights: the records ascending by field id, made on the first update or
    // highlight of a field (absent until then, as most rows are never updated).
    int m_rowUpdateTick;
    int m_rowHighlightDeadline;
    std::vector<CTimeMetrics>* m_pTimeMetrics;
    // Absent until used.
    std::map<long, CEmbeddedControlAdapter*>* m_pControls;
    Snapshots* m_pMemorized;
};

inline int IndexedPosition<CGridItem>::Get(const CGridItem* item) { return item->GetIndex(); }
inline void IndexedPosition<CGridItem>::Set(CGridItem* item, int index) { item->SetIndex(index); }
inline int IndexedPosition<CGridRowBridge>::Get(const CGridRowBridge* bridge) { return bridge->GetRow(); }
inline void IndexedPosition<CGridRowBridge>::Set(CGridRowBridge* bridge, int row) { bridge->SetRow(row); }

}  // namespace Ostrel::GUI
