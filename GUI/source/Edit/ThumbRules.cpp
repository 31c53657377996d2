/*
 * Helpers for the value editors that draw a thumb into editable cells. The cursor and cell
 * positions come from the grid's current paint record while a paint runs, so every cell of one
 * paint is judged against one cursor point. Outside a paint, the cursor is read from the window
 * and cells get an empty rectangle.
 */
#include "Edit/ThumbRules.h"

#include "Paint/PaintPassState.h"
#include "Support/GridPaintRecord.h"
#include "Support/InputState.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintContext.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CPoint CursorInGrid(const CGrid& grid)
{
    // With no paint under way the grid has no record, and the cursor is read from the grid's
    // window instead.
    const IPaintPassState* state = PaintRecordOf(grid);
    return state != nullptr ? state->GetCursor() : CursorIn(grid.GetSafeHwnd());
}

CPoint CursorInPaint(const CPaintContext& context) { return IPaintPassState::Of(context).GetCursor(); }

CRect CellInGrid(const CGrid& grid, CGridItem* item, long fid)
{
    const IPaintPassState* state = PaintRecordOf(grid);
    // Without a paint record no visible cell rectangles are known, so the answer is empty, just as
    // for a cell out of view.
    return state != nullptr ? state->GetCellVisibleRect(item, fid) : CRect(0, 0, 0, 0);
}

bool MayDrawThumb(const CGridCell& cell, const CPaintContext& context)
{
    const CColumn* column = cell.GetColumn();
    if (column == nullptr || !column->IsEditable())
        return false;
    const CGrid& grid = context.GetGrid();
    const IPaintPassState& state = IPaintPassState::Of(context);
    // A copy: the activation type's getter is not const.
    CEditInPlaceSettings settings = state.GetEditSettings();
    const CGridLine& line = cell.GetGridLine();
    const long fid = column->GetFid();
    // The row and context of the cell's line, together with the column's fid, name the cell that
    // HasControl is asked about.
    if (!settings.IsEnabled() || grid.HasControl(line.GetRow(), line.GetContextType(), fid))
        return false;
    if (!settings.CanDrawThumbsAlways() && !cell.GetPaintInfo().GetVisibleRect().PtInRect(state.GetCursor()))
        return false;
    if (state.IsEditRunning() || IsKeyDown(VK_LBUTTON) || IsKeyDown(VK_RBUTTON))
        return false;
    // Only the double-click activation type maps to StartOnDoubleClick; every other type is tested
    // as a click would start the edit.
    const IEditInPlace::StartReason reason = settings.GetActivationType() == CEditInPlaceSettings::ActivateOnDoubleClick
                                                 ? IEditInPlace::StartOnDoubleClick
                                                 : IEditInPlace::StartOnClick;
    return grid.CanStartEditInPlace(line.GetItem(), fid, reason);
}

// For a cell (10,20,110,40) the height is 20, so the thumb is (90,20,110,40).
CRect RightThumb(const CRect& cell) { return CRect(cell.right - cell.Height(), cell.top, cell.right, cell.bottom); }
}  // namespace Ostrel::GUI
