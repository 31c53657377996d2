// Selection and focus: the public methods and the steps. The settings and the focus pair are kept
// here; selecting rows, moving the focus, and what a changed setting does to selected rows and to the
// focus come with selection, and until then those steps answer their empty results.
#include "GridImpl.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridItem.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using Impl = CGrid::CGridImpl;
using Handles = std::vector<CGridItem*>;

// --- the public methods -------------------------------------------------------------------------------

void CGrid::AllowSelection(bool allow) { m_pImpl->Tell(Impl::TSAllowSelection, &Impl::AllowSelection, allow); }
bool CGrid::CanSelect() const { return m_pImpl->Ask(Impl::TSCanSelect, false, &Impl::CanSelect); }
void CGrid::AllowMultiSelection(bool allow) { m_pImpl->Tell(Impl::TSAllowMultiSelection, &Impl::AllowMultiSelection, allow); }
bool CGrid::CanMultiSelect() const { return m_pImpl->Ask(Impl::TSCanMultiSelect, false, &Impl::CanMultiSelect); }
void CGrid::AllowSelectContext(ContextType contexts) { m_pImpl->Tell(Impl::TSAllowSelectContext, &Impl::AllowSelectContext, contexts); }
bool CGrid::CanSelectContext(ContextType contexts) const { return m_pImpl->Ask(Impl::TSCanSelectContext, false, &Impl::CanSelectContext, contexts); }
int CGrid::GetSelectedCount() const { return m_pImpl->Ask(Impl::TSGetSelectedCount, 0, &Impl::GetSelectedCount); }
bool CGrid::Select(int row, ContextType context, bool select) { return m_pImpl->Ask(Impl::TSSelectRow, false, &Impl::SelectRow, row, context, select); }
bool CGrid::Select(CGridItem* item, bool select) { return m_pImpl->Ask(Impl::TSSelectItem, false, &Impl::SelectItem, item, select); }
Handles CGrid::GetSelection(ContextType contexts) { return m_pImpl->Ask(Impl::TSGetSelection, Handles(), &Impl::GetSelection, contexts); }
bool CGrid::IsSelected(int row, ContextType context) const { return m_pImpl->Ask(Impl::TSIsRowSelected, false, &Impl::IsRowSelected, row, context); }
bool CGrid::IsSelected(CGridItem* item) const { return m_pImpl->Ask(Impl::TSIsItemSelected, false, &Impl::IsItemSelected, item); }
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
    bool any = false;
    for (CGridItem* handle : GetHandles(object, false, AllContexts))
        any = Select(handle, select) || any;
    return any;
}

// --- the steps ----------------------------------------------------------------------------------------

int Impl::GetFocusedRow() { return m_selection.focusedRow; }
ContextType Impl::GetFocusedContext() { return m_selection.focusedContext; }
CGridItem* Impl::GetFocusedItem() { return GetItem(m_selection.focusedRow, m_selection.focusedContext); }
void Impl::AllowFocusContext(ContextType contexts) { m_selection.focusableContexts = contexts; }
bool Impl::CanFocusContext(ContextType contexts) { return (contexts & m_selection.focusableContexts) != 0; }
void Impl::AllowMouseTrackSelection(bool allow) { m_selection.mouseTrackSelectionAllowed = allow; }
bool Impl::CanMouseTrackSelection() { return m_selection.mouseTrackSelectionAllowed; }
void Impl::AllowSelection(bool allow) { m_selection.selectionAllowed = allow; }
bool Impl::CanSelect() { return m_selection.selectionAllowed; }
void Impl::AllowMultiSelection(bool allow) { m_selection.multiSelectionAllowed = allow; }
bool Impl::CanMultiSelect() { return m_selection.multiSelectionAllowed; }
void Impl::AllowSelectContext(ContextType contexts) { m_selection.selectableContexts = contexts; }
bool Impl::CanSelectContext(ContextType contexts) { return (contexts & m_selection.selectableContexts) != 0; }

int Impl::GetSelectedCount() { return 0; }
Handles Impl::GetSelection(ContextType) { return Handles(); }
bool Impl::SelectItem(CGridItem*, bool) { return false; }
bool Impl::SelectRow(int, ContextType, bool) { return false; }
bool Impl::IsRowSelected(int, ContextType) { return false; }
bool Impl::IsItemSelected(CGridItem*) { return false; }
void Impl::SelectAll() {}
void Impl::ClearSelection() {}
bool Impl::SetFocusedRow(int, ContextType) { return false; }

bool Impl::MoveFocus(int row, ContextType context, bool repaint)
{
    if ((context == NoContext && row != -1) || (context != NoContext && row >= static_cast<int>(GetRowCount(context))))
        return false;
    const int oldRow = m_selection.focusedRow;
    const ContextType oldContext = m_selection.focusedContext;
    if (row == oldRow && context == oldContext)
        return true;
    if (repaint)
        if (CGridItem* previous = GetFocusedItem())
            InvalidateRowOrCell(previous, Common::FidAll);
    if (row >= 0 && !CanFocusContext(context))
        return false;
    m_selection.focusedRow = row;
    m_selection.focusedContext = context;
    CGridItem* focused = GetFocusedItem();
    if (repaint && focused)
        InvalidateRowOrCell(focused, Common::FidAll);
    if (CGridItem* atOldRow = GetItem(oldRow, oldContext))
        NotifyItem(NotifyFocusChanged, atOldRow);
    if (focused)
        NotifyItem(NotifyFocusChanged, focused);
    return true;
}

}  // namespace Ostrel::GUI
