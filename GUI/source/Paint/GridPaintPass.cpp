// The paint pass and the records it hands to the painters; the controls embedded in cells are placed
// as their rows are painted, by the rule of ControlPlacement.h.
//
// Around WM_PAINT the window shell collects the update region as a list of rectangles; the pass
// paints each one band by band (header strip, fixed rows, context separator, scrollable rows, empty
// rows below the last one), into the back buffer when there is one, over the prepared background
// picture when there is one, and copies each finished rectangle to the screen in one blit. Only what
// meets a rectangle is painted, and each walk stops when the rectangle is used up.
#include "Paint/GridPaint.h"

#include "Layout/GridGeometry.h"
#include "Paint/PaintMoment.h"
#include "Paint/SelectedBitmap.h"
#include "Rows/RowSelection.h"
#include "Support/DeferredInvalidation.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>

#include <afxcmn.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// Update regions with more data than this are painted as their bounding rectangle.
const DWORD kRegionDataCapacity = 4096;

void CopyRect(CDC& target, CDC& source, const CRect& rect)
{
    target.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &source, rect.left, rect.top, SRCCOPY);
}

}  // namespace

// The moment of one pass for the life of the scope; a nested pass (a host's painter that updates the
// window) leaves the outer one's moment as it found it.
class CGridPaint::CPassScope
{
public:
    explicit CPassScope(CGridPaint& paint)
        : m_paint(paint), m_outer(std::move(paint.m_moment)), m_outerScope(paint.m_innermostScope),
          m_reads(paint.m_view.GetGrid())
    {
        m_paint.BeginMoment(true);
        m_paint.m_innermostScope = this;
    }
    ~CPassScope()
    {
        m_paint.m_innermostScope = m_outerScope;
        m_paint.m_moment = std::move(m_outer);
    }
    CPassScope(const CPassScope&) = delete;
    CPassScope& operator=(const CPassScope&) = delete;

    CPassScope* Outer() const { return m_outerScope; }
    CPassMoment& OuterMoment() { return m_outer; }

    // The painters' repaint requests of the pass, for the grid once the pass is over; those of a nested
    // pass join the outer pass's instead.
    std::vector<CPassMoment::CRequest> TakeRequests()
    {
        std::vector<CPassMoment::CRequest> requests;
        requests.swap(m_paint.m_moment.requests);
        if (!m_outer.painting)
            return requests;
        m_outer.requests.insert(m_outer.requests.end(), requests.begin(), requests.end());
        return {};
    }

private:
    CGridPaint& m_paint;
    CPassMoment m_outer;
    CPassScope* m_outerScope;
    const CPaintMoment m_reads;
};

// --- the update rectangles ----------------------------------------------------------------------------

void CGridPaint::CollectUpdateRects()
{
    m_updateRects.clear();
    CWnd* window = m_view.GetWindow();
    if (window == nullptr)
        return;
    // A paint inside a batch of updates (a handler's loop in the middle of a drain slice) paints what
    // the batch gathered so far too.
    DeferredInvalidation::HandOver(window->GetSafeHwnd());
    CRgn region;
    if (!region.CreateRectRgn(0, 0, 0, 0))
        return;
    window->GetUpdateRgn(&region, FALSE);
    TakeRegionRects(region);
    VERIFY(region.DeleteObject());
}

void CGridPaint::TakeRegionRects(HRGN region)
{
    m_updateRects.clear();
    CRect bounds;
    const int type = ::GetRgnBox(region, &bounds);
    if (type != SIMPLEREGION && type != COMPLEXREGION)
        return;
    const DWORD size = type == SIMPLEREGION ? 0 : ::GetRegionData(region, 0, NULL);
    if (type == SIMPLEREGION || size > kRegionDataCapacity) {
        m_updateRects.push_back(bounds);
        return;
    }
    // RGNDATA is a header followed by its rectangles; the buffer keeps the header's alignment.
    alignas(RGNDATAHEADER) BYTE buffer[kRegionDataCapacity];
    RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer);
    const DWORD fetched = ::GetRegionData(region, kRegionDataCapacity, data);
    ASSERT(fetched != 0);
    const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; fetched != 0 && i < data->rdh.nCount; ++i)
        m_updateRects.push_back(CRect(rects[i]));
}

// --- the paint pass -----------------------------------------------------------------------------------

void CGridPaint::OnPaint()
{
    m_wholeWindowInvalid = false;
    CWnd* window = m_view.GetWindow();
    if (window == nullptr)
        return;
    if (m_view.GetHeader() == nullptr) {
        CPaintDC dc(window);
        dc.FillSolidRect(GetClientArea(), ::GetSysColor(COLOR_WINDOW));
        return;
    }
    // Painting begins (and validates the window) even when there is nothing to paint: an update
    // region left valid would bring the same message back at once.
    CPaintDC dc(window);
    if (!m_updateRects.empty())
        PaintUpdateRects(dc);
}

// The update rectangles painted on the window's device context, each into the back buffer first when
// there is one.
void CGridPaint::PaintUpdateRects(CDC& dc)
{
    CFont* font = m_look.GetGridFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    m_controls.MoveAwayOutOfView();
    CBitmap* picture = m_look.GetPreparedBackground();
    const CRect& pictureRect = m_look.GetBackgroundRect();
    const bool underlay =
        picture != nullptr && !pictureRect.IsRectEmpty() && m_look.GetBackgroundImage().GetOpacity() != 255;
    CSelectedBitmap background(dc, underlay ? picture : nullptr);
    CBackBuffer::CUse buffer(m_backBuffer, font);
    CDC& target = buffer.IsReady() ? buffer.DC() : dc;
    const CRect client = GetClientArea();
    // Only what the paint DC can show is painted: the update region as the system clips it (to the
    // part of the window on the screen and not covered by others). An error leaves the update rectangles
    // as they are.
    CRect shown;
    const int clip = dc.GetClipBox(&shown);
    // A host's painter that updates the window paints a pass of its own, with update rectangles of its
    // own: this pass keeps the ones it began with.
    const std::vector<CRect> rects = m_updateRects;
    std::vector<CPassMoment::CRequest> requests;
    {
        CPassScope pass(*this);
        for (const CRect& whole : rects) {
            CRect update(whole);
            if (clip != ERROR && !update.IntersectRect(&whole, &shown))
                continue;
            CRect under;
            if (background.IsReady() && under.IntersectRect(&update, &pictureRect))
                CopyRect(target, background.DC(), under);
            PaintRect(client, update, target, m_look.GetPaintFilter());
            if (!MomentStays())
                break;
            if (buffer.IsReady())
                CopyRect(dc, buffer.DC(), update);
        }
        requests = pass.TakeRequests();
    }
    // The image of a moved column lies on the screen above the window: drawn again at the cursor, it
    // stays on top of what was just painted.
    if (m_host.IsShowingColumnImage()) {
        CPoint cursor;
        if (::GetCursorPos(&cursor))
            CImageList::DragMove(cursor);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    // What the painters asked for becomes the rows' deadlines now that the pass is over.
    for (const CPassMoment::CRequest& request : requests)
        m_host.RequestRepaint(request.item, request.fid, request.ms);
}

// The bands lie where the layout places them; each is painted only where it meets the update
// rectangle, and each walk of rows begins at the first row that meets it. Every band hands its records
// to the host's painters, which may change the grid: each band reads the grid anew, and none is painted
// once the pass is over.
void CGridPaint::PaintRect(const CRect& area, const CRect& update, CDC& dc, unsigned int filter)
{
    if (area.IsRectEmpty())
        return;
    if (CHeader* header = m_view.GetHeader()) {
        const CRect strip(area.left, area.top, area.right, area.top + m_view.GetHeaderStripHeight());
        PaintHeader(header, strip, update, dc, filter);
    }
    if (MomentStays())
        PaintRows(FixedContext, update, dc, filter);
    if (MomentStays())
        PaintSeparator(m_view.Geometry().GetSeparatorRect(), update, dc);
    if (MomentStays())
        PaintRows(ScrollableContext, update, dc, filter);
    if (MomentStays())
        PaintEmptyRows(update, dc, filter);
}

// Each row is taken by its index when its turn comes, and watched while its controls are placed: a
// row that a host deleted meanwhile is not painted, and the pass ends (the deletion repaints).
void CGridPaint::PaintRows(ContextType context, const CRect& update, CDC& dc, unsigned int filter)
{
    IGridGeometry& geometry = m_view.Geometry();
    const CRect area = geometry.GetContextRect(context);
    CRect meets;
    if (!meets.IntersectRect(&area, &update))
        return;
    CGridContext& rows = Rows(context);
    const CRect client = GetClientArea();
    for (int row = geometry.GetNearestRow(context, meets.top); row >= 0 && row < rows.GetRowCount(); ++row) {
        const CRect band = geometry.GetRowVirtualRect(context, row);
        if (band.top >= meets.bottom)
            break;
        CRect covered;
        if (!covered.IntersectRect(&band, &meets))
            continue;
        CRect visible;
        visible.IntersectRect(&band, &client);
        CGridItem* item = rows.GetItem(row);
        {
            const CRowWatch watch{item};
            m_controls.PlaceInBand(item, watch, band, dc);
            if (!watch.IsAlive())
                EndMoment();
            if (!MomentStays())
                return;
        }
        PaintLine(row, item, covered, visible, band, dc, context, filter);
        if (!MomentStays())
            return;
    }
}

void CGridPaint::PaintSeparator(const CRect& band, const CRect& update, CDC& dc)
{
    CRect meets;
    if (band.IsRectEmpty() || !meets.IntersectRect(&band, &update))
        return;
    const COLORREF text = dc.GetTextColor();
    const COLORREF back = dc.GetBkColor();
    dc.Draw3dRect(&band, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    CRect inner(band);
    inner.DeflateRect(1, 1);
    if (!inner.IsRectEmpty())
        dc.FillSolidRect(&inner, ::GetSysColor(COLOR_BTNFACE));
    dc.SetTextColor(text);
    dc.SetBkColor(back);
}

// Empty rows below the last one go on with the row colours of the following indexes, as high as the
// context's new rows. The context refuses heights below 1; the fill ends at the area's bottom in any
// case.
void CGridPaint::PaintEmptyRows(const CRect& update, CDC& dc, unsigned int filter)
{
    const CRect rect = m_view.Geometry().GetEmptyRowsRect();
    CGridContext& rows = Rows(ScrollableContext);
    const int height = rows.GetRowHeight();
    CRect meets;
    if (height < 1 || !meets.IntersectRect(&rect, &update))
        return;
    const int first = rows.GetRowCount();
    const CRect client = GetClientArea();
    for (int index = (meets.top - rect.top) / height; rect.top + index * height < meets.bottom; ++index) {
        const CRect band(rect.left, rect.top + index * height, rect.right, rect.top + (index + 1) * height);
        CRect covered;
        covered.IntersectRect(&band, &meets);
        CRect visible;
        visible.IntersectRect(&band, &client);
        PaintLine(first + index, nullptr, covered, visible, band, dc, ScrollableContext, filter);
        if (!MomentStays())
            return;
    }
}

// Outside a pass (printing, the drag image) the header strip, like a line, is a moment of its own from
// before its records are made.
void CGridPaint::PaintHeader(CHeader* header, const CRect& area, const CRect& update, CDC& dc, unsigned int filter)
{
    CRect meets;
    if (!meets.IntersectRect(&area, &update))
        return;
    const IPaintPassState::CLineMoment moment(m_record);
    const CPaintContext context = MakePaintContext(dc, update, CRect(0, 0, 0, 0));
    const long operation = m_host.GetOperationColumn();
    const CColumn* hot = operation != Common::FidNone ? header->GetColumnByFid(operation) : nullptr;
    // A moved column would land beside the column under the mouse, on the side of the half it is in.
    const CColumn* drop = nullptr;
    CHeaderPaintInfo::DropPosition side = CHeaderPaintInfo::DropNone;
    CPoint dragPoint;
    if (m_host.GetColumnMove(dragPoint)) {
        const CGrid& grid = m_view.GetGrid();
        drop = header->HitTest(grid, dragPoint);
        if (drop != nullptr) {
            const CRect box = header->GetVisibleRect(grid, drop->GetFid());
            side = dragPoint.x < box.left + box.Width() / 2 ? CHeaderPaintInfo::DropBefore : CHeaderPaintInfo::DropAfter;
        }
    }
    CFont* font = header->GetFont() ? header->GetFont() : m_look.GetGridFont();
    CHeaderPaintInfo info(hot, drop, side, false, font, header->GetImageList(), ::GetSysColor(COLOR_WINDOWTEXT));
    m_view.GetCustomDraw().DrawHeader(info, context, filter);
}

bool CGridPaint::IsSelectedAt(ContextType context, int row)
{
    CGridItem* item = Rows(context).GetItem(row);
    return item && item->IsSelected();
}

CPaintContext CGridPaint::MakePaintContext(CDC& dc, const CRect& clip, const CRect& trackSelection,
                                           const CHeader* header)
{
    CPaintContext context(m_view.GetGrid(), header != nullptr ? header : m_view.GetHeader(), clip, dc,
                          m_host.GetDropPosition(), trackSelection, m_view.Selection().GetFocusedContext(),
                          m_view.Selection().GetFocusedRow(), m_look.GetImageList(), m_look.CanStretchImageInCell(),
                          m_look.GetPreparedBackground(), m_look.GetBackgroundRect());
    IPaintPassState::Hand(context, m_record);
    return context;
}

void CGridPaint::PaintLine(int row, CGridItem* item, const CRect& clip, const CRect& visible,
                           const CRect& virtualRect, CDC& dc, ContextType context, unsigned int filter,
                           const CHeader* header)
{
    const IPaintPassState::CLineMoment moment(m_record);
    const CRect track = m_host.GetTrackSelection();
    // A selection frame runs around a block of selected rows, across the boundary of the contexts.
    const int fixedCount = Rows(FixedContext).GetRowCount();
    const int scrollableCount = Rows(ScrollableContext).GetRowCount();
    const int count = context == FixedContext ? fixedCount : scrollableCount;
    bool previous = IsSelectedAt(context, row - 1);
    bool next = IsSelectedAt(context, row + 1);
    if (row == 0 && context == ScrollableContext && fixedCount > 0)
        previous = IsSelectedAt(FixedContext, fixedCount - 1);
    if (row == count - 1 && context == FixedContext && scrollableCount > 0)
        next = IsSelectedAt(ScrollableContext, 0);
    CGridLine line = m_cells.MakeLine(context, row, item, visible, virtualRect, clip, previous, next);
    m_view.GetCustomDraw().DrawLine(line, MakePaintContext(dc, clip, track, header), filter);
}

// --- rows that go -------------------------------------------------------------------------------------

// The requests wait in the running moment and in those that the running passes keep for later, the
// outer moments of nested passes.
void CGridPaint::ForgetRequests(const std::function<bool(const CGridItem*)>& gone)
{
    const auto prune = [&](CPassMoment& moment) {
        std::vector<CPassMoment::CRequest>& requests = moment.requests;
        requests.erase(std::remove_if(requests.begin(), requests.end(),
                                      [&](const CPassMoment::CRequest& request) { return gone(request.item); }),
                       requests.end());
    };
    prune(m_moment);
    for (CPassScope* scope = m_innermostScope; scope != nullptr; scope = scope->Outer())
        prune(scope->OuterMoment());
}

void CGridPaint::ForgetPlacedRow(CGridItem* item)
{
    m_controls.Forget(item);
    ForgetRequests([item](const CGridItem* requested) { return requested == item; });
}

void CGridPaint::ForgetPlacedRows(CGridItem* top)
{
    ForgetRequests([top](const CGridItem* requested) { return requested->IsDescendantOf(top); });
    m_controls.ForgetSubtree(top);
}

}  // namespace Ostrel::GUI
