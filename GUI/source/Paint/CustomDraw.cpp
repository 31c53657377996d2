#include <Ostrel/GUI/CustomDraw.h>

#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ColumnPaintInfo.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFormat.h>

#include "PaintDefaults.h"
#include "PaintPassState.h"
#include "PaintSubject.h"

namespace Ostrel::GUI {

namespace {

const int kFallbackHeaderHeight = 20;

// The metrics of the font in the device context; the previous font is selected back.
bool ReadMetrics(CDC& dc, CFont* font, TEXTMETRIC& metrics)
{
    CFont* previous = dc.SelectObject(font);
    const BOOL read = dc.GetTextMetrics(&metrics);
    dc.SelectObject(previous);
    return read != FALSE;
}

const ICellPaintFormat& CellPainterOf(const CColumn* column)
{
    if (column != NULL && column->GetCellPaintFormat() != NULL)
        return *column->GetCellPaintFormat();
    return PaintDefaults::GetCellPaintFormat();
}

}  // namespace

CCustomDraw::CCustomDraw(bool autoDelete) : m_autoDelete(autoDelete) {}

CCustomDraw::CCustomDraw(const CCustomDraw& other) = default;

CCustomDraw& CCustomDraw::operator=(const CCustomDraw& other)
{
    m_autoDelete = other.m_autoDelete;
    return *this;
}

CCustomDraw::~CCustomDraw() {}

bool CCustomDraw::AutoDelete() const
{
    return m_autoDelete;
}

void CCustomDraw::DrawHeader(CHeaderPaintInfo& header, const CPaintContext& context, unsigned int flags)
{
    PaintDefaults::GetHeaderPaintFormat().DrawHeader(header, context, flags, this);
}

void CCustomDraw::DrawColumn(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags)
{
    const CColumn* owner = column.GetColumn();
    if (owner != NULL && owner->GetColumnPaintFormat() != NULL)
        owner->GetColumnPaintFormat()->DrawColumn(column, context, flags);
    else
        PaintDefaults::GetColumnPaintFormat().DrawColumn(column, context, flags);
}

// The painter is asked of a slot that a host's custom draw may override, whose code may delete the
// line's row or change the header: the line is then not drawn. The line is one moment from here on
// (its painter's moment goes on with this one), so that a header changed in the slot is seen.
void CCustomDraw::DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags)
{
    const IPaintPassState::CLineMoment moment(IPaintPassState::Of(context));
    const CPaintSubject subject(context, line.GetItem());
    const ILinePaintFormat& painter =
        GetLinePaintFormat(line.GetDataObject(), line.GetItem(), line.GetContextType(), line.GetRow());
    if (subject.Stays())
        painter.DrawLine(line, context, flags, this);
}

void CCustomDraw::DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const CGridLine& line = cell.GetGridLine();
    const ICellPaintFormat& painter = CCustomDraw::GetCellPaintFormat(
        cell.GetColumn(), line.GetDataObject(), line.GetItem(), line.GetContextType(), line.GetRow());
    painter.DrawCell(cell, context, flags);
}

const ILinePaintFormat& CCustomDraw::GetLinePaintFormat(const Common::CDataObject*, CGridItem*, ContextType,
                                                        int) const
{
    return PaintDefaults::GetLinePaintFormat();
}

const ICellPaintFormat& CCustomDraw::GetCellPaintFormat(const CColumn* column, const Common::CDataObject*,
                                                        CGridItem*, ContextType, int) const
{
    return CellPainterOf(column);
}

int CCustomDraw::GetOptimalHeaderHeight(CHeaderPaintInfo& header, const CPaintContext& context, unsigned int) const
{
    if (header.GetFont() == NULL || context.GetHeader() == NULL)
        return kFallbackHeaderHeight;
    TEXTMETRIC metrics = {};
    if (!ReadMetrics(context.GetDC(), header.GetFont(), metrics))
        return kFallbackHeaderHeight;
    return metrics.tmHeight + metrics.tmInternalLeading + 4;
}

int CCustomDraw::GetOptimalRowHeight(CFont* font, CDC& dc) const
{
    if (font == NULL)
        return 0;
    TEXTMETRIC metrics = {};
    if (!ReadMetrics(dc, font, metrics))
        return 0;
    return metrics.tmHeight + metrics.tmInternalLeading / 2;
}

// The same for the painter of a cell measured; a cell whose row, column or header went measures 0.
int CCustomDraw::GetOptimalCellWidth(CGridCell& cell, const CPaintContext& context, unsigned int flags) const
{
    const CGridLine& line = cell.GetGridLine();
    const IPaintPassState::CLineMoment moment(IPaintPassState::Of(context));
    const CPaintSubject subject(context, line.GetItem(), cell.GetColumn());
    const ICellPaintFormat& painter = GetCellPaintFormat(cell.GetColumn(), line.GetDataObject(), line.GetItem(),
                                                         line.GetContextType(), line.GetRow());
    return subject.Stays() ? painter.GetOptimalCellWidth(cell, context, flags) : 0;
}

}  // namespace Ostrel::GUI
