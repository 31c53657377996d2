/*
 * Tests CAutomat's job queue, in which a worker thread begun by Start takes queued jobs in passes,
 * runs them in push order and deletes them. CountingAutomat counts passes by hooking WaitNextJob,
 * and each recording FunctionJob appends its tag and the current pass count to the fixture's
 * records, so tests check both order and which pass a job ran in. Signal jobs hold the worker
 * inside a job or tell the test thread that a last job ran; records is read only after such a
 * signal. The last test checks that StopAndRelease frees a queue only once its worker has ended.
 */
#include <Ostrel/Common/Automat.h>
#include <Ostrel/Common/SyncObject.h>

#include "QueueShutdown.h"
#include "Signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using Ostrel::Common::CAutomat;
using Ostrel::Common::CJob;
using Ostrel::Common::CLock;
using Ostrel::Common::CSyncObject;
using OstrelTest::Signal;

namespace {

// Counts the passes of its job loop: a job that reads Passes() learns the pass it runs in.
class CountingAutomat : public CAutomat
{
public:
    int Passes() const { return m_passes; }

protected:
    // Jobs queued before Start ran with a count of 0, so the count rises once per wait between
    // passes and a job reads how many waits preceded its pass.
    void WaitNextJob(unsigned int timeout) override
    {
        ++m_passes;
        CAutomat::WaitNextJob(timeout);
    }

private:
    // Atomic because the worker increments it while the test thread reads Passes().
    std::atomic<int> m_passes{0};
};

class FunctionJob : public CJob
{
public:
    explicit FunctionJob(std::function<void()> body, std::atomic<int>* deleted = nullptr)
        : m_body(std::move(body))
        , m_deleted(deleted)
    {
    }
    // Counting deletions lets tests see that the queue deletes each job, whether after running it
    // or, on destruction, without running it.
    ~FunctionJob() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    void Execute(CAutomat*) override { m_body(); }

private:
    std::function<void()> m_body;
    // May be null; the deletion then goes uncounted.
    std::atomic<int>* m_deleted;
};

// What the jobs of one test saw, in the order they ran (only the worker appends).
struct Record
{
    int tag;
    int pass;
};

class AutomatTest : public ::testing::Test
{
protected:
    // Ends a worker that an early failed assertion left running, before automat and records are
    // destroyed.
    void TearDown() override
    {
        if (automat.IsActive()) {
            automat.Stop();
            automat.Wait(-1);
        }
    }

    void PushRecording(int tag) { automat.PushJob(new FunctionJob([this, tag] { Note(tag); })); }
    void PushSignal(Signal& signal) { automat.PushJob(new FunctionJob([&signal] { signal.Set(); })); }
    // A job that tells when it runs and then holds the worker until released.
    void PushBlocker(Signal& entered, Signal& release)
    {
        // entered tells the test which pass is busy; release.Wait keeps the worker inside that
        // pass until the test lets it go.
        automat.PushJob(new FunctionJob([&entered, &release] {
            entered.Set();
            release.Wait();
        }));
    }
    void Note(int tag) { records.push_back({tag, automat.Passes()}); }

    CountingAutomat automat;
    std::vector<Record> records;
};

TEST_F(AutomatTest, RunsJobsInPushOrderAndDeletesThem)
{
    std::atomic<int> deleted{0};
    for (int i = 0; i < 5; ++i)
        automat.PushJob(new FunctionJob([this, i] { Note(i); }, &deleted));
    // Ignored, so the expected counts stay 10 records and 10 deletions.
    automat.PushJob(nullptr);   // ignored
    automat.Start();
    for (int i = 5; i < 10; ++i)
        automat.PushJob(new FunctionJob([this, i] { Note(i); }, &deleted));
    Signal done;
    // Queued last: once it runs, every earlier job has run, so records can be read.
    PushSignal(done);
    ASSERT_TRUE(done.Wait());

    ASSERT_EQ(10u, records.size());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(i, records[i].tag);
    // Jobs queued before Start run in the first pass.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(0, records[i].pass);
    // The deletion count is checked only after the worker has ended.
    automat.Stop();
    automat.Wait(-1);
    EXPECT_EQ(10, deleted);
}

TEST_F(AutomatTest, JobsPushedDuringAPassRunTogetherInTheNext)
{
    Signal entered, release, done;
    automat.Start();
    PushBlocker(entered, release);
    ASSERT_TRUE(entered.Wait());
    // While the blocker holds this pass, the ten recordings and done queue up, and all of them
    // must run in pass busyPass + 1.
    const int busyPass = automat.Passes();
    for (int i = 0; i < 10; ++i)
        PushRecording(i);
    PushSignal(done);
    release.Set();
    ASSERT_TRUE(done.Wait());

    ASSERT_EQ(10u, records.size());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(i, records[i].tag);
        EXPECT_EQ(busyPass + 1, records[i].pass);
    }
}

TEST_F(AutomatTest, StopAndWaitLeaveUntakenJobsForTheNextStart)
{
    Signal entered, release, done;
    automat.Start();
    PushBlocker(entered, release);
    ASSERT_TRUE(entered.Wait());
    PushRecording(1);
    // Stopping before the release makes the worker end without taking the recording, which stays
    // queued, so records stays empty.
    automat.Stop();
    release.Set();
    automat.Wait(-1);
    EXPECT_FALSE(automat.IsActive());
    EXPECT_TRUE(records.empty());

    const int passesBeforeRestart = automat.Passes();
    automat.Start();
    PushSignal(done);
    ASSERT_TRUE(done.Wait());
    ASSERT_EQ(1u, records.size());
    // No wait has happened yet in the new run, so its first pass reads the count left by the old
    // one.
    EXPECT_EQ(passesBeforeRestart, records[0].pass);   // the first pass of the new run
}

TEST_F(AutomatTest, StopAloneEndsTheJobLoop)
{
    HANDLE worker = nullptr;
    Signal started;
    automat.Start();
    automat.PushJob(new FunctionJob([&] {
        // A handle to the worker thread itself lets the test see the thread end after Stop, before
        // any Wait.
        worker = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId());
        started.Set();
    }));
    ASSERT_TRUE(started.Wait());
    ASSERT_NE(nullptr, worker);
    automat.Stop();
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(worker, Signal::kPatience));
    CloseHandle(worker);
    automat.Wait(-1);
}

TEST_F(AutomatTest, KeepsEachProducersOrder)
{
    constexpr int kJobs = 2000;
    CSyncObject pushLock;
    std::vector<int> pushOrder;
    automat.Start();
    auto produce = [&](int producer) {
        for (int i = 0; i < kJobs; ++i) {
            int tag = producer * kJobs + i;
            // The lock makes pushOrder the exact order of PushJob calls across both producers; all
            // 4000 records must match it entry by entry.
            CLock guard(pushLock);   // makes the order of the PushJob calls known
            pushOrder.push_back(tag);
            PushRecording(tag);
        }
    };
    std::thread first(produce, 0);
    std::thread second(produce, 1);
    first.join();
    second.join();
    Signal done;
    PushSignal(done);
    ASSERT_TRUE(done.Wait());

    ASSERT_EQ(pushOrder.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(pushOrder[i], records[i].tag) << "at " << i;
}

TEST(Automat, DestroyedQueueDeletesItsJobsWithoutRunningThem)
{
    std::atomic<int> deleted{0};
    std::atomic<int> ran{0};
    {
        // Never started: its three jobs are deleted with it and none runs.
        CAutomat automat;
        for (int i = 0; i < 3; ++i)
            automat.PushJob(new FunctionJob([&] { ++ran; }, &deleted));
    }
    EXPECT_EQ(3, deleted);
    EXPECT_EQ(0, ran);
}

// A queue that tells when it is destroyed.
class ObservedAutomat : public CAutomat
{
public:
    explicit ObservedAutomat(std::atomic<int>& destroyed)
        : m_destroyed(destroyed)
    {
    }
    ~ObservedAutomat() override { ++m_destroyed; }

private:
    std::atomic<int>& m_destroyed;
};

TEST(Automat, AQueueStoppedAtUnloadIsFreedOnlyOnceItsWorkerHasEnded)
{
    using Ostrel::Common::Detail::StopAndRelease;
    std::atomic<int> destroyed{0};

    // An idle worker ends within the wait: the queue is deleted.
    ObservedAutomat* idle = new ObservedAutomat(destroyed);
    idle->Start();
    // With an unbounded wait the idle worker ends, so the queue is deleted and true is returned.
    EXPECT_TRUE(StopAndRelease(idle, -1));
    EXPECT_EQ(1, destroyed);

    // A worker held inside a job outlasts the wait and still reads its queue when the job returns:
    // the queue is left alive.
    ObservedAutomat* busy = new ObservedAutomat(destroyed);
    Signal entered, release;
    busy->PushJob(new FunctionJob([&] {
        entered.Set();
        release.Wait();
    }));
    busy->Start();
    ASSERT_TRUE(entered.Wait());
    HANDLE worker = OpenThread(SYNCHRONIZE, FALSE, busy->GetThreadId());
    ASSERT_NE(nullptr, worker);
    // A zero wait cannot outlast the held job, so false is returned and the queue stays alive;
    // destroyed remains 1.
    EXPECT_FALSE(StopAndRelease(busy, 0));
    EXPECT_EQ(1, destroyed);

    release.Set();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(worker, Signal::kPatience));
    CloseHandle(worker);
    // Only after the worker's handle was signalled does the test delete the queue itself.
    delete busy;   // its worker is gone now
    EXPECT_EQ(2, destroyed);
}

}  // namespace
