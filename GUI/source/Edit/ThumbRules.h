#pragma once

// When the value editors that draw a thumb into editable cells (a drop-down arrow, a colour's arrow)
// draw it, and where a thumb at the right end of a cell lies. The editors test the cell's value type
// first; the rest of the rules are the same for all of them.
#include <afxwin.h>

namespace Ostrel::GUI {

class CGrid;
class CGridCell;
class CGridItem;
class CPaintContext;

// The mouse cursor in the grid's client coordinates; during the grid's paint, the one read for the
// whole paint. Asked of the grid's paint record, or of the record of the paint at hand.
CPoint CursorInGrid(const CGrid& grid);
CPoint CursorInPaint(const CPaintContext& context);
// The visible rectangle of a row's cell in the grid; empty when it is not in view.
CRect CellInGrid(const CGrid& grid, CGridItem* item, long fid);

// Whether a thumb is to be drawn into the cell now: the cell has an editable column, editing is on,
// no control lives in the cell, the thumbs are drawn always or the cursor is over the cell, no edit
// runs in the grid, no mouse button is held, and an edit could start there as a click would start it.
bool MayDrawThumb(const CGridCell& cell, const CPaintContext& context);

// The square at the right end of a cell rectangle, as wide as the rectangle is high.
CRect RightThumb(const CRect& cell);

}  // namespace Ostrel::GUI
