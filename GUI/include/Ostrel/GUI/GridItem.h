#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/IndexedVector.h>
#include <Ostrel/GUI/MemValue.h>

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
class CGridRowBridge;

// The handle of one row of a grid and one node of its row tree. The grid makes and owns every
// handle; the host only passes handles back, reads them here, and changes rows through the grid
// (CGrid::Add, Delete, Attach, Expand, Select, InvalidateCell, AttachControl, ...), which keeps the row
// tree, the row list, the sets and the selection in step and tells the parent window. A detached
// handle (CGrid::Detach) belongs to the caller, who attaches it again or deletes it. Used on the grid's
// thread only; no lock is taken.
//
// Each handle belongs to one row context: the grid's fixed or scrollable one, or the process-wide
// detached context where new, detached and dying handles live. Inside a context the handles form a
// tree under the context's root, which is never shown. A handle is shown while it is an entry of its
// context's row list; it can be shown only while its parent is the root or is shown and expanded, and
// the grid's filter lets it pass. Its shown descendants follow its own row without a gap, in display
// order (depth first; siblings in child-list order, which is the order of their cached sort keys while
// the context is sorted).
//
// Memory (64-bit): the handle itself is 152 bytes with its five cached keys; the time records, the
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

    // The library's own access to a handle's tree, row-list, time, control and snapshot state; it is
    // defined with the row structures and not part of this interface.
    class CRowNode;

    // Leaves the registry, its selection, its parent and its context, then deletes its subtree.
    virtual ~CGridItem();

    // The data object; may be NULL.
    Common::CDataObject* GetDataObject() const { return m_pDataObject; }

    // The context's root for a top-level row; NULL for a root and for a handle that is no one's child.
    CGridItem* GetParent() const { return m_pParent; }
    CGridContext* GetContext() const { return m_pContext; }
    const Children& GetChildren() const { return m_children; }
    // The cached position among the siblings (the child list renumbers it lazily); -1 when removed.
    int GetIndex() const { return m_index; }

    bool IsVisible() const { return m_pRowBridge != nullptr; }
    bool IsExpanded() const { return (m_state & StateExpanded) != 0; }
    // Whether the row is selected. Whether a row may be selected depends on the grid (its settings,
    // the other selected rows, which contexts may hold a selection) and a change is repainted and told
    // to the parent, so every selection goes through the grid (CGrid::Select and its relatives). A row
    // keeps its flag while it is hidden or detached.
    bool IsSelected() const { return (m_state & StateSelected) != 0; }

    // -1 for a root, 0 for a top-level row, the parent's level + 1 below.
    int GetHierarchicalLevel() const;
    // True when other is this handle or one of its ancestors.
    bool IsDescendantOf(const CGridItem* other) const;
    // Despite the name, a child, never a grandchild: the last shown child. NULL when this row is not
    // shown or shows no child.
    CGridItem* GetLastVisibleDescendant();

    // The row height in pixels. Setting it changes nothing else on screen (relayout and repaint are the
    // caller's; CGrid::SetItemHeight relays out but repaints nothing, so the repaint stays the
    // caller's); a shown row's context keeps its index of heights current.
    int GetHeight() const { return m_height; }
    void SetHeight(int height);
    // The descendants in the row list; they follow this handle's row (for a root: every row).
    int GetShownDescendantCount() const { return m_shownDescendants; }
    // Whether the grid's filter hides the row; false in the detached context.
    bool IsFiltered();

    // A copy of the cached key of the level (the value of that sort level's field when the keys were
    // last refreshed); empty outside 0 to 4 and beyond the context's levels.
    Common::CValue GetSortKey(int level) const;

    // Update times and highlight deadlines, in milliseconds of GetTickTime.
    // Milliseconds since the first call in the process, from the library's tick source; never -1,
    // which stands for no time.
    static int GetTickTime();
    // The field's own time when it has a record, else the row's; -1 when the row was never updated.
    int GetTimeSinceFieldUpdate(long fid);
    int GetTimeSinceRowUpdate();
    // The earliest running highlight deadline of the row and its fields; -1 when none runs.
    int GetNextDeadline() const;

    // The real controls kept in the row's cells, by field id (attached through the grid).
    bool HasControl(long fid) const;
    CEmbeddedControlAdapter* GetControl(long fid) const;
    const std::map<long, CEmbeddedControlAdapter*>* GetControls() const { return m_pControls; }

    // The snapshots of the memorized-values threading mode; NULL until the row has any.
    const Snapshots* GetMemorizedValues() const { return m_pMemorized; }

    // The field's value and text as the row shows them: the snapshot in the memorized-values mode once
    // the row has snapshots, else the data object's (empty without one).
    Common::CValue GetValue(long fid) const;
    Common::StlString GetFormattedStlString(long fid, const Common::CFormat* format) const;
    CString GetFormattedMfcString(long fid, const Common::CFormat* format) const;

    // A handle of that context for that object, registered with the data-object registry. The grid
    // makes its handles in the detached context first (CRowNode::Make) and places them itself; a
    // handle made elsewhere belongs to its maker, who deletes it. In the memorized-values mode the
    // object's fields are read here, on the calling thread: the handle shows them, then every change
    // reported after (a getter's exception leaves this constructor, and no handle is made).
    CGridItem(CGridContext* context, Common::CDataObject* dataObject);

private:
    CGridItem(const CGridItem&) = delete;
    CGridItem& operator=(const CGridItem&) = delete;

    enum StateFlags
    {
        StateExpanded = 0x1,
        StateSelected = 0x2
    };

    // The cached sort keys in the form the comparisons read in place: per level the value's type code
    // and its payload widened to 64 bits (integers as signed or unsigned, floating values as double,
    // an object pointer as its address); a text key owns a copy of its value. 48 bytes, where five
    // values would take 80 and every comparison would call into the value to read them.
    struct CSortKeys
    {
        union Key
        {
            __int64 signedValue;
            unsigned __int64 unsignedValue;
            double floating;
            Common::CValue* text;
        };
        unsigned char types[kSortKeys];
        Key keys[kSortKeys];
    };

    // What the comparisons of row order read, side by side at the start: the parent (to find where two
    // handles' paths meet) and the sort keys.
    CGridItem* m_pParent;
    CSortKeys m_sortKeys;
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

}  // namespace Ostrel::GUI
