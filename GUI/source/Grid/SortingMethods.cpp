// Sorting and filtering: the public methods, which name the sort control's members
// (Sorting/SortControl.h). What the sort control asks of the grid is its host's (GridSortHost.cpp).
#include "GridImpl.h"

#include <Ostrel/Common/FieldId.h>

#ifdef _DEBUG
// Debug builds swap new for MFC's DEBUG_NEW, so leaks from this file are reported with file and
// line.
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;
using Sorting = CSortControl;

namespace {

// Built once with FidNone; GetSort hands it to Ask as its default and returns it by value, so
// callers get a copy.
const CSortInfo kNoSort(Common::FidNone, false);

}  // namespace

// Each method forwards to the CSortControl member of the same name through m_pImpl, tagged with
// its TS constant; Tell carries no default, and Ask carries one of the result's type.
void CGrid::AllowSort(bool allow) { m_pImpl->Tell(Impl::TSAllowSort, &Sorting::AllowSort, allow); }
bool CGrid::CanSort() const { return m_pImpl->Ask(Impl::TSCanSort, false, &Sorting::CanSort); }
void CGrid::AllowMultiSort(bool allow) { m_pImpl->Tell(Impl::TSAllowMultiSort, &Sorting::AllowMultiSort, allow); }
bool CGrid::CanMultiSort() const { return m_pImpl->Ask(Impl::TSCanMultiSort, false, &Sorting::CanMultiSort); }
void CGrid::SetSortedContext(ContextType contexts) { m_pImpl->Tell(Impl::TSSetSortedContext, &Sorting::SetSortedContext, contexts); }
ContextType CGrid::GetSortedContext() { return m_pImpl->Ask(Impl::TSGetSortedContext, NoContext, &Sorting::GetSortedContext); }
void CGrid::ResetSort(bool repaint) { m_pImpl->Tell(Impl::TSResetSort, &Sorting::ResetSort, repaint); }
// level, info and update pass in that order to CSortControl::SetSort; info is taken by value.
void CGrid::SetSort(int level, CSortInfo info, bool update) { m_pImpl->Tell(Impl::TSSetSort, &Sorting::SetSort, level, info, update); }
CSortInfo CGrid::GetSort(int level) { return m_pImpl->Ask(Impl::TSGetSort, kNoSort, &Sorting::GetSort, level); }
void CGrid::UpdateSort() { m_pImpl->Tell(Impl::TSUpdateSort, &Sorting::UpdateSort); }
int CGrid::GetSortLevels() const { return m_pImpl->Ask(Impl::TSGetSortLevels, 0, &Sorting::GetSortLevels); }
// Both filter methods have nullptr as their default; the pointer SetFilter returns is
// CSortControl::SetFilter's answer.
IGridFilter* CGrid::SetFilter(IGridFilter* filter) { return m_pImpl->Ask(Impl::TSSetFilter, nullptr, &Sorting::SetFilter, filter); }
IGridFilter* CGrid::GetFilter() const { return m_pImpl->Ask(Impl::TSGetFilter, nullptr, &Sorting::GetFilter); }
void CGrid::UpdateFilter() { m_pImpl->Tell(Impl::TSUpdateFilter, &Sorting::UpdateFilter); }

}  // namespace Ostrel::GUI
