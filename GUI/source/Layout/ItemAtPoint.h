#pragma once

#include "Layout/GridGeometry.h"
#include "Rows/RowModel.h"

namespace Ostrel::GUI {

// The shown row whose band holds the client point, NULL outside the rows: where the mouse, the drop
// position and editing ask which row a point designates.
inline CGridItem* ItemAtPoint(IGridGeometry& geometry, const CRowModel& rows, CPoint point)
{
    ContextType context = NoContext;
    const int row = geometry.GetRowAt(point, context);
    return row >= 0 ? rows.GetItem(row, context) : nullptr;
}

}  // namespace Ostrel::GUI
