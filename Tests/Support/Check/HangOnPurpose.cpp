// Kept as a check of the test support: a test that never ends. Its watchdog, given 2 s, must print
// the test's name and end the program with a failure.
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(RunnerCheck, HangsUntilTheWatchdogEndsIt)
{
    OstrelTest::SetTestTimeLimit(2);
    ::Sleep(INFINITE);
}
