// Kept as a check of the test support: a test during which a framework assertion fails, without
// declaring it, must be reported as failed (debug builds only; release builds compile ASSERT away).
#include <afx.h>

#include <gtest/gtest.h>

TEST(RunnerCheck, FailsOnAnUndeclaredAssertion)
{
    ASSERT(1 + 1 == 3);
    SUCCEED();
}
