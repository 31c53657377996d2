#pragma once

namespace Ostrel::GUI {

// The elements a paint pass draws: the flags argument (an unsigned int) of every painter and custom
// draw call. A cleared bit leaves its element out. PaintHierarchy also gates the expand box and the
// tree lines.
enum PaintFilter : unsigned int
{
    PaintText = 0x1,
    PaintCellImage = 0x2,
    PaintColumnImage = 0x4,
    PaintBackground = 0x8,
    PaintSelection = 0x10,
    PaintSelectionFrame = 0x20,
    PaintSortedColumn = 0x40,
    PaintMouseSelection = 0x80,
    PaintFocusedRow = 0x100,
    PaintFocusFrame = 0x200,
    PaintHighlight = 0x400,
    PaintDropPosition = 0x800,
    PaintDropParentPosition = 0x1000,
    PaintHierarchy = 0x2000,
    PaintExpandIcon = 0x4000,
    PaintHierarchyLines = 0x8000,
    PaintHorizontalLines = 0x10000,
    PaintVerticalLines = 0x20000,
    PaintEmbeddedControls = 0x40000,
    PaintAll = 0x7FFFF
};

}  // namespace Ostrel::GUI
