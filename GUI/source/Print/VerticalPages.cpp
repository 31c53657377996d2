#include "Print/VerticalPages.h"

#include "Print/GridPrinting.h"
#include "Print/PrintPage.h"
#include "Rows/RowModel.h"

#include <Ostrel/GUI/PrintSettings.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

int RowCount(CGrid* grid, ContextType context)
{
    CGridPrinting* printing = PrintingOf(grid);
    return printing ? static_cast<int>(printing->GetView().Rows().GetRowCount(context)) : 0;
}

}  // namespace

CVerticalPages::CVerticalPages(CGrid* grid, const CPrintSettings& settings, CSize area, Start start)
    : m_grid(grid), m_settings(settings), m_area(area)
{
    if (m_area.cx <= 0 || m_area.cy <= 0)
        return;
    const bool any = start == FirstPrintedContext;
    if (m_settings.GetPrintFixedRows() && (any || RowCount(grid, FixedContext) > 0))
        m_nextContext = FixedContext;
    else if (m_settings.GetPrintScrollableRows() && (any || RowCount(grid, ScrollableContext) > 0))
        m_nextContext = ScrollableContext;
}

bool CVerticalPages::Next(CPrintPage& page, bool draw)
{
    // The first page of a walk that begins with a context is laid out even without its rows.
    if (m_nextContext == NoContext || (m_count > 0 && m_nextRow >= RowCount(m_grid, m_nextContext)))
        return false;
    const bool header = m_settings.GetPrintHeader() && (m_count == 0 || m_settings.GetRepeatHeader());
    if (draw)
        page.Prepare(m_area.cx, m_area.cy, header, m_nextRow, m_nextContext, m_settings);
    else
        page.Measure(m_area.cx, m_area.cy, header, m_nextRow, m_nextContext, m_settings);
    ++m_count;
    // A page that placed no row (one taller than the page, or no grid left) ends the walk: the next
    // page would begin at the same row again.
    m_nextContext = page.GetLastContext();
    m_nextRow = page.GetLastRow() + 1;
    if (m_nextContext == FixedContext && m_nextRow >= RowCount(m_grid, FixedContext)) {
        m_nextContext = m_settings.GetPrintScrollableRows() ? ScrollableContext : NoContext;
        m_nextRow = 0;
    }
    return true;
}

}  // namespace Ostrel::GUI
