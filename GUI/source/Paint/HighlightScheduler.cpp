/*
 * Decides for each repaint request whether to run at once, keep the shared timer or set it again
 * sooner, remembering when it was last set and with which period.
 */
#include "HighlightScheduler.h"

namespace Ostrel::GUI {

CHighlightScheduler::Decision CHighlightScheduler::Schedule(int ms, int now)
{
    if (ms <= 0)
        return {Action::RunNow, 0};
    if (ms < kShortestPeriod)
        ms = kShortestPeriod;
    const int remaining = GetRemaining(now);
    // Timer due in 40 ms: a request for 100 keeps it, a request for 20 sets it again.
    if (remaining == 0 || (remaining > 0 && ms >= remaining))
        return {Action::KeepPending, 0};
    m_start = now;
    m_period = ms;
    return {Action::SetTimer, ms};
}

int CHighlightScheduler::GetRemaining(int now) const
{
    if (m_start == 0)
        return -1;
    const int elapsed = Elapsed(m_start, now);
    if (elapsed < 0)
        return -1;
    const int remaining = m_period - elapsed;
    return remaining < 0 ? -1 : remaining;
}

}  // namespace Ostrel::GUI
