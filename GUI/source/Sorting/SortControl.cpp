/*
 * The sort permissions and levels go to whatever header the view shows at the moment of the call;
 * without a header, the getters answer as unsorted. The row model then re-sorts or re-filters, and
 * the host repaints or relays out. m_sorts counts the re-sorts, so SetSort can tell whether the
 * header's notice already re-sorted during its call. IsFiltered asks the stored filter about each
 * row.
 */
#include "SortControl.h"

#include "Header/SortToggle.h"
#include "Rows/RowModel.h"
#include "Rows/RowSelection.h"
#include "SortHost.h"
#include "Support/PluginRelease.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// Only references are stored; nothing is read from the view or the header yet.
CSortControl::CSortControl(ISortHost& host, IGridView& view, CRowModel& rows, CRowSelection& selection)
    : m_host(host)
    , m_view(view)
    , m_rows(rows)
    , m_selection(selection)
{
}

void CSortControl::AllowSort(bool allow)
{
    if (CHeader* header = m_view.GetHeader())
        header->AllowSort(allow);
}

bool CSortControl::CanSort()
{
    // The header is fetched anew at each call, since the view may have none.
    CHeader* header = m_view.GetHeader();
    return header && header->CanSort();
}

void CSortControl::AllowMultiSort(bool allow)
{
    if (CHeader* header = m_view.GetHeader())
        header->AllowMultiSort(allow);
}

bool CSortControl::CanMultiSort()
{
    CHeader* header = m_view.GetHeader();
    return header && header->CanMultiSort();
}

void CSortControl::ResetSort(bool repaint)
{
    if (CHeader* header = m_view.GetHeader())
        header->ResetSort();
    // The row model's levels are cleared even when there is no header.
    m_rows.ClearSortLevels();
    if (repaint)
        m_host.Repaint(true);
}

void CSortControl::SetSort(int level, const CSortInfo& info, bool update)
{
    CHeader* header = m_view.GetHeader();
    if (header == nullptr)
        return;
    // A level that changed re-sorts the rows through the header's notice, which arrives before the
    // header's call returns; sorting them again would cost a second sort of every child list.
    const unsigned sorts = m_sorts;
    header->SetSort(level, info);
    // Example: m_sorts is 4 before the call, and the header's notice ran UpdateSort and made it 5,
    // so no second sort follows.
    if (update && m_sorts == sorts)
        UpdateSort();
}

CSortInfo CSortControl::GetSort(int level)
{
    CHeader* header = m_view.GetHeader();
    return header ? header->GetSort(level) : CSortInfo(Common::FidNone, false);
}

int CSortControl::GetSortLevels()
{
    CHeader* header = m_view.GetHeader();
    return header ? header->GetSortLevels() : 0;
}

void CSortControl::UpdateSort()
{
    ++m_sorts;
    m_rows.UpdateSort();
    if (m_view.GetHeader())
        m_host.Repaint(false);
}

bool CSortControl::ToggleSort(long fid, bool multi)
{
    CHeader* header = m_view.GetHeader();
    // The lambda lets GUI::ToggleSort check whether the view still shows this same header object.
    return header && GUI::ToggleSort(*header, fid, multi, [this, header] { return m_view.GetHeader() == header; });
}

IGridFilter* CSortControl::SetFilter(IGridFilter* filter)
{
    // The previous filter is handed back to the caller, not released here.
    IGridFilter* previous = std::exchange(m_filter, filter);
    UpdateFilter();
    return previous;
}

void CSortControl::UpdateFilter()
{
    m_rows.UpdateFilter();
    m_host.RequestRelayout();
    m_selection.MoveFocus(-1, NoContext, true);
}

bool CSortControl::IsFiltered(CGridItem* item)
{
    // Without a filter no row is hidden. With one, item is dereferenced, so it must not be NULL.
    return m_filter != nullptr && m_filter->IsFiltered(m_view.GetGrid(), item, item->GetDataObject());
}

void CSortControl::ReleaseFilter() { ReleasePlugin(m_filter); }

}  // namespace Ostrel::GUI
