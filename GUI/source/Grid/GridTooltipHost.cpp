// What the tooltips ask of the grid: above all the cell under the cursor, built as the grid paints it.
#include "GridTooltipHost.h"
#include "Support/InputState.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>

#include <commctrl.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

// The row's colours by its place, as the paint pass gives them to unselected rows; its neighbours are
// those of its own context; the cell's boxes are the row's band cut to the column's extent.
bool CGridTooltipHost::MakeCell(CPoint point, std::unique_ptr<CGridLine>& line, std::unique_ptr<CGridCell>& cell)
{
    CGridItem* item = m_grid.GetItemByPoint(point);
    const CColumn* column = m_grid.HeaderBinding().GetColumn(point);
    CHeader* header = m_grid.HeaderBinding().GetHeader();
    CGridContext* context = item != nullptr ? item->GetContext() : nullptr;
    if (item == nullptr || column == nullptr || header == nullptr || context == nullptr)
        return false;
    CGrid& grid = *m_grid.GetGrid();
    const int row = context->GetRow(item);
    const CRect rowRect = m_grid.Geometry().GetLineVirtualRect(item);
    CGridItem* previous = context->GetItem(row - 1);
    CGridItem* next = context->GetItem(row + 1);
    const CCellRecords& records = m_grid.Painting().Cells();
    line.reset(new CGridLine(records.MakeLine(context->GetContextType(), row, item, rowRect, rowRect, rowRect,
                                              previous != nullptr && previous->IsSelected(),
                                              next != nullptr && next->IsSelected())));
    const long fid = column->GetFid();
    cell.reset(new CGridCell(records.MakeCell(*line, column, fid)));
    CRect virtualRect = header->GetVirtualRect(grid, fid);
    CRect visibleRect = header->GetVisibleRect(grid, fid);
    for (CRect* rect : {&virtualRect, &visibleRect}) {
        rect->top = rowRect.top;
        rect->bottom = rowRect.bottom;
    }
    cell->GetPaintInfo().SetVirtualRect(virtualRect);
    cell->GetPaintInfo().SetVisibleRect(visibleRect);
    cell->GetPaintInfo().SetClipRect(visibleRect);
    return true;
}

// The layout's box of the cell, and the view's scroll position on both axes: a scroll moves no fixed row
// or column, yet every scroll counts.
CCellPlace CGridTooltipHost::GetCellPlace(CGridItem* item, long fid)
{
    CGridLayout& layout = m_grid.Layout();
    CCellPlace place;
    place.box = layout.GetCellVirtualRect(item, fid);
    place.firstVisibleRow = layout.GetFirstVisibleRow();
    place.horizontalPosition = layout.GetScrollPosition(SB_HORZ, false);
    return place;
}

// Only a strategy of the grid's own counts: the preferences' default edits nothing by a click.
bool CGridTooltipHost::IsClickEditable(CGridItem* item, long fid)
{
    CGridEditing& editing = m_grid.Editing();
    return editing.GetEditInPlace() != nullptr && (editing.CanStartEditInPlace(item, fid, IEditInPlace::StartOnClick) ||
                                                   editing.CanStartEditInPlace(item, fid, IEditInPlace::StartOnDoubleClick));
}

bool CGridTooltipHost::IsMouseCaptured() { return ::GetCapture() != NULL; }

void CGridTooltipHost::TrackMouse(DWORD flags, DWORD hoverTime)
{
    TRACKMOUSEEVENT track = {sizeof track, flags, m_grid.GetWindow(), hoverTime};
    if (track.hwndTrack != NULL)
        ::_TrackMouseEvent(&track);
}

void CGridTooltipHost::SetHideTimer(UINT elapse) { m_grid.GetGrid()->SetTimer(Impl::TooltipTimer, elapse, NULL); }
void CGridTooltipHost::KillHideTimer() { m_grid.GetGrid()->KillTimer(Impl::TooltipTimer); }
CPoint CGridTooltipHost::GetCursor() { return CursorIn(m_grid.GetGrid()->GetSafeHwnd()); }
bool CGridTooltipHost::IsOverGrid(CPoint cursor) { return m_grid.GetGrid()->ChildWindowFromPoint(cursor) != NULL; }

}  // namespace Ostrel::GUI
