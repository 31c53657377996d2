/*
 * Answers the mouse's requests by passing each one to the grid's implementation and holds no state
 * except the reference to it. Window work, such as the client area, invalidation, the cursor, the
 * auto-scroll timer and scroll messages, goes to the grid's window. Questions about drawing and
 * widths go to the look and the sizes, the hot cell goes to editing, and row dragging goes to the
 * exchange.
 */
#include "GridMouseHost.h"
#include "Support/InputState.h"

#include <Ostrel/GUI/DragDrop.h>

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

CRect CGridMouseHost::GetClientRect() { return m_grid.GetClientArea(); }
// FALSE leaves the background unerased, so painting draws over what is there.
void CGridMouseHost::Invalidate(const CRect& rect) { m_grid.GetGrid()->InvalidateRect(&rect, FALSE); }
void CGridMouseHost::RepaintAll() { m_grid.Painting().Repaint(); }
void CGridMouseHost::UpdateWindow() { m_grid.GetGrid()->UpdateWindow(); }

CPoint CGridMouseHost::ClientToScreen(CPoint point)
{
    m_grid.GetGrid()->ClientToScreen(&point);
    return point;
}

CPoint CGridMouseHost::GetCursor() { return CursorIn(m_grid.GetGrid()->GetSafeHwnd()); }

bool CGridMouseHost::SetAutoScrollTimer(UINT period)
{
    // SetTimer returns zero on failure, so true means the timer now runs under the id that
    // KillAutoScrollTimer stops.
    return m_grid.GetGrid()->SetTimer(Impl::AutoScrollTimer, period, NULL) != 0;
}

void CGridMouseHost::KillAutoScrollTimer() { m_grid.GetGrid()->KillTimer(Impl::AutoScrollTimer); }

// Sent rather than posted, so the grid scrolls before this returns; the thumb position in the high
// word is zero.
void CGridMouseHost::SendScrollMessage(UINT code)
{
    ::SendMessage(m_grid.GetGrid()->GetSafeHwnd(), WM_VSCROLL, MAKEWPARAM(code, 0), 0);
}


unsigned int CGridMouseHost::GetPaintFilter() { return m_grid.Look().GetPaintFilter(); }
int CGridMouseHost::GetContextSeparatorHeight() { return m_grid.Look().GetContextSeparatorHeight(); }
bool CGridMouseHost::IsPlusMinusAlwaysVisible() { return m_grid.IsPlusMinusAlwaysVisible(); }

int CGridMouseHost::GetOptimalColumnWidth(long fid) { return m_grid.Sizes().GetCellWidth(-1, AllContexts, fid); }
void CGridMouseHost::TrackHotCell(CPoint point) { m_grid.Editing().TrackHotCell(point); }

bool CGridMouseHost::CanDragRows(ContextType context)
{
    CGridExchange& exchange = m_grid.Exchange();
    // Drag and drop switched off for the grid refuses both contexts before the per-context
    // settings are read.
    if (!exchange.IsDragAndDropAllowed())
        return false;
    const CDragDropSettings& settings = exchange.GetDragDropSettings();
    return context == FixedContext ? settings.CanDragFromFixedContext() : settings.CanDragFromScrollableContext();
}

bool CGridMouseHost::IsDropTarget() { return m_grid.IsRegisteredAsDropTarget(); }
DWORD CGridMouseHost::DragRows(ContextType context) { return m_grid.Exchange().DragRows(context); }
bool CGridMouseHost::IsDragOver() { return m_grid.Exchange().IsDragOver(); }
void CGridMouseHost::ClearDragOver() { m_grid.Exchange().ForgetDragOver(); }

}  // namespace Ostrel::GUI
