#pragma once

// A tick count that moves only when a test sets it, for the library's tick source (the timer service,
// the log and the grid's time base): Ostrel::Common::Detail::SetTickSource(&FakeTick) in a fixture's
// SetUp, nullptr in TearDown; or, for one test, a CFakeClock, which does both and moves the count:
//
//   OstrelTest::CFakeClock clock;
//   row.SetFieldUpdateTime(1);
//   clock.Advance(30);
//
// Either way a test of times does not depend on how fast a loaded machine runs it.
#include "TickCount.h"

#include <atomic>

namespace OstrelTest {

inline std::atomic<unsigned long> g_tick{0};

inline unsigned long long FakeTick()
{
    return g_tick;
}

// The fake tick count as the tick source for as long as this lives. One at a time.
class CFakeClock
{
public:
    explicit CFakeClock(unsigned long start = 3000000000ul)
    {
        g_tick = start;
        Ostrel::Common::Detail::SetTickSource(&FakeTick);
    }
    ~CFakeClock() { Ostrel::Common::Detail::SetTickSource(nullptr); }
    CFakeClock(const CFakeClock&) = delete;
    CFakeClock& operator=(const CFakeClock&) = delete;

    void Advance(unsigned long ms) { g_tick += ms; }
};

}  // namespace OstrelTest
