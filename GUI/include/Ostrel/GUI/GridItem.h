#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/Common/ValueType.h>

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

// The row-list entry of a shown row: its cached position in the context's row list and the row.
class OSTREL_API CGridRowBridge
{
public:
    CGridRowBridge(int row, CGridItem* item);
    int GetRow() const;
    void SetRow(int row);
    CGridItem* GetItem() const;
    void SetItem(CGridItem* item);

private:
    int m_row;
    CGridItem* m_pItem;
};

// The handle of one row of a grid and one node of its row tree. The grid makes and owns every
// handle; the host only passes handles back. Used on the grid's thread only.
//
// Each handle belongs to one row context, under the context's root, which is never shown. A handle
// is shown while it has a row bridge, an entry of its context's row list; its shown descendants
// follow its own row without a gap.
class OSTREL_API CGridItem
{
public:
    typedef std::vector<CGridItem*> Children;

    // The update tick and the highlight deadline (-1: none) of one field.
    struct CTimeMetrics
    {
        long fid;
        int updateTick;
        int highlightDeadline;
    };

    // A handle of that context for that object; it owns the children added to it later.
    CGridItem(CGridContext* context, Common::CDataObject* dataObject);
    virtual ~CGridItem();

    // The object the row shows; may be NULL.
    Common::CDataObject* GetDataObject();
    // The context's root for a top-level row; NULL for a root.
    CGridItem* GetParent();
    CGridContext* GetContext();
    Children& GetChildren();
    bool IsExpanded();
    bool IsSelected();
    // -1 for a root, 0 for a top-level row, the parent's level + 1 below.
    int GetHierarchicalLevel();
    // Despite the name, a child, never a grandchild: the child whose subtree holds the last row of
    // this row's block of shown descendants. NULL when this row is not shown or shows no child.
    CGridItem* GetLastVisibleDescendant();

    // The field's value and text as the row shows them: read from the data object; empty without one.
    // The text uses the given format, NULL for the field's own.
    Common::CValue GetValue(long fid);
    Common::StlString GetFormattedStlString(long fid, const Common::CFormat* format);
    CString GetFormattedMfcString(long fid, const Common::CFormat* format);

    bool IsVisible();
    CGridRowBridge* GetRowBridge();
    int GetShownDescendantCount();

    // The tree and the row list, in their basic form: children keep the order they are added in (no
    // sorted places), no filter hides a row, and the grid is not notified. AddChild inserts the child
    // at the position (the end for any position outside the child list) and, with show set under a
    // shown and expanded parent (or the root), shows it; answers the child's position.
    int AddChild(CGridItem* child, int position, bool show);
    // Expanding shows the children (with their own shown subtrees); collapsing takes them out of the
    // row list. The root cannot be collapsed.
    void Expand(bool recursive);
    void Collapse(bool recursive);
    // Only a shown row of a grid's context can be selected; deselecting always works.
    void Select(bool select);

    // Update times and highlights, on the time base of GetTickTime: milliseconds since its first call.
    static int GetTickTime();
    void SetFieldUpdateTime(long fid);
    void SetRowUpdateTime();
    // The field's own time when it has one, else the row's; -1 when the row was never updated.
    int GetTimeSinceFieldUpdate(long fid);
    int GetTimeSinceRowUpdate();
    // Sets the field's highlight deadline ms from now (none for a negative ms); a field without record
    // gets one that counts as updated now.
    void SetCellHighlight(long fid, int ms);
    // The earliest highlight deadline of the row's fields; -1 when none runs.
    int GetNextDeadline();

    // The real controls kept in the row's cells, by field id; the adapters are not owned here.
    void SetControl(long fid, CEmbeddedControlAdapter* adapter);
    void RemoveControl(long fid);
    bool HasControl(long fid);
    CEmbeddedControlAdapter* GetControl(long fid);

private:
    CGridItem(const CGridItem&) = delete;
    CGridItem& operator=(const CGridItem&) = delete;

    friend class CGridContext;

    // The row of the child at that position of the child list, in display order: after the block of
    // the shown sibling before it, else right after this row.
    int InsertionRow(int position);
    void InsertIntoRows(CGridItem* child, int position);
    void ShowSubtree();
    void RemoveFromRows();
    void AdjustShownCounts(int delta);
    CTimeMetrics* FindTimeMetrics(long fid, bool create);

    enum StateFlags
    {
        StateExpanded = 0x1,
        StateSelected = 0x2
    };

    Common::CDataObject* m_pDataObject;
    CGridRowBridge* m_pRowBridge;
    CGridItem* m_pParent;
    CGridContext* m_pContext;
    Children m_children;
    int m_shownDescendants;
    unsigned m_state;
    std::vector<CTimeMetrics> m_timeMetrics;   // ascending by field id
    int m_rowUpdateTick;
    std::map<long, CEmbeddedControlAdapter*>* m_pControls;   // absent until the first control
};

}  // namespace Ostrel::GUI
