// The library's waits for its own threads, made on the thread of a grid while the awaited thread calls
// into that grid (a call carried to the grid's thread by a sent message, as every grid method called
// elsewhere and the deletion of an object a grid shows are): they end, because the waiting thread
// serves the call.
#include "Common/Signal.h"
#include "Watchdog.h"
#include "WindowTest.h"

#include <Ostrel/Common/Automat.h>
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/Timer.h>
#include <Ostrel/GUI/Grid.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CAutomat;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::CJob;
using Ostrel::Common::CTimer;
using OstrelTest::Signal;

// Runs an action on the timer's worker, telling first that it has begun.
class Callback : public CTimer::ICallBack
{
public:
    void OnTimerExpired(int) override
    {
        entered.Set();
        action();
    }
    std::function<void()> action;
    Signal entered;
};

class Job : public CJob
{
public:
    Job(std::function<void()> action, Signal& entered)
        : m_action(std::move(action))
        , m_entered(entered)
    {
    }
    void Execute(CAutomat*) override
    {
        m_entered.Set();
        m_action();
    }

private:
    std::function<void()> m_action;
    Signal& m_entered;
};

class LibraryWait : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        ASSERT_TRUE(m_grid.Create(_T("Grid"), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), Host(), 7));
    }

    CGrid m_grid;
};

TEST_F(LibraryWait, AWaitOnTheGridsThreadServesTheCallsTheAwaitedThreadMakesIntoTheGrid)
{
    // A wait that cannot end hangs the test; the watchdog then fails it.
    OstrelTest::SetTestTimeLimit(30);
    struct Call
    {
        const char* name;
        std::function<void(CGrid&, std::unique_ptr<CDynamicObject>&)> make;
    };
    const Call calls[] = {
        {"a grid method", [](CGrid& grid, std::unique_ptr<CDynamicObject>&) { grid.GetRowCount(ScrollableContext); }},
        {"the deletion of a shown object", [](CGrid&, std::unique_ptr<CDynamicObject>& shown) { shown.reset(); }},
    };
    struct Wait
    {
        const char* name;
        // Runs the call on the library's thread and waits for that thread on this one; answers what
        // the wait answered, true when it has none.
        std::function<bool(const std::function<void()>& call)> run;
    };
    const Wait waits[] = {
        {"the timer's UnInitialize",
         [](const std::function<void()>& call) {
             Callback callback;
             callback.action = call;
             CTimer::Initialize();
             EXPECT_TRUE(CTimer::StartTimer(&callback, 1, 0));
             EXPECT_TRUE(callback.entered.Wait());
             CTimer::UnInitialize();
             return true;
         }},
        {"the timer's StopTimer",
         [](const std::function<void()>& call) {
             Callback callback;
             callback.action = call;
             CTimer::Initialize();
             EXPECT_TRUE(CTimer::StartTimer(&callback, 1, 0));
             EXPECT_TRUE(callback.entered.Wait());
             const bool stopped = CTimer::StopTimer(&callback, 2);
             CTimer::UnInitialize();
             return stopped;
         }},
        {"a job queue's Wait",
         [](const std::function<void()>& call) {
             CAutomat queue;
             Signal entered;
             queue.PushJob(new Job(call, entered));
             queue.Start();
             EXPECT_TRUE(entered.Wait());
             queue.Stop();
             queue.Wait(-1);
             return true;
         }},
    };
    for (const Wait& wait : waits) {
        for (const Call& call : calls) {
            std::unique_ptr<CDynamicObject> shown(new CDynamicObject(false));
            m_grid.Add(shown.get(), ScrollableRootHandle, LastPositionHandle);
            EXPECT_TRUE(wait.run([&] { call.make(m_grid, shown); })) << wait.name << ", " << call.name;
            m_grid.DeleteAll(AllContexts);
        }
    }
}

}  // namespace
