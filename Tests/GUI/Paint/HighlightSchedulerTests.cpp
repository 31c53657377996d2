// When the one highlight timer of a grid fires: each request keeps a pending timer that fires early
// enough or replaces it with a sooner one; nothing runs faster than every 10 ms.
#include "Paint/HighlightScheduler.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace Ostrel::GUI {

inline bool operator==(const CHighlightScheduler::Decision& a, const CHighlightScheduler::Decision& b)
{
    return a.action == b.action && a.period == b.period;
}

inline void PrintTo(const CHighlightScheduler::Decision& decision, std::ostream* os)
{
    static const char* const names[] = {"RunNow", "KeepPending", "SetTimer"};
    *os << names[static_cast<int>(decision.action)] << "(" << decision.period << ")";
}

}  // namespace Ostrel::GUI

namespace {

using Ostrel::GUI::CHighlightScheduler;
using Action = CHighlightScheduler::Action;
using Decision = CHighlightScheduler::Decision;

const Decision kRunNow{Action::RunNow, 0};
const Decision kKeep{Action::KeepPending, 0};
Decision Set(int period) { return Decision{Action::SetTimer, period}; }

TEST(HighlightScheduler, EachRequestKeepsTheTimerThatFiresEarlyEnoughOrSetsASoonerOne)
{
    // Requests in order on one scheduler: (request, time, decision, remaining afterwards).
    struct Step
    {
        int ms;
        int now;
        Decision decision;
        int remaining;
    };
    const Step steps[] = {
        {5, 1000, Set(10), 10},       // a short request waits the shortest period
        {0, 1002, kRunNow, 8},        // now: the tick runs at once and the pending timer stays
        {-3, 1002, kRunNow, 8},
        {300, 1010, kKeep, 0},        // due now: kept
        {300, 2000, Set(300), 300},   // long past its end: a new one
        {500, 2000, kKeep, 300},      // a pending 300 ms timer serves a 500 ms request
        {300, 2000, kKeep, 300},      // and one for exactly its time
        {100, 2000, Set(100), 100},   // a 100 ms request replaces it
        {100, 2050, kKeep, 50},
        {10, 2050, Set(10), 10},
    };
    CHighlightScheduler scheduler;
    EXPECT_EQ(-1, scheduler.GetRemaining(1000)) << "nothing is pending before the first request";
    for (const Step& step : steps) {
        EXPECT_EQ(step.decision, scheduler.Schedule(step.ms, step.now)) << step.ms << " ms at " << step.now;
        EXPECT_EQ(step.remaining, scheduler.GetRemaining(step.now)) << step.ms << " ms at " << step.now;
    }
}

TEST(HighlightScheduler, AFiredOrKilledTimerIsNoLongerPending)
{
    CHighlightScheduler scheduler;
    EXPECT_EQ(Set(300), scheduler.Schedule(300, 5000));
    scheduler.OnStopped();
    EXPECT_EQ(-1, scheduler.GetRemaining(5000));
    EXPECT_EQ(Set(500), scheduler.Schedule(500, 5000)) << "a later request sets the timer again";
}

TEST(HighlightScheduler, ATimerSetAtTickZeroCountsAsNone)
{
    CHighlightScheduler scheduler;
    EXPECT_EQ(Set(300), scheduler.Schedule(300, 0));
    EXPECT_EQ(-1, scheduler.GetRemaining(0));
    EXPECT_EQ(Set(500), scheduler.Schedule(500, 0)) << "any later request replaces it";
}

TEST(HighlightScheduler, TimesAreMeasuredAcrossTheWrapOfTheClock)
{
    CHighlightScheduler scheduler;
    EXPECT_EQ(Set(300), scheduler.Schedule(300, INT_MAX - 100));
    EXPECT_EQ(100, scheduler.GetRemaining(INT_MIN + 99)) << "200 ms later, past the wrap";
    EXPECT_EQ(kKeep, scheduler.Schedule(150, INT_MIN + 99));
    EXPECT_EQ(-1, scheduler.GetRemaining(INT_MAX - 200)) << "a start after now means none pending";
}

}  // namespace
