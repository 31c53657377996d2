// Selection and focus: the public methods, which name the members of the selection component
// (Rows/RowSelection.h). It holds the rule, the settings and the focus, and reaches the window through
// the grid's view of it (GridSelectionView.h).
#include "GridImpl.h"
#include "GridSelectionView.h"
#include "ObjectRows.h"
#include "Rows/RowSelection.h"

#ifdef _DEBUG
// In debug builds MFC's DEBUG_NEW replaces new, so allocations made in this file are recorded with
// their source file and line for leak reports.
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using CallBridge::Overload;
using Impl = CGrid::CGridImpl;
using Handles = std::vector<CGridItem*>;

// --- the public methods -------------------------------------------------------------------------------

void CGrid::AllowSelection(bool allow) { m_pImpl->Tell(Impl::TSAllowSelection, &CRowSelection::AllowSelection, allow); }
// Each method forwards to the like-named member of CRowSelection through m_pImpl, tagged with its
// own TS constant; Ask's second argument is a default of the method's return type, here false,
// while Tell takes none.
bool CGrid::CanSelect() const { return m_pImpl->Ask(Impl::TSCanSelect, false, &CRowSelection::CanSelect); }
void CGrid::AllowMultiSelection(bool allow) { m_pImpl->Tell(Impl::TSAllowMultiSelection, &CRowSelection::AllowMultiSelection, allow); }
bool CGrid::CanMultiSelect() const { return m_pImpl->Ask(Impl::TSCanMultiSelect, false, &CRowSelection::CanMultiSelect); }
void CGrid::AllowSelectContext(ContextType contexts) { m_pImpl->Tell(Impl::TSAllowSelectContext, &CRowSelection::AllowSelectContext, contexts); }
bool CGrid::CanSelectContext(ContextType contexts) const { return m_pImpl->Ask(Impl::TSCanSelectContext, false, &CRowSelection::CanSelectContext, contexts); }
// Ask is handed 0 as the count's default.
int CGrid::GetSelectedCount() const { return m_pImpl->Ask(Impl::TSGetSelectedCount, 0, &CRowSelection::GetSelectedCount); }
// row, context and select pass through unchanged to CRowSelection::SelectRow, whose boolean is the
// answer, with false as the default.
bool CGrid::Select(int row, ContextType context, bool select) { return m_pImpl->Ask(Impl::TSSelectRow, false, &CRowSelection::SelectRow, row, context, select); }
bool CGrid::Select(CGridItem* item, bool select) { return m_pImpl->Ask(Impl::TSSelectItem, false, &CRowSelection::SelectItem, item, select); }
// The default is an empty vector of item pointers, built anew at each call.
Handles CGrid::GetSelection(ContextType contexts) { return m_pImpl->Ask(Impl::TSGetSelection, Handles(), &CRowSelection::GetSelection, contexts); }
// CRowSelection has more than one IsSelected, so Overload names the signature wanted, here the
// const one taking a row and a context; the next line picks the item overload the same way.
bool CGrid::IsSelected(int row, ContextType context) const { return m_pImpl->Ask(Impl::TSIsRowSelected, false, Overload<bool(int, ContextType) const>(&CRowSelection::IsSelected), row, context); }
bool CGrid::IsSelected(CGridItem* item) const { return m_pImpl->Ask(Impl::TSIsItemSelected, false, Overload<bool(CGridItem*) const>(&CRowSelection::IsSelected), item); }
// Looks up one item for the object and asks about it alone, whereas Select for an object below
// walks every row of the object.
bool CGrid::IsSelected(const CDataObject* object) const { return IsSelected(GetItem(object)); }
// SelectAll and ClearSelection are overloaded in CRowSelection too; Overload picks the versions
// that take no arguments.
void CGrid::SelectAll() { m_pImpl->Tell(Impl::TSSelectAll, Overload<void()>(&CRowSelection::SelectAll)); }
void CGrid::ClearSelection() { m_pImpl->Tell(Impl::TSClearSelection, Overload<void()>(&CRowSelection::ClearSelection)); }
void CGrid::AllowMouseTrackSelection(bool allow) { m_pImpl->Tell(Impl::TSAllowMouseTrackSelection, &CRowSelection::AllowMouseTrackSelection, allow); }
bool CGrid::CanMouseTrackSelection() const { return m_pImpl->Ask(Impl::TSCanMouseTrackSelection, false, &CRowSelection::CanMouseTrackSelection); }
void CGrid::AllowFocusContext(ContextType contexts) { m_pImpl->Tell(Impl::TSAllowFocusContext, &CRowSelection::AllowFocusContext, contexts); }
bool CGrid::CanFocusContext(ContextType contexts) const { return m_pImpl->Ask(Impl::TSCanFocusContext, false, &CRowSelection::CanFocusContext, contexts); }
bool CGrid::SetFocusedRow(int row, ContextType context) { return m_pImpl->Ask(Impl::TSSetFocusedRow, false, &CRowSelection::SetFocusedRow, row, context); }
// -1 is the row Ask is handed as its default.
int CGrid::GetFocusedRow() const { return m_pImpl->Ask(Impl::TSGetFocusedRow, -1, &CRowSelection::GetFocusedRow); }
// NoContext is the context Ask is handed as its default.
ContextType CGrid::GetFocusedContext() { return m_pImpl->Ask(Impl::TSGetFocusedContext, NoContext, &CRowSelection::GetFocusedContext); }

// Every row of the object still there at its turn; true when any of them answered true.
bool CGrid::Select(const CDataObject* object, bool select)
{
    bool any = false;
    // Select is called before the || so that every row is selected or deselected even after an
    // earlier one answered true; with any first, short-circuiting would skip the call. For two
    // rows answering true then false, Select runs on both and any ends true.
    ForEachRowOf(*this, object, [this, select, &any](CGridItem* handle) { any = Select(handle, select) || any; });
    return any;
}

// --- the selection's state ----------------------------------------------------------------------------

CGridSelectionState::CGridSelectionState() = default;
CGridSelectionState::~CGridSelectionState() = default;

}  // namespace Ostrel::GUI
