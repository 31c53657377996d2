// The update queue: many threads push, one drains in time slices; one wake-up while entries wait;
// nothing is lost; forgotten targets are skipped.
#include "Registry/UpdateQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Ostrel::GUI::CUpdateQueue;

struct TestEntry
{
    const void* target;
    std::string name;
    const void* Target() const { return target; }
};

typedef std::vector<std::string> Names;

// The clock advances one microsecond per reading, so that a slice of n microseconds applies n entries.
std::atomic<unsigned long long> g_now{0};
unsigned long long CountingClock()
{
    return g_now++;
}

class Owner : public CUpdateQueue<TestEntry>::IOwner
{
public:
    bool RequestDrain() override
    {
        ++requests;
        return grantRequests;
    }
    void Apply(TestEntry& entry) override
    {
        applied.push_back(entry.name);
        if (onApply)
            onApply(entry);
    }

    std::atomic<int> requests{0};
    bool grantRequests = true;
    Names applied;
    std::function<void(TestEntry&)> onApply;
};

const int kTargetX = 0, kTargetY = 1;
const void* const X = &kTargetX;
const void* const Y = &kTargetY;

class UpdateQueue : public testing::Test
{
protected:
    void Push(const void* target, const char* name) { m_queue.Push(TestEntry{target, name}); }

    Owner m_owner;
    CUpdateQueue<TestEntry> m_queue{m_owner, &CountingClock, 1000000, 1};
};

}  // namespace

TEST_F(UpdateQueue, OneDrainIsRequestedUntilADrainFindsTheQueueEmpty)
{
    Push(X, "a");
    Push(Y, "b");
    Push(X, "c");
    EXPECT_EQ(1, m_owner.requests);
    EXPECT_EQ(3u, m_queue.GetCount());
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"a", "b", "c"}), m_owner.applied);
    EXPECT_EQ(0u, m_queue.GetCount());
    Push(X, "d");
    EXPECT_EQ(2, m_owner.requests) << "the emptied queue asks again";
}

TEST_F(UpdateQueue, ASliceEndsWithEntriesLeftAndTheNextDrainGoesOnInOrder)
{
    // The clock is read once before the first entry and then after every n-th entry.
    const struct
    {
        unsigned entriesPerReading;
        unsigned long long slice;
        Names first;
    } cases[] = {
        {1, 3, {"a", "b", "c"}},
        {2, 2, {"a", "b", "c", "d"}},
        {4, 1, {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entriesPerReading);
        Owner owner;
        CUpdateQueue<TestEntry> queue(owner, &CountingClock, c.slice, c.entriesPerReading);
        for (const char* name : {"a", "b", "c", "d", "e"})
            queue.Push(TestEntry{X, name});
        EXPECT_FALSE(queue.Drain()) << "the slice is over";
        EXPECT_EQ(c.first, owner.applied);
        queue.Push(TestEntry{X, "f"});
        EXPECT_EQ(1, owner.requests) << "the owner continues the drain; no second request";
        while (!queue.Drain()) {
        }
        EXPECT_EQ(Names({"a", "b", "c", "d", "e", "f"}), owner.applied) << "the rest, then the entry pushed meanwhile";
    }
}

TEST_F(UpdateQueue, EntriesPushedWhileDrainingAreDrainedInTheSameRun)
{
    m_owner.onApply = [&](TestEntry& entry) {
        if (entry.name == "a")
            Push(X, "b");
    };
    Push(X, "a");
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"a", "b"}), m_owner.applied);
    EXPECT_EQ(1, m_owner.requests);
}

TEST_F(UpdateQueue, AForgottenTargetsEntriesQueuedSoFarAreSkipped)
{
    const int z = 0;
    Push(X, "x1");
    Push(Y, "y1");
    Push(X, "x2");
    Push(&z, "z1");
    Push(X, "x3");
    m_queue.Forget(&z);
    Push(&z, "z2");
    m_owner.onApply = [&](TestEntry& entry) {
        if (entry.name != "y1")
            return;
        m_queue.Forget(X);  // x2 and x3 are queued behind it already
        Push(X, "x4");      // a new object at the same address
    };
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"x1", "y1", "z2", "x4"}), m_owner.applied);
}

TEST_F(UpdateQueue, ARequestThatCouldNotBeMadeIsMadeAgainByTheNextPush)
{
    m_owner.grantRequests = false;
    Push(X, "a");
    Push(X, "b");
    EXPECT_EQ(2, m_owner.requests);
    m_owner.grantRequests = true;
    Push(X, "c");
    Push(X, "d");
    EXPECT_EQ(3, m_owner.requests);
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"a", "b", "c", "d"}), m_owner.applied) << "nothing was lost";
}

TEST_F(UpdateQueue, ANestedDrainAppliesEveryEntryOnceInOrder)
{
    m_owner.onApply = [&](TestEntry& entry) {
        if (entry.name == "b")
            m_queue.Drain();  // a message pump inside a handler
    };
    for (const char* name : {"a", "b", "c", "d"})
        Push(X, name);
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"a", "b", "c", "d"}), m_owner.applied);
}

TEST_F(UpdateQueue, FourThreadsPushingWhileOneDrainsLoseNothing)
{
    const int kThreads = 4, kPerThread = 50000;
    CUpdateQueue<TestEntry> queue(m_owner, &CountingClock, 500, 16);
    std::vector<int> next(kThreads, 0);
    bool inOrder = true;
    m_owner.onApply = [&](TestEntry& entry) {
        const int thread = entry.name[0] - '0';
        inOrder = inOrder && std::stoi(entry.name.substr(2)) == next[thread];
        ++next[thread];
    };
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (int thread = 0; thread < kThreads; ++thread)
        writers.emplace_back([&queue, thread] {
            for (int n = 0; n < kPerThread; ++n)
                queue.Push(TestEntry{X, std::to_string(thread) + ":" + std::to_string(n)});
        });
    std::thread finish([&] {
        for (std::thread& writer : writers)
            writer.join();
        done = true;
    });
    // The draining thread drains whenever a drain is owed, as the dispatcher does on its wake-up.
    int served = 0;
    bool more = false;
    while (!done || m_owner.requests > served || more || queue.GetCount() != 0) {
        if (more || m_owner.requests > served) {
            if (!more)
                ++served;
            more = !queue.Drain();
        } else {
            std::this_thread::yield();
        }
    }
    finish.join();
    EXPECT_EQ(size_t(kThreads * kPerThread), m_owner.applied.size());
    EXPECT_TRUE(inOrder) << "each thread's entries in the order pushed";
    EXPECT_EQ(std::vector<int>(kThreads, kPerThread), next);
}
