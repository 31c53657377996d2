#pragma once

#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CGridItem;

// Where the rows of a grid lie on its client area: what painting, the mouse, the rubber band, the
// tooltips, the drop position, printing and editing ask of the layout (CGridLayout answers), rather
// than adding up row heights of their own. Each row is as high as its handle says; every answer costs
// a lookup, never a walk over the rows.
//
// Coordinates are the client area's. A row is named by its context (FixedContext or
// ScrollableContext) and its index in that context's row list; other contexts, indexes outside the
// list and a grid without a window answer an empty rectangle, -1 or NoContext. Top to bottom the client
// area holds the header strip, the fixed rows area, the context separator and the scrollable area;
// fixed rows stand from row 0, scrollable rows from the first visible row, and what lies below an
// area's bottom is cut off.
class IGridGeometry
{
public:
    // --- areas ---
    // The fixed rows area or the scrollable area.
    virtual CRect GetContextRect(ContextType context) = 0;
    // The separator between them; empty while it takes no room.
    virtual CRect GetSeparatorRect() = 0;
    // The part of the scrollable area below its last row, which the empty rows fill (all of it without
    // rows); empty while the rows reach the bottom.
    virtual CRect GetEmptyRowsRect() = 0;

    // --- rows at points ---
    // The context whose area holds the point: the scrollable one, else the fixed one, else NoContext.
    virtual ContextType GetContextAt(CPoint point) = 0;
    // The row whose visible band holds the point, with its context; -1 outside the rows (the context is
    // still the area's, NoContext outside both).
    virtual int GetRowAt(CPoint point, ContextType& context) = 0;
    // The row whose whole band holds the y, counted on above and below the area (rows scrolled out of
    // view included): row 0 above the first row, the last row below it; -1 without rows.
    virtual int GetNearestRow(ContextType context, int y) = 0;

    // --- rows in view ---
    // The first shown row (0 for the fixed rows, the first visible row for the scrollable ones) and
    // the last row at least partly in view; -1 without rows.
    virtual int GetFirstShownRow(ContextType context) = 0;
    virtual int GetLastVisibleRow(ContextType context) = 0;

    // --- rectangles ---
    // A row's band across its area, cut off at the area's bottom; empty when it is not in view.
    virtual CRect GetRowRect(ContextType context, int row) = 0;
    // A row's whole band across its area, also where it lies above or below the view.
    virtual CRect GetRowVirtualRect(ContextType context, int row) = 0;
    // The summed height of the rows from `from` up to `to` (excluded), both kept inside the list; 0
    // when `to` is not after `from`.
    virtual int GetRowsHeight(ContextType context, int from, int to) = 0;
    // The same by handle, for a shown row of this grid; a cell is the row's band between the edges of
    // its column's box (empty without a header).
    virtual CRect GetLineVisibleRect(CGridItem* item) = 0;
    virtual CRect GetLineVirtualRect(CGridItem* item) = 0;
    virtual CRect GetCellVisibleRect(CGridItem* item, long fid) = 0;
    virtual CRect GetCellVirtualRect(CGridItem* item, long fid) = 0;

protected:
    ~IGridGeometry() = default;
};

}  // namespace Ostrel::GUI
