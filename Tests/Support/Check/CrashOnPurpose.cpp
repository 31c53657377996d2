// Kept as a check of the test runner: the test passes, then the program writes through a null pointer.
// Under Wine such a program can exit with status 0; the runner must still report it as failed.
#include <gtest/gtest.h>

namespace {
struct CrashAtExit {
    ~CrashAtExit()
    {
        volatile int* volatile p = nullptr;
        *p = 1;
    }
} crashAtExit;
}

TEST(RunnerCheck, PassesThenCrashes)
{
    SUCCEED();
}
