// Rows, values, tree and lookup: the public row methods of the grid and every row step of its
// implementation. Adding keeps the rows' basic tree and row list; the row operations (deleting,
// attaching, moving, expanding, lookups, values, walks), the data-object registry, snapshots, notices
// to the parent window and the scroll-bar timer come with the row model, and until then those steps
// answer their empty results.
#include "GridImpl.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#ifdef _DEBUG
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
    return object ? m_pImpl->Ask(Impl::TSAdd, nullptr, &Impl::Add, CAddRequest(object, parent, position, m_pImpl->IsForeignThread())) : nullptr;
}

bool CGrid::Delete(CGridItem* item) { return m_pImpl->Ask(Impl::TSDeleteItem, false, &Impl::DeleteItem, item); }
bool CGrid::Delete(int row, ContextType contexts) { return m_pImpl->Ask(Impl::TSDeleteRow, false, &Impl::DeleteRow, row, contexts); }
void CGrid::DeleteAll(ContextType contexts) { m_pImpl->Tell(Impl::TSDeleteAll, &Impl::DeleteAll, contexts); }
Handles CGrid::GetHandles(const CDataObject* object, bool onlyShown, ContextType contexts) { return m_pImpl->Ask(Impl::TSGetObjectHandles, Handles(), &Impl::GetObjectHandles, object, onlyShown, contexts); }
Handles CGrid::GetHandles(ContextType contexts) { return m_pImpl->Ask(Impl::TSGetContextHandles, Handles(), &Impl::GetContextHandles, contexts); }
bool CGrid::Attach(CGridItem* item, CGridItem* parent, CGridItem* position) { return m_pImpl->Ask(Impl::TSAttach, false, &Impl::Attach, item, parent, position); }
bool CGrid::Detach(CGridItem* item) { return m_pImpl->Ask(Impl::TSDetach, false, &Impl::Detach, item); }
bool CGrid::MoveBefore(CGridItem* item, CGridItem* parent, CGridItem* position) { return m_pImpl->Ask(Impl::TSMove, false, &Impl::Move, item, parent, position, true); }
bool CGrid::MoveAfter(CGridItem* item, CGridItem* parent, CGridItem* position) { return m_pImpl->Ask(Impl::TSMove, false, &Impl::Move, item, parent, position, false); }
bool CGrid::Exists(CGridItem* item) const { return m_pImpl->Ask(Impl::TSExists, false, &Impl::Exists, item); }
unsigned int CGrid::GetRowCount(ContextType context) const { return m_pImpl->Ask(Impl::TSGetRowCount, 0u, &Impl::GetRowCount, context); }
CGridItem* CGrid::GetItem(int row, ContextType context) const { return m_pImpl->Ask(Impl::TSGetItemByRow, nullptr, &Impl::GetItem, row, context); }
CGridItem* CGrid::GetItem(const CDataObject* object) const { return m_pImpl->Ask(Impl::TSGetItemByObject, nullptr, &Impl::GetItemByObject, object); }
CGridItem* CGrid::GetItem(CPoint point) const { return m_pImpl->Ask(Impl::TSGetItemByPoint, nullptr, &Impl::GetItemByPoint, point); }
CGridItem* CGrid::GetPreviousItem(CGridItem* item, bool crossContexts) const { return m_pImpl->Ask(Impl::TSGetPreviousItem, nullptr, &Impl::GetPreviousItem, item, crossContexts); }
CGridItem* CGrid::GetNextItem(CGridItem* item, bool crossContexts) const { return m_pImpl->Ask(Impl::TSGetNextItem, nullptr, &Impl::GetNextItem, item, crossContexts); }
CDataObject* CGrid::GetDataObject(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetDataObject, nullptr, &Impl::GetDataObject, CRowLocator(item)); }
const CDataObject* CGrid::GetDataObject(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetDataObject, nullptr, &Impl::GetDataObject, CRowLocator(item)); }
CDataObject* CGrid::GetDataObject(int row, ContextType context) { return m_pImpl->Ask(Impl::TSGetDataObject, nullptr, &Impl::GetDataObject, CRowLocator(row, context)); }
const CDataObject* CGrid::GetDataObject(int row, ContextType context) const { return m_pImpl->Ask(Impl::TSGetDataObject, nullptr, &Impl::GetDataObject, CRowLocator(row, context)); }
int CGrid::GetRow(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetRow, -1, &Impl::GetRow, item); }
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
void CGrid::ShowAlwaysPlusMinus(bool show) { m_pImpl->ShowAlwaysPlusMinus(show); }
bool CGrid::IsPlusMinusAlwaysVisible() const { return m_pImpl->IsPlusMinusAlwaysVisible(); }

// The overloads by data object act on every row of the object, each through its own call.
int CGrid::Delete(const CDataObject* object)
{
    const Handles handles = GetHandles(object, false, AllContexts);
    for (CGridItem* handle : handles)
        Delete(handle);
    return static_cast<int>(handles.size());
}

bool CGrid::Exists(const CDataObject* object) const
{
    return !m_pImpl->Ask(Impl::TSGetObjectHandles, Handles(), &Impl::GetObjectHandles, object, false, AllContexts).empty();
}

void CGrid::Expand(const CDataObject* object, bool recursive)
{
    for (CGridItem* handle : GetHandles(object, false, AllContexts))
        Expand(handle, recursive);
}

void CGrid::Collapse(const CDataObject* object, bool recursive)
{
    for (CGridItem* handle : GetHandles(object, false, AllContexts))
        Collapse(handle, recursive);
}

// --- the steps ----------------------------------------------------------------------------------------

CGridContext* Impl::GetContext(ContextType type) const
{
    switch (type) {
    case FixedContext:
        return m_rows.fixedContext;
    case ScrollableContext:
        return m_rows.scrollableContext;
    default:
        return nullptr;
    }
}

CGridItem* Impl::GetItem(int row, ContextType type)
{
    CGridContext* rows = GetContext(type);
    return rows ? rows->GetItem(row) : nullptr;
}

CGridItem* Impl::ResolveRow(const CRowLocator& locator)
{
    if (locator.item == nullptr)
        return GetItem(locator.row, locator.context);
    CGridContext* context = locator.item->GetContext();
    return context && context->GetOwner() == this && locator.item != context->GetRoot() ? locator.item : nullptr;
}

CGridItem* Impl::ResolveParent(CGridItem* parent) const
{
    if (parent == ScrollableRootHandle || parent == m_rows.scrollableContext->GetRoot())
        return m_rows.scrollableContext->GetRoot();
    if (parent == FixedRootHandle || parent == m_rows.fixedContext->GetRoot())
        return m_rows.fixedContext->GetRoot();
    if (parent == nullptr || parent == FirstPositionHandle || parent == LastPositionHandle)
        return nullptr;
    CGridContext* context = parent->GetContext();
    return (context == m_rows.scrollableContext || context == m_rows.fixedContext) ? parent : nullptr;
}

CGridItem* Impl::Add(CAddRequest& request)
{
    CGridItem* resolved = ResolveParent(request.parent);
    if (resolved == nullptr)
        return nullptr;
    CGridItem* position = request.position;
    CGridItem::Children& siblings = resolved->GetChildren();
    int place = static_cast<int>(siblings.size());
    if (position == FirstPositionHandle || position == resolved) {
        place = 0;
    } else if (position != nullptr && position != LastPositionHandle && position != ScrollableRootHandle &&
               position != FixedRootHandle && position->GetContext() == resolved->GetContext()) {
        // After the parent's child that holds the position.
        CGridItem* child = position;
        while (child != nullptr && child->GetParent() != resolved)
            child = child->GetParent();
        for (int index = 0; child != nullptr && index < static_cast<int>(siblings.size()); ++index)
            if (siblings[static_cast<size_t>(index)] == child)
                place = index + 1;
    }
    CGridItem* item = new CGridItem(resolved->GetContext(), request.object);
    resolved->AddChild(item, place, true);
    NotifyItem(NotifyItemAdded, item);
    return item;
}

unsigned int Impl::GetRowCount(ContextType context)
{
    CGridContext* rows = GetContext(context);
    return rows ? static_cast<unsigned int>(rows->GetRowCount()) : 0u;
}

// An update of one field, or of the whole row for FidAll, as far as the rows keep it: the update time,
// and a repaint.
void Impl::UpdateRow(const CRowLocator& locator, long fid)
{
    CGridItem* item = ResolveRow(locator);
    if (item == nullptr)
        return;
    if (fid == Common::FidAll)
        item->SetRowUpdateTime();
    else if (fid != Common::FidNone)
        item->SetFieldUpdateTime(fid);
    Repaint();
}

void Impl::ShowAlwaysPlusMinus(bool show) { m_rows.alwaysShowPlusMinus = show; }
bool Impl::IsPlusMinusAlwaysVisible() const { return m_rows.alwaysShowPlusMinus; }

bool Impl::DeleteItem(CGridItem*) { return false; }
bool Impl::DeleteRow(int, ContextType) { return false; }
void Impl::DeleteAll(ContextType) {}
Handles Impl::GetObjectHandles(const CDataObject*, bool, ContextType) { return Handles(); }
Handles Impl::GetContextHandles(ContextType) { return Handles(); }
CValue Impl::GetValue(CGridItem*, long) { return CValue(); }
StlString Impl::GetFormattedStlString(CGridItem*, long, const CFormat*) { return StlString(); }
CString Impl::GetFormattedMfcString(CGridItem*, long, const CFormat*) { return CString(); }
bool Impl::SetValue(CGridItem*, long, const CValue&) { return false; }
bool Impl::SetFormattedStlString(CGridItem*, long, const StlString&, const CFormat*) { return false; }
bool Impl::SetFormattedMfcString(CGridItem*, long, const CString&, const CFormat*) { return false; }
bool Impl::Attach(CGridItem*, CGridItem*, CGridItem*) { return false; }
bool Impl::Detach(CGridItem*) { return false; }
ContextType Impl::GetContextType(CGridItem*) { return NoContext; }
bool Impl::IsVisible(CGridItem*) { return false; }
bool Impl::IsExpanded(CGridItem*) { return false; }
Handles Impl::GetChildren(CGridItem*, bool) { return Handles(); }
bool Impl::HasChildren(CGridItem*) { return false; }
int Impl::GetHierarchicalLevel(CGridItem*) { return 0; }
CGridItem* Impl::GetParent(CGridItem*) { return nullptr; }
void Impl::Expand(CGridItem*, bool, bool) {}
int Impl::GetRow(CGridItem*) { return -1; }
CGridItem* Impl::GetItemByObject(const CDataObject*) { return nullptr; }
CGridItem* Impl::GetItemByPoint(CPoint) { return nullptr; }
CGridItem* Impl::GetPreviousItem(CGridItem*, bool) { return nullptr; }
CGridItem* Impl::GetNextItem(CGridItem*, bool) { return nullptr; }
CDataObject* Impl::GetDataObject(const CRowLocator&) { return nullptr; }
bool Impl::Exists(CGridItem*) { return false; }
void Impl::ForEach(IForEach&, CGridItem*) {}
void Impl::ForEachVisible(IForEach&, CGridItem*) {}
bool Impl::Move(CGridItem*, CGridItem*, CGridItem*, bool) { return false; }

}  // namespace Ostrel::GUI
