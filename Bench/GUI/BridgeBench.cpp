// The grid's call bridge:
//   - a getter called from a worker thread, carried to the grid's thread, against a bare SendMessage
//     round trip from the same worker to a plain window of the same thread;
//   - a getter called on the grid's own thread, which asks whether it must cross first, against a
//     getter of the grid that never crosses (a direct read of the implementation).
// The worker is started once; each measurement hands it the loop and serves its messages meanwhile.
#include "Benchmark.h"

#include <Ostrel/GUI/Grid.h>

#include <afxwin.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using Ostrel::GUI::CGrid;

namespace BridgeBench {

constexpr int kCrossings = 5000;
constexpr int kLocalCalls = 20000000;

volatile long g_sink;

// A window that answers a registered message with a flag, as a getter would.
class CPlainWindow : public CWnd
{
public:
    static UINT Message()
    {
        static const UINT message = ::RegisterWindowMessage(_T("Ostrel.Bench.Plain"));
        return message;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == Message())
            return m_flag ? 1 : 0;
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    bool m_flag = true;
};

// Runs one job at a time on its own thread while the calling thread serves the messages sent to its
// windows.
class CWorker
{
public:
    CWorker() : m_thread([this] { Serve(); }) {}

    void Run(void (*job)())
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_job = job;
            m_done = false;
            m_caller = ::GetCurrentThreadId();
        }
        m_wake.notify_one();
        MSG msg;
        while (!m_done.load() && ::GetMessage(&msg, NULL, 0, 0) > 0)
            ::DispatchMessage(&msg);
    }

private:
    void Serve()
    {
        for (;;) {
            void (*job)() = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_job != nullptr; });
                job = m_job;
                m_job = nullptr;
            }
            job();
            m_done = true;
            ::PostThreadMessage(m_caller, WM_NULL, 0, 0);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    void (*m_job)() = nullptr;
    std::atomic<bool> m_done{false};
    DWORD m_caller = 0;
    std::thread m_thread;   // lives as long as the program; never joined
};

struct Fixture
{
    Fixture()
    {
        grid.CreateEx(0, NULL, NULL, WS_POPUP, CRect(0, 0, 200, 100), NULL, 0);
        plain.CreateEx(0, AfxRegisterWndClass(0), NULL, WS_POPUP, CRect(0, 0, 10, 10), NULL, 0);
        grid.AllowHighlight(true);
        grid.ShowAlwaysPlusMinus(true);
    }

    CGrid grid;
    CPlainWindow plain;
    CWorker* worker = new CWorker;   // its thread outlives the benchmarks
};

Fixture& Get()
{
    static Fixture fixture;
    return fixture;
}

void SendFromWorker()
{
    const HWND window = Get().plain.GetSafeHwnd();
    long sum = 0;
    for (int i = 0; i < kCrossings; ++i)
        sum += static_cast<long>(::SendMessage(window, CPlainWindow::Message(), 0, 0));
    g_sink = sum;
}

void GetterFromWorker()
{
    const CGrid& grid = Get().grid;
    long sum = 0;
    for (int i = 0; i < kCrossings; ++i)
        sum += grid.CanHighlight() ? 1 : 0;
    g_sink = sum;
}

void CrossingBaseline() { Get().worker->Run(&SendFromWorker); }
void CrossingSubject() { Get().worker->Run(&GetterFromWorker); }

void LocalBaseline()
{
    const CGrid& grid = Get().grid;
    long sum = 0;
    for (int i = 0; i < kLocalCalls; ++i)
        sum += grid.IsPlusMinusAlwaysVisible() ? 1 : 0;
    g_sink = sum;
}

void LocalSubject()
{
    const CGrid& grid = Get().grid;
    long sum = 0;
    for (int i = 0; i < kLocalCalls; ++i)
        sum += grid.CanHighlight() ? 1 : 0;
    g_sink = sum;
}

OstrelBench::Registration crossing({"bridge getter from a worker", &CrossingBaseline, &CrossingSubject, 1.3});
OstrelBench::Registration local({"bridge getter on the grid's thread", &LocalBaseline, &LocalSubject, 2.0});

}  // namespace BridgeBench
