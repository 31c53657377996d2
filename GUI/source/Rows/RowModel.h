#pragma once

// The rows of one grid, without the window: it addresses the fixed and the scrollable row context and
// carries out every row operation the host asks of the grid (add, delete, detach, attach, move, expand, collapse, values,
// walks, queries). What belongs to the window (notifications to the parent, focus, first visible
// row, relayouts, repaints, header, settings) is asked of an IRowHost, which the grid implementation
// implements; without a window the model is driven and tested through a fake host.
//
// Handles passed in by the host are never trusted as pointers: a handle is looked up in the set of
// its context (a hashed set) before it is used, and the pseudo handles are compared as pointers only.
// Every refusal is silent and answers the empty result (false, NULL, -1, NoContext, an empty list).
//
// Selection and focus are the selection component's (Rows/RowSelection.h), which works on these rows.
//
// Call flow of the main operations:
//   Add     -> FindPlace (resolve parent, place) -> new handle in the parent's context, snapshot,
//              data object -> Place (CGridItem::AddChild -> InsertIntoRows) -> NotifyItemAdded
//   Delete  -> focus cleared -> NotifyItemDeleting for the subtree, children first -> data objects
//              released -> CGridItem::RemoveChild (rows out, first visible row kept in the list) ->
//              handle deleted -> one relayout request when the scrollable row count changed
//   Move*   -> subtree checked -> Detach (NotifyItemDetached, focus cleared, subtree to the detached
//              context) -> Attach (subtree checked, FindPlace, SetContext, Place, sort keys, shown
//              subtree, NotifyItemAttached)
//   Update* -> CGridItem::OnUpdate -> CGridContext::OnItemUpdated (filter, sorted move, repaint,
//              NotifyItemUpdated)
#include "Rows/RowHeights.h"
#include "Rows/RowHost.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>

#include <functional>
#include <memory>
#include <vector>

namespace Ostrel::Common {
class CDataObject;
class CFormat;
}

namespace Ostrel::GUI {

class CEmbeddedControlAdapter;
class CGridContext;
class CGridItem;
class CRowSelection;
class CRowsLock;

class OSTREL_API CRowModel
{
public:
    // Process is called for each row walked; false ends the walk.
    typedef std::function<bool(CGridItem* item)> Visitor;

    // The model of the grid's fixed and scrollable context, which reach the host through it from now
    // on; the contexts belong to the caller and must outlive the model.
    CRowModel(IRowHost& host, CGridContext& fixed, CGridContext& scrollable);
    // The contexts reach no host any more.
    ~CRowModel();

    IRowHost& GetHost() const { return m_host; }
    // The lock of these rows while their grid has no thread of its own (Rows/RowsLock.h).
    const std::shared_ptr<CRowsLock>& GetRowsLock() const;
    // The grid's window exists: the rows are its thread's from now on, and the registry counts them
    // among the rows of grids with a window. With the rows lock held, so that a call running on another
    // thread ends first; once (later calls do nothing).
    void BindToThread();
    // The fixed or the scrollable context; NULL for any other value.
    CGridContext* GetContext(ContextType type) const;
    CGridContext& GetFixedContext() const { return *m_pFixed; }
    CGridContext& GetScrollableContext() const { return *m_pScrollable; }
    // The handle at the focused row, NULL when no row has the focus.
    CGridItem* GetFocusedItem() const;
    // The heights of the shown rows of the fixed or the scrollable context, as the layout reads them.
    const IRowHeights& GetRowHeights(ContextType context) const;
    // The selection component of these rows (it enters itself when it is made), NULL without one; the
    // contexts' own selection operations go through it.
    CRowSelection* GetRowSelection() const { return m_pSelection; }

    // Adding and removing. Add takes the snapshot taken on the calling thread in the memorized-values
    // mode (NULL otherwise); fromOtherThread starts the scroll-bar timer.
    CGridItem* Add(Common::CDataObject* object, CGridItem* parent, CGridItem* position, const CGridItem::Snapshots* snapshot,
                   bool fromOtherThread);
    bool Delete(CGridItem* item);
    int Delete(const Common::CDataObject* object);
    bool Delete(int row, ContextType contexts);
    void DeleteAll(ContextType contexts);
    bool Attach(CGridItem* item, CGridItem* parent, CGridItem* position);
    bool Detach(CGridItem* item);
    bool MoveBefore(CGridItem* item, CGridItem* parent, CGridItem* position);
    bool MoveAfter(CGridItem* item, CGridItem* parent, CGridItem* position);

    // Queries.
    bool Exists(const CGridItem* item) const;
    bool Exists(const Common::CDataObject* object) const;
    std::vector<CGridItem*> GetHandles(const Common::CDataObject* object, bool onlyShown, ContextType contexts) const;
    std::vector<CGridItem*> GetHandles(ContextType contexts) const;
    unsigned int GetRowCount(ContextType context) const;
    CGridItem* GetItem(int row, ContextType context) const;
    CGridItem* GetItem(const Common::CDataObject* object) const;
    CGridItem* GetPreviousItem(CGridItem* item, bool crossContexts) const;
    CGridItem* GetNextItem(CGridItem* item, bool crossContexts) const;
    Common::CDataObject* GetDataObject(CGridItem* item) const;
    Common::CDataObject* GetDataObject(int row, ContextType context) const;
    int GetRow(CGridItem* item) const;
    int GetRow(const Common::CDataObject* object) const;
    ContextType GetContextType(CGridItem* item) const;
    ContextType GetContextType(const Common::CDataObject* object) const;
    CGridItem* GetParent(CGridItem* item) const;
    std::vector<CGridItem*> GetChildren(CGridItem* parent, bool onlyShown) const;
    bool HasChildren(CGridItem* item) const;
    bool IsExpanded(CGridItem* item) const;
    bool IsVisible(CGridItem* item) const;
    bool IsVisible(const Common::CDataObject* object) const;
    int GetHierarchicalLevel(CGridItem* item) const;
    // The row's height; 0 for a handle that is not of this grid.
    int GetItemHeight(CGridItem* item) const;
    // The milliseconds since the last update of the row's field (of the row itself for FidAll and
    // FidNone); -1 for a row that is not of this grid.
    int GetTimeElapsedSinceLastUpdate(CGridItem* item, long fid) const;
    int GetTimeElapsedSinceLastUpdate(int row, ContextType context, long fid) const;

    void Expand(CGridItem* item, bool recursive);
    void Collapse(CGridItem* item, bool recursive);
    void Expand(const Common::CDataObject* object, bool recursive);
    void Collapse(const Common::CDataObject* object, bool recursive);

    // Values and texts through the row; writes go to the data object, whose own report updates the
    // rows. A NULL format means the text format of the field's column, else the field's own.
    Common::CValue GetValue(CGridItem* item, long fid) const;
    Common::StlString GetFormattedStlString(CGridItem* item, long fid, const Common::CFormat* format) const;
    CString GetFormattedMfcString(CGridItem* item, long fid, const Common::CFormat* format) const;
    bool SetValue(CGridItem* item, long fid, const Common::CValue& value);
    bool SetFormattedStlString(CGridItem* item, long fid, const Common::StlString& text, const Common::CFormat* format);
    bool SetFormattedMfcString(CGridItem* item, long fid, const CString& text, const Common::CFormat* format);
    // The real controls kept in a row of this grid, by field id: stored, or forgotten (not deleted).
    void SetControl(CGridItem* item, long fid, CEmbeddedControlAdapter* adapter);
    void RemoveControl(CGridItem* item, long fid);
    // Applies an update of the row's object to that row alone, as a dispatched update would.
    void UpdateRow(int row, ContextType context, long fid);
    void UpdateItem(CGridItem* item, long fid);

    // Walks the rows: ForEach the tree from start on (and the scrollable context after the fixed one),
    // ForEachVisible the shown rows in row order. The visitor may change the rows: a walk visits each
    // row still in the grid at its turn once and no row that went; ForEach visits the children a row
    // has when the walk comes to it, ForEachVisible the rows shown when it begins.
    void ForEach(const Visitor& visit, CGridItem* start) const;
    void ForEachVisible(const Visitor& visit, CGridItem* start) const;

    // Sorting and filtering. UpdateSort copies the header's first levels (at most five) into each
    // context the host sorts and re-sorts it, empties the levels of the others (their rows keep their
    // order), and keeps the focus on the handle that had it, at its new row, without a notice;
    // without a header both contexts lose their levels and nothing else happens.
    void UpdateSort();
    // Both contexts lose their sort levels; their rows keep their present order.
    void ClearSortLevels();
    // The filter is asked again for every row of the fixed, then of the scrollable context; the
    // controls of the rows it hides are hidden.
    void UpdateFilter();

private:
    CRowModel(const CRowModel&) = delete;
    CRowModel& operator=(const CRowModel&) = delete;

    friend class CRowSelection;

    // The context that holds the handle in its set, NULL when neither does; the handle is not read.
    CGridContext* FindContext(const CGridItem* item) const;
    // A root pseudo handle or root as its root, a handle of this grid as itself, else NULL.
    CGridItem* ResolveParent(CGridItem* parent) const;
    // The insertion core, in two halves. FindPlace resolves the parent and turns the position into a
    // place among its children (false when refused; nothing changes). Place links a handle of the
    // parent's context at that place (its sorted place while the context sorts) and shows it when it
    // may be shown; false when it did not get the parent (a handler deleted or moved it).
    bool FindPlace(CGridItem* parent, CGridItem* position, CGridItem*& resolved, int& place) const;
    bool Place(CGridItem* item, CGridItem* parent, int place);
    void DeleteHandle(CGridItem* item);
    bool Move(CGridItem* item, CGridItem* parent, CGridItem* position, bool after);
    const Common::CFormat* ColumnFormat(long fid, const Common::CFormat* format) const;
    CGridItem* WritableItem(CGridItem* item) const;

    IRowHost& m_host;
    CGridContext* m_pFixed;
    CGridContext* m_pScrollable;
    CRowSelection* m_pSelection = nullptr;
};

}  // namespace Ostrel::GUI
