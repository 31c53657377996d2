/*
 * Counts one timer's ticks through a WH_GETMESSAGE hook on the constructing thread. The
 * constructor publishes itself in t_pTicks and hooks that thread. The static hook procedure adds
 * one to m_nTicks for each matching WM_TIMER removed from the queue, and the destructor unhooks
 * and clears the pointer.
 */
#include "TimerTicks.h"

#include <gtest/gtest.h>

namespace OstrelTest {

namespace {

// Thread-local, so a thread's hook finds only the counter made on that thread.
thread_local CTimerTicks* t_pTicks = NULL;

}  // namespace

CTimerTicks::CTimerTicks(HWND hWnd, UINT_PTR nIdEvent)
    : m_hWnd(hWnd)
    , m_nIdEvent(nIdEvent)
    , m_hHook(NULL)
{
    EXPECT_EQ(nullptr, t_pTicks) << "one count of ticks at a time on a thread";
    t_pTicks = this;
    m_hHook = ::SetWindowsHookEx(WH_GETMESSAGE, &CTimerTicks::OnMessage, NULL, ::GetCurrentThreadId());
    EXPECT_NE(HHOOK(NULL), m_hHook) << "the message hook";
}

CTimerTicks::~CTimerTicks()
{
    if (m_hHook != NULL)
        ::UnhookWindowsHookEx(m_hHook);
    t_pTicks = NULL;
}

LRESULT CALLBACK CTimerTicks::OnMessage(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Only messages taken out of the queue, not those looked at and left there.
    if (nCode == HC_ACTION && wParam == PM_REMOVE && t_pTicks != NULL)
    {
        const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
        if (msg.message == WM_TIMER && msg.hwnd == t_pTicks->m_hWnd && msg.wParam == t_pTicks->m_nIdEvent)
            ++t_pTicks->m_nTicks;
    }
    // Passes every message on, so other hooks of the thread still run.
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

}  // namespace OstrelTest
