// Kept as a check of the test runner: the test passes and GoogleTest prints its summary, then the
// program ends with a failure status. The runner must report it as failed.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
struct ExitAtExit {
    ~ExitAtExit() { std::_Exit(3); }
} exitAtExit;
}

TEST(RunnerCheck, PassesThenExitsWithAFailureStatus)
{
    SUCCEED();
}
