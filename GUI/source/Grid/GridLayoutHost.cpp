#include "GridLayoutHost.h"

#include "Rows/RowHeightIndex.h"
#include "Rows/RowModel.h"
#include "Support/DeferredInvalidation.h"

#include <Ostrel/GUI/GridContext.h>

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

namespace {

UINT_PTR TimerOfStep(ILayoutHost::DeferredStep step)
{
    switch (step) {
    case ILayoutHost::ScrollBarStep:
        return Impl::ScrollBarTimer;
    case ILayoutHost::EnsureVisibleStep:
        return Impl::EnsureVisibleTimer;
    case ILayoutHost::RelayoutStep:
        return Impl::RelayoutTimer;
    }
    return Impl::RelayoutTimer;
}

}  // namespace

CRect CGridLayoutHost::GetClientRect() { return m_grid.GetClientArea(); }
bool CGridLayoutHost::GetScrollInfo(int bar, SCROLLINFO& info) { return m_grid.GetGrid()->GetScrollInfo(bar, &info, info.fMask) != FALSE; }

bool CGridLayoutHost::SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw)
{
    SCROLLINFO copy = info;
    return m_grid.GetGrid()->SetScrollInfo(bar, &copy, redraw ? TRUE : FALSE) != FALSE;
}

// Where the paint cannot move the rows and paint the bands itself, the window system moves them and
// the next paint paints the bands. Repaints that a running batch of updates gathered (a notice's
// handler scrolls in the middle of a drain slice) name the rows where they were: they join the
// window's update region first, which the window system's scroll moves along with the rows.
void CGridLayoutHost::ScrollRows(int dy, const CRect& scroll, const CRect* clip, const CRect& uncovered,
                                 const CRect& cutOff)
{
    DeferredInvalidation::HandOver(m_grid.GetGrid()->GetSafeHwnd());
    if (m_grid.Painting().ScrollAndPaint(dy, scroll, clip, uncovered, cutOff)) {
        // No paint pass follows: the rows now in view are told to the dispatcher here.
        m_grid.TellShownObjects();
        return;
    }
    m_grid.GetGrid()->ScrollWindow(0, dy, &scroll, clip);
    m_grid.GetGrid()->InvalidateRect(&uncovered, FALSE);
    if (!cutOff.IsRectEmpty())
        m_grid.GetGrid()->InvalidateRect(&cutOff, FALSE);
}
void CGridLayoutHost::Invalidate(const CRect& rect) { m_grid.GetGrid()->InvalidateRect(&rect, FALSE); }
void CGridLayoutHost::RepaintAll() { m_grid.Painting().Repaint(); }
void CGridLayoutHost::SendScrollMessage(UINT code) { m_grid.GetGrid()->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0); }
bool CGridLayoutHost::PostRelayout() { return m_grid.Defer(Impl::TSRelayout, &CGridLayout::OnRelayoutHandled); }
bool CGridLayoutHost::SetStepTimer(DeferredStep step, UINT delay) { return m_grid.GetGrid()->SetTimer(TimerOfStep(step), delay, NULL) != 0; }
void CGridLayoutHost::KillStepTimer(DeferredStep step) { m_grid.GetGrid()->KillTimer(TimerOfStep(step)); }

bool CGridLayoutHost::CanDrawContextSeparator() { return m_grid.Look().CanDrawContextSeparator(); }
int CGridLayoutHost::GetContextSeparatorHeight() { return m_grid.Look().GetContextSeparatorHeight(); }

const IRowHeights& CGridLayoutHost::GetRowHeights(ContextType context)
{
    return m_grid.Rows().GetRowHeights(context);
}

bool CGridLayoutHost::LocateShownRow(CGridItem* item, ContextType& context, int& row) { return m_grid.LocateShownRow(item, context, row); }

bool CGridLayoutHost::MustRepaintOnScroll() { return m_grid.HasContentThatDoesNotScroll(); }
// A scroll that paints at once passes no paint message: the tooltips look at their cell here.
void CGridLayoutHost::OnRowsScrolled()
{
    m_grid.Painting().Controls().OnRowsScrolled();
    m_grid.Tooltips().CheckShownCell();
}

}  // namespace Ostrel::GUI
