#pragma once

// A tick count that moves only when a test sets it, for the tick source of the timer service and the
// log (Ostrel::Common::Detail::SetTickSource(&FakeTick) in a fixture's SetUp, nullptr in TearDown).
#include <atomic>

namespace OstrelTest {

inline std::atomic<unsigned long> g_tick{0};

inline unsigned long long FakeTick()
{
    return g_tick;
}

}  // namespace OstrelTest
