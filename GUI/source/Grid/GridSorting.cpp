// Sorting and filtering: the public methods and the steps. The header owns the sort levels; the row
// model copies them into the sorted contexts and re-sorts, and asks the filter again for every row;
// the grid adds the repaint, the layout, the focus and the cells' controls.
#include "GridImpl.h"
#include "Header/SortToggle.h"
#include "Rows/RowModel.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/GridItem.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

namespace {

const CSortInfo kNoSort(Common::FidNone, false);

}  // namespace

// --- the public methods -------------------------------------------------------------------------------

void CGrid::AllowSort(bool allow) { m_pImpl->Tell(Impl::TSAllowSort, &Impl::AllowSort, allow); }
bool CGrid::CanSort() const { return m_pImpl->Ask(Impl::TSCanSort, false, &Impl::CanSort); }
void CGrid::AllowMultiSort(bool allow) { m_pImpl->Tell(Impl::TSAllowMultiSort, &Impl::AllowMultiSort, allow); }
bool CGrid::CanMultiSort() const { return m_pImpl->Ask(Impl::TSCanMultiSort, false, &Impl::CanMultiSort); }
void CGrid::SetSortedContext(ContextType contexts) { m_pImpl->Tell(Impl::TSSetSortedContext, &Impl::SetSortedContext, contexts); }
ContextType CGrid::GetSortedContext() { return m_pImpl->Ask(Impl::TSGetSortedContext, NoContext, &Impl::GetSortedContext); }
void CGrid::ResetSort(bool repaint) { m_pImpl->Tell(Impl::TSResetSort, &Impl::ResetSort, repaint); }
void CGrid::SetSort(int level, CSortInfo info, bool update) { m_pImpl->Tell(Impl::TSSetSort, &Impl::SetSort, level, info, update); }
CSortInfo CGrid::GetSort(int level) { return m_pImpl->Ask(Impl::TSGetSort, kNoSort, &Impl::GetSort, level); }
void CGrid::UpdateSort() { m_pImpl->Tell(Impl::TSUpdateSort, &Impl::UpdateSort); }
int CGrid::GetSortLevels() const { return m_pImpl->Ask(Impl::TSGetSortLevels, 0, &Impl::GetSortLevels); }
IGridFilter* CGrid::SetFilter(IGridFilter* filter) { return m_pImpl->Ask(Impl::TSSetFilter, nullptr, &Impl::SetFilter, filter); }
IGridFilter* CGrid::GetFilter() const { return m_pImpl->Ask(Impl::TSGetFilter, nullptr, &Impl::GetFilter); }
void CGrid::UpdateFilter() { m_pImpl->Tell(Impl::TSUpdateFilter, &Impl::UpdateFilter); }

// --- the steps ----------------------------------------------------------------------------------------

void Impl::SetSortedContext(ContextType contexts) { m_sorting.sortedContexts = contexts; }
ContextType Impl::GetSortedContext() { return static_cast<ContextType>(m_sorting.sortedContexts); }

void Impl::AllowSort(bool allow)
{
    if (m_header.header)
        m_header.header->AllowSort(allow);
}

bool Impl::CanSort() { return m_header.header && m_header.header->CanSort(); }

void Impl::AllowMultiSort(bool allow)
{
    if (m_header.header)
        m_header.header->AllowMultiSort(allow);
}

bool Impl::CanMultiSort() { return m_header.header && m_header.header->CanMultiSort(); }

// The rows keep their present order.
void Impl::ResetSort(bool repaint)
{
    if (m_header.header)
        m_header.header->ResetSort();
    m_rows.model->ClearSortLevels();
    if (repaint)
        Repaint(true);
}

void Impl::SetSort(int level, const CSortInfo& info, bool update)
{
    if (m_header.header == nullptr)
        return;
    m_header.header->SetSort(level, info);
    if (update)
        UpdateSort();
}

CSortInfo Impl::GetSort(int level) { return m_header.header ? m_header.header->GetSort(level) : kNoSort; }
int Impl::GetSortLevels() { return m_header.header ? m_header.header->GetSortLevels() : 0; }

IGridFilter* Impl::SetFilter(IGridFilter* filter)
{
    IGridFilter* previous = std::exchange(m_sorting.filter, filter);
    UpdateFilter();
    return previous;
}

IGridFilter* Impl::GetFilter() { return m_sorting.filter; }

// Without a header the contexts only lose their levels.
void Impl::UpdateSort()
{
    m_rows.model->UpdateSort();
    if (m_header.header)
        Repaint();
}

// Rows that the filter now hides leave the row list (the controls in their cells are hidden with them)
// and the focus goes.
void Impl::UpdateFilter()
{
    m_rows.model->UpdateFilter();
    RequestRelayout();
    MoveFocus(-1, NoContext, true);
}

bool Impl::ToggleSort(long fid, bool multi) { return m_header.header && GUI::ToggleSort(*m_header.header, fid, multi); }

}  // namespace Ostrel::GUI
