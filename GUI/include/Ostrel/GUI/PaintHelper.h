#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/ColorBlend.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CGridCell;
class CGridItem;
class CGridLine;
class CPaintContext;
class CPaintInfo;

// The drawing and colour rules of a grid cell, shared by the default cell painter, the host's own
// painters and the overlays drawn over embedded controls, so that all of them draw selection, focus,
// highlight, tree lines, drop marks, images and grid lines alike.
//
// Every function draws into the paint context's device context and puts back every pen, brush, font,
// text colour, back colour and background mode it changes. Pens and brushes are made per call.
//
// Notation below: V is the cell's visible rect, W its virtual rect, h the height of W (the row
// height), L the cell's line. Dotted lines start on an even coordinate so that the dots of
// neighbouring cells line up.
class OSTREL_API CPaintHelper
{
public:
    // Fills the rectangle, within the context's clip rect, with the colour.
    static void DrawBackground(CRect rect, COLORREF color, const CPaintContext& context);
    // The part of the context's rubber band inside the cell: filled with the blend (solid at opacity
    // 255, laid over otherwise), and the band's own edges where they cross the cell, in edgeColor.
    static void DrawMouseTrackSelection(CRect cellRect, CColorBlend fill, COLORREF edgeColor,
                                        const CPaintContext& context);
    // DrawText of the text into the rectangle with the given DrawText flags, in the colour and the
    // paint info's font, on a transparent background. Nothing for an empty text.
    static void DrawText(const Common::StlString& text, COLORREF color, const CRect& rect, UINT format,
                         const CPaintInfo& paintInfo, const CPaintContext& context);

    // The one-pixel frame around a block of selected rows, drawn along the cell.
    static void DrawSelectionFrame(const CGridCell& cell, COLORREF color, const CPaintContext& context);
    // The dotted frame of the focused row, drawn along the cell.
    static void DrawFocus(const CGridCell& cell, COLORREF color, const CPaintContext& context);

    // The expand box (a minus, a plus when collapsed) at the row's indent.
    static void DrawCollapseExpandIcon(const CGridCell& cell, COLORREF color, const CPaintContext& context);
    // The dotted tree lines from the parent's box column to this row, and the lines of the ancestors
    // that have later siblings.
    static void DrawHierarchicalLines(const CGridCell& cell, COLORREF color, const CPaintContext& context);
    // The item is its parent's last shown child. False for top-level rows.
    static bool IsLastLevelItem(CGridItem* item);
    static bool CanShowExpandOrCollapseIcon(const CGridLine& line, const CPaintContext& context);

    // The 2-pixel insertion bar of a drag, in the rows above and below the insertion point.
    static void DrawDropPosition(const CGridCell& cell, COLORREF color, const CPaintContext& context);
    // The two triangles that mark the row that would become the parent, in its first cell.
    static void DrawDropParentPosition(const CGridCell& cell, COLORREF color, const CPaintContext& context);

    static void DrawVerticalLines(const CGridCell& cell, COLORREF color, const CPaintContext& context);
    static void DrawHorizontalLines(const CGridCell& cell, COLORREF color, const CPaintContext& context);

    // The cell's image: scaled into the rectangle when the cell stretches images (through a key-colour
    // copy, msimg32 needed), else at the rectangle's top left, centred vertically and cut to it.
    static void DrawImage(const CGridCell& cell, const CPaintContext& context, const CRect& rect,
                          COLORREF backColor, bool transparent);

    // The tints that apply to the cell under the flags; opacity 0 when none does.
    static CColorBlend GetSelectionColorBlend(const CGridCell& cell, const CPaintContext& context, unsigned int flags);
    static CColorBlend GetFocusedRowColorBlend(const CGridCell& cell, const CPaintContext& context, unsigned int flags);
    static CColorBlend GetSortedColumnColorBlend(const CGridCell& cell, const CPaintContext& context,
                                                 unsigned int flags);
    // Update highlighting of the cell's text: needs the grid to allow highlighting.
    static CColorBlend GetHighlightForeColorBlend(const CGridCell& cell, const CPaintContext& context,
                                                  unsigned int flags);
    // Update highlighting of the cell's background; the caller asks whether the grid allows it. A cell
    // without column takes the row's update time.
    static CColorBlend GetHighlightBackColorBlend(const CGridCell& cell, const CPaintContext& context,
                                                  unsigned int flags);

    // The cell's back colour with the highlight (when allowed), selection, sorted-column and
    // focused-row tints mixed in, in that order.
    static COLORREF GetResultingBackColor(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    // The cell's text colour with the highlight tint (when allowed); the other tints leave it.
    static COLORREF GetResultingTextColor(CGridCell& cell, const CPaintContext& context, unsigned int flags);
    // W less the hierarchy indent and the cell image, never past W's right edge.
    static CRect GetCellPaintableRectangle(CGridCell& cell, const CPaintContext& context, unsigned int flags);

private:
    CPaintHelper();
    CPaintHelper(const CPaintHelper&);
    CPaintHelper& operator=(const CPaintHelper&);
};

}  // namespace Ostrel::GUI
