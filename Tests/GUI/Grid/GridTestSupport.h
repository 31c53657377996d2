#pragma once

// Helpers of the grid tests: work on a worker thread while the grid's thread serves it, a count of the
// bridge messages a window handles, a parent window that hands its grid's notices to the test, and
// plug-ins that count their destruction.
#include "WindowTest.h"

#include <Ostrel/GUI/Grid.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace GridTest {

// Runs work on a worker thread while this thread pumps its messages (the grid's thread serves the
// worker's calls meanwhile); the worker wakes the pump when it is done.
inline bool RunOnWorker(const std::function<void()>& work)
{
    std::atomic<bool> done(false);
    const DWORD pumpThread = ::GetCurrentThreadId();
    std::thread worker([&] {
        work();
        done = true;
        ::PostThreadMessage(pumpThread, WM_NULL, 0, 0);
    });
    const bool finished = OstrelTest::PumpUntil([&] { return done.load(); });
    worker.join();
    return finished;
}

// One worker thread for many jobs: each Run hands it a job and pumps this thread's messages until
// the job is done, as RunOnWorker does, without a thread's start-up per job.
class Worker
{
public:
    Worker() : m_thread([this] { Serve(); }) {}
    ~Worker()
    {
        Hand(nullptr);
        m_thread.join();
    }

    bool Run(const std::function<void()>& job)
    {
        m_done = false;
        m_pumpThread = ::GetCurrentThreadId();
        Hand(&job);
        return OstrelTest::PumpUntil([this] { return m_done.load(); });
    }

private:
    void Hand(const std::function<void()>* job)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_job = job;
        m_stop = job == nullptr;
        m_wake.notify_one();
    }

    void Serve()
    {
        for (;;) {
            const std::function<void()>* job = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_job != nullptr || m_stop; });
                if (m_stop)
                    return;
                job = m_job;
                m_job = nullptr;
            }
            (*job)();
            m_done = true;
            ::PostThreadMessage(m_pumpThread, WM_NULL, 0, 0);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    const std::function<void()>* m_job = nullptr;
    bool m_stop = false;
    std::atomic<bool> m_done{false};
    DWORD m_pumpThread = 0;
    std::thread m_thread;
};

// The window that the grids notify: hands every notice to the test.
class NoticeParent : public CWnd
{
public:
    std::function<void(const NMHDR&)> onNotice;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && onNotice)
            onNotice(*reinterpret_cast<const NMHDR*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

inline UINT SyncMessage()
{
    static const UINT message = ::RegisterWindowMessage(_T("Ostrel.Grid.SyncMessage"));
    return message;
}

// Counts the bridge messages that windows of the calling thread receive, sent or posted, while it
// lives. A grid window posts one request to itself when it is made (the framework subclasses every
// window it creates): pump before counting.
class SyncMessageCounter
{
public:
    SyncMessageCounter()
    {
        s_sent = 0;
        s_posted = 0;
        m_sentHook = ::SetWindowsHookEx(WH_CALLWNDPROC, &OnSent, NULL, ::GetCurrentThreadId());
        m_postedHook = ::SetWindowsHookEx(WH_GETMESSAGE, &OnPosted, NULL, ::GetCurrentThreadId());
    }
    ~SyncMessageCounter()
    {
        ::UnhookWindowsHookEx(m_sentHook);
        ::UnhookWindowsHookEx(m_postedHook);
    }

    int Sent() const { return s_sent; }
    int Posted() const { return s_posted; }

private:
    static LRESULT CALLBACK OnSent(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == SyncMessage())
            ++s_sent;
        return ::CallNextHookEx(NULL, code, wParam, lParam);
    }
    static LRESULT CALLBACK OnPosted(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION && wParam == PM_REMOVE && reinterpret_cast<const MSG*>(lParam)->message == SyncMessage())
            ++s_posted;
        return ::CallNextHookEx(NULL, code, wParam, lParam);
    }

    static inline int s_sent = 0;
    static inline int s_posted = 0;
    HHOOK m_sentHook;
    HHOOK m_postedHook;
};

}  // namespace GridTest
