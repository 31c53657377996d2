// Selection and focus: the public methods and the steps. The steps are the selection component's
// (Rows/RowSelection.h), which holds the rule, the settings and the focus; the grid carries the calls
// over and lets the component reach the window (GridSelectionView.h).
#include "GridImpl.h"
#include "GridSelectionView.h"
#include "Rows/RowSelection.h"

#ifdef _DEBUG
// In debug builds MFC's DEBUG_NEW takes the place of new, so heap blocks allocated in this file
// carry its name and line in MFC's leak reports.
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using Impl = CGrid::CGridImpl;
using Handles = std::vector<CGridItem*>;

// --- the public methods -------------------------------------------------------------------------------

void CGrid::AllowSelection(bool allow) { m_pImpl->Tell(Impl::TSAllowSelection, &Impl::AllowSelection, allow); }
// Each public method passes Ask or Tell its own tag and the matching step. For Ask, the value
// after the tag has the step's return type: false for a flag, 0 for the count, -1 for the focused
// row and NoContext for its context.
bool CGrid::CanSelect() const { return m_pImpl->Ask(Impl::TSCanSelect, false, &Impl::CanSelect); }
void CGrid::AllowMultiSelection(bool allow) { m_pImpl->Tell(Impl::TSAllowMultiSelection, &Impl::AllowMultiSelection, allow); }
bool CGrid::CanMultiSelect() const { return m_pImpl->Ask(Impl::TSCanMultiSelect, false, &Impl::CanMultiSelect); }
void CGrid::AllowSelectContext(ContextType contexts) { m_pImpl->Tell(Impl::TSAllowSelectContext, &Impl::AllowSelectContext, contexts); }
bool CGrid::CanSelectContext(ContextType contexts) const { return m_pImpl->Ask(Impl::TSCanSelectContext, false, &Impl::CanSelectContext, contexts); }
int CGrid::GetSelectedCount() const { return m_pImpl->Ask(Impl::TSGetSelectedCount, 0, &Impl::GetSelectedCount); }
// Selecting by row takes a row within the given context, selecting by handle takes the handle
// itself, and both return the component's answer.
bool CGrid::Select(int row, ContextType context, bool select) { return m_pImpl->Ask(Impl::TSSelectRow, false, &Impl::SelectRow, row, context, select); }
bool CGrid::Select(CGridItem* item, bool select) { return m_pImpl->Ask(Impl::TSSelectItem, false, &Impl::SelectItem, item, select); }
Handles CGrid::GetSelection(ContextType contexts) { return m_pImpl->Ask(Impl::TSGetSelection, Handles(), &Impl::GetSelection, contexts); }
bool CGrid::IsSelected(int row, ContextType context) const { return m_pImpl->Ask(Impl::TSIsRowSelected, false, &Impl::IsRowSelected, row, context); }
bool CGrid::IsSelected(CGridItem* item) const { return m_pImpl->Ask(Impl::TSIsItemSelected, false, &Impl::IsItemSelected, item); }
// These are two separate dispatched calls: GetItem finds one handle for the object, and only that
// row is tested.
bool CGrid::IsSelected(const CDataObject* object) const { return IsSelected(GetItem(object)); }
void CGrid::SelectAll() { m_pImpl->Tell(Impl::TSSelectAll, &Impl::SelectAll); }
void CGrid::ClearSelection() { m_pImpl->Tell(Impl::TSClearSelection, &Impl::ClearSelection); }
void CGrid::AllowMouseTrackSelection(bool allow) { m_pImpl->Tell(Impl::TSAllowMouseTrackSelection, &Impl::AllowMouseTrackSelection, allow); }
bool CGrid::CanMouseTrackSelection() const { return m_pImpl->Ask(Impl::TSCanMouseTrackSelection, false, &Impl::CanMouseTrackSelection); }
void CGrid::AllowFocusContext(ContextType contexts) { m_pImpl->Tell(Impl::TSAllowFocusContext, &Impl::AllowFocusContext, contexts); }
bool CGrid::CanFocusContext(ContextType contexts) const { return m_pImpl->Ask(Impl::TSCanFocusContext, false, &Impl::CanFocusContext, contexts); }
bool CGrid::SetFocusedRow(int row, ContextType context) { return m_pImpl->Ask(Impl::TSSetFocusedRow, false, &Impl::SetFocusedRow, row, context); }
int CGrid::GetFocusedRow() const { return m_pImpl->Ask(Impl::TSGetFocusedRow, -1, &Impl::GetFocusedRow); }
ContextType CGrid::GetFocusedContext() { return m_pImpl->Ask(Impl::TSGetFocusedContext, NoContext, &Impl::GetFocusedContext); }

// Every row of the object, each through its own call; true when any of them answered true.
bool CGrid::Select(const CDataObject* object, bool select)
{
    // any starts false, so an object with no rows gives false.
    bool any = false;
    for (CGridItem* handle : GetHandles(object, false, AllContexts))
        any = Select(handle, select) || any;
    return any;
}

// --- the steps ----------------------------------------------------------------------------------------

CGridSelectionState::CGridSelectionState() = default;
// The destructor is defined here, where CGridSelectionView and CRowSelection are complete types,
// because the state's unique_ptr members need complete types to destroy them.
CGridSelectionState::~CGridSelectionState() = default;

// The component is dereferenced without a check, so it must exist whenever this is called.
CRowSelection& Impl::GetRowSelection() const { return *m_selection.rows; }

// Each step forwards to the selection component, which holds the focus, the settings and the rule,
// with the same arguments and result.
int Impl::GetFocusedRow() { return m_selection.rows->GetFocusedRow(); }
ContextType Impl::GetFocusedContext() { return m_selection.rows->GetFocusedContext(); }
CGridItem* Impl::GetFocusedItem() { return m_selection.rows->GetFocusedItem(); }
bool Impl::MoveFocus(int row, ContextType context, bool repaint) { return m_selection.rows->MoveFocus(row, context, repaint); }
bool Impl::SetFocusedRow(int row, ContextType context) { return m_selection.rows->SetFocusedRow(row, context); }
void Impl::AllowFocusContext(ContextType contexts) { m_selection.rows->AllowFocusContext(contexts); }
bool Impl::CanFocusContext(ContextType contexts) { return m_selection.rows->CanFocusContext(contexts); }
void Impl::AllowMouseTrackSelection(bool allow) { m_selection.rows->AllowMouseTrackSelection(allow); }
bool Impl::CanMouseTrackSelection() { return m_selection.rows->CanMouseTrackSelection(); }
void Impl::AllowSelection(bool allow) { m_selection.rows->AllowSelection(allow); }
bool Impl::CanSelect() { return m_selection.rows->CanSelect(); }
void Impl::AllowMultiSelection(bool allow) { m_selection.rows->AllowMultiSelection(allow); }
bool Impl::CanMultiSelect() { return m_selection.rows->CanMultiSelect(); }
void Impl::AllowSelectContext(ContextType contexts) { m_selection.rows->AllowSelectContext(contexts); }
bool Impl::CanSelectContext(ContextType contexts) { return m_selection.rows->CanSelectContext(contexts); }
int Impl::GetSelectedCount() { return m_selection.rows->GetSelectedCount(); }
Handles Impl::GetSelection(ContextType contexts) { return m_selection.rows->GetSelection(contexts); }
bool Impl::SelectItem(CGridItem* item, bool select) { return m_selection.rows->SelectItem(item, select); }
bool Impl::SelectRow(int row, ContextType context, bool select) { return m_selection.rows->SelectRow(row, context, select); }
// SelectRange has no public method in this file; the start and the end each carry their own
// context, and both are passed on as given.
void Impl::SelectRange(int fromRow, ContextType fromContext, int toRow, ContextType toContext, bool select)
{
    m_selection.rows->SelectRange(fromRow, fromContext, toRow, toContext, select);
}
// Testing by row and testing by handle map to the component's two IsSelected overloads.
bool Impl::IsRowSelected(int row, ContextType context) { return m_selection.rows->IsSelected(row, context); }
bool Impl::IsItemSelected(CGridItem* item) { return m_selection.rows->IsSelected(item); }
void Impl::SelectAll() { m_selection.rows->SelectAll(); }
void Impl::ClearSelection() { m_selection.rows->ClearSelection(); }

}  // namespace Ostrel::GUI
