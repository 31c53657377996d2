// Rows, values, tree and lookup: the public row methods of the grid, which name the row model's members
// (Rows/RowModel.h), and the row steps that are the grid's own: the adding of a row (which brings the
// dispatcher's reports the new row must still get), the walks (which hand the host's callback this
// grid), the row under a point (the row that a click at that point hits: the layout's place, the
// model's row), and the row-list changes the model reports (GridRowHost.cpp).
#include "GridImpl.h"
#include "GridRowHost.h"
#include "Layout/ItemAtPoint.h"
#include "ObjectRows.h"
#include "Rows/RowModel.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/ForEach.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>

#ifdef _DEBUG
// In debug builds new is replaced by MFC's DEBUG_NEW, as in the other grid files.
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using Common::CFormat;
using Common::CValue;
using Common::StlString;
using CallBridge::Overload;
using Impl = CGrid::CGridImpl;
using Handles = std::vector<CGridItem*>;

// --- the public methods -------------------------------------------------------------------------------

CGridItem* CGrid::Add(CDataObject* object, CGridItem* parent, CGridItem* position)
{
    // A null object returns nullptr without reaching the grid's thread. The request is built here
    // on the calling thread, and it records whether that thread is foreign to the grid.
    return object ? m_pImpl->Ask(Impl::TSAdd, nullptr, &Impl::Add, CAddRequest(object, parent, position, m_pImpl->IsForeignThread())) : nullptr;
}

// Overload picks CRowModel::Delete by its signature, because the member's name alone names both
// overloads; the two Delete methods use different tags.
bool CGrid::Delete(CGridItem* item) { return m_pImpl->Ask(Impl::TSDeleteItem, false, Overload<bool(CGridItem*)>(&CRowModel::Delete), item); }
bool CGrid::Delete(int row, ContextType contexts) { return m_pImpl->Ask(Impl::TSDeleteRow, false, Overload<bool(int, ContextType)>(&CRowModel::Delete), row, contexts); }
void CGrid::DeleteAll(ContextType contexts) { m_pImpl->Tell(Impl::TSDeleteAll, &CRowModel::DeleteAll, contexts); }
// The empty vector is the default Ask is given; onlyShown and the contexts go to the model as
// passed.
Handles CGrid::GetHandles(const CDataObject* object, bool onlyShown, ContextType contexts) { return m_pImpl->Ask(Impl::TSGetObjectHandles, Handles(), Overload<Handles(const CDataObject*, bool, ContextType) const>(&CRowModel::GetHandles), object, onlyShown, contexts); }
Handles CGrid::GetHandles(ContextType contexts) { return m_pImpl->Ask(Impl::TSGetContextHandles, Handles(), Overload<Handles(ContextType) const>(&CRowModel::GetHandles), contexts); }
bool CGrid::Attach(CGridItem* item, CGridItem* parent, CGridItem* position) { return m_pImpl->Ask(Impl::TSAttach, false, &CRowModel::Attach, item, parent, position); }
bool CGrid::Detach(CGridItem* item) { return m_pImpl->Ask(Impl::TSDetach, false, &CRowModel::Detach, item); }
bool CGrid::MoveBefore(CGridItem* item, CGridItem* parent, CGridItem* position) { return m_pImpl->Ask(Impl::TSMove, false, &CRowModel::MoveBefore, item, parent, position); }
bool CGrid::MoveAfter(CGridItem* item, CGridItem* parent, CGridItem* position) { return m_pImpl->Ask(Impl::TSMove, false, &CRowModel::MoveAfter, item, parent, position); }
// The handle is looked up among the model's rows, so a deleted handle can be asked about.
bool CGrid::Exists(CGridItem* item) const { return m_pImpl->Ask(Impl::TSExists, false, Overload<bool(const CGridItem*) const>(&CRowModel::Exists), item); }
unsigned int CGrid::GetRowCount(ContextType context) const { return m_pImpl->Ask(Impl::TSGetRowCount, 0u, &CRowModel::GetRowCount, context); }
CGridItem* CGrid::GetItem(int row, ContextType context) const { return m_pImpl->Ask(Impl::TSGetItemByRow, nullptr, Overload<CGridItem*(int, ContextType) const>(&CRowModel::GetItem), row, context); }
CGridItem* CGrid::GetItem(const CDataObject* object) const { return m_pImpl->Ask(Impl::TSGetItemByObject, nullptr, Overload<CGridItem*(const CDataObject*) const>(&CRowModel::GetItem), object); }
// The row under a point needs both the layout and the model, so this goes through the grid's own
// step rather than straight to the model.
CGridItem* CGrid::GetItem(CPoint point) const { return m_pImpl->Ask(Impl::TSGetItemByPoint, nullptr, &Impl::GetItemByPoint, point); }
CGridItem* CGrid::GetPreviousItem(CGridItem* item, bool crossContexts) const { return m_pImpl->Ask(Impl::TSGetPreviousItem, nullptr, &CRowModel::GetPreviousItem, item, crossContexts); }
CGridItem* CGrid::GetNextItem(CGridItem* item, bool crossContexts) const { return m_pImpl->Ask(Impl::TSGetNextItem, nullptr, &CRowModel::GetNextItem, item, crossContexts); }
CDataObject* CGrid::GetDataObject(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetDataObject, nullptr, Overload<CDataObject*(CGridItem*) const>(&CRowModel::GetDataObject), item); }
const CDataObject* CGrid::GetDataObject(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetDataObject, nullptr, Overload<CDataObject*(CGridItem*) const>(&CRowModel::GetDataObject), item); }
// The const and non-const overloads by row both name the same const model member, which returns a
// non-const object.
CDataObject* CGrid::GetDataObject(int row, ContextType context) { return m_pImpl->Ask(Impl::TSGetDataObject, nullptr, Overload<CDataObject*(int, ContextType) const>(&CRowModel::GetDataObject), row, context); }
const CDataObject* CGrid::GetDataObject(int row, ContextType context) const { return m_pImpl->Ask(Impl::TSGetDataObject, nullptr, Overload<CDataObject*(int, ContextType) const>(&CRowModel::GetDataObject), row, context); }
int CGrid::GetRow(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetRow, -1, Overload<int(CGridItem*) const>(&CRowModel::GetRow), item); }
int CGrid::GetRow(const CDataObject* object) const { return GetRow(GetItem(object)); }
ContextType CGrid::GetContextType(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetContextType, NoContext, Overload<ContextType(CGridItem*) const>(&CRowModel::GetContextType), item); }
ContextType CGrid::GetContextType(const CDataObject* object) { return GetContextType(GetItem(object)); }
CGridItem* CGrid::GetParent(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetParent, nullptr, &CRowModel::GetParent, item); }
Handles CGrid::GetChildren(CGridItem* parent, bool onlyShown) { return m_pImpl->Ask(Impl::TSGetChildren, Handles(), &CRowModel::GetChildren, parent, onlyShown); }
bool CGrid::HasChildren(CGridItem* item) const { return m_pImpl->Ask(Impl::TSHasChildren, false, &CRowModel::HasChildren, item); }
bool CGrid::IsExpanded(CGridItem* item) const { return m_pImpl->Ask(Impl::TSIsExpanded, false, &CRowModel::IsExpanded, item); }
bool CGrid::IsVisible(CGridItem* item) const { return m_pImpl->Ask(Impl::TSIsVisible, false, Overload<bool(CGridItem*) const>(&CRowModel::IsVisible), item); }
bool CGrid::IsVisible(const CDataObject* object) const { return IsVisible(GetItem(object)); }
int CGrid::GetHierarchicalLevel(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetHierarchicalLevel, 0, &CRowModel::GetHierarchicalLevel, item); }
// Expand and Collapse share one tag and differ only in the model member they name.
void CGrid::Expand(CGridItem* item, bool recursive) { m_pImpl->Tell(Impl::TSExpand, Overload<void(CGridItem*, bool)>(&CRowModel::Expand), item, recursive); }
void CGrid::Collapse(CGridItem* item, bool recursive) { m_pImpl->Tell(Impl::TSExpand, Overload<void(CGridItem*, bool)>(&CRowModel::Collapse), item, recursive); }
CValue CGrid::GetValue(CGridItem* item, long fid) { return m_pImpl->Ask(Impl::TSGetValue, CValue(), &CRowModel::GetValue, item, fid); }
StlString CGrid::GetFormattedStlString(CGridItem* item, long fid, const CFormat* format) { return m_pImpl->Ask(Impl::TSGetFormattedStlString, StlString(), &CRowModel::GetFormattedStlString, item, fid, format); }
CString CGrid::GetFormattedMfcString(CGridItem* item, long fid, const CFormat* format) { return m_pImpl->Ask(Impl::TSGetFormattedMfcString, CString(), &CRowModel::GetFormattedMfcString, item, fid, format); }
bool CGrid::SetValue(CGridItem* item, long fid, const CValue& value) { return m_pImpl->Ask(Impl::TSSetValue, false, &CRowModel::SetValue, item, fid, value); }
bool CGrid::SetFormattedStlString(CGridItem* item, long fid, const StlString& text, const CFormat* format) { return m_pImpl->Ask(Impl::TSSetFormattedStlString, false, &CRowModel::SetFormattedStlString, item, fid, text, format); }
bool CGrid::SetFormattedMfcString(CGridItem* item, long fid, const CString& text, const CFormat* format) { return m_pImpl->Ask(Impl::TSSetFormattedMfcString, false, &CRowModel::SetFormattedMfcString, item, fid, text, format); }
// The walks go through the grid's own steps, which add this grid to each callback.
void CGrid::ForEach(IForEach& proc, CGridItem* start) { m_pImpl->Tell(Impl::TSForEach, &Impl::ForEach, proc, start); }
void CGrid::ForEachVisible(IForEach& proc, CGridItem* start) { m_pImpl->Tell(Impl::TSForEachVisible, &Impl::ForEachVisible, proc, start); }
// These two reach the implementation directly, without Tell or Ask, so they read and write the
// flag on the calling thread.
void CGrid::ShowAlwaysPlusMinus(bool show) { m_pImpl->ShowAlwaysPlusMinus(show); }
bool CGrid::IsPlusMinusAlwaysVisible() const { return m_pImpl->IsPlusMinusAlwaysVisible(); }

// The count is the number of rows the object had when the walk began, including any row that
// another call's handler removed before its turn came.
int CGrid::Delete(const CDataObject* object)
{
    // Each row is deleted through the public Delete by handle, so each deletion is a call of its
    // own.
    return static_cast<int>(ForEachRowOf(*this, object, [this](CGridItem* handle) { Delete(handle); }).size());
}

// Hidden rows and rows in every context count: the object exists here if the model returns any
// handle for it.
bool CGrid::Exists(const CDataObject* object) const
{
    // This calls Ask directly rather than the public GetHandles, which is not const.
    return !m_pImpl->Ask(Impl::TSGetObjectHandles, Handles(),
                         Overload<Handles(const CDataObject*, bool, ContextType) const>(&CRowModel::GetHandles), object,
                         false, AllContexts)
                .empty();
}

// Each row of the object is expanded by its own call, with the same recursive flag.
void CGrid::Expand(const CDataObject* object, bool recursive)
{
    ForEachRowOf(*this, object, [this, recursive](CGridItem* handle) { Expand(handle, recursive); });
}

// Each row of the object is collapsed by its own call, with the same recursive flag.
void CGrid::Collapse(const CDataObject* object, bool recursive)
{
    ForEachRowOf(*this, object, [this, recursive](CGridItem* handle) { Collapse(handle, recursive); });
}

// --- the steps ----------------------------------------------------------------------------------------

CGridRowsState::CGridRowsState() = default;
CGridRowsState::~CGridRowsState() = default;

// A handle is looked up among the grid's rows before it is read.
CGridItem* Impl::ResolveRow(const CRowLocator& locator)
{
    // Without a handle the row index and the context are handed to the model, whose GetItem
    // settles what an index out of range returns.
    if (locator.item == nullptr)
        return m_rows.model->GetItem(locator.row, locator.context);
    // A handle the model does not hold gives nullptr, so no caller reads a row that is gone.
    return m_rows.model->Exists(locator.item) ? locator.item : nullptr;
}

// The new row is made from the request's reading of the object (Registry/ObjectReading.h).
CGridItem* Impl::Add(CAddRequest& request)
{
    // The reading is a reference into the request, so it lives as long as the request does,
    // through the call to MakeRow.
    const CObjectReading& reading = request.reading;
    // The row is made only when MakeRow calls this lambda; what MakeRow returns is the result of
    // Add.
    auto make = [this, &request, &reading] {
        // The model gets the object and snapshot from the reading, the parent and position from
        // the request, and the request's carried value as given.
        return m_rows.model->Add(reading.GetObject(), request.parent, request.position, reading.GetSnapshot(),
                                 request.carried);
    };
    // MakeRow decides whether and when the model's Add is called.
    return reading.MakeRow(make);
}

// ItemAtPoint finds the place from the layout and the row at that place from the model.
CGridItem* Impl::GetItemByPoint(CPoint point) { return ItemAtPoint(m_layout, *m_rows.model, point); }
void Impl::ShowAlwaysPlusMinus(bool show) { m_rows.alwaysShowPlusMinus = show; }
bool Impl::IsPlusMinusAlwaysVisible() const { return m_rows.alwaysShowPlusMinus; }

// The walks hand each row to the host's callback with this grid.
void Impl::ForEach(IForEach& proc, CGridItem* start)
{
    // The grid is dereferenced once, before the walk, and the same reference is passed to every
    // row's callback.
    CGrid& grid = *GetGrid();
    // The callback's result is returned to the model's walk, and each row's data object is read
    // from the row itself.
    m_rows.model->ForEach([&](CGridItem* item) { return proc.Process(grid, item, item->GetDataObject()); }, start);
}

void Impl::ForEachVisible(IForEach& proc, CGridItem* start)
{
    // The same as ForEach, but over the model's walk of visible rows only.
    CGrid& grid = *GetGrid();
    m_rows.model->ForEachVisible([&](CGridItem* item) { return proc.Process(grid, item, item->GetDataObject()); }, start);
}

// Row-list changes: the fixed rows are repainted from the changed row down; the scrollable ones are
// the layout's.
void Impl::OnRowsChanged(CGridContext* context, int fromRow, bool keepLastPage)
{
    // Any context that is not FixedContext goes to the layout, which gets the changed row and
    // whether to keep the last page.
    if (context->GetContextType() == FixedContext)
        m_paint.Repaint();
    else
        m_layout.OnRowsChanged(fromRow, keepLastPage);
}

}  // namespace Ostrel::GUI
