// The grid's paint pass component: its setting, the painters' record of the grid, and the repaint of
// the window, of rows and of cells. The pass itself is in GridPaintPass.cpp, the back buffer it paints
// on in GridPaintSurfaces.cpp; the look it paints with is the look's (GridLook.h).
#include "Paint/GridPaint.h"

#include "Layout/GridGeometry.h"
#include "Rows/RowModel.h"
#include "Support/DeferredInvalidation.h"
#include "Support/InputState.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/Header.h>

#include <algorithm>
#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CGridPaint::CGridPaint(IPaintHost& host, IGridView& view, const CGridLook& look, CGridHighlight& highlight)
    : m_host(host)
    , m_view(view)
    , m_look(look)
    , m_highlight(highlight)
    , m_cells(look, highlight)
    , m_record(*this)
    , m_flickerFree(true)
    , m_wholeWindowInvalid(false)
    , m_controls(host, view)
    , m_innermostScope(nullptr)
    , m_columnGeneration(0)
    , m_surfaceGeneration(0)
    , m_lineMoments(0)
    , m_lineMade(false)
{
}

CGridContext& CGridPaint::Rows(ContextType context)
{
    CGridContext* rows = m_view.Rows().GetContext(context);
    ASSERT(rows != nullptr);
    return *rows;
}

// --- settings ----------------------------------------------------------------------------------------

void CGridPaint::SetFlickerFreeDrawing(bool on)
{
    m_flickerFree = on;
    CreateBackBuffer();
}

// --- what the painters read ----------------------------------------------------------------------------

const CAppearance& CGridPaint::CPassRecord::GetAppearance() const { return m_paint.m_look.GetAppearance(); }
BYTE CGridPaint::CPassRecord::GetBackgroundOpacity() const { return m_paint.m_look.GetBackgroundImage().GetOpacity(); }
bool CGridPaint::CPassRecord::CanHighlight() const { return m_paint.m_highlight.CanHighlight(); }
bool CGridPaint::CPassRecord::IsSortedColumn(long fid) const { return m_paint.IsSortedColumn(fid); }
CPoint CGridPaint::CPassRecord::GetCursor() const { return m_paint.ReadCursor(); }
const CEditInPlaceSettings& CGridPaint::CPassRecord::GetEditSettings() const { return m_paint.m_host.GetEditSettings(); }
IEditInPlace* CGridPaint::CPassRecord::GetEditInPlace() const { return m_paint.m_host.GetEditInPlace(); }
bool CGridPaint::CPassRecord::IsEditRunning() const { return m_paint.m_host.IsEditRunning(); }
void CGridPaint::CPassRecord::RequestRepaint(CGridItem* item, long fid, int ms) const { m_paint.RequestRepaint(item, fid, ms); }
long CGridPaint::CPassRecord::GetHierarchicalFid(const CGrid& grid) const { return m_paint.ReadHierarchicalFid(grid); }
unsigned CGridPaint::CPassRecord::GetColumnGeneration() const { return m_paint.m_columnGeneration; }
bool CGridPaint::CPassRecord::IsMomentOver() const { return m_paint.m_moment.painting && !m_paint.MomentHolds(); }
void CGridPaint::CPassRecord::BeginLineMoment() const { m_paint.BeginLineMoment(); }
void CGridPaint::CPassRecord::EndLineMoment() const { m_paint.EndLineMoment(); }

CRect CGridPaint::CPassRecord::GetCellVisibleRect(CGridItem* item, long fid) const
{
    return m_paint.m_view.Geometry().GetCellVisibleRect(item, fid);
}

// All fields and no field both measure the row's own update time.
int CGridPaint::CPassRecord::GetTimeSinceUpdate(const CGridLine& line, long fid) const
{
    CGridItem* item = line.GetItem();
    if (item == nullptr)
        return -1;
    return fid == Common::FidAll || fid == Common::FidNone ? item->GetTimeSinceRowUpdate()
                                                           : item->GetTimeSinceFieldUpdate(fid);
}

CPoint CGridPaint::ReadCursor()
{
    if (m_moment.painting && m_moment.cursorRead)
        return m_moment.cursor;
    CWnd* window = m_view.GetWindow();
    const CPoint cursor = CursorIn(window ? window->GetSafeHwnd() : NULL);
    if (m_moment.painting) {
        m_moment.cursor = cursor;
        m_moment.cursorRead = true;
    }
    return cursor;
}

// The levels are built from 0 without gaps; the first empty one ends them.
bool CGridPaint::IsSortedColumn(long fid)
{
    if (!m_moment.painting || !m_moment.sortRead) {
        std::vector<long> sorted;
        if (CHeader* header = m_view.GetHeader()) {
            const int levels = header->GetSortLevels();
            for (int level = 0; level < levels; ++level) {
                const long sortedFid = header->GetSort(level).GetFid();
                if (sortedFid == Common::FidNone)
                    break;
                sorted.push_back(sortedFid);
            }
        }
        if (!m_moment.painting)
            return std::find(sorted.begin(), sorted.end(), fid) != sorted.end();
        m_moment.sortedFids = std::move(sorted);
        m_moment.sortRead = true;
    }
    return std::find(m_moment.sortedFids.begin(), m_moment.sortedFids.end(), fid) != m_moment.sortedFids.end();
}

long CGridPaint::ReadHierarchicalFid(const CGrid& grid)
{
    if (!m_moment.painting)
        return IPaintPassState::HierarchicalFidOf(grid);
    if (!m_moment.hierarchicalRead) {
        m_moment.hierarchicalFid = IPaintPassState::HierarchicalFidOf(grid);
        m_moment.hierarchicalRead = true;
    }
    return m_moment.hierarchicalFid;
}

void CGridPaint::BeginMoment(bool pass)
{
    m_moment = CPassMoment();
    m_moment.painting = true;
    m_moment.pass = pass;
    m_moment.header = m_view.GetHeader();
    m_moment.columns = m_columnGeneration;
    m_moment.surfaces = m_surfaceGeneration;
}

// Outside a pass the outermost line moment makes the moment, and hands its requests over at its end.
void CGridPaint::BeginLineMoment()
{
    if (m_lineMoments++ > 0 || m_moment.painting)
        return;
    BeginMoment(false);
    m_lineMade = true;
    m_lineMoment.emplace(m_view.GetGrid());
}

void CGridPaint::EndLineMoment()
{
    ASSERT(m_lineMoments > 0);
    if (--m_lineMoments > 0 || !m_lineMade)
        return;
    m_lineMade = false;
    m_lineMoment.reset();
    std::vector<CPassMoment::CRequest> requests;
    requests.swap(m_moment.requests);
    m_moment = CPassMoment();
    for (const CPassMoment::CRequest& request : requests)
        m_host.RequestRepaint(request.item, request.fid, request.ms);
}

// A paint pass hands its requests over when it ends; one outside a pass goes to the grid at once.
void CGridPaint::RequestRepaint(CGridItem* item, long fid, int ms)
{
    if (m_moment.painting)
        m_moment.requests.push_back(CPassMoment::CRequest{item, fid, ms});
    else
        m_host.RequestRepaint(item, fid, ms);
}

// A line moment paints on a device context of its caller's, which no change of the grid takes away;
// only its header can go.
bool CGridPaint::MomentHolds() const
{
    ASSERT(m_moment.painting);
    return !m_moment.over && m_columnGeneration == m_moment.columns && m_view.GetHeader() == m_moment.header &&
           (!m_moment.pass || m_surfaceGeneration == m_moment.surfaces);
}

bool CGridPaint::MomentStays()
{
    if (!m_moment.over && !MomentHolds())
        EndMoment();
    return !m_moment.over;
}

void CGridPaint::EndMoment()
{
    m_moment.over = true;
    if (m_moment.pass)
        Repaint();
}

// --- repaints ------------------------------------------------------------------------------------------

CRect CGridPaint::GetClientArea()
{
    CRect client(0, 0, 0, 0);
    if (CWnd* window = m_view.GetWindow())
        window->GetClientRect(&client);
    return client;
}

// A whole-window invalidation stands until the window paints: asking the system again meanwhile
// changes nothing and costs a round trip each time, many thousand times a second while live updates
// stream in.
void CGridPaint::Repaint(bool erase)
{
    CWnd* window = m_view.GetWindow();
    if ((m_wholeWindowInvalid && !erase) || window == nullptr)
        return;
    window->Invalidate(erase ? TRUE : FALSE);
    m_wholeWindowInvalid = true;
}

void CGridPaint::InvalidateRows(CGridContext* rows, int firstRow, int lastRow, bool widen)
{
    CWnd* window = m_view.GetWindow();
    if (rows == nullptr || window == nullptr || lastRow < firstRow)
        return;
    const ContextType context = rows->GetContextType();
    IGridGeometry& geometry = m_view.Geometry();
    CRect band = geometry.GetRowRect(context, firstRow);
    if (band.IsRectEmpty())
        return;
    if (lastRow != firstRow) {
        const CRect last = geometry.GetRowRect(context, lastRow);
        if (!last.IsRectEmpty())
            band.bottom = last.bottom;
    }
    if (widen) {
        // A selection frame reaches into the neighbour rows by a pixel.
        const CRect area = geometry.GetContextRect(context);
        if (rows->GetItem(firstRow - 1))
            band.top = std::max(band.top - 1, area.top);
        if (rows->GetItem(lastRow + 1))
            band.bottom = std::min(band.bottom + 1, area.bottom);
    }
    DeferredInvalidation::Invalidate(window->GetSafeHwnd(), band);
}

void CGridPaint::InvalidateContext(ContextType context)
{
    CWnd* window = m_view.GetWindow();
    const CRect area = m_view.Geometry().GetContextRect(context);
    if (window != nullptr && !area.IsRectEmpty())
        DeferredInvalidation::Invalidate(window->GetSafeHwnd(), area);
}

void CGridPaint::InvalidateRowOrCell(CGridItem* item, long fid)
{
    CWnd* window = m_view.GetWindow();
    if (window == nullptr)
        return;
    if (fid != Common::FidAll && fid != Common::FidNone) {
        InvalidateCells(*window, item, &fid, 1);
        return;
    }
    const CRect band = m_view.Geometry().GetLineVisibleRect(item);
    if (!band.IsRectEmpty())
        DeferredInvalidation::Invalidate(window->GetSafeHwnd(), band);
}

void CGridPaint::InvalidateCells(CGridItem* item, const std::vector<long>& fids)
{
    if (CWnd* window = m_view.GetWindow())
        InvalidateCells(*window, item, fids.data(), fids.size());
}

// The window is asked for once by the caller: every question of it is a call into the system, and a
// live update invalidates a cell per applied field.
void CGridPaint::InvalidateCells(CWnd& window, CGridItem* item, const long* fids, size_t count)
{
    CHeader* header = m_view.GetHeader();
    if (header == nullptr || count == 0)
        return;
    const CRect band = m_view.Geometry().GetLineVisibleRect(item);
    if (band.IsRectEmpty())
        return;
    for (size_t i = 0; i < count; ++i) {
        const CRect column = header->GetVisibleRect(m_view.GetGrid(), fids[i]);
        const CRect cell(column.left, band.top, column.right, band.bottom);
        if (!cell.IsRectEmpty())
            DeferredInvalidation::Invalidate(window.GetSafeHwnd(), cell);
    }
}

}  // namespace Ostrel::GUI
