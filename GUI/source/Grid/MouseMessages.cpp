// The window's mouse messages after the framework. Each handler hands its message on in the order the
// message asks for: a press or a double click first to the editing (a cell that starts editing takes
// it), a move first to the tooltips; the rest is the mouse's (Input/MouseInput.h), and leaving and
// hovering are the tooltips' and the editing's alone. What the mouse asks of the grid is its host's
// (GridMouseHost.cpp).
#include "GridImpl.h"
#include "Support/InputState.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

bool Impl::OnLButtonDown(UINT flags, CPoint point, LRESULT*)
{
    if (!m_editing.StartEditAtPoint(point, IEditInPlace::StartOnClick))
        m_mouse->OnLButtonDown(flags, point);
    return true;
}

bool Impl::OnMouseMove(UINT flags, CPoint point, LRESULT*)
{
    if (!GetWindow())
        return false;
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_life.grid->GetSafeHwnd(), 0};
    ::TrackMouseEvent(&track);
    m_tooltips.OnMouseMove(point);
    m_mouse->OnMouseMove(flags, point);
    return true;
}

bool Impl::OnLButtonUp(UINT flags, CPoint point, LRESULT*)
{
    m_mouse->OnLButtonUp(flags, point);
    return true;
}

bool Impl::OnLButtonDblClk(UINT, CPoint point, LRESULT*)
{
    if (!m_editing.StartEditAtPoint(point, IEditInPlace::StartOnDoubleClick))
        m_mouse->OnLButtonDblClk(point);
    return true;
}

bool Impl::OnRButtonUp(UINT, CPoint, LRESULT*)
{
    m_mouse->OnRButtonUp();
    return true;
}

bool Impl::OnCaptureChanged(CWnd*, LRESULT*)
{
    m_mouse->OnCaptureChanged();
    return true;
}

// The tooltips go when the cursor left the grid's client area. The hot cell follows the cursor
// whether or not tooltips are shown: it is the editing's.
bool Impl::OnMouseLeave(LRESULT*)
{
    if (!GetWindow())
        return false;
    if (m_tooltips.IsTooltipEnabled() || m_tooltips.IsInPlaceTooltipEnabled())
        m_tooltips.OnMouseLeave();
    m_editing.TrackHotCell(CursorIn(m_life.grid->GetSafeHwnd()));
    return true;
}

bool Impl::OnMouseHover(LRESULT*)
{
    if (!GetWindow())
        return false;
    m_tooltips.OnMouseHover();
    m_editing.TrackHotCell(CursorIn(m_life.grid->GetSafeHwnd()));
    return true;
}

bool Impl::IsRegisteredAsDropTarget() const { return m_life.registeredAsDropTarget; }

}  // namespace Ostrel::GUI
