#include <Ostrel/Common/SyncObject.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using Ostrel::Common::CLock;
using Ostrel::Common::CSyncObject;

namespace {

TEST(SyncObject, ExcludesOtherThreadsUntilTheOutermostGuardIsGone)
{
    // Each increment runs after a nested guard was released while the outer one still holds the lock:
    // a lock that the inner release freed would lose increments.
    CSyncObject sync;
    long counter = 0;
    constexpr int kThreads = 4;
    constexpr int kRounds = 50000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                CLock outer(sync);
                { CLock inner(sync); }
                long seen = counter;
                std::atomic_signal_fence(std::memory_order_seq_cst);
                counter = seen + 1;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(kThreads * kRounds, counter);
}

TEST(SyncObject, NestedGuardsOnOneThreadDoNotBlock)
{
    CSyncObject sync;
    int depth = 0;
    {
        CLock first(sync);
        CLock second(sync);
        CLock third(sync);
        depth = 3;
    }
    EXPECT_EQ(3, depth);
    // Free again for another thread.
    std::thread other([&] { CLock guard(sync); depth = 4; });
    other.join();
    EXPECT_EQ(4, depth);
}

TEST(SyncObject, GuardLeftByAnExceptionReleasesTheLock)
{
    CSyncObject sync;
    try {
        CLock guard(sync);
        throw std::runtime_error("leave the block");
    } catch (const std::runtime_error&) {
    }
    bool taken = false;
    std::thread other([&] { CLock guard(sync); taken = true; });
    other.join();
    EXPECT_TRUE(taken);
}

}  // namespace
