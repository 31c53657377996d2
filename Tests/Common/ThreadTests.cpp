/*
 * Tests the life cycle of CThread through a subclass whose Run records the calling thread's id and
 * a run count, then calls a body that the test supplies. Each test drives Start, Stop, Wait and
 * IsActive from the test thread and meets the body at known points through Signal objects.
 * OpenRunningThread takes a second handle on the running thread, so a test can still wait for the
 * body's end and read its exit code after the object has given up its own handle.
 */
#include <Ostrel/Common/Thread.h>

#include "AssertionCheck.h"
#include "Signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

using Ostrel::Common::CThread;
using OstrelTest::Signal;

namespace {

// runs and lastRunThreadId are atomics because Run writes them on the started thread while the
// test thread reads them.
class TestThread : public CThread
{
public:
    explicit TestThread(std::function<int(TestThread&)> body, const std::basic_string<TCHAR>& name = {})
        : CThread(name)
        , m_body(std::move(body))
    {
    }
    ~TestThread() override = default;

    std::atomic<int> runs{0};
    std::atomic<DWORD> lastRunThreadId{0};

protected:
    int Run() override
    {
        // Stored before the body runs, so once the body signals, OpenRunningThread already finds
        // this run's id.
        lastRunThreadId = GetCurrentThreadId();
        ++runs;
        return m_body(*this);
    }

private:
    std::function<int(TestThread&)> m_body;
};

// A handle on the thread that runs the object's body now, so that a test can wait for its end after
// the object has let go of its own handle.
HANDLE OpenRunningThread(const TestThread& thread)
{
    // SYNCHRONIZE allows WaitForSingleObject and THREAD_QUERY_INFORMATION allows
    // GetExitCodeThread. The callers assert that the result is not null.
    return OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, thread.lastRunThreadId);
}

TEST(Thread, StaysActiveAfterRunReturnedUntilWait)
{
    Signal returning;
    TestThread thread([&](TestThread&) {
        returning.Set();
        return 42;
    });
    EXPECT_FALSE(thread.IsActive());
    thread.Start();
    ASSERT_TRUE(returning.Wait());
    // Opened before Wait, so the exit code can still be read after the object lets go of its own
    // handle.
    HANDLE handle = OpenRunningThread(thread);
    ASSERT_NE(nullptr, handle);
    EXPECT_EQ(thread.lastRunThreadId, thread.GetThreadId());
    EXPECT_TRUE(thread.IsActive());

    // Only this wait turns IsActive false, although Run returned well before it.
    thread.Wait(-1);
    EXPECT_FALSE(thread.IsActive());
    DWORD exitCode = 0;
    ASSERT_TRUE(GetExitCodeThread(handle, &exitCode));
    EXPECT_EQ(42u, exitCode);   // Run's result
    CloseHandle(handle);
}

TEST(Thread, StopAsksTheBodyToReturnAndStartClearsTheRequest)
{
    TestThread thread([](TestThread& self) {
        // Polls every millisecond: Stop only raises the request, and the body must return by
        // itself.
        while (!self.IsStopping())
            Sleep(1);
        return 0;
    });
    thread.Start();
    EXPECT_FALSE(thread.IsStopping());
    thread.Stop();
    EXPECT_TRUE(thread.IsStopping());
    thread.Wait(-1);

    // The request from the first run must be gone, or the second body would see it at once.
    thread.Start();
    EXPECT_FALSE(thread.IsStopping());
    thread.Stop();
    thread.Wait(-1);
    EXPECT_EQ(2, thread.runs);
}

TEST(Thread, TimedOutWaitLeavesTheBodyRunningAndStartWaitsForItsEnd)
{
    Signal entered;
    Signal release;
    TestThread thread([&](TestThread&) {
        entered.Set();
        release.Wait();
        return 0;
    });
    thread.Start();
    ASSERT_TRUE(entered.Wait());
    HANDLE firstRun = OpenRunningThread(thread);
    ASSERT_NE(nullptr, firstRun);

    // The zero timeout expires while the body is blocked on release, yet the object already
    // reports itself inactive.
    thread.Wait(0);
    EXPECT_FALSE(thread.IsActive());
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(firstRun, 0));   // the body goes on

    // A second run of the same object must not start beside the first.
    {
        OstrelTest::ExpectAssertions refused(1);
        thread.Start();
    }
    EXPECT_FALSE(thread.IsActive());
    EXPECT_EQ(1, thread.runs);

    release.Set();
    // Waits on the first run's own handle for at most Signal::kPatience, so the following Start
    // finds no body still running.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(firstRun, Signal::kPatience));
    CloseHandle(firstRun);
    thread.Start();
    EXPECT_TRUE(thread.IsActive());
    thread.Wait(-1);
    EXPECT_EQ(2, thread.runs);
}

TEST(Thread, StartOfAnActiveThreadAndWaitOfAnInactiveOneDoNothing)
{
    Signal release;
    TestThread thread([&](TestThread&) {
        release.Wait();
        return 0;
    });
    {
        OstrelTest::ExpectAssertions inactive(1);
        // Nothing was started, so this Wait only reports and returns.
        thread.Wait(-1);
    }
    EXPECT_FALSE(thread.IsActive());

    thread.Start();
    unsigned int id = thread.GetThreadId();
    {
        OstrelTest::ExpectAssertions active(1);
        // The refused Start must not replace the running thread: the id stays the same and runs
        // stays 1.
        thread.Start();
    }
    EXPECT_EQ(id, thread.GetThreadId());
    release.Set();
    thread.Wait(-1);
    EXPECT_EQ(1, thread.runs);
}

TEST(Thread, NamedThreadStartsAndKeepsItsName)
{
    // Starting a named thread raises the debugger's naming exception on the starting thread; it must be
    // continued without a debugger.
    TestThread thread([](TestThread&) { return 0; }, _T("Tests::Named"));
    // The name is readable before Start and unchanged after the run.
    EXPECT_EQ(std::basic_string<TCHAR>(_T("Tests::Named")), thread.GetThreadName());
    thread.Start();
    thread.Wait(-1);
    EXPECT_EQ(1, thread.runs);
    EXPECT_EQ(std::basic_string<TCHAR>(_T("Tests::Named")), thread.GetThreadName());
}

}  // namespace
