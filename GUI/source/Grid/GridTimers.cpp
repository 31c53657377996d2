// The grid window's timers, each handed to the concern that set it.
//
// Six timers run on the grid's own window, all one-shot but the auto-scroll: the highlight timer
// (CGridHighlight), the mouse's auto-scroll, the tooltip's hide delay and three deferred layout steps
// (CGridLayout). Setting a running timer again restarts it, so a burst of requests for a deferred step
// runs the step once.
#include "GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

void Impl::OnTimer(UINT_PTR id)
{
    if (!GetWindow())
        return;
    switch (id) {
    case HighlightTimer:
        m_highlight.OnTimer();
        break;
    case TooltipTimer:
        m_tooltips.OnHideTimer();
        break;
    case ScrollBarTimer:
        m_layout.RunDeferred(ILayoutHost::ScrollBarStep);
        break;
    case EnsureVisibleTimer:
        m_layout.RunDeferred(ILayoutHost::EnsureVisibleStep);
        break;
    case RelayoutTimer:
        m_layout.RunDeferred(ILayoutHost::RelayoutStep);
        break;
    case AutoScrollTimer:
        m_mouse->AutoScrollStep();
        break;
    default:
        break;
    }
}

}  // namespace Ostrel::GUI
