#include "GridNotifier.h"

#include "Rows/RowSelection.h"
#include "Rows/RowWatch.h"
#include "Rows/WatchedSubtreeWalk.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#include <cstring>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// A row that can be reported: one of a real context, not a context's root.
bool IsReportable(CGridItem* item)
{
    return item != nullptr && item->GetContext() != nullptr && item->GetContext()->GetContextType() != NoContext &&
           item->GetParent() != nullptr;
}

// A row that a row notice can report: one of a real context but its root. A row that a step took out of
// its parent and has not placed or detached yet (a row leaving the grid, told of the rows that left)
// is reported, without parent and row.
bool IsReportableRow(CGridItem* item)
{
    return item != nullptr && item->GetContext() != nullptr && item->GetContext()->GetContextType() != NoContext &&
           item != item->GetContext()->GetRoot();
}

// The row list renumbers its cached rows lazily: the context finds the row.
int RowIndexOf(CGridItem* item)
{
    return item->GetContext()->GetRow(item);
}

// Fills the part that every record shares; the rest of the record is zero.
template <typename Record>
Record MakeRecord(GridNotification code, CGrid* grid)
{
    Record record;
    std::memset(&record, 0, sizeof record);
    record.hdr.code = static_cast<UINT>(code);
    record.code = code;
    record.grid = grid;
    return record;
}

}  // namespace

void CGridNotifier::Send(NMHDR& header, GridNotification code)
{
    ASSERT(header.code == static_cast<UINT>(code));
    (void)code;
    if (!m_allowed)
        return;
    // The grid's window may be gone while its handle is still set (its thread ended, and another
    // thread carries out a deletion); the owner is asked only of a live window. A target that is gone
    // needs no check of its own: the system refuses to send to it, and every live update sends notices.
    const HWND window = m_grid.GetSafeHwnd();
    if (window == NULL || !::IsWindow(window))
        return;
    CWnd* target = m_grid.GetOwner();
    if (target == nullptr || target->GetSafeHwnd() == NULL)
        return;
    header.hwndFrom = window;
    header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(window));
    ::SendMessage(target->GetSafeHwnd(), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

unsigned int CGridNotifier::ItemStateOf(CGridItem* item) const
{
    if (item == nullptr)
        return 0;
    const ContextType context = item->GetContext() ? item->GetContext()->GetContextType() : NoContext;
    unsigned int state = 0;
    state |= item->IsSelected() ? ItemSelected : 0;
    state |= item == m_selection.GetFocusedItem() ? ItemFocused : 0;
    state |= item->IsVisible() ? ItemVisible : 0;
    state |= item->IsExpanded() ? ItemExpanded : 0;
    state |= item->IsFiltered() ? ItemFiltered : 0;
    state |= context != NoContext ? ItemAttached : 0;
    return state;
}

void CGridNotifier::NotifyItem(GridNotification code, CGridItem* item)
{
    // Asked first: row notices come for every live update, and the record costs window queries.
    if (!m_allowed || !IsReportableRow(item))
        return;
    NM_GRIDITEM record = MakeRecord<NM_GRIDITEM>(code, &m_grid);
    {
        // The state asks the grid's filter, the host's code, which may delete the row: nothing is told
        // of a row that went.
        CRowWatch watch{item};
        record.state = ItemStateOf(item);
        if (!watch.IsAlive())
            return;
    }
    record.item = item;
    record.object = item->GetDataObject();
    record.context = item->GetContext()->GetContextType();
    record.row = RowIndexOf(item);
    Send(record.hdr, code);
}

// The parent's handler may delete rows of the subtree, which are then told of no more.
void CGridNotifier::NotifyItemTree(GridNotification code, CGridItem* item)
{
    if (item != nullptr)
        TellSubtreeChildrenFirst(*item, [this, code](CGridItem* handle) { NotifyItem(code, handle); });
}

void CGridNotifier::NotifyDragDrop(GridNotification code, CDragSource* source, CDropTarget* target, DWORD effect)
{
    NM_GRIDDRAGDROP record = MakeRecord<NM_GRIDDRAGDROP>(code, &m_grid);
    record.source = source;
    record.target = target;
    record.effect = effect;
    Send(record.hdr, code);
}

void CGridNotifier::NotifyEdit(GridNotification code, CGridItem* item, const CColumn* column,
                               CEmbeddedControlAdapter* adapter, IEditInPlace::StartReason start,
                               IEditInPlace::StopReason stop)
{
    if (!IsReportable(item) || column == nullptr)
        return;
    NM_GRIDEDIT record = MakeRecord<NM_GRIDEDIT>(code, &m_grid);
    record.item = item;
    record.object = item->GetDataObject();
    record.context = item->GetContext()->GetContextType();
    record.row = RowIndexOf(item);
    record.column = const_cast<CColumn*>(column);
    record.control = adapter ? adapter->GetControl() : nullptr;
    record.startReason = start;
    record.stopReason = stop;
    Send(record.hdr, code);
}

void CGridNotifier::NotifyColumn(GridNotification code, CHeader* header, CColumn* column)
{
    if (header == nullptr || column == nullptr)
        return;
    const long fid = column->GetFid();
    bool sorted = false;
    for (int level = 0; level < header->GetSortLevels(); ++level)
        sorted = sorted || header->GetSort(level).GetFid() == fid;
    NM_GRIDCOLUMN record = MakeRecord<NM_GRIDCOLUMN>(code, &m_grid);
    record.header = header;
    record.flags = (column->IsVisible() ? 0x1u : 0u) | (header->IsFixed(fid) ? 0x2u : 0u) | (sorted ? 0x4u : 0u);
    record.column = column;
    Send(record.hdr, code);
}

void CGridNotifier::NotifySort(GridNotification code, CHeader* header)
{
    if (header == nullptr)
        return;
    NM_GRIDSORT record = MakeRecord<NM_GRIDSORT>(code, &m_grid);
    record.header = header;
    Send(record.hdr, code);
}

}  // namespace Ostrel::GUI
