#include "Edit/ThumbRules.h"

#include "Grid/GridLookup.h"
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

// The grid's own paint reads the cursor once for all its cells.
CPoint CursorInGrid(const CGrid& grid) { return CursorInGridClient(grid); }

bool MayDrawThumb(const CGridCell& cell, const CPaintContext& context)
{
    const CColumn* column = cell.GetColumn();
    if (column == nullptr || !column->IsEditable())
        return false;
    const CGrid& grid = context.GetGrid();
    // A copy: the activation type's getter is not const.
    CEditInPlaceSettings settings = grid.GetEditInPlaceSettings();
    const CGridLine& line = cell.GetGridLine();
    const long fid = column->GetFid();
    if (!settings.IsEnabled() || grid.HasControl(line.GetRow(), line.GetContextType(), fid))
        return false;
    if (!settings.CanDrawThumbsAlways() && !cell.GetPaintInfo().GetVisibleRect().PtInRect(CursorInGrid(grid)))
        return false;
    if (grid.GetEditInPlaceControl() != nullptr || IsKeyDown(VK_LBUTTON) || IsKeyDown(VK_RBUTTON))
        return false;
    const IEditInPlace::StartReason reason = settings.GetActivationType() == CEditInPlaceSettings::ActivateOnDoubleClick
                                                 ? IEditInPlace::StartOnDoubleClick
                                                 : IEditInPlace::StartOnClick;
    return grid.CanStartEditInPlace(line.GetItem(), fid, reason);
}

CRect RightThumb(const CRect& cell) { return CRect(cell.right - cell.Height(), cell.top, cell.right, cell.bottom); }
}  // namespace Ostrel::GUI
