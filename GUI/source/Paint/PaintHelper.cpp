/*
 * Draws the marks that cell painters share on the paint context's DC: background, rubber band,
 * text, selection frame, focus, tree box and lines, drop markers, grid lines and cell images. It
 * also works out the colours and rectangle a cell is painted with. Colours are stacked as blends
 * over the cell's own colour, each blend taken from the pass state the context carries. Every draw
 * that needs a pen does nothing when the pen cannot be made. In hierarchy geometry, one level is
 * as wide as the cell is high.
 */
#include <Ostrel/GUI/PaintHelper.h>

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/MsImg32.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>

#include <afxcmn.h>

#include <algorithm>

#include "CellLayout.h"
#include "DrawingTools.h"
#include "FittingLine.h"
#include "HighlightPhase.h"
#include "PaintPassState.h"

namespace Ostrel::GUI {

using namespace Drawing;

namespace {

// A line has the focus only when both its context and its row match those the paint context
// carries.
bool IsFocusedLine(const CGridLine& line, const CPaintContext& context)
{
    return line.GetContextType() == context.GetFocusedContext() && line.GetRow() == context.GetFocusedRow();
}

// The cell is the first or the last of its line on screen.
bool IsFirstCell(const CGridCell& cell)
{
    // Compared on visible rectangles, so a cell cut by horizontal scrolling counts as first when
    // its visible left edge meets the line's.
    return cell.GetPaintInfo().GetVisibleRect().left == cell.GetGridLine().GetPaintInfo().GetVisibleRect().left;
}

bool IsLastCell(const CGridCell& cell)
{
    return cell.GetPaintInfo().GetVisibleRect().right == cell.GetGridLine().GetPaintInfo().GetVisibleRect().right;
}

// One dotted line of a grid line; nothing when the pen cannot be made.
void DottedLine(CDC& dc, COLORREF color, int x1, int y1, int x2, int y2)
{
    const CPenSelection pen(dc, CPenSelection::Dotted, color);
    if (pen)
        Line(dc, x1, y1, x2, y2);
}

// Used to stack the blends of GetResultingBackColor and GetResultingTextColor one over another.
COLORREF Mix(COLORREF color, const CColorBlend& blend)
{
    return CMsImg32::AlphaBlend(color, blend.GetColor(), blend.GetOpacity());
}

}  // namespace

void CPaintHelper::DrawBackground(CRect rect, COLORREF color, const CPaintContext& context)
{
    CRect area;
    // Only the part inside the clip rectangle is filled; nothing is drawn when the two do not
    // meet.
    if (!area.IntersectRect(&rect, &context.GetClipRect()))
        return;
    FillSolidBrush(context.GetDC(), area, color);
}

void CPaintHelper::DrawMouseTrackSelection(CRect cellRect, CColorBlend fill, COLORREF edgeColor,
                                           const CPaintContext& context)
{
    const CRect& band = context.GetMouseSelection();
    // Without a rubber band nothing is drawn.
    if (band.IsRectEmpty())
        return;
    CRect area;
    // The fill covers the cell's share of the band, cut again to the clip.
    if (!area.IntersectRect(&cellRect, &band) || !area.IntersectRect(&area, &context.GetClipRect()))
        return;
    CDC& dc = context.GetDC();
    // Full opacity fills solid; anything lower is alpha-blended over what is already painted.
    if (fill.GetOpacity() == 255) {
        FillSolidBrush(dc, area, fill.GetColor());
    } else {
        CMsImg32::AlphaBlend(dc, area, fill.GetColor(), fill.GetOpacity());
    }

    const CPenSelection pen(dc, CPenSelection::Solid, edgeColor);
    if (!pen)
        return;
    // Each edge of the band that lies within the cell, cut to the cell.
    const int top = std::max(cellRect.top, band.top), bottom = std::min(cellRect.bottom, band.bottom);
    const int left = std::max(cellRect.left, band.left), right = std::min(cellRect.right, band.right);
    // An edge is drawn in this cell only when its coordinate falls in the cell's half-open range,
    // so a band spanning several cells gets each edge once. Example: cell 0 to 100, band 40 to
    // 250: the left edge at 40 is drawn here, and the right edge at 249 is drawn by the cell that
    // holds it.
    auto inColumns = [&](int x) { return x >= cellRect.left && x < cellRect.right; };
    auto inRows = [&](int y) { return y >= cellRect.top && y < cellRect.bottom; };
    if (inColumns(band.left))
        Line(dc, band.left, top, band.left, bottom);
    // right and bottom are exclusive, so the band's last pixels inside are at right - 1 and bottom
    // - 1.
    if (inColumns(band.right - 1))
        Line(dc, band.right - 1, top, band.right - 1, bottom);
    if (inRows(band.top))
        Line(dc, left, band.top, right, band.top);
    if (inRows(band.bottom - 1))
        Line(dc, left, band.bottom - 1, right, band.bottom - 1);
}

void CPaintHelper::DrawText(const Common::StlString& text, COLORREF color, const CRect& rect, UINT format,
                            const CPaintInfo& paintInfo, const CPaintContext& context)
{
    // Empty text draws nothing, not even a colour or font selection.
    if (text.empty())
        return;
    CDC& dc = context.GetDC();
    CTransparentText colors(dc, color);
    // The text is drawn transparently in the given colour with the paint info's font.
    CFontSelection font(dc, paintInfo.GetFont());
    const int length = static_cast<int>(text.size());
    // DrawFittingLine is tried first. When it reports false, CDC::DrawText draws the text into a
    // copy of rect, because that call takes a non-const rectangle.
    if (!DrawFittingLine(dc.GetSafeHdc(), text.c_str(), length, rect, format)) {
        CRect target(rect);
        dc.DrawText(text.c_str(), length, &target, format);
    }
}

void CPaintHelper::DrawSelectionFrame(const CGridCell& cell, COLORREF color, const CPaintContext& context)
{
    const CGridLine& line = cell.GetGridLine();
    // A run of selected rows gets one frame. The top edge is drawn only when the row above is not
    // selected, and the bottom edge only when the row below is not. The side edges are drawn only
    // on the line's first and last cells on screen.
    if (!line.IsRowSelected())
        return;
    CDC& dc = context.GetDC();
    const CPenSelection pen(dc, CPenSelection::Solid, color);
    if (!pen)
        return;
    const CRect& v = cell.GetPaintInfo().GetVisibleRect();
    if (!line.IsPreviusRowSelected())
        Line(dc, v.left, v.top, v.right, v.top);
    if (!line.IsNextRowSelected())
        Line(dc, v.left, v.bottom - 1, v.right, v.bottom - 1);
    if (IsFirstCell(cell))
        Line(dc, v.left, v.top, v.left, v.bottom);
    if (IsLastCell(cell))
        Line(dc, v.right - 1, v.top, v.right - 1, v.bottom);
}

void CPaintHelper::DrawFocus(const CGridCell& cell, COLORREF color, const CPaintContext& context)
{
    if (!IsFocusedLine(cell.GetGridLine(), context))
        return;
    CDC& dc = context.GetDC();
    const CPenSelection pen(dc, CPenSelection::Dotted, color);
    if (!pen)
        return;
    const CRect& v = cell.GetPaintInfo().GetVisibleRect();
    // Top and bottom of the dotted frame are drawn on every cell of the focused line, starting at
    // Even(v.left) as the horizontal grid lines do.
    Line(dc, Even(v.left), v.top, v.right, v.top);
    Line(dc, Even(v.left), v.bottom - 1, v.right, v.bottom - 1);
    if (IsFirstCell(cell))
        Line(dc, v.left, v.top, v.left, v.bottom);
    if (IsLastCell(cell))
        Line(dc, v.right - 1, v.top, v.right - 1, v.bottom);
}

bool CPaintHelper::IsLastLevelItem(CGridItem* item)
{
    // Used for tree lines: the vertical line of such an item stops at its middle instead of
    // running to the row's bottom.
    if (item == NULL || item->GetParent() == NULL)
        return false;
    return item->GetParent()->GetLastVisibleDescendant() == item;
}

bool CPaintHelper::CanShowExpandOrCollapseIcon(const CGridLine& line, const CPaintContext& context)
{
    CGridItem* item = line.GetItem();
    if (item == NULL)
        return false;
    // With plus-minus always visible, every row with an item gets a box, even one without
    // children.
    if (context.GetGrid().IsPlusMinusAlwaysVisible())
        return true;
    if (item->GetChildren().empty())
        return false;
    // A collapsed item with children shows its box.
    if (!item->IsExpanded())
        return true;
    // Expanded: only while the row below is one of its children, so that a row whose children are all
    // hidden shows no box.
    CGridContext* rows = item->GetContext();
    // The row below is looked up in the item's own context; an item on the last row has no child
    // below it, so it gets no box.
    const int next = line.GetRow() + 1;
    if (rows == NULL || next >= static_cast<int>(rows->GetRowCount()))
        return false;
    CGridItem* below = rows->GetItem(next);
    return below != NULL && below->GetParent() == item;
}

void CPaintHelper::DrawCollapseExpandIcon(const CGridCell& cell, COLORREF color, const CPaintContext& context)
{
    const CGridLine& line = cell.GetGridLine();
    if (!CanShowExpandOrCollapseIcon(line, context))
        return;
    const CRect& w = cell.GetPaintInfo().GetVirtualRect();
    const int h = w.Height();
    // The box sits in the square of the item's level, one cell height per level. Example: height
    // 18 at level 2 gives left + 36 to left + 54, deflated to left + 39 through left + 52, and top
    // + 3 to bottom - 2.
    CRect box(w.left + h * line.GetHierarchicalLevel(), w.top, 0, w.bottom);
    box.right = box.left + h;
    box.DeflateRect(3, 3, 2, 2);

    CPen framePen, signPen;
    // Both pens must be made before anything is drawn; the sign is drawn in black, and only the
    // frame takes the given colour.
    if (!MakeSolidPen(framePen, color) || !MakeSolidPen(signPen, RGB(0, 0, 0)))
        return;
    CDC& dc = context.GetDC();
    CSelectionKeeper keeper(dc);
    dc.SelectObject(&framePen);
    // LineTo leaves out its end point, so tracing back to the start is what closes all four
    // corners.
    dc.MoveTo(box.left, box.top);
    dc.LineTo(box.right - 1, box.top);
    dc.LineTo(box.right - 1, box.bottom - 1);
    dc.LineTo(box.left, box.bottom - 1);
    dc.LineTo(box.left, box.top);

    // The sign sits 2 pixels inside the frame: a horizontal bar always, and a vertical bar as well
    // while the line is not expanded.
    box.DeflateRect(2, 2);
    dc.SelectObject(&signPen);
    const int middleY = (box.top + box.bottom) / 2;
    Line(dc, box.left, middleY, box.right, middleY);
    if (!line.IsExpanded()) {
        const int middleX = (box.left + box.right) / 2;
        Line(dc, middleX, box.top, middleX, box.bottom);
    }
}

void CPaintHelper::DrawHierarchicalLines(const CGridCell& cell, COLORREF color, const CPaintContext& context)
{
    const CGridLine& line = cell.GetGridLine();
    CGridItem* item = line.GetItem();
    const int level = line.GetHierarchicalLevel();
    // Rows without an item or at level 0 get no tree lines.
    if (item == NULL || level == 0)
        return;
    CDC& dc = context.GetDC();
    const CPenSelection pen(dc, CPenSelection::Dotted, color);
    if (!pen)
        return;

    const CRect& w = cell.GetPaintInfo().GetVirtualRect();
    const int h = w.Height();
    // The middle of the parent's box column.
    const int x = w.left + (level - 1) * h + h / 2;
    // Both lines meet at middleY, one pixel above h / 2. Example: h 18 at level 1 gives x = w.left
    // + 9 and middleY = w.top + 8.
    const int middleY = w.top + h / 2 - 1;
    // The vertical line runs the row's full height, except for an item IsLastLevelItem reports as
    // last, where it stops at the horizontal line.
    Line(dc, x, w.top, x, IsLastLevelItem(item) ? middleY : w.top + h - 1);
    // The horizontal line stops short of the item's own box when one is shown, and otherwise
    // reaches further. With h 18, that is x + 15 against x + 26.
    Line(dc, x, middleY, CanShowExpandOrCollapseIcon(line, context) ? x + h - 3 : x + h + h / 2 - 1, middleY);

    // Ancestors with later siblings carry their line through this row.
    CGridContext* rows = item->GetContext();
    CGridItem* root = rows != NULL ? rows->GetRoot() : NULL;
    // The walk covers the item's ancestors up to, but not including, the one whose parent is the
    // context's root. Ancestors that IsLastLevelItem reports as last are skipped.
    for (CGridItem* ancestor = item->GetParent(); ancestor != NULL && ancestor->GetParent() != root;
         ancestor = ancestor->GetParent()) {
        if (IsLastLevelItem(ancestor))
            continue;
        const int ancestorX = w.left + (ancestor->GetHierarchicalLevel() - 1) * h + h / 2;
        Line(dc, ancestorX, w.top, ancestorX, w.top + h - 1);
    }
}

void CPaintHelper::DrawDropPosition(const CGridCell& cell, COLORREF color, const CPaintContext& context)
{
    const CGridLine& line = cell.GetGridLine();
    const CDropPosition& drop = context.GetDropPosition();
    const int index = drop.GetDropIndex();
    // Nothing is drawn unless the drop is in this line's context and its index is a row of that
    // context.
    if (drop.GetDropContext() != line.GetContextType() || index < 0 ||
        index >= static_cast<int>(context.GetGrid().GetRowCount(line.GetContextType())))
        return;
    const int row = line.GetRow();
    const CRect& v = cell.GetPaintInfo().GetVisibleRect();
    CRect bar(v);
    bar.bottom = std::max(v.bottom, cell.GetPaintInfo().GetVirtualRect().bottom);
    // Three cases mark this row: a drop after it puts a 2-pixel bar across its bottom edge, a drop
    // after the row above puts one across its top edge, and a drop before it puts one just inside
    // its top. Example: v.top 40 and a drop after row - 1 give a bar from 39 to 41.
    if (drop.GetDropAfter() && index == row) {
        bar.top = bar.bottom - 1;
        bar.bottom += 1;
    } else if (drop.GetDropAfter() && index == row - 1) {
        bar.top = v.top - 1;
        bar.bottom = v.top + 1;
    } else if (!drop.GetDropAfter() && index == row) {
        bar.top = v.top;
        bar.bottom = v.top + 2;
    } else {
        return;
    }
    FillSolid(context.GetDC(), bar, color);
}

void CPaintHelper::DrawDropParentPosition(const CGridCell& cell, COLORREF color, const CPaintContext& context)
{
    const CGridLine& line = cell.GetGridLine();
    const CDropPosition& drop = context.GetDropPosition();
    const int parent = drop.GetDropParentIndex();
    // Only the parent row's first cell on screen draws the marker, so the pair of triangles
    // appears once per row.
    if (drop.GetDropContext() != line.GetContextType() || parent < 0 ||
        parent >= static_cast<int>(context.GetGrid().GetRowCount(line.GetContextType())) ||
        parent != line.GetRow() || !IsFirstCell(cell))
        return;

    const CRect& w = cell.GetPaintInfo().GetVirtualRect();
    const int h = w.Height();
    // Two squares of the row's height, 2 pixels in from each end of the cell's virtual rectangle,
    // each deflated by 2 again. The left triangle points right and the right one points left, both
    // inward.
    CRect left(w.left + 2, w.top, w.left + 2 + h, w.top + h);
    CRect right(w.right - 2 - h, w.top, w.right - 2, w.top + h);
    left.DeflateRect(2, 2);
    right.DeflateRect(2, 2);

    // 120 parts of the back colour to 135 of the drop colour.
    CPen pen;
    if (!MakeSolidPen(pen, CMsImg32::AlphaBlend(color, cell.GetPaintInfo().GetBackColor(), 120)))
        return;
    CBrush brush(color);
    CDC& dc = context.GetDC();
    CSelectionKeeper keeper(dc);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    const POINT triangles[2][3] = {
        {{left.left, left.top}, {left.right, left.top + left.Height() / 2}, {left.left, left.bottom}},
        {{right.right, right.top}, {right.left, right.top + right.Height() / 2}, {right.right, right.bottom}},
    };
    for (const auto& triangle : triangles) {
        // Each triangle is built as a path and then stroked with the blended pen and filled with
        // the solid brush in one call.
        dc.BeginPath();
        dc.MoveTo(triangle[0]);
        dc.LineTo(triangle[1]);
        dc.LineTo(triangle[2]);
        dc.CloseFigure();
        dc.EndPath();
        dc.StrokeAndFillPath();
    }
}

void CPaintHelper::DrawVerticalLines(const CGridCell& cell, COLORREF color, const CPaintContext& context)
{
    const CRect& w = cell.GetPaintInfo().GetVirtualRect();
    // x = right - 1 keeps the line on the cell's own last pixel column; the line runs from
    // Even(w.top) to the bottom.
    DottedLine(context.GetDC(), color, w.right - 1, Even(w.top), w.right - 1, w.bottom);
}

void CPaintHelper::DrawHorizontalLines(const CGridCell& cell, COLORREF color, const CPaintContext& context)
{
    const CRect& w = cell.GetPaintInfo().GetVirtualRect();
    DottedLine(context.GetDC(), color, Even(w.left), w.bottom - 1, w.right, w.bottom - 1);
}

void CPaintHelper::DrawImage(const CGridCell& cell, const CPaintContext& context, const CRect& rect,
                             COLORREF backColor, bool transparent)
{
    CImageList* images = cell.GetImageList();
    IMAGEINFO info = {};
    // No image list, or an image id the list does not know, draws nothing.
    if (images == NULL || !images->GetImageInfo(cell.GetImageId(), &info))
        return;
    const CRect image(info.rcImage);
    CDC& dc = context.GetDC();

    if (cell.GetStretchImage()) {
        // Drawn at its own size over the key colour, then scaled into the cell without the key colour.
        CRect target(rect);
        target.DeflateRect(1, 1);
        // A result of 0 from CopyImageWithoutKey falls through to the plain draw below, and any
        // other result ends here. Transparent cells pass kImageKeyColor, other cells the back
        // colour.
        if (CopyImageWithoutKey(dc, *images, cell.GetImageId(), image.Size(), target,
                                transparent ? kImageKeyColor : backColor) != 0)
            return;
    }
    // At the rectangle's top left, centred vertically when lower than it, cut to it.
    CPoint at = rect.TopLeft();
    if (image.Height() < rect.Height())
        at.y += (rect.Height() - image.Height()) / 2;
    // An image larger than rect draws only its top left part. Example: a 16-high image in a
    // 20-high rect moves down 2.
    const CSize size(std::min(image.Width(), rect.Width()), std::min(image.Height(), rect.Height()));
    images->DrawIndirect(&dc, cell.GetImageId(), at, size, CPoint(0, 0), ILD_TRANSPARENT, SRCCOPY, CLR_DEFAULT,
                         CLR_DEFAULT, ILS_NORMAL, 0, CLR_DEFAULT);
}

CColorBlend CPaintHelper::GetSelectionColorBlend(const CGridCell& cell, const CPaintContext& context,
                                                 unsigned int flags)
{
    // The selection colour applies only when the flags ask for it and the row is selected;
    // otherwise a default-made CColorBlend is returned.
    if ((flags & PaintSelection) && cell.GetGridLine().IsRowSelected())
        return IPaintPassState::Of(context).GetAppearance().GetSelectedLineColor();
    return CColorBlend();
}

CColorBlend CPaintHelper::GetFocusedRowColorBlend(const CGridCell& cell, const CPaintContext& context,
                                                  unsigned int flags)
{
    if ((flags & PaintFocusedRow) && IsFocusedLine(cell.GetGridLine(), context))
        return IPaintPassState::Of(context).GetAppearance().GetFocusedLineColor();
    return CColorBlend();
}

CColorBlend CPaintHelper::GetSortedColumnColorBlend(const CGridCell& cell, const CPaintContext& context,
                                                    unsigned int flags)
{
    const CColumn* column = cell.GetColumn();
    if (!(flags & PaintSortedColumn) || column == NULL)
        return CColorBlend();
    const IPaintPassState& state = IPaintPassState::Of(context);
    return state.IsSortedColumn(column->GetFid()) ? state.GetAppearance().GetSortedColumnColor() : CColorBlend();
}

CColorBlend CPaintHelper::GetHighlightForeColorBlend(const CGridCell& cell, const CPaintContext& context,
                                                     unsigned int flags)
{
    const CColumn* column = cell.GetColumn();
    // Needs the flag, the pass state's permission and a column; the phase for that column's fid
    // then gives the fore blend.
    if (!(flags & PaintHighlight) || !IPaintPassState::Of(context).CanHighlight() || column == NULL)
        return CColorBlend();
    return CHighlightPhase(cell, context, column->GetFid()).ForeBlend();
}

// Its callers ask whether the grid highlights. A cell without column takes the row's own time.
CColorBlend CPaintHelper::GetHighlightBackColorBlend(const CGridCell& cell, const CPaintContext& context,
                                                     unsigned int flags)
{
    if (!(flags & PaintHighlight))
        return CColorBlend();
    const CColumn* column = cell.GetColumn();
    return CHighlightPhase(cell, context, column != NULL ? column->GetFid() : Common::FidNone).BackBlend();
}

COLORREF CPaintHelper::GetResultingBackColor(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    COLORREF color = cell.GetPaintInfo().GetBackColor();
    // The mixing order sets what lies on top: highlight first (only when the pass can highlight),
    // then selection, sorted column, and focused row last, each blended over the previous result.
    if (IPaintPassState::Of(context).CanHighlight())
        color = Mix(color, GetHighlightBackColorBlend(cell, context, flags));
    color = Mix(color, GetSelectionColorBlend(cell, context, flags));
    color = Mix(color, GetSortedColumnColorBlend(cell, context, flags));
    return Mix(color, GetFocusedRowColorBlend(cell, context, flags));
}

COLORREF CPaintHelper::GetResultingTextColor(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    COLORREF color = cell.GetPaintInfo().GetForeColor();
    // Only the highlight's fore blend changes the text colour; selection and focus leave it as the
    // cell gives it.
    if (IPaintPassState::Of(context).CanHighlight())
        color = Mix(color, GetHighlightForeColorBlend(cell, context, flags));
    return color;
}

CRect CPaintHelper::GetCellPaintableRectangle(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    CRect rect(cell.GetPaintInfo().GetVirtualRect());
    const int h = rect.Height();
    const CGridLine& line = cell.GetGridLine();
    int left = rect.left;
    // With hierarchy shown, one cell-height square per level plus one for the box is skipped:
    // level 1 at height 18 gives left + 36.
    if (ShowsHierarchy(cell, context, flags))
        left += h * (line.GetHierarchicalLevel() + 1);
    int imageWidth = 0;
    // Then the image's width is added, when CellImageWidth reports one.
    if (CellImageWidth(cell, flags, imageWidth))
        left += imageWidth;
    // left is capped at right, so a narrow cell yields an empty rectangle rather than a negative
    // width.
    rect.left = std::min(left, static_cast<int>(rect.right));
    return rect;
}

}  // namespace Ostrel::GUI
