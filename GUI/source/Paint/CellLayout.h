// The room a cell gives its hierarchy indent and its image (private to the library). The cell
// painter's image and text rectangles, its optimal width and the paintable rectangle of the drawing
// helpers all measure them alike.
#pragma once

namespace Ostrel::GUI {
class CGridCell;
class CPaintContext;
}

namespace Ostrel::GUI::Drawing {

// PaintHierarchy is set, the line has a row, the grid has a header, and the cell's column is the
// grid's hierarchical column: the cell is indented by h * (level + 1).
bool ShowsHierarchy(const CGridCell& cell, const CPaintContext& context, unsigned int flags);

// PaintCellImage is set, the line has a row, and the cell's image list holds the cell's image with a
// non-empty rectangle: width is the room it takes, scaled to the row height h when the cell stretches
// images (image width * h / image height), else h.
bool CellImageWidth(const CGridCell& cell, unsigned int flags, int& width);

}  // namespace Ostrel::GUI::Drawing
