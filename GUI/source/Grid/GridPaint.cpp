// The paint pass, the background picture, the back buffer and the repaint of rows and cells.
//
// Around WM_PAINT the window shell collects the update region as a list of rectangles; the pass
// paints each one band by band (header strip, fixed rows, context separator, scrollable rows, empty
// rows below the last one), into the back buffer when there is one, over the prepared background
// picture when there is one, and copies each finished rectangle to the screen in one blit. Only what
// meets a rectangle is painted, and each walk stops when the rectangle is used up.
//
// The grid only decides what is painted where and hands the records to its custom draw; how a header,
// a row or a cell looks is the paint formats' business.
#include "BackgroundPicture.h"
#include "GridImpl.h"
#include "Support/InputState.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>
#include <Ostrel/GUI/Preferences.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

namespace {

// Update regions with more data than this are painted as their bounding rectangle.
const DWORD kRegionDataCapacity = 4096;

// A memory device context with a bitmap (and a font) selected for the life of the scope.
class CSelectedBitmap
{
public:
    CSelectedBitmap(CDC& like, CBitmap* bitmap, CFont* font = nullptr)
    {
        if (bitmap == nullptr || !m_dc.CreateCompatibleDC(&like))
            return;
        m_oldBitmap = m_dc.SelectObject(bitmap);
        if (font)
            m_oldFont = m_dc.SelectObject(font);
        m_ready = true;
    }
    ~CSelectedBitmap()
    {
        if (!m_ready)
            return;
        if (m_oldFont)
            m_dc.SelectObject(m_oldFont);
        m_dc.SelectObject(m_oldBitmap);
    }
    CSelectedBitmap(const CSelectedBitmap&) = delete;
    CSelectedBitmap& operator=(const CSelectedBitmap&) = delete;

    bool IsReady() const { return m_ready; }
    CDC& DC() { return m_dc; }

private:
    CDC m_dc;
    CBitmap* m_oldBitmap = nullptr;
    CFont* m_oldFont = nullptr;
    bool m_ready = false;
};

// Marks the paint state as painting for the life of the scope, so that the cursor is read once for
// the whole paint; a nested paint leaves the outer one's reading as it found it.
class CPaintPass
{
public:
    explicit CPaintPass(CGridPaintState& state)
        : m_state(state), m_painting(state.painting), m_cursorRead(state.cursorRead), m_cursor(state.cursor)
    {
        m_state.painting = true;
        m_state.cursorRead = false;
    }
    ~CPaintPass()
    {
        m_state.painting = m_painting;
        m_state.cursorRead = m_cursorRead;
        m_state.cursor = m_cursor;
    }
    CPaintPass(const CPaintPass&) = delete;
    CPaintPass& operator=(const CPaintPass&) = delete;

private:
    CGridPaintState& m_state;
    const bool m_painting;
    const bool m_cursorRead;
    const CPoint m_cursor;
};

void CopyRect(CDC& target, CDC& source, const CRect& rect)
{
    target.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &source, rect.left, rect.top, SRCCOPY);
}

}  // namespace

// --- the update rectangles ----------------------------------------------------------------------------

void Impl::CollectUpdateRects()
{
    m_paint.updateRects.clear();
    if (!GetWindow())
        return;
    CRgn region;
    if (!region.CreateRectRgn(0, 0, 0, 0))
        return;
    const int type = m_life.grid->GetUpdateRgn(&region, FALSE);
    if (type == SIMPLEREGION || type == COMPLEXREGION) {
        const DWORD size = ::GetRegionData(region, 0, NULL);
        if (size > kRegionDataCapacity) {
            CRect bounds;
            m_life.grid->GetUpdateRect(&bounds, FALSE);
            m_paint.updateRects.push_back(bounds);
        } else {
            // RGNDATA is a header followed by its rectangles; the buffer keeps the header's alignment.
            alignas(RGNDATAHEADER) BYTE buffer[kRegionDataCapacity];
            RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer);
            const DWORD fetched = ::GetRegionData(region, kRegionDataCapacity, data);
            ASSERT(fetched != 0);
            const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
            for (DWORD i = 0; fetched != 0 && i < data->rdh.nCount; ++i)
                m_paint.updateRects.push_back(CRect(rects[i]));
        }
    }
    VERIFY(region.DeleteObject());
}

void Impl::ClearUpdateRects() { m_paint.updateRects.clear(); }

// --- the paint pass -----------------------------------------------------------------------------------

CFont* Impl::GetGridFont() { return m_paint.gridFont ? m_paint.gridFont.get() : CPreferences::GetFont(); }

ICustomDraw& Impl::GetActiveCustomDraw()
{
    return m_header.GetActiveCustomDraw();
}

CPaintContext Impl::MakePaintContext(CDC& dc, const CRect& clip, const CRect& trackSelection, const CHeader* header)
{
    return CPaintContext(*m_life.grid, header != nullptr ? header : m_header.GetHeader(), clip, dc, m_exchange.GetDropPosition(),
                         trackSelection, GetFocusedContext(), GetFocusedRow(), m_paint.imageList,
                         m_paint.stretchImageInCell, m_paint.preparedBackground.get(), m_paint.backgroundRect);
}

void Impl::OnPaint()
{
    m_layout.AllowImmediateEnsureVisible();
    m_paint.wholeWindowInvalid = false;
    CGrid& grid = *m_life.grid;
    if (m_header.GetHeader() == nullptr) {
        CPaintDC dc(&grid);
        dc.FillSolidRect(GetClientArea(), ::GetSysColor(COLOR_WINDOW));
        return;
    }
    // Painting begins (and validates the window) even when there is nothing to paint: an update
    // region left valid would bring the same message back at once.
    CPaintDC dc(&grid);
    if (m_paint.updateRects.empty())
        return;
    CFont* font = GetGridFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    MoveAwayControlsOutOfView();
    const CBackgroundImage& image = m_paint.backgroundImage;
    const bool underlay =
        m_paint.preparedBackground && !m_paint.backgroundRect.IsRectEmpty() && image.GetOpacity() != 255;
    CSelectedBitmap background(dc, underlay ? m_paint.preparedBackground.get() : nullptr);
    CSelectedBitmap buffer(dc, m_paint.backBuffer.get(), font);
    CDC& target = buffer.IsReady() ? buffer.DC() : dc;
    const CRect client = GetClientArea();
    const CPaintPass pass(m_paint);
    for (const CRect& update : m_paint.updateRects) {
        CRect under;
        if (background.IsReady() && under.IntersectRect(&update, &m_paint.backgroundRect))
            CopyRect(target, background.DC(), under);
        PaintRect(client, update, target, m_paint.paintFilter);
        if (buffer.IsReady())
            CopyRect(dc, buffer.DC(), update);
    }
    // The image of a moved column lies on the screen above the window: drawn again at the cursor, it
    // stays on top of what was just painted.
    if (m_mouse->IsShowingColumnImage()) {
        CPoint cursor;
        if (::GetCursorPos(&cursor))
            CImageList::DragMove(cursor);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
}

CPoint Impl::CursorInClient()
{
    if (m_paint.painting && m_paint.cursorRead)
        return m_paint.cursor;
    const CPoint cursor = CursorIn(m_life.grid->GetSafeHwnd());
    if (m_paint.painting) {
        m_paint.cursor = cursor;
        m_paint.cursorRead = true;
    }
    return cursor;
}

// The bands lie where the layout places them; each is painted only where it meets the update
// rectangle, and each walk of rows begins at the first row that meets it.
void Impl::PaintRect(CRect area, CRect update, CDC& dc, unsigned int filter)
{
    if (area.IsRectEmpty())
        return;
    CHeader* header = m_header.GetHeader();
    if (header && m_header.IsHeaderVisible()) {
        const CRect strip(area.left, area.top, area.right, area.top + header->GetHeaderHeight());
        PaintHeader(header, strip, update, dc, filter);
    }
    PaintRows(FixedContext, update, dc, filter);
    PaintSeparator(Geometry().GetSeparatorRect(), update, dc);
    PaintRows(ScrollableContext, update, dc, filter);
    PaintEmptyRows(update, dc, filter);
}

void Impl::PaintRows(ContextType context, const CRect& update, CDC& dc, unsigned int filter)
{
    IGridGeometry& geometry = Geometry();
    const CRect area = geometry.GetContextRect(context);
    CRect meets;
    if (!meets.IntersectRect(&area, &update))
        return;
    CGridContext* rows = GetContext(context);
    const int count = rows->GetRowCount();
    const CRect client = GetClientArea();
    for (int row = geometry.GetNearestRow(context, meets.top); row >= 0 && row < count; ++row) {
        const CRect band = geometry.GetRowVirtualRect(context, row);
        if (band.top >= meets.bottom)
            break;
        CRect covered;
        if (!covered.IntersectRect(&band, &meets))
            continue;
        CRect visible;
        visible.IntersectRect(&band, &client);
        CGridItem* item = rows->GetItem(row);
        PlaceEmbeddedControls(item, band, dc);
        PaintLine(row, item, covered, visible, band, dc, context, filter);
    }
}

void Impl::PaintSeparator(const CRect& band, const CRect& update, CDC& dc)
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
void Impl::PaintEmptyRows(const CRect& update, CDC& dc, unsigned int filter)
{
    const CRect rect = Geometry().GetEmptyRowsRect();
    const int height = m_rows.scrollableContext->GetRowHeight();
    CRect meets;
    if (height < 1 || !meets.IntersectRect(&rect, &update))
        return;
    const int first = m_rows.scrollableContext->GetRowCount();
    const CRect client = GetClientArea();
    for (int index = (meets.top - rect.top) / height; rect.top + index * height < meets.bottom; ++index) {
        const CRect band(rect.left, rect.top + index * height, rect.right, rect.top + (index + 1) * height);
        CRect covered;
        covered.IntersectRect(&band, &meets);
        CRect visible;
        visible.IntersectRect(&band, &client);
        PaintLine(first + index, nullptr, covered, visible, band, dc, ScrollableContext, filter);
    }
}

void Impl::PaintHeader(CHeader* header, const CRect& area, const CRect& update, CDC& dc, unsigned int filter)
{
    CRect meets;
    if (!meets.IntersectRect(&area, &update))
        return;
    const CPaintContext context = MakePaintContext(dc, update, CRect(0, 0, 0, 0));
    const long operation = m_mouse->GetOperationColumn();
    const CColumn* hot = operation != Common::FidNone ? header->GetColumnByFid(operation) : nullptr;
    // A moved column would land beside the column under the mouse, on the side of the half it is in.
    const CColumn* drop = nullptr;
    CHeaderPaintInfo::DropPosition side = CHeaderPaintInfo::DropNone;
    if (m_mouse->IsMovingColumn()) {
        drop = header->HitTest(*m_life.grid, m_mouse->GetColumnDragPoint());
        if (drop != nullptr) {
            const CRect box = header->GetVisibleRect(*m_life.grid, drop->GetFid());
            side = m_mouse->GetColumnDragPoint().x < box.left + box.Width() / 2 ? CHeaderPaintInfo::DropBefore
                                                                    : CHeaderPaintInfo::DropAfter;
        }
    }
    CFont* font = header->GetFont() ? header->GetFont() : GetGridFont();
    CHeaderPaintInfo info(hot, drop, side, false, font, header->GetImageList(), ::GetSysColor(COLOR_WINDOWTEXT));
    GetActiveCustomDraw().DrawHeader(info, context, filter);
}

bool Impl::IsSelectedAt(ContextType context, int row)
{
    CGridItem* item = GetItem(row, context);
    return item && item->IsSelected();
}

CPaintInfo Impl::MakeRowPaintInfo(int row, const CRect& visible, const CRect& virtualRect, const CRect& clip)
{
    // The first row (index 0) takes the odd colours, the second the even ones, and so on.
    const CAppearance& appearance = m_paint.appearance;
    const bool second = row % 2 != 0;
    return CPaintInfo(second ? appearance.GetTextEvenColor() : appearance.GetTextOddColor(),
                      second ? appearance.GetBackEvenColor() : appearance.GetBackOddColor(), visible, virtualRect,
                      clip, GetGridFont(), 2, 2, m_highlight.settings);
}

void Impl::PaintLine(int row, CGridItem* item, const CRect& clip, const CRect& visible, const CRect& virtualRect,
                     CDC& dc, ContextType context, unsigned int filter, const CHeader* header)
{
    const CRect track = m_mouse->GetTrackRect();
    // A selection frame runs around a block of selected rows, across the boundary of the contexts.
    const int fixedCount = m_rows.fixedContext->GetRowCount();
    const int scrollableCount = m_rows.scrollableContext->GetRowCount();
    const int count = context == FixedContext ? fixedCount : scrollableCount;
    bool previous = IsSelectedAt(context, row - 1);
    bool next = IsSelectedAt(context, row + 1);
    if (row == 0 && context == ScrollableContext && fixedCount > 0)
        previous = IsSelectedAt(FixedContext, fixedCount - 1);
    if (row == count - 1 && context == FixedContext && scrollableCount > 0)
        next = IsSelectedAt(ScrollableContext, 0);
    CGridLine line(MakeRowPaintInfo(row, visible, virtualRect, clip), context, row, item, previous, next);
    GetActiveCustomDraw().DrawLine(line, MakePaintContext(dc, clip, track, header), filter);
}

// --- the background picture and the back buffer -------------------------------------------------------

void Impl::PrepareBackground()
{
    ReleaseBackground();
    CBitmap* source = m_paint.backgroundImage.GetBitmap();
    if (source && GetWindow()) {
        BITMAP size = {};
        if (source->GetSafeHandle() == NULL || source->GetBitmap(&size) == 0 || size.bmWidth <= 0 || size.bmHeight <= 0)
            return;
        const CRect client = GetClientArea();
        CClientDC window(m_life.grid);
        // Made like the window's own surface, whatever the depth of the host's bitmap: copying into
        // it converts, and copying it to the screen is then plain.
        std::unique_ptr<CBitmap> prepared(new CBitmap);
        if (client.IsRectEmpty() || !prepared->CreateCompatibleBitmap(&window, client.Width(), client.Height()))
            return;
        CSelectedBitmap from(window, source);
        CSelectedBitmap into(window, prepared.get());
        if (!from.IsReady() || !into.IsReady())
            return;
        m_paint.backgroundRect = DrawBackgroundPicture(into.DC(), from.DC(), CSize(size.bmWidth, size.bmHeight),
                                                       m_paint.backgroundImage.GetMode(), client.Size(),
                                                       GetHeaderStripHeight());
        m_paint.preparedBackground = std::move(prepared);
    }
    CreateBackBuffer();
    Repaint();
}

void Impl::ReleaseBackground()
{
    m_paint.preparedBackground.reset();
    m_paint.backgroundRect.SetRectEmpty();
}

void Impl::CreateBackBuffer()
{
    ReleaseBackBuffer();
    if (!GetWindow() || (m_paint.backgroundImage.GetBitmap() == nullptr && !m_paint.flickerFree))
        return;
    const CRect client = GetClientArea();
    if (client.IsRectEmpty())
        return;
    // Like the window's surface, so that the final copy to the screen needs no conversion.
    CClientDC window(m_life.grid);
    std::unique_ptr<CBitmap> buffer(new CBitmap);
    if (buffer->CreateCompatibleBitmap(&window, client.Width(), client.Height()))
        m_paint.backBuffer = std::move(buffer);
}

void Impl::ReleaseBackBuffer() { m_paint.backBuffer.reset(); }

// --- repainting rows and cells ------------------------------------------------------------------------

void Impl::InvalidateRows(CGridContext* rows, int row, bool widen)
{
    if (rows == nullptr || !GetWindow())
        return;
    const ContextType context = rows->GetContextType();
    CRect band = Geometry().GetRowRect(context, row);
    if (band.IsRectEmpty())
        return;
    if (widen) {
        // A selection frame reaches into the neighbour rows by a pixel.
        const CRect area = Geometry().GetContextRect(context);
        if (GetItem(row - 1, context))
            band.top = std::max(band.top - 1, area.top);
        if (GetItem(row + 1, context))
            band.bottom = std::min(band.bottom + 1, area.bottom);
    }
    m_life.grid->InvalidateRect(&band, FALSE);
}

void Impl::InvalidateContext(ContextType context)
{
    const CRect area = Geometry().GetContextRect(context);
    if (!area.IsRectEmpty())
        m_life.grid->InvalidateRect(&area, FALSE);
}

void Impl::InvalidateRowOrCell(CGridItem* item, long fid)
{
    if (!GetWindow())
        return;
    if (fid != Common::FidAll && fid != Common::FidNone) {
        InvalidateCells(item, std::vector<long>(1, fid));
        return;
    }
    const CRect band = Geometry().GetLineVisibleRect(item);
    if (!band.IsRectEmpty())
        m_life.grid->InvalidateRect(&band, FALSE);
}

void Impl::InvalidateCells(CGridItem* item, const std::vector<long>& fids)
{
    CHeader* header = m_header.GetHeader();
    if (header == nullptr || fids.empty())
        return;
    const CRect band = Geometry().GetLineVisibleRect(item);
    if (band.IsRectEmpty())
        return;
    for (long fid : fids) {
        const CRect column = header->GetVisibleRect(*m_life.grid, fid);
        const CRect cell(column.left, band.top, column.right, band.bottom);
        if (!cell.IsRectEmpty())
            m_life.grid->InvalidateRect(&cell, FALSE);
    }
}

// --- embedded controls ---------------------------------------------------------------------------------

void Impl::PlaceEmbeddedControls(CGridItem* item, const CRect& band, CDC& dc)
{
    CHeader* header = m_header.GetHeader();
    const std::map<long, CEmbeddedControlAdapter*>* controls = item ? item->GetControls() : nullptr;
    if (header == nullptr || controls == nullptr)
        return;
    for (const auto& entry : *controls) {
        CEmbeddedControlAdapter* adapter = entry.second;
        if (adapter == nullptr || header->GetColumnByFid(entry.first) == nullptr)
            continue;
        const CRect column = header->GetVirtualRect(*m_life.grid, entry.first);
        m_paint.placedRows.insert(item);
        adapter->MoveControl(CRect(column.left, band.top, column.right, band.bottom));
        CWnd* window = adapter->GetControl();
        if (window == nullptr || !::IsWindow(window->GetSafeHwnd()) || !window->IsWindowVisible())
            continue;
        CRect covered;
        window->GetWindowRect(&covered);
        m_life.grid->ScreenToClient(&covered);
        dc.ExcludeClipRect(&covered);
        if (adapter->GetParams().GetInvalidateControl())
            window->Invalidate(FALSE);
    }
}

// A placed row that is no longer shown counts as above the view.
void Impl::MoveAwayControlsOutOfView()
{
    const int first = Geometry().GetFirstShownRow(ScrollableContext);
    const int last = Geometry().GetLastVisibleRow(ScrollableContext);
    for (auto it = m_paint.placedRows.begin(); it != m_paint.placedRows.end();) {
        CGridItem* item = *it;
        ContextType context = NoContext;
        int row = -1;
        const bool shown = LocateShownRow(item, context, row);
        if (shown && (context != ScrollableContext || (row >= first && row <= last))) {
            ++it;
            continue;
        }
        it = m_paint.placedRows.erase(it);
        if (const std::map<long, CEmbeddedControlAdapter*>* controls = item->GetControls()) {
            for (const auto& entry : *controls)
                if (entry.second)
                    entry.second->MoveAway();
        }
    }
}

// After a scroll, a re-sort or a re-filter: rows still shown are painted again (placing their controls
// anew); the controls of rows no longer shown are hidden.
void Impl::UpdateEmbeddedControls()
{
    if (!GetWindow())
        return;
    for (CGridItem* item : m_paint.placedRows) {
        ContextType context = NoContext;
        int row = -1;
        const bool shown = LocateShownRow(item, context, row);
        if (shown)
            InvalidateRowOrCell(item, Common::FidAll);
        const std::map<long, CEmbeddedControlAdapter*>* controls = item->GetControls();
        if (controls == nullptr)
            continue;
        for (const auto& entry : *controls) {
            CWnd* window = entry.second ? entry.second->GetControl() : nullptr;
            if (window == nullptr || !::IsWindow(window->GetSafeHwnd()))
                continue;
            if (!shown) {
                window->ShowWindow(SW_HIDE);
            } else if (entry.second->GetParams().GetInvalidateControl()) {
                window->Invalidate(FALSE);
                CRect covered;
                window->GetWindowRect(&covered);
                m_life.grid->ScreenToClient(&covered);
                m_life.grid->InvalidateRect(&covered, FALSE);
            }
        }
    }
}

void Impl::ForgetPlacedRow(CGridItem* item) { m_paint.placedRows.erase(item); }

}  // namespace Ostrel::GUI
