#pragma once

// The library's clock (timer service, log, the grid's time base) held still for as long as this lives:
// it moves only when the test moves it, so that a test of times does not depend on how fast a loaded
// machine runs it. One at a time; the system's clock comes back when it goes.
//
//   OstrelTest::CFakeClock clock;
//   row.SetFieldUpdateTime(1);
//   clock.Advance(30);
#include "TickCount.h"

#include <atomic>

namespace OstrelTest {

class CFakeClock
{
public:
    explicit CFakeClock(unsigned long long start = 3000000000ull)
    {
        Now() = start;
        Ostrel::Common::Detail::SetTickSource(&Read);
    }
    ~CFakeClock() { Ostrel::Common::Detail::SetTickSource(nullptr); }
    CFakeClock(const CFakeClock&) = delete;
    CFakeClock& operator=(const CFakeClock&) = delete;

    void Advance(unsigned long long ms) { Now() += ms; }

private:
    static std::atomic<unsigned long long>& Now()
    {
        static std::atomic<unsigned long long> now{0};
        return now;
    }
    static unsigned long long Read() { return Now(); }
};

}  // namespace OstrelTest
