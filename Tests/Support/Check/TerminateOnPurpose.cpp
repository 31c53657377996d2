// Kept as a check of the test support: a test whose failed assertion returns between a thread's start
// and its join, so the thread object is destroyed while its thread runs. The program must end as a
// crash that names the test.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(RunnerCheck, LeavesARunningThreadBehind)
{
    std::atomic<bool> stop{false};
    std::thread worker([&stop] {
        while (!stop)
            std::this_thread::yield();
    });
    ASSERT_TRUE(false) << "returns before the join";
    stop = true;
    worker.join();
}
