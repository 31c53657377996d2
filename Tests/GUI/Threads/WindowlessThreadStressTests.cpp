// Every thread that may meet grids without windows at once (see ThreadStress.h), in both threading
// modes: such a grid's calls run on the calling thread, while the dispatcher's thread applies the
// objects' reports and deletions to its rows.
#include "ThreadStress.h"
#include "Watchdog.h"

#include <Ostrel/GUI/Grid.h>

#include <gtest/gtest.h>

namespace {

using namespace Ostrel::GUI;

constexpr unsigned kWindowlessStressMs = 2000;

class ThreadStressWithoutWindows : public testing::TestWithParam<CPreferences::ThreadingMode>
{
};

TEST_P(ThreadStressWithoutWindows, EveryThreadAtOnceLeavesConsistentRowsWithTheLastReportedValues)
{
    const unsigned duration = ThreadStress::Duration(kWindowlessStressMs);
    OstrelTest::SetTestTimeLimit(60 + 2 * duration / 1000);
    // Two threads change rows: without windows they do so on their own threads.
    const ThreadStress::Plan plan{GetParam(), 3, 1, 2};
    ThreadStress::Run(plan, ThreadStress::Seed(), duration, [](size_t) { return new CGrid; });
}

INSTANTIATE_TEST_SUITE_P(Modes, ThreadStressWithoutWindows,
                         testing::Values(CPreferences::DirectAccess, CPreferences::MemorizedValues),
                         [](const testing::TestParamInfo<CPreferences::ThreadingMode>& info) {
                             return info.param == CPreferences::DirectAccess ? "DirectAccess" : "MemorizedValues";
                         });

}  // namespace
