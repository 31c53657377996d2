// Rows, values, tree and lookup: the public row methods of the grid and every row step of its
// implementation. The steps run the row model, which works on the two contexts and reaches the window
// through the grid's row host (GridRowHost.cpp); the row under a point (GetItem(CPoint)) is the row
// that a click at that point hits.
#include "GridImpl.h"
#include "GridRowHost.h"
#include "Layout/ItemAtPoint.h"
#include "Registry/Dispatcher.h"
#include "Registry/ObjectReferences.h"
#include "Rows/RowModel.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/ForEach.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>

#ifdef _DEBUG
// In debug builds MFC's DEBUG_NEW takes the place of new, so heap blocks allocated in this file
// carry its name and line in MFC's leak reports.
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using Common::CFormat;
using Common::CValue;
using Common::StlString;
using Impl = CGrid::CGridImpl;
using Handles = std::vector<CGridItem*>;

// --- the public methods -------------------------------------------------------------------------------

CGridItem* CGrid::Add(CDataObject* object, CGridItem* parent, CGridItem* position)
{
    // A null object gives nullptr with no dispatch. The request is built here, on the caller's
    // thread. In the memorized-values mode its constructor copies the object's values before Ask
    // hands the request on. Whether the caller is on a foreign thread is recorded as the request's
    // carried flag for the model's Add.
    return object ? m_pImpl->Ask(Impl::TSAdd, nullptr, &Impl::Add, CAddRequest(object, parent, position, m_pImpl->IsForeignThread())) : nullptr;
}

// Each public method passes Ask its own tag, then a value of the step's return type, then the step
// and its arguments. That value is false for a flag, nullptr for a handle, -1 for a row and an
// empty vector for a handle list. Tell takes the same for steps that return nothing.
bool CGrid::Delete(CGridItem* item) { return m_pImpl->Ask(Impl::TSDeleteItem, false, &Impl::DeleteItem, item); }
bool CGrid::Delete(int row, ContextType contexts) { return m_pImpl->Ask(Impl::TSDeleteRow, false, &Impl::DeleteRow, row, contexts); }
void CGrid::DeleteAll(ContextType contexts) { m_pImpl->Tell(Impl::TSDeleteAll, &Impl::DeleteAll, contexts); }
Handles CGrid::GetHandles(const CDataObject* object, bool onlyShown, ContextType contexts) { return m_pImpl->Ask(Impl::TSGetObjectHandles, Handles(), &Impl::GetObjectHandles, object, onlyShown, contexts); }
Handles CGrid::GetHandles(ContextType contexts) { return m_pImpl->Ask(Impl::TSGetContextHandles, Handles(), &Impl::GetContextHandles, contexts); }
bool CGrid::Attach(CGridItem* item, CGridItem* parent, CGridItem* position) { return m_pImpl->Ask(Impl::TSAttach, false, &Impl::Attach, item, parent, position); }
bool CGrid::Detach(CGridItem* item) { return m_pImpl->Ask(Impl::TSDetach, false, &Impl::Detach, item); }
// Both moves share the TSMove tag and the Move step; only the last argument differs, true placing
// the row before position and false placing it after.
bool CGrid::MoveBefore(CGridItem* item, CGridItem* parent, CGridItem* position) { return m_pImpl->Ask(Impl::TSMove, false, &Impl::Move, item, parent, position, true); }
bool CGrid::MoveAfter(CGridItem* item, CGridItem* parent, CGridItem* position) { return m_pImpl->Ask(Impl::TSMove, false, &Impl::Move, item, parent, position, false); }
bool CGrid::Exists(CGridItem* item) const { return m_pImpl->Ask(Impl::TSExists, false, &Impl::Exists, item); }
unsigned int CGrid::GetRowCount(ContextType context) const { return m_pImpl->Ask(Impl::TSGetRowCount, 0u, &Impl::GetRowCount, context); }
CGridItem* CGrid::GetItem(int row, ContextType context) const { return m_pImpl->Ask(Impl::TSGetItemByRow, nullptr, &Impl::GetItem, row, context); }
CGridItem* CGrid::GetItem(const CDataObject* object) const { return m_pImpl->Ask(Impl::TSGetItemByObject, nullptr, &Impl::GetItemByObject, object); }
CGridItem* CGrid::GetItem(CPoint point) const { return m_pImpl->Ask(Impl::TSGetItemByPoint, nullptr, &Impl::GetItemByPoint, point); }
CGridItem* CGrid::GetPreviousItem(CGridItem* item, bool crossContexts) const { return m_pImpl->Ask(Impl::TSGetPreviousItem, nullptr, &Impl::GetPreviousItem, item, crossContexts); }
CGridItem* CGrid::GetNextItem(CGridItem* item, bool crossContexts) const { return m_pImpl->Ask(Impl::TSGetNextItem, nullptr, &Impl::GetNextItem, item, crossContexts); }
// The four GetDataObject overloads share one step: a CRowLocator holds either the handle or a row
// with its context, and ResolveRow settles which one is read.
CDataObject* CGrid::GetDataObject(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetDataObject, nullptr, &Impl::GetDataObject, CRowLocator(item)); }
const CDataObject* CGrid::GetDataObject(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetDataObject, nullptr, &Impl::GetDataObject, CRowLocator(item)); }
CDataObject* CGrid::GetDataObject(int row, ContextType context) { return m_pImpl->Ask(Impl::TSGetDataObject, nullptr, &Impl::GetDataObject, CRowLocator(row, context)); }
const CDataObject* CGrid::GetDataObject(int row, ContextType context) const { return m_pImpl->Ask(Impl::TSGetDataObject, nullptr, &Impl::GetDataObject, CRowLocator(row, context)); }
int CGrid::GetRow(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetRow, -1, &Impl::GetRow, item); }
// These are two separate dispatched calls: the one handle GetItem finds for the object is passed
// to GetRow, so for an object with several rows only that handle's row is given. GetContextType
// and IsVisible by object below work the same way.
int CGrid::GetRow(const CDataObject* object) const { return GetRow(GetItem(object)); }
ContextType CGrid::GetContextType(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetContextType, NoContext, &Impl::GetContextType, item); }
ContextType CGrid::GetContextType(const CDataObject* object) { return GetContextType(GetItem(object)); }
CGridItem* CGrid::GetParent(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetParent, nullptr, &Impl::GetParent, item); }
Handles CGrid::GetChildren(CGridItem* parent, bool onlyShown) { return m_pImpl->Ask(Impl::TSGetChildren, Handles(), &Impl::GetChildren, parent, onlyShown); }
bool CGrid::HasChildren(CGridItem* item) const { return m_pImpl->Ask(Impl::TSHasChildren, false, &Impl::HasChildren, item); }
bool CGrid::IsExpanded(CGridItem* item) const { return m_pImpl->Ask(Impl::TSIsExpanded, false, &Impl::IsExpanded, item); }
bool CGrid::IsVisible(CGridItem* item) const { return m_pImpl->Ask(Impl::TSIsVisible, false, &Impl::IsVisible, item); }
bool CGrid::IsVisible(const CDataObject* object) const { return IsVisible(GetItem(object)); }
int CGrid::GetHierarchicalLevel(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetHierarchicalLevel, 0, &Impl::GetHierarchicalLevel, item); }
// Expand and Collapse share the TSExpand tag and the Expand step; the last argument is the
// collapse flag, false here and true in Collapse.
void CGrid::Expand(CGridItem* item, bool recursive) { m_pImpl->Tell(Impl::TSExpand, &Impl::Expand, item, recursive, false); }
void CGrid::Collapse(CGridItem* item, bool recursive) { m_pImpl->Tell(Impl::TSExpand, &Impl::Expand, item, recursive, true); }
CValue CGrid::GetValue(CGridItem* item, long fid) { return m_pImpl->Ask(Impl::TSGetValue, CValue(), &Impl::GetValue, item, fid); }
StlString CGrid::GetFormattedStlString(CGridItem* item, long fid, const CFormat* format) { return m_pImpl->Ask(Impl::TSGetFormattedStlString, StlString(), &Impl::GetFormattedStlString, item, fid, format); }
CString CGrid::GetFormattedMfcString(CGridItem* item, long fid, const CFormat* format) { return m_pImpl->Ask(Impl::TSGetFormattedMfcString, CString(), &Impl::GetFormattedMfcString, item, fid, format); }
bool CGrid::SetValue(CGridItem* item, long fid, const CValue& value) { return m_pImpl->Ask(Impl::TSSetValue, false, &Impl::SetValue, item, fid, value); }
bool CGrid::SetFormattedStlString(CGridItem* item, long fid, const StlString& text, const CFormat* format) { return m_pImpl->Ask(Impl::TSSetFormattedStlString, false, &Impl::SetFormattedStlString, item, fid, text, format); }
bool CGrid::SetFormattedMfcString(CGridItem* item, long fid, const CString& text, const CFormat* format) { return m_pImpl->Ask(Impl::TSSetFormattedMfcString, false, &Impl::SetFormattedMfcString, item, fid, text, format); }
void CGrid::ForEach(IForEach& proc, CGridItem* start) { m_pImpl->Tell(Impl::TSForEach, &Impl::ForEach, proc, start); }
void CGrid::ForEachVisible(IForEach& proc, CGridItem* start) { m_pImpl->Tell(Impl::TSForEachVisible, &Impl::ForEachVisible, proc, start); }
// The plus-minus setting is read and written straight on the implementation, with no tag and no
// Ask or Tell.
void CGrid::ShowAlwaysPlusMinus(bool show) { m_pImpl->ShowAlwaysPlusMinus(show); }
bool CGrid::IsPlusMinusAlwaysVisible() const { return m_pImpl->IsPlusMinusAlwaysVisible(); }

// The overloads by data object act on every row of the object, each through its own call.
int CGrid::Delete(const CDataObject* object)
{
    // The handles come from all contexts and include rows that are not shown (onlyShown false).
    // They are gathered once, before any row is deleted.
    const Handles handles = GetHandles(object, false, AllContexts);
    for (CGridItem* handle : handles)
        Delete(handle);
    // The count is of the rows found, whatever each Delete returned.
    return static_cast<int>(handles.size());
}

bool CGrid::Exists(const CDataObject* object) const
{
    // GetHandles is not const, so this const method asks the step itself with the same arguments.
    // Any row of the object in either context, shown or not, makes the answer true.
    return !m_pImpl->Ask(Impl::TSGetObjectHandles, Handles(), &Impl::GetObjectHandles, object, false, AllContexts).empty();
}

void CGrid::Expand(const CDataObject* object, bool recursive)
{
    // Each row of the object in any context, shown or not, is expanded through its own Tell.
    for (CGridItem* handle : GetHandles(object, false, AllContexts))
        Expand(handle, recursive);
}

void CGrid::Collapse(const CDataObject* object, bool recursive)
{
    // As in Expand, each row of the object is collapsed with its own Tell.
    for (CGridItem* handle : GetHandles(object, false, AllContexts))
        Collapse(handle, recursive);
}

// --- the steps ----------------------------------------------------------------------------------------

CGridRowsState::CGridRowsState() = default;
// The destructor is defined here, where CGridRowHost and CRowModel are complete types, because the
// state's unique_ptr members can only destroy complete types.
CGridRowsState::~CGridRowsState() = default;

// The model is dereferenced without a check, so this holds only while the state has a model.
CRowModel& Impl::GetRowModel() const { return *m_rows.model; }

CGridContext* Impl::GetContext(ContextType type) const { return m_rows.model->GetContext(type); }
CGridItem* Impl::GetItem(int row, ContextType type) { return m_rows.model->GetItem(row, type); }

// A handle is looked up among the grid's rows before it is read.
CGridItem* Impl::ResolveRow(const CRowLocator& locator)
{
    // A locator without a handle is read by row and context through the model.
    if (locator.item == nullptr)
        return GetItem(locator.row, locator.context);
    // A handle the model does not know resolves to nullptr, so GetDataObject and UpdateRow never
    // read a handle that is not among the grid's rows.
    return m_rows.model->Exists(locator.item) ? locator.item : nullptr;
}

// The new row gets the reports made since the request read the object: those still queued, and those
// the fan-out handed out before the row was there.
CGridItem* Impl::Add(CAddRequest& request)
{
    CGridItem* item;
    {
        // The reading covers only the model's Add: the braces end it once the row is made, before
        // the catch-up runs.
        const CDispatcher::CRowReading reading(request.object, request.lastReportNumber);
        // request.snapshot is null unless the request copied the object's values in the
        // memorized-values mode and the object had fields. The carried flag is the one the public
        // Add set from IsForeignThread.
        item = m_rows.model->Add(request.object, request.parent, request.position, request.snapshot.get(), request.carried);
    }
    // Reports numbered after the request's lastReportNumber are applied to the new row. When the
    // model adds no row there is nothing to catch up, and nullptr is returned.
    if (item != nullptr)
        CObjectReferences::Instance().CatchUp(request.object, item, request.lastReportNumber);
    return item;
}

// These steps forward to the row model with the same arguments and result; the model decides what
// a null or unknown handle gives.
bool Impl::DeleteItem(CGridItem* item) { return m_rows.model->Delete(item); }
bool Impl::DeleteRow(int row, ContextType contexts) { return m_rows.model->Delete(row, contexts); }
void Impl::DeleteAll(ContextType contexts) { m_rows.model->DeleteAll(contexts); }
Handles Impl::GetObjectHandles(const CDataObject* object, bool onlyShown, ContextType contexts) { return m_rows.model->GetHandles(object, onlyShown, contexts); }
Handles Impl::GetContextHandles(ContextType contexts) { return m_rows.model->GetHandles(contexts); }
CValue Impl::GetValue(CGridItem* item, long fid) { return m_rows.model->GetValue(item, fid); }
StlString Impl::GetFormattedStlString(CGridItem* item, long fid, const CFormat* format) { return m_rows.model->GetFormattedStlString(item, fid, format); }
CString Impl::GetFormattedMfcString(CGridItem* item, long fid, const CFormat* format) { return m_rows.model->GetFormattedMfcString(item, fid, format); }
bool Impl::SetValue(CGridItem* item, long fid, const CValue& value) { return m_rows.model->SetValue(item, fid, value); }
bool Impl::SetFormattedStlString(CGridItem* item, long fid, const StlString& text, const CFormat* format) { return m_rows.model->SetFormattedStlString(item, fid, text, format); }
bool Impl::SetFormattedMfcString(CGridItem* item, long fid, const CString& text, const CFormat* format) { return m_rows.model->SetFormattedMfcString(item, fid, text, format); }
bool Impl::Attach(CGridItem* item, CGridItem* parent, CGridItem* position) { return m_rows.model->Attach(item, parent, position); }
bool Impl::Detach(CGridItem* item) { return m_rows.model->Detach(item); }
ContextType Impl::GetContextType(CGridItem* item) { return m_rows.model->GetContextType(item); }
bool Impl::IsVisible(CGridItem* item) { return m_rows.model->IsVisible(item); }
bool Impl::IsExpanded(CGridItem* item) { return m_rows.model->IsExpanded(item); }
Handles Impl::GetChildren(CGridItem* parent, bool onlyShown) { return m_rows.model->GetChildren(parent, onlyShown); }
bool Impl::HasChildren(CGridItem* item) { return m_rows.model->HasChildren(item); }
int Impl::GetHierarchicalLevel(CGridItem* item) { return m_rows.model->GetHierarchicalLevel(item); }
CGridItem* Impl::GetParent(CGridItem* item) { return m_rows.model->GetParent(item); }
int Impl::GetRow(CGridItem* item) { return m_rows.model->GetRow(item); }
CGridItem* Impl::GetItemByObject(const CDataObject* object) { return m_rows.model->GetItem(object); }
// The row under a point comes from ItemAtPoint, which reads the grid's geometry together with the
// row model.
CGridItem* Impl::GetItemByPoint(CPoint point) { return ItemAtPoint(Geometry(), *m_rows.model, point); }
CGridItem* Impl::GetPreviousItem(CGridItem* item, bool crossContexts) { return m_rows.model->GetPreviousItem(item, crossContexts); }
CGridItem* Impl::GetNextItem(CGridItem* item, bool crossContexts) { return m_rows.model->GetNextItem(item, crossContexts); }
bool Impl::Exists(CGridItem* item) { return m_rows.model->Exists(item); }
unsigned int Impl::GetRowCount(ContextType context) { return m_rows.model->GetRowCount(context); }
// The flag lives in the rows state and is only stored here; nothing is repainted when it changes.
void Impl::ShowAlwaysPlusMinus(bool show) { m_rows.alwaysShowPlusMinus = show; }
bool Impl::IsPlusMinusAlwaysVisible() const { return m_rows.alwaysShowPlusMinus; }

// Resolves a parent handle for the model: each of the two root handles stands for the root row of
// its context, and any other handle must be among the grid's rows.
CGridItem* Impl::ResolveParent(CGridItem* parent) const
{
    // FixedRootHandle gives the fixed context's root, and ScrollableRootHandle gives the
    // scrollable context's root.
    if (parent == ScrollableRootHandle || parent == FixedRootHandle)
        return GetContext(parent == FixedRootHandle ? FixedContext : ScrollableContext)->GetRoot();
    // A handle the model does not know gives nullptr.
    return m_rows.model->Exists(parent) ? parent : nullptr;
}

CDataObject* Impl::GetDataObject(const CRowLocator& locator)
{
    CGridItem* item = ResolveRow(locator);
    // A locator that does not resolve gives nullptr, and no object is read for it.
    return item ? item->GetDataObject() : nullptr;
}

void Impl::Expand(CGridItem* item, bool recursive, bool collapse)
{
    // collapse picks the model's Collapse, otherwise Expand is called; recursive is passed on in
    // both cases.
    if (collapse)
        m_rows.model->Collapse(item, recursive);
    else
        m_rows.model->Expand(item, recursive);
}

bool Impl::Move(CGridItem* item, CGridItem* parent, CGridItem* position, bool before)
{
    // before picks the model's MoveBefore, otherwise MoveAfter is called, with the same three
    // handles.
    return before ? m_rows.model->MoveBefore(item, parent, position) : m_rows.model->MoveAfter(item, parent, position);
}

// Applied as a dispatched update of that row alone: nothing is read from the object here.
void Impl::UpdateRow(const CRowLocator& locator, long fid)
{
    // A locator that does not resolve is skipped with no effect; fid is passed on to the model's
    // UpdateItem.
    if (CGridItem* item = ResolveRow(locator))
        m_rows.model->UpdateItem(item, fid);
}

// The walks hand each row to the host's callback with this grid.
void Impl::ForEach(IForEach& proc, CGridItem* start)
{
    // The grid is looked up once, before the walk. Each row goes to proc together with its data
    // object, and the value Process returns is handed back to the model's walk.
    CGrid& grid = *GetGrid();
    m_rows.model->ForEach([&](CGridItem* item) { return proc.Process(grid, item, item->GetDataObject()); }, start);
}

void Impl::ForEachVisible(IForEach& proc, CGridItem* start)
{
    // This works like ForEach, but through the model's walk of the visible rows.
    CGrid& grid = *GetGrid();
    m_rows.model->ForEachVisible([&](CGridItem* item) { return proc.Process(grid, item, item->GetDataObject()); }, start);
}

// Row-list changes: the fixed rows are repainted from the changed row down; the scrollable ones are
// the layout's.
void Impl::OnRowsChanged(CGridContext* context, int fromRow, bool keepLastPage)
{
    // A change in the fixed context calls Repaint with no row range. A change in the scrollable
    // context goes to the layout with the first changed row and the keepLastPage flag. context
    // must not be null.
    if (context->GetContextType() == FixedContext)
        Repaint();
    else
        m_layout.OnRowsChanged(fromRow, keepLastPage);
}

// The relayout is only requested from the layout here; it is not carried out in this call.
void Impl::RequestRelayout() { m_layout.RequestRelayout(); }

// The scroll-bar update is started as the layout's deferred ScrollBarStep rather than run at once.
void Impl::StartScrollBarTimer() { m_layout.StartDeferred(ILayoutHost::ScrollBarStep); }

}  // namespace Ostrel::GUI
