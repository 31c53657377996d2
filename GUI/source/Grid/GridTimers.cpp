// The grid window's timers and the highlight schedule.
//
// Six timers run on the grid's own window, all one-shot but the auto-scroll: the highlight timer, the
// mouse's auto-scroll, the tooltip's hide delay and three deferred layout steps. Setting a running
// timer again restarts it, so a burst of requests for a deferred step runs the step once.
//
// One highlight timer serves every fading cell: each paint of a highlighted cell asks for its next
// repaint; the request leaves a deadline on the row and keeps the pending timer when it fires early
// enough, else sets it sooner. Each tick repaints the cells of the rows in view whose deadline passed
// and schedules the next tick for the earliest deadline left in view; when none is left the chain
// ends.
#include "GridImpl.h"
#include "Rows/RowNode.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>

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
        RunHighlightTick();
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

void Impl::ScheduleHighlight(int ms)
{
    if (!GetWindow())
        return;
    const CHighlightScheduler::Decision decision = m_highlight.timer.Schedule(ms, CGridItem::GetTickTime());
    switch (decision.action) {
    case CHighlightScheduler::Action::RunNow:
        RunHighlightTick();
        break;
    case CHighlightScheduler::Action::SetTimer:
        m_life.grid->SetTimer(HighlightTimer, static_cast<UINT>(decision.period), NULL);
        break;
    case CHighlightScheduler::Action::KeepPending:
        break;
    }
}

int Impl::GetHighlightTimerRemaining() { return m_highlight.timer.GetRemaining(CGridItem::GetTickTime()); }

// The rows in view, fixed ones first: only they are served by a tick; the others keep their deadlines
// until they are scrolled back, when the scroll's own repaint shows them as they are.
template <typename Visit>
void Impl::ForEachRowInView(Visit visit)
{
    for (ContextType context : {FixedContext, ScrollableContext}) {
        const int first = Geometry().GetFirstShownRow(context);
        const int last = Geometry().GetLastVisibleRow(context);
        for (int row = std::max(first, 0); row <= last; ++row) {
            if (CGridItem* item = GetItem(row, context))
                visit(*item);
        }
    }
}

void Impl::RunHighlightTick()
{
    if (!GetWindow())
        return;
    m_life.grid->KillTimer(HighlightTimer);
    m_highlight.timer.OnStopped();
    ForEachRowInView([](CGridItem& item) { CRowNode(item).ProcessHighlights(); });
    ScheduleNextHighlight();
}

// The next tick comes for the earliest deadline left in view; without one the chain ends here.
void Impl::ScheduleNextHighlight()
{
    const int now = CGridItem::GetTickTime();
    bool found = false;
    int earliest = 0;   // milliseconds from now; 0 or less: due
    ForEachRowInView([&](CGridItem& item) {
        const int deadline = item.GetNextDeadline();
        if (deadline == -1)
            return;
        const int wait = CHighlightScheduler::Elapsed(now, deadline);
        if (!found || wait < earliest)
            earliest = wait;
        found = true;
    });
    if (found)
        ScheduleHighlight(earliest);
}

}  // namespace Ostrel::GUI
