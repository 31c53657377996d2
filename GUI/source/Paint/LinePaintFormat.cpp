/*
 * Paints one grid row. It walks the header's columns, fits each column box to the row's height,
 * builds a cell for each box that meets the clip and hands it to the custom draw. It then paints
 * the area after the last column as a cell without column. The walk stops once a draw removes the
 * row or changes the header. The class enters itself into the paint format factory while the
 * library loads.
 */
#include <Ostrel/GUI/LinePaintFormat.h>

#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintFormatFactory.h>

#include "CellRecords.h"
#include "ColumnWalk.h"
#include "PaintDefaults.h"
#include "PaintPassState.h"
#include "PaintSubject.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// Enters the class into the paint format factory while the library loads.
const bool g_lineFormatRegistered =
    CPaintFormatFactory::RegisterLineFormat(CLinePaintFormat::GetFormatClassName(),
                                            &CLinePaintFormat::CreateFormat);

}  // namespace

CLinePaintFormat::CLinePaintFormat() {}
CLinePaintFormat::~CLinePaintFormat() {}

void CLinePaintFormat::DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags,
                                ICustomDraw* customDraw) const
{
    const CHeader* header = context.GetHeader();
    if (header == NULL)
        return;
    ICustomDraw& draw = customDraw != NULL ? *customDraw : PaintDefaults::GetCustomDraw();
    // Its cells read the grid's state of the moment once.
    const IPaintPassState::CLineMoment moment(IPaintPassState::Of(context));
    // Each cell is drawn through the custom draw, which may delete the row or change the header.
    const CPaintSubject subject(context, line.GetItem());
    const CPaintInfo& lineInfo = line.GetPaintInfo();
    const CRect& lineVirtual = lineInfo.GetVirtualRect();
    const CRect& lineVisible = lineInfo.GetVisibleRect();
    CRect cellClip;

    int x = 0;
    const Drawing::WalkEnd end = Drawing::WalkColumns(
        context, *header, x,
        [&](Drawing::ColumnBox& box) {
            // The header gives each box its horizontal span and the row its vertical one, trimmed
            // to the row's visible part; a box outside the clip is skipped without building a
            // cell.
            box.virtualRect.top = lineVirtual.top;
            box.virtualRect.bottom = lineVirtual.bottom;
            box.visibleRect.top = std::max(box.virtualRect.top, lineVisible.top);
            box.visibleRect.bottom = std::min(box.virtualRect.bottom, lineVisible.bottom);
            return cellClip.IntersectRect(&box.visibleRect, &context.GetClipRect()) != FALSE;
        },
        [&](const Drawing::ColumnBox& box) {
            const CColumn& column = *box.column;
            // cellClip was filled by the filter for this same box just before this call.
            CGridCell cell = CCellRecords::MakeCell(line, &column, column.GetFid(), context.GetImageList(),
                                                    context.GetStretchImage());
            cell.GetPaintInfo().SetVisibleRect(box.visibleRect);
            cell.GetPaintInfo().SetVirtualRect(box.virtualRect);
            cell.GetPaintInfo().SetClipRect(cellClip);
            draw.DrawCell(cell, context, flags);
            // Returning false ends the walk as soon as a draw has removed the row or changed the
            // header.
            return subject.Stays();
        });
    // After the walk stopped at the clip edge the rest area is not painted, and after the row or
    // header went away nothing more is read from them.
    if (end == Drawing::WalkEnd::ClipEdge || end == Drawing::WalkEnd::Gone)
        return;

    // The area after the last column: one more cell without column.
    CGridCell rest = CCellRecords::MakeRestCell(line);
    CRect restVirtual(lineVirtual), restVisible(lineVisible);
    // x holds the right end of the last column walked, so the rest cell spans from there to the
    // row's right side.
    restVirtual.left = x;
    restVisible.left = x;
    CRect restClip;
    restClip.IntersectRect(&restVisible, &context.GetClipRect());
    rest.GetPaintInfo().SetVirtualRect(restVirtual);
    rest.GetPaintInfo().SetVisibleRect(restVisible);
    rest.GetPaintInfo().SetClipRect(restClip);
    // An empty clip, as when x lies past the clip's right edge, skips the draw.
    if (!restClip.IsRectEmpty())
        draw.DrawCell(rest, context, flags);
}

int CLinePaintFormat::IsSerializableType() const
{
    return 1;
}

CString CLinePaintFormat::GetFormatName()
{
    return GetFormatClassName();
}

CString CLinePaintFormat::GetFormatClassName()
{
    return CString(_T("GUI::CLinePaintFormat"));
}

ILinePaintFormat* CLinePaintFormat::CreateFormat()
{
    return new CLinePaintFormat;
}

}  // namespace Ostrel::GUI
