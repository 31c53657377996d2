// A vertical scroll painted at once: the rows that stay in view moved on a client DC, and the band the
// move uncovered painted through the pass, without a round through WM_PAINT.
//
// Why: through the window system a one-row scroll costs a scroll of the window, an invalidation, and a
// paint message with its begin and end; under Wine those round trips cost several times the painting
// of the band itself. Moving the pixels with ScrollDC and painting the band on the same DC leaves the
// screen as the window system's way would, as long as nothing else lives on the rows: the grid's own
// child windows (the editor, an embedded control) would have to move with them, a waiting update region
// would have to move along, the column image lies on top of them. Then the window system's way is taken.
#include "Paint/GridPaint.h"

#include "Support/DeferredInvalidation.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// A child window of the host's over the rows stays where it is, as under the window system's scroll:
// the grid clips its children, so the client DC leaves the child alone and ScrollDC reports what lay
// under it as not brought along. The grid's own children (the editor, the embedded controls) follow
// their rows on the paint message.
bool CGridPaint::CanScrollAndPaint(CWnd& window)
{
    if (m_moment.painting || m_view.GetHeader() == nullptr || m_host.IsShowingColumnImage() ||
        m_host.IsEditRunning() || m_controls.HasPlacedRows() || DeferredInvalidation::IsBatching())
        return false;
    HWND handle = window.GetSafeHwnd();
    return (::GetWindowLong(handle, GWL_STYLE) & WS_CLIPCHILDREN) != 0 && !::GetUpdateRect(handle, NULL, FALSE);
}

// Painted at once: the bands, the part of the scroll rectangle that the moved rows left (as the window
// system would invalidate it), and what ScrollDC could not bring along (its source hidden by another
// window or off the screen), all within the rectangle the move touched.
bool CGridPaint::ScrollAndPaint(int dy, const CRect& scroll, const CRect* clip, const CRect& uncovered,
                                const CRect& cutOff)
{
    CWnd* window = m_view.GetWindow();
    if (window == nullptr || !CanScrollAndPaint(*window))
        return false;
    CRect landed(scroll);
    landed.OffsetRect(0, dy);
    CRect touched;
    if (clip != nullptr)
        touched = *clip;
    else
        touched.UnionRect(&scroll, &landed);
    CRgn paint, left, part;
    if (!paint.CreateRectRgn(0, 0, 0, 0) || !left.CreateRectRgnIndirect(&scroll) ||
        !part.CreateRectRgnIndirect(&landed))
        return false;
    CClientDC dc(window);
    if (!::ScrollDC(dc.GetSafeHdc(), 0, dy, &scroll, &touched, paint, NULL))
        return false;
    left.CombineRgn(&left, &part, RGN_DIFF);
    paint.CombineRgn(&paint, &left, RGN_OR);
    part.SetRectRgn(&touched);
    paint.CombineRgn(&paint, &part, RGN_AND);
    part.SetRectRgn(&uncovered);
    paint.CombineRgn(&paint, &part, RGN_OR);
    if (!cutOff.IsRectEmpty()) {
        part.SetRectRgn(&cutOff);
        paint.CombineRgn(&paint, &part, RGN_OR);
    }
    TakeRegionRects(paint);
    if (!m_updateRects.empty())
        PaintUpdateRects(dc);
    m_updateRects.clear();
    return true;
}

}  // namespace Ostrel::GUI
