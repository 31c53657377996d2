#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/Common/ValueType.h>

#include <afx.h>

#include <vector>

namespace Ostrel::Common {
class CDataObject;
class CFormat;
}

namespace Ostrel::GUI {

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

private:
    CGridItem(const CGridItem&) = delete;
    CGridItem& operator=(const CGridItem&) = delete;

    friend class CGridContext;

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
};

}  // namespace Ostrel::GUI
