// The walk over the header's columns across the area being painted, shared by the line and header
// painters (private to the library).
#pragma once

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ExcludedRect.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/PaintContext.h>

#include <afxwin.h>

#include <algorithm>

namespace Ostrel::GUI::Drawing {

// How a walk ended.
enum class WalkEnd
{
    NoColumn,   // no column under x: the area after the last column follows
    ClipEdge,   // x reached the right edge of the area being painted
    Stopped,    // adjust refused a box
    Gone        // what the walk painted went while a box was drawn: nothing more may be read of it
};

// One column box met by the walk: V its whole box, P the part not under the fixed columns.
struct ColumnBox
{
    const CColumn* column;
    CRect virtualRect;
    CRect visibleRect;
};

// Walks from the left edge of the context's clip rect: the column under x is drawn, then x moves to its
// right edge. A scrollable column that reaches under the fixed columns keeps its hidden part out of
// the clip region while it is drawn, and that part is added back afterwards.
//
// adjust(box) may change the two rectangles (the line painter takes the row's top and bottom) and
// answers false to end the walk before the box is drawn; draw(box) draws the element, through code of
// the host's, and answers whether what the walk paints is still there (CPaintSubject): when it is not,
// the walk ends at once, reading neither the header nor the box's column again. x ends where the walk
// stopped.
template <typename Adjust, typename Draw>
WalkEnd WalkColumns(const CPaintContext& context, const CHeader& header, int& x, Adjust adjust, Draw draw)
{
    const CGrid& grid = context.GetGrid();
    // The header's rectangle queries only read it, but are not declared const.
    CHeader& geometry = const_cast<CHeader&>(header);
    const CRect& clip = context.GetClipRect();
    const int fixedWidth = header.GetFixedColumnWidth();
    x = clip.left;
    for (;;) {
        const CColumn* column = header.HitTest(grid, CPoint(x, 0));
        if (column == NULL)
            return WalkEnd::NoColumn;
        if (x >= clip.right)
            return WalkEnd::ClipEdge;
        ColumnBox box = {column, geometry.GetVirtualRect(grid, column->GetFid()), CRect()};
        if (x >= box.virtualRect.right) {
            ++x;  // a box that ends at or before x: look one pixel further
            continue;
        }
        box.visibleRect = box.virtualRect;
        if (!header.IsFixed(column->GetFid()) && box.virtualRect.right >= fixedWidth)
            box.visibleRect.left = std::max(box.visibleRect.left, static_cast<LONG>(fixedWidth));
        if (!adjust(box))
            return WalkEnd::Stopped;

        CRect hidden(box.virtualRect.left, box.visibleRect.top, box.visibleRect.left, box.visibleRect.bottom);
        bool stays;
        if (hidden.IntersectRect(&hidden, &clip)) {
            CExcludedRect excluded(&context.GetDC(), hidden);
            stays = draw(box);
        } else {
            stays = draw(box);
        }
        if (!stays)
            return WalkEnd::Gone;
        x = box.virtualRect.right;
    }
}

}  // namespace Ostrel::GUI::Drawing
