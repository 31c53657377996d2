#include "Paint/GridHighlight.h"

#include "Rows/RowNode.h"
#include "Support/DeferredInvalidation.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

void CGridHighlight::SetHighlightSettings(const CHighlightSettings& settings)
{
    m_settings.settings = settings;
    m_host.RepaintAll();
}

void CGridHighlight::RepaintLater(CGridItem* item, long fid, int ms)
{
    if (item == nullptr || ms <= 0 || !m_host.HasWindow())
        return;
    if (fid == Common::FidAll || fid == Common::FidNone)
        CRowNode(*item).SetRowHighlight(ms);
    else
        CRowNode(*item).SetCellHighlight(fid, ms);
    Schedule(ms);
}

void CGridHighlight::Schedule(int ms)
{
    if (!m_host.HasWindow())
        return;
    const CHighlightScheduler::Decision decision = m_timer.Schedule(ms, CGridItem::GetTickTime());
    switch (decision.action) {
    case CHighlightScheduler::Action::RunNow:
        RunTick();
        break;
    case CHighlightScheduler::Action::SetTimer:
        m_host.SetHighlightTimer(static_cast<UINT>(decision.period));
        break;
    case CHighlightScheduler::Action::KeepPending:
        break;
    }
}

int CGridHighlight::GetTimerRemaining() const { return m_timer.GetRemaining(CGridItem::GetTickTime()); }

void CGridHighlight::OnTimer() { RunTick(); }

// The rows in view, fixed ones first: only they are served by a tick; the others keep their deadlines
// until they are scrolled back, when the scroll's own repaint shows them as they are.
template <typename Visit>
void CGridHighlight::ForEachRowInView(Visit visit)
{
    for (ContextType context : {FixedContext, ScrollableContext}) {
        int first = -1;
        int last = -1;
        m_host.GetRowsInView(context, first, last);
        for (int row = std::max(first, 0); row <= last; ++row) {
            if (CGridItem* item = m_host.GetItem(row, context))
                visit(*item);
        }
    }
}

// Every fading cell in view may be due at one tick: their repaints reach the window as one
// invalidation when the tick's batch ends, not as one request per cell.
void CGridHighlight::RunTick()
{
    if (!m_host.HasWindow())
        return;
    m_host.KillHighlightTimer();
    m_timer.OnStopped();
    {
        DeferredInvalidation::CBatch repaints;
        ForEachRowInView([](CGridItem& item) { CRowNode(item).ProcessHighlights(); });
    }
    ScheduleNext();
}

// The next tick comes for the earliest deadline left in view; without one the chain ends here.
void CGridHighlight::ScheduleNext()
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
        Schedule(earliest);
}

}  // namespace Ostrel::GUI
