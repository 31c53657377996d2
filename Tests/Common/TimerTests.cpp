#include <Ostrel/Common/SyncObject.h>
#include <Ostrel/Common/Timer.h>

#include "AssertionCheck.h"
#include "FakeTick.h"
#include "Signal.h"
#include "TickCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

using Ostrel::Common::CLock;
using Ostrel::Common::CSyncObject;
using Ostrel::Common::CTimer;
using OstrelTest::Signal;

namespace {

using OstrelTest::FakeTick;
using OstrelTest::g_tick;

// Records the ids it is called with; an optional action runs inside each call, on the worker.
class Recorder : public CTimer::ICallBack
{
public:
    void OnTimerExpired(int id) override
    {
        {
            CLock guard(m_lock);
            m_fired.push_back(id);
        }
        if (action)
            action(id);
    }

    std::vector<int> Fired()
    {
        CLock guard(m_lock);
        return m_fired;
    }

    std::function<void(int)> action;

private:
    CSyncObject m_lock;
    std::vector<int> m_fired;
};

class Idle : public CTimer::ICallBack
{
public:
    void OnTimerExpired(int) override {}
};
Idle g_idle;   // never started: only stopped, to make the worker run a pass

using Ids = std::vector<int>;

// The worker's clock is the fake tick count; it moves only when a test says so. Sync returns once the
// worker has completed a pass that read the current tick: each stop request is acknowledged in the job
// phase of a pass, and a pass fires its due timers after its jobs.
class TimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Ostrel::Common::Detail::SetTickSource(&FakeTick);
        g_tick = 1000;
        CTimer::Initialize();
    }

    void TearDown() override
    {
        CTimer::UnInitialize();
        Ostrel::Common::Detail::SetTickSource(nullptr);
    }

    static void Sync()
    {
        ASSERT_TRUE(CTimer::StopTimer(&g_idle, 0));
        ASSERT_TRUE(CTimer::StopTimer(&g_idle, 0));
    }

    static void AdvanceTo(unsigned long tick)
    {
        g_tick = tick;
        Sync();
    }

    Recorder recorder;
};

TEST_F(TimerTest, FiresOnceWhenDue)
{
    ASSERT_TRUE(CTimer::StartTimer(&recorder, 1, 500));
    AdvanceTo(1499);
    EXPECT_EQ(Ids{}, recorder.Fired());
    AdvanceTo(1500);
    EXPECT_EQ(Ids{1}, recorder.Fired());
    AdvanceTo(5000);
    EXPECT_EQ(Ids{1}, recorder.Fired());
}

TEST_F(TimerTest, ElapseOfZeroFiresOnTheNextPass)
{
    ASSERT_TRUE(CTimer::StartTimer(&recorder, 7, 0));
    Sync();
    EXPECT_EQ(Ids{7}, recorder.Fired());
}

TEST_F(TimerTest, StartingAgainReplacesTheTimer)
{
    CTimer::StartTimer(&recorder, 1, 100);
    CTimer::StartTimer(&recorder, 1, 300);
    AdvanceTo(1299);
    EXPECT_EQ(Ids{}, recorder.Fired());
    AdvanceTo(1300);
    EXPECT_EQ(Ids{1}, recorder.Fired());
}

TEST_F(TimerTest, FiresInDueOrderAndTimersDueTogetherLastStartedFirst)
{
    CTimer::StartTimer(&recorder, 1, 200);
    CTimer::StartTimer(&recorder, 2, 200);
    CTimer::StartTimer(&recorder, 3, 100);
    CTimer::StartTimer(&recorder, 4, 300);
    AdvanceTo(1200);
    EXPECT_EQ((Ids{3, 2, 1}), recorder.Fired());
    AdvanceTo(1300);
    EXPECT_EQ((Ids{3, 2, 1, 4}), recorder.Fired());
}

TEST_F(TimerTest, DueTicksWrapWithTheTickCount)
{
    g_tick = 0xFFFFFF00;
    CTimer::StartTimer(&recorder, 1, 512);   // due at 0x100
    AdvanceTo(0xFFFFFFFF);
    AdvanceTo(0xFF);
    EXPECT_EQ(Ids{}, recorder.Fired());
    AdvanceTo(0x100);
    EXPECT_EQ(Ids{1}, recorder.Fired());
}

TEST_F(TimerTest, ElapseBeyondHalfTheTickRangeCountsAsDue)
{
    CTimer::StartTimer(&recorder, 1, 0x80000002u);
    Sync();
    EXPECT_EQ(Ids{1}, recorder.Fired());
    CTimer::StartTimer(&recorder, 2, 0x80000001u);
    Sync();
    EXPECT_EQ(Ids{1}, recorder.Fired());
    EXPECT_TRUE(CTimer::StopTimer(&recorder, 2));
}

TEST_F(TimerTest, StoppedTimerNeverFires)
{
    CTimer::StartTimer(&recorder, 1, 100);
    CTimer::StartTimer(&recorder, 2, 100);
    EXPECT_TRUE(CTimer::StopTimer(&recorder, 1));
    EXPECT_TRUE(CTimer::StopTimer(&recorder, 9));   // nothing pending under that id
    AdvanceTo(5000);
    EXPECT_EQ(Ids{2}, recorder.Fired());
}

TEST_F(TimerTest, RefusesRequestsWhileNotRunningAndKeepsPendingTimers)
{
    EXPECT_FALSE(CTimer::StartTimer(nullptr, 1, 0));
    CTimer::StartTimer(&recorder, 1, 100);
    CTimer::UnInitialize();
    EXPECT_FALSE(CTimer::StartTimer(&recorder, 2, 0));
    EXPECT_FALSE(CTimer::StopTimer(&recorder, 1));

    CTimer::Initialize();
    AdvanceTo(1100);
    EXPECT_EQ(Ids{1}, recorder.Fired());   // the refused start queued nothing
}

TEST_F(TimerTest, TimerRestartedFromItsOwnCallbackFiresAgain)
{
    recorder.action = [this](int id) {
        if (recorder.Fired().size() == 1)
            CTimer::StartTimer(&recorder, id, 100);
    };
    CTimer::StartTimer(&recorder, 1, 100);
    AdvanceTo(1100);
    AdvanceTo(1199);
    EXPECT_EQ(Ids{1}, recorder.Fired());
    AdvanceTo(1200);
    EXPECT_EQ((Ids{1, 1}), recorder.Fired());
}

TEST_F(TimerTest, CallbackExceptionIsCaughtAndTheOthersAreServed)
{
    recorder.action = [](int id) {
        if (id == 1)
            throw std::runtime_error("callback failed");
    };
    CTimer::StartTimer(&recorder, 1, 100);
    CTimer::StartTimer(&recorder, 2, 50);
    CTimer::StartTimer(&recorder, 3, 200);
    {
        OstrelTest::ExpectAssertions caught(1);
        AdvanceTo(1100);
    }
    AdvanceTo(1200);
    EXPECT_EQ((Ids{2, 1, 3}), recorder.Fired());
}

TEST_F(TimerTest, StopAnsweredTrueMeansTheCallbackHasReturned)
{
    Signal entered, release;
    std::atomic<bool> returned{false};
    recorder.action = [&](int) {
        entered.Set();
        release.Wait();
        returned = true;
    };
    CTimer::StartTimer(&recorder, 1, 0);
    ASSERT_TRUE(entered.Wait());
    bool stopped = false;
    bool returnedAtAnswer = false;
    std::thread stopper([&] {
        stopped = CTimer::StopTimer(&recorder, 1);
        returnedAtAnswer = returned;
    });
    release.Set();
    stopper.join();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(returnedAtAnswer);
}

TEST_F(TimerTest, StopFromACallbackTimesOutAndTheTimerIsRemovedAfterwards)
{
    // The worker cannot serve the request while it runs the callback that waits for the answer.
    std::atomic<bool> answer{true};
    Signal answered;
    recorder.action = [&](int id) {
        if (id == 1) {
            answer = CTimer::StopTimer(&recorder, 2);
            answered.Set();
        }
    };
    CTimer::StartTimer(&recorder, 1, 100);
    CTimer::StartTimer(&recorder, 2, 500);
    g_tick = 1100;
    // Wakes the worker for a pass at the new tick. Its own answer is not asserted: when the worker's
    // timeout fires first, the callback blocks the worker and this request may time out as well.
    CTimer::StopTimer(&g_idle, 0);
    ASSERT_TRUE(answered.Wait());
    EXPECT_FALSE(answer);
    AdvanceTo(5000);
    EXPECT_EQ(Ids{1}, recorder.Fired());
}

TEST_F(TimerTest, CallbackCannotEndTheServiceItRunsOn)
{
    // The worker would wait for its own end: refused, and the service goes on.
    recorder.action = [](int id) {
        if (id == 1)
            CTimer::UnInitialize();
    };
    CTimer::StartTimer(&recorder, 1, 0);
    CTimer::StartTimer(&recorder, 2, 100);
    {
        OstrelTest::ExpectAssertions refused(1);
        Sync();
    }
    AdvanceTo(1100);
    EXPECT_EQ((Ids{1, 2}), recorder.Fired());
}

TEST_F(TimerTest, UnInitializeWhileACallbackStopsATimerDoesNotDeadlock)
{
    Signal entered, go, finished;
    std::atomic<int> answer{-1};
    recorder.action = [&](int) {
        entered.Set();
        go.Wait();
        answer = CTimer::StopTimer(&recorder, 2) ? 1 : 0;
    };
    CTimer::StartTimer(&recorder, 1, 0);
    CTimer::StartTimer(&recorder, 2, 0x10000);
    ASSERT_TRUE(entered.Wait());
    std::thread closer([&] {
        CTimer::UnInitialize();
        finished.Set();
    });
    Sleep(50);   // lets UnInitialize reach its wait for the worker first, most of the time
    go.Set();
    EXPECT_TRUE(finished.Wait());
    closer.join();
    EXPECT_EQ(0, answer);

    // Leave nothing behind for the next test.
    CTimer::Initialize();
    EXPECT_TRUE(CTimer::StopTimer(&recorder, 2));
}

}  // namespace
