// Selection and focus: the public methods and the steps. The settings and the focus pair are kept
// here; which rows are selected is the row model's (the flags live with the rows), and the grid adds
// what only the window knows: the band between the contexts and the focus.
#include "GridImpl.h"
#include "Rows/RowModel.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>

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
bool Impl::CanFocusContext(ContextType contexts) { return (contexts & m_selection.focusableContexts) != 0; }
void Impl::AllowMouseTrackSelection(bool allow) { m_selection.mouseTrackSelectionAllowed = allow; }
bool Impl::CanMouseTrackSelection() { return m_selection.mouseTrackSelectionAllowed; }
bool Impl::CanSelect() { return m_selection.selectionAllowed; }
bool Impl::CanMultiSelect() { return m_selection.multiSelectionAllowed; }
bool Impl::CanSelectContext(ContextType contexts) { return (contexts & m_selection.selectableContexts) != 0; }
int Impl::GetSelectedCount() { return m_rows.model->GetSelectedCount(); }
Handles Impl::GetSelection(ContextType contexts) { return m_rows.model->GetSelection(contexts); }
bool Impl::SelectItem(CGridItem* item, bool select) { return m_rows.model->SelectItem(item, select); }
bool Impl::SelectRow(int row, ContextType context, bool select) { return m_rows.model->SelectRow(row, context, select); }
bool Impl::IsRowSelected(int row, ContextType context) { return m_rows.model->IsSelected(row, context); }
bool Impl::IsItemSelected(CGridItem* item) { return m_rows.model->IsSelected(item); }
void Impl::SelectAll() { m_rows.model->SelectAll(); }
void Impl::ClearSelection() { m_rows.model->ClearSelection(); }

// Turning a permission off takes the selection away; turning it on selects nothing.
void Impl::AllowSelection(bool allow)
{
    m_selection.selectionAllowed = allow;
    if (!allow)
        ClearSelection();
}

void Impl::AllowMultiSelection(bool allow)
{
    m_selection.multiSelectionAllowed = allow;
    if (!allow)
        ClearSelection();
}

// The contexts that leave the mask lose their selection; the whole grid is repainted once.
void Impl::AllowSelectContext(ContextType contexts)
{
    const int dropped = m_selection.selectableContexts & ~contexts;
    m_selection.selectableContexts = contexts;
    for (ContextType type : {FixedContext, ScrollableContext})
        if ((dropped & type) != 0)
            GetContext(type)->ClearSelection();
    Repaint();
}

// A range across the contexts also repaints the band between them, where the separator is drawn.
void Impl::SelectRange(int fromRow, ContextType fromContext, int toRow, ContextType toContext, bool select)
{
    if (!m_rows.model->SelectRange(fromRow, fromContext, toRow, toContext, select) || fromContext == toContext)
        return;
    const CRect fixedArea = GetContextVisibleRect(FixedContext);
    CRect band(fixedArea.left, fixedArea.bottom - GetContextSeparatorHeight() - 2, fixedArea.right, fixedArea.bottom + 2);
    band.top = std::max(band.top, fixedArea.top);
    if (GetWindow() && !band.IsRectEmpty())
        m_life.grid->InvalidateRect(&band, FALSE);
}

// Only -1 stands for no row.
bool Impl::SetFocusedRow(int row, ContextType context)
{
    if (row < -1)
        return false;
    MoveFocus(row, context, true);
    return m_selection.focusedRow == row && m_selection.focusedContext == context;
}

// The focus leaves a context that may no longer hold it.
void Impl::AllowFocusContext(ContextType contexts)
{
    m_selection.focusableContexts = contexts;
    if (m_selection.focusedContext != NoContext && !CanFocusContext(m_selection.focusedContext))
        MoveFocus(-1, NoContext, true);
}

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
