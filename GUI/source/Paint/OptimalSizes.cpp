/*
 * Measures for the custom draw the header strip's height, a row's height and the widest cell of a
 * field, each on a client device context of the grid's window opened for the call. Every measure
 * builds a paint context through the paint pass (CGridPaint::MakePaintContext). It then hands the
 * measuring to the view's custom draw, passing the look's paint filter where the call takes one.
 * The grid font comes from the look. Cell widths take rows and their items from the paint pass's
 * row records and rectangles from the view's geometry, and build a line and cell record per row as
 * painting would.
 */
#include "Paint/OptimalSizes.h"

#include "Layout/GridGeometry.h"
#include "Paint/GridPaint.h"
#include "Support/GridView.h"

#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>

#include <algorithm>

#ifdef _DEBUG
// In debug builds MFC's DEBUG_NEW records the file and line of each allocation made with new
// below, for its leak reports.
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

int COptimalSizes::GetHeaderHeight()
{
    CHeader* header = m_view.GetHeader();
    CWnd* window = m_view.GetWindow();
    if (header == nullptr || window == nullptr)
        return 0;
    // A DC of the client area that lives until the function returns; no height is measured without
    // one.
    CClientDC dc(window);
    if (dc.GetSafeHdc() == NULL)
        return 0;
    CRect client;
    window->GetClientRect(&client);
    const CPaintContext context = m_paint.MakePaintContext(dc, client, CRect(0, 0, 0, 0));
    // Built only to measure: DropNone, and the header's own font or the grid font when the header
    // has none; the text colour is the system window text colour.
    CHeaderPaintInfo info(nullptr, nullptr, CHeaderPaintInfo::DropNone, false,
                          header->GetFont() ? header->GetFont() : m_look.GetGridFont(), header->GetImageList(),
                          ::GetSysColor(COLOR_WINDOWTEXT));
    return m_view.GetCustomDraw().GetOptimalHeaderHeight(info, context, m_look.GetPaintFilter());
}

int COptimalSizes::GetRowHeight(ContextType context)
{
    CWnd* window = m_view.GetWindow();
    // Only the two row contexts have a row height; any other value gives 0 before a DC is made.
    if ((context != FixedContext && context != ScrollableContext) || window == nullptr)
        return 0;
    CClientDC dc(window);
    if (dc.GetSafeHdc() == NULL)
        return 0;
    return GetRowHeightOn(dc);
}

int COptimalSizes::GetRowHeightOn(CDC& dc)
{
    CFont* font = m_look.GetGridFont();
    return font != nullptr ? m_view.GetCustomDraw().GetOptimalRowHeight(font, dc) : 0;
}

int COptimalSizes::GetCellWidth(int row, ContextType contexts, long fid)
{
    CWnd* window = m_view.GetWindow();
    if (window == nullptr)
        return 0;
    CClientDC dc(window);
    if (dc.GetSafeHdc() == NULL)
        return 0;
    CFont* font = m_look.GetGridFont();
    // The grid font is selected for the whole measure and the previous font restored at the end;
    // without a grid font the DC's current font is used.
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    int width = 0;
    // contexts is a set of flags, and each included context is walked. The widest result over both
    // wins. Example: row 2 with both flags measures row 2 of the fixed rows and row 2 of the
    // scrollable rows and returns the larger.
    for (ContextType context : {FixedContext, ScrollableContext}) {
        if (!(contexts & context))
            continue;
        if (row >= 0) {
            width = std::max(width, GetCellWidthIn(context, row, fid, dc));
            continue;
        }
        // A negative row means every row of the context, counted in the paint pass's records; an
        // empty context adds nothing.
        const int count = m_paint.Rows(context).GetRowCount();
        for (int each = 0; each < count; ++each)
            width = std::max(width, GetCellWidthIn(context, each, fid, dc));
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    return width;
}

// Measured without neighbours and without a clip: a row's width depends on neither.
int COptimalSizes::GetCellWidthIn(ContextType context, int row, long fid, CDC& dc)
{
    // No item at that index gives 0, which leaves the caller's running maximum unchanged.
    CGridItem* item = m_paint.Rows(context).GetItem(row);
    if (item == nullptr)
        return 0;
    // The row's band from the geometry serves as both rectangles of the line record.
    const CRect band = m_view.Geometry().GetRowRect(context, row);
    const CRect none(0, 0, 0, 0);
    const CCellRecords& records = m_paint.Cells();
    const CGridLine line = records.MakeLine(context, row, item, band, band, none, false, false);
    const CPaintContext paintContext = m_paint.MakePaintContext(dc, none, none);
    CHeader* header = m_view.GetHeader();
    // Without a header, or without a column of that fid, the cell record is made with a null
    // column.
    const CColumn* column = header ? header->GetColumnByFid(fid) : nullptr;
    CGridCell cell = records.MakeCell(line, column, fid);
    return m_view.GetCustomDraw().GetOptimalCellWidth(cell, paintContext, m_look.GetPaintFilter());
}

}  // namespace Ostrel::GUI
