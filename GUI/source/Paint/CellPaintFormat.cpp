#include <Ostrel/GUI/CellPaintFormat.h>

#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/BackgroundImage.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/MsImg32.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/PaintFormatFactory.h>
#include <Ostrel/GUI/PaintHelper.h>

#include <algorithm>
#include <typeinfo>

#include "CellLayout.h"
#include "DerivedAnswers.h"
#include "DrawingTools.h"
#include "Edit/EditDefaults.h"
#include "HighlightPhase.h"
#include "PaintPassState.h"
#include "PaintSubject.h"
#include "Support/NumberTypes.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Drawing::CellImageWidth;
using Drawing::ShowsHierarchy;
using Drawing::LayOver;

namespace {

// Enters the class into the paint format factory while the library loads.
const bool g_cellFormatRegistered =
    CPaintFormatFactory::RegisterCellFormat(CCellPaintFormat::GetFormatClassName(),
                                            &CCellPaintFormat::CreateFormat);

// DrawText flags of cell texts; the column's alignment is added.
const UINT kCellTextFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;

// The grid's own editing protocol, else the shared default.
IEditInPlace& EditorOf(const IPaintPassState& state)
{
    IEditInPlace* own = state.GetEditInPlace();
    return own != NULL ? *own : EditDefaults::GetEditInPlace();
}

UINT AlignmentFormat(const CGridCell& cell)
{
    switch (cell.GetColumn()->GetAlignment()) {
    case CColumn::AlignRight:
        return DT_RIGHT;
    case CColumn::AlignCenter:
        return DT_CENTER;
    case CColumn::AlignAuto:
        return IsNumberType(cell.GetValue().GetType()) ? DT_RIGHT : DT_LEFT;
    default:
        return DT_LEFT;
    }
}

}  // namespace

CCellPaintFormat::CCellPaintFormat() {}
CCellPaintFormat::~CCellPaintFormat() {}

// The default painter keeps nothing between cells nor between steps: it has no state a step could
// change.
static_assert(sizeof(CCellPaintFormat) == sizeof(ICellPaintFormat), "the default cell painter holds no state");

void CCellPaintFormat::DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) const
{
    // The one place a painter casts itself, and the public interface asks for it: a cell is painted
    // through a constant painter, while the steps are virtual and not constant (a host's painter that
    // overrides them may keep state from one step to the next), and they must run on this very object
    // so that a derived painter's overrides are the ones called. The default steps, and GetImageRect
    // and GetTextRect which they call, change nothing: this painter has nothing to change (asserted
    // above).
    CCellPaintFormat& self = const_cast<CCellPaintFormat&>(*this);
    const IPaintPassState& state = IPaintPassState::Of(context);
    CGridItem* item = cell.GetGridLine().GetItem();
    // The editing protocol, the control's adapter and the steps of a painter derived from this one are
    // code of the host's, which may delete the row or its object, remove the column or change the
    // header: the cell ends as soon as one of them went. This painter's own steps run none.
    const CPaintSubject subject(context, item, cell.GetColumn());
    const bool ownSteps = typeid(*this) == typeid(CCellPaintFormat);
    if (state.GetEditSettings().IsEnabled()) {
        flags = EditorOf(state).PrePaintCell(cell, context, flags);
        if (!subject.Stays())
            return;
    }

    using Step = void (CCellPaintFormat::*)(CGridCell&, const CPaintContext&, unsigned int);
    static const Step kSteps[] = {
        &CCellPaintFormat::OnNextPaintRequest,      &CCellPaintFormat::OnDrawBackGround,
        &CCellPaintFormat::OnDrawMouseSelection,    &CCellPaintFormat::OnDrawText,
        &CCellPaintFormat::OnDrawImage,             &CCellPaintFormat::OnDrawFocusedLineFrame,
        &CCellPaintFormat::OnDrawSelectedLineFrame, &CCellPaintFormat::OnDrawHierarchy,
        &CCellPaintFormat::OnDrawDropPosition,      &CCellPaintFormat::OnDrawDropParentPosition,
        &CCellPaintFormat::OnDrawVerticalLines,     &CCellPaintFormat::OnDrawHorizontalLines,
    };
    for (Step step : kSteps) {
        (self.*step)(cell, context, flags);
        if (!ownSteps && !subject.Stays())
            return;
    }

    if ((flags & PaintEmbeddedControls) && cell.GetColumn() != NULL && item != NULL) {
        if (CEmbeddedControlAdapter* adapter = item->GetControl(cell.GetColumn()->GetFid())) {
            CPaintInfo& paintInfo = cell.GetPaintInfo();
            const COLORREF fore = paintInfo.GetForeColor(), back = paintInfo.GetBackColor();
            adapter->PaintControl(cell, context, flags);
            if (!subject.Stays())
                return;
            paintInfo.SetForeColor(fore);
            paintInfo.SetBackColor(back);
        }
    }

    self.OnDrawEditInPlace(cell, context, flags);
}

COLORREF CCellPaintFormat::GetBackColor(CGridCell& cell, const CPaintContext& context, unsigned int flags) const
{
    return CPaintHelper::GetResultingBackColor(cell, context, flags);
}

COLORREF CCellPaintFormat::GetForeColor(CGridCell& cell, const CPaintContext& context, unsigned int flags) const
{
    return CPaintHelper::GetResultingTextColor(cell, context, flags);
}

int CCellPaintFormat::GetOptimalCellWidth(CGridCell& cell, const CPaintContext& context, unsigned int flags) const
{
    const CPaintInfo& paintInfo = cell.GetPaintInfo();
    CDC& dc = context.GetDC();
    const Common::StlString text = cell.GetFormattedStlString();
    int width = paintInfo.GetLeftTextOffset() + paintInfo.GetRightTextOffset();
    if (!text.empty()) {
        Drawing::CFontSelection font(dc, paintInfo.GetFont());
        width += dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    }

    const int h = paintInfo.GetVirtualRect().Height();
    if (ShowsHierarchy(cell, context, flags))
        width += h * (cell.GetGridLine().GetHierarchicalLevel() + 1);
    int imageWidth = 0;
    if (CellImageWidth(cell, flags, imageWidth))
        width += imageWidth;
    return width;
}

CRect CCellPaintFormat::GetImageRect(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const CRect& w = cell.GetPaintInfo().GetVirtualRect();
    const int h = w.Height();
    CRect image(w.left, w.top, w.left, w.bottom);
    if (ShowsHierarchy(cell, context, flags))
        image.OffsetRect(h * (cell.GetGridLine().GetHierarchicalLevel() + 1), 0);
    int width = 0;
    if (CellImageWidth(cell, flags, width))
        image.right = image.left + width;

    const CColumn* column = cell.GetColumn();
    const int room = w.right - image.left;
    if (column != NULL && image.Width() < room) {
        if (column->GetImageAlignement() == CColumn::ImageAlignRight)
            image.OffsetRect(w.right - image.right, 0);
        else if (column->GetImageAlignement() == CColumn::ImageAlignCenter)
            image.OffsetRect((room - image.Width()) / 2, 0);
    }
    return image;
}

// The column is read before the image rectangle is asked: a painter derived from this one answers it,
// and its code may remove the column.
CRect CCellPaintFormat::GetTextRect(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const CColumn* column = cell.GetColumn();
    const CColumn::ImageAlignment alignment =
        column != NULL ? column->GetImageAlignement() : CColumn::ImageAlignLeft;
    const CRect image = GetImageRect(cell, context, flags);
    const CPaintInfo& paintInfo = cell.GetPaintInfo();
    CRect text(paintInfo.GetVirtualRect());
    if (alignment == CColumn::ImageAlignRight) {
        if (image.Width() > 0)
            text.right = std::min(text.right, image.left);
    } else if (alignment != CColumn::ImageAlignCenter) {
        text.left = std::max(text.left, image.right);
    }
    text.left += paintInfo.GetLeftTextOffset();
    text.right -= paintInfo.GetRightTextOffset();
    return text;
}

ICellPaintFormat* CCellPaintFormat::Clone() const
{
    return new CCellPaintFormat;
}

int CCellPaintFormat::IsSerializableType() const
{
    return 1;
}

CString CCellPaintFormat::GetFormatName()
{
    return GetFormatClassName();
}

CString CCellPaintFormat::GetFormatClassName()
{
    return CString(_T("GUI::CCellPaintFormat"));
}

ICellPaintFormat* CCellPaintFormat::CreateFormat()
{
    return new CCellPaintFormat;
}

// The request goes into the paint record as a report; the grid sets the row's deadline and its timer
// from it.
void CCellPaintFormat::OnNextPaintRequest(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const IPaintPassState& state = IPaintPassState::Of(context);
    const CColumn* column = cell.GetColumn();
    if (!(flags & PaintHighlight) || !state.CanHighlight() || column == NULL)
        return;
    const int delay = CHighlightPhase(cell, context, column->GetFid()).NextRepaintDelay();
    if (delay > 0)
        state.RequestRepaint(cell.GetGridLine().GetItem(), column->GetFid(), delay);
}

void CCellPaintFormat::OnDrawBackGround(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const CDerivedAnswers answers(*this, cell, context);
    const COLORREF back = GetBackColor(cell, context, flags);
    if (!(flags & PaintBackground) || !answers.CellStands())
        return;
    const CPaintInfo& paintInfo = cell.GetPaintInfo();
    const CRect& visible = paintInfo.GetVisibleRect();
    CRect shown;
    shown.IntersectRect(&visible, &context.GetBackgroundImageRc());
    const IPaintPassState& state = IPaintPassState::Of(context);
    const BYTE imageOpacity = state.GetBackgroundOpacity();
    if (context.GetBackgroundImage() == NULL || shown.IsRectEmpty() || imageOpacity == 255) {
        CPaintHelper::DrawBackground(paintInfo.GetClipRect(), back, context);
        return;
    }

    // Solid around the picture, translucent over it.
    if (shown != visible) {
        CRect above(visible), below(visible), right(visible), left(visible);
        above.bottom = shown.top;
        below.top = shown.bottom;
        right.left = shown.right;
        left.right = shown.left;
        for (const CRect& part : {above, below, right, left})
            if (!part.IsRectEmpty())
                CPaintHelper::DrawBackground(part, back, context);
    }
    CDC& dc = context.GetDC();
    LayOver(dc, shown, CColorBlend(paintInfo.GetBackColor(), imageOpacity));
    if (state.CanHighlight())
        LayOver(dc, shown, CPaintHelper::GetHighlightBackColorBlend(cell, context, flags));
    LayOver(dc, shown, CPaintHelper::GetSelectionColorBlend(cell, context, flags));
    LayOver(dc, shown, CPaintHelper::GetSortedColumnColorBlend(cell, context, flags));
    LayOver(dc, shown, CPaintHelper::GetFocusedRowColorBlend(cell, context, flags));
}

void CCellPaintFormat::OnDrawMouseSelection(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    if (!(flags & PaintMouseSelection))
        return;
    const CColorBlend band = IPaintPassState::Of(context).GetAppearance().GetMouseSelectionColor();
    CPaintHelper::DrawMouseTrackSelection(cell.GetPaintInfo().GetClipRect(), band, band.GetColor(), context);
}

// The colour and the rectangle are answered by overridable members, the rectangle last: a painter
// derived from this one answers them, and its code may delete the row or remove the column, which the
// rectangles and the drawing read, or end the paint (its window, and the surface drawn on, gone). What
// is drawn after them is the cell's own, while the cell stands.
void CCellPaintFormat::OnDrawText(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    if (!(flags & PaintText))
        return;
    const CDerivedAnswers answers(*this, cell, context);
    const Common::StlString text = cell.GetFormattedStlString();
    const UINT format = cell.GetColumn() != NULL ? kCellTextFormat | AlignmentFormat(cell) : 0;
    const COLORREF color = GetForeColor(cell, context, flags);
    if (!answers.CellStands())
        return;
    const CRect rect = GetTextRect(cell, context, flags);
    if (answers.CellStands())
        CPaintHelper::DrawText(text, color, rect, format, cell.GetPaintInfo(), context);
}

void CCellPaintFormat::OnDrawImage(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    if (cell.GetImageList() == NULL || cell.GetImageId() < 0)
        return;   // no image to draw: its colours are not worth reading
    const CDerivedAnswers answers(*this, cell, context);
    const COLORREF back = GetBackColor(cell, context, flags);
    if (!answers.CellStands())
        return;
    const CRect rect = GetImageRect(cell, context, flags);
    if (!rect.IsRectEmpty() && answers.CellStands())
        CPaintHelper::DrawImage(cell, context, rect, back, true);
}

void CCellPaintFormat::OnDrawFocusedLineFrame(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    if (flags & PaintFocusFrame)
        CPaintHelper::DrawFocus(cell, IPaintPassState::Of(context).GetAppearance().GetFocusedLineColor().GetColor(),
                                context);
}

void CCellPaintFormat::OnDrawSelectedLineFrame(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    if ((flags & PaintSelectionFrame) && cell.GetGridLine().IsRowSelected())
        CPaintHelper::DrawSelectionFrame(
            cell, IPaintPassState::Of(context).GetAppearance().GetSelectedLineColor().GetColor(), context);
}

void CCellPaintFormat::OnDrawHierarchy(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    if (!ShowsHierarchy(cell, context, flags))
        return;
    const COLORREF color = ::GetSysColor(COLOR_GRAYTEXT);
    if (flags & PaintExpandIcon)
        CPaintHelper::DrawCollapseExpandIcon(cell, color, context);
    if (flags & PaintHierarchyLines)
        CPaintHelper::DrawHierarchicalLines(cell, color, context);
}

void CCellPaintFormat::OnDrawDropPosition(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    if (flags & PaintDropPosition)
        CPaintHelper::DrawDropPosition(cell, context.GetGrid().GetDragDropSettings().GetDropColor(), context);
}

void CCellPaintFormat::OnDrawDropParentPosition(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    if (flags & PaintDropParentPosition)
        CPaintHelper::DrawDropParentPosition(cell, context.GetGrid().GetDragDropSettings().GetDropColor(), context);
}

void CCellPaintFormat::OnDrawVerticalLines(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const CAppearance& appearance = IPaintPassState::Of(context).GetAppearance();
    if ((flags & PaintVerticalLines) && appearance.IsVerticalLinesEnabled() && cell.GetColumn() != NULL)
        CPaintHelper::DrawVerticalLines(cell, appearance.GetVerticalLinesColor(), context);
}

void CCellPaintFormat::OnDrawHorizontalLines(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const CAppearance& appearance = IPaintPassState::Of(context).GetAppearance();
    if ((flags & PaintHorizontalLines) && appearance.IsHorizontalLinesEnabled())
        CPaintHelper::DrawHorizontalLines(cell, appearance.GetHorizontalLinesColor(), context);
}

void CCellPaintFormat::OnDrawEditInPlace(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const IPaintPassState& state = IPaintPassState::Of(context);
    const CEditInPlaceSettings& settings = state.GetEditSettings();
    if (!settings.IsEnabled() ||
        !(settings.CanDrawHotFrame() || settings.CanDrawHotThumb() || settings.CanDrawThumbsAlways()))
        return;
    EditorOf(state).PostPaintCell(cell, context, flags);
}

}  // namespace Ostrel::GUI
