#pragma once

#include <afxwin.h>

#include <memory>

namespace Ostrel::GUI {

class CGridCell;
class CGridItem;
class CGridLine;

// Where a cell lies as the grid shows it: its box in client coordinates (the row's band across the
// column's extent; empty while the row is not shown in the grid or the header holds no column of the
// field), and how far the view is scrolled (the first visible scrollable row, the horizontal position).
struct CCellPlace
{
    CRect box;
    int firstVisibleRow = -1;
    int horizontalPosition = 0;

    bool operator==(const CCellPlace& other) const
    {
        return box == other.box && firstVisibleRow == other.firstVisibleRow &&
               horizontalPosition == other.horizontalPosition;
    }
    bool operator!=(const CCellPlace& other) const { return !(*this == other); }
};

// What the grid's tooltips (CCellTooltips) ask of the grid: the cell under the cursor as the grid
// paints it, where a cell lies, whether a click would edit it, and the window's mouse tracking and
// hide timer. The grid that the tooltip windows and text providers receive comes from the grid's view
// (Support/GridView.h). The grid's implementation answers (CGridTooltipHost); every member is called
// on the grid's thread only.
class ICellTooltipHost
{
public:
    // The cell under the point (client coordinates) as the grid paints it: the row's line, and the
    // cell of the column there, which refers to the line. False, with neither made, without a row, a
    // column or a header there.
    virtual bool MakeCell(CPoint point, std::unique_ptr<CGridLine>& line, std::unique_ptr<CGridCell>& cell) = 0;
    // Where the row's cell of the field lies now; the row is alive (it may have left the rows).
    virtual CCellPlace GetCellPlace(CGridItem* item, long fid) = 0;
    // A click or a double click would start editing the row's cell of the field through an editing
    // strategy of the grid's own (the preferences' default edits nothing by a click).
    virtual bool IsClickEditable(CGridItem* item, long fid) = 0;
    // Some window has captured the mouse.
    virtual bool IsMouseCaptured() = 0;
    // TrackMouseEvent for the grid window; nothing without one.
    virtual void TrackMouse(DWORD flags, DWORD hoverTime) = 0;
    virtual void SetHideTimer(UINT elapse) = 0;
    virtual void KillHideTimer() = 0;
    // Where the cursor is now, in client coordinates; whether a window of the grid lies under it
    // (the cursor is over the grid's client area).
    virtual CPoint GetCursor() = 0;
    virtual bool IsOverGrid(CPoint cursor) = 0;

protected:
    ~ICellTooltipHost() = default;
};

}  // namespace Ostrel::GUI
