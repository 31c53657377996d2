/*
 * Keeps a list of calls in progress, each a callee pointer and the calling thread, so that a
 * thread can wait until no other thread is inside a call on the same callee. A CCall enters the
 * list when it is constructed and leaves it when it is destroyed. Each leave sets every waiter's
 * event, and WaitForOthers checks again under the shared lock after each wake-up. Calls from a
 * thread that CServedCall reports as blocked on this thread are not counted, and the wait serves
 * sent messages while it blocks.
 */
#include <afx.h>

#include "CallsInFlight.h"
#include "SentMessageWait.h"

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common::Detail {

CCallsInFlight::CCallsInFlight(CSyncObject& lock)
    : m_lock(lock)
{
}

CCallsInFlight::~CCallsInFlight()
{
    ASSERT(m_calls.empty() && m_waiters.empty());
}

void CCallsInFlight::Enter(const void* callee)
{
    m_calls.push_back(Call{callee, ::GetCurrentThreadId()});
}

void CCallsInFlight::Leave(const void* callee)
{
    const DWORD thread = ::GetCurrentThreadId();
    CLock guard(m_lock);
    // The search runs from the back, so nested calls of one callee on one thread leave innermost
    // first.
    auto innermost = std::find_if(m_calls.rbegin(), m_calls.rend(), [&](const Call& call) {
        return call.callee == callee && call.thread == thread;
    });
    ASSERT(innermost != m_calls.rend());
    if (innermost == m_calls.rend())
        return;
    // next(innermost).base() gives the forward iterator of the element the reverse iterator points
    // at.
    m_calls.erase(std::next(innermost).base());
    for (HANDLE waiter : m_waiters)
        ::SetEvent(waiter);
}

bool CCallsInFlight::IsCalledElsewhere(const void* callee) const
{
    const DWORD thread = ::GetCurrentThreadId();
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const Call& call) {
        // A call from a thread that is blocked on this thread is skipped, so that thread does not
        // hold this one up.
        return call.callee == callee && call.thread != thread && !CServedCall::IsBlockedOnThisThread(call.thread);
    });
}

void CCallsInFlight::WaitForOthers(const void* callee)
{
    // The event is made only when a wait is needed and is reused on later turns of the loop. It is
    // manual-reset, so one Leave wakes the waiter until the event is reset.
    HANDLE woken = nullptr;
    m_lock.Lock();
    while (IsCalledElsewhere(callee)) {
        if (!woken) {
            woken = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
            if (!woken) {
                // No event to wait on: look again shortly.
                m_lock.UnLock();
                ::Sleep(1);
                m_lock.Lock();
                continue;
            }
            m_waiters.push_back(woken);
        }
        // Reset under the lock: a call that ends after the lock is released sets it again.
        ::ResetEvent(woken);
        m_lock.UnLock();
        WaitServingSentMessages(woken, INFINITE);
        m_lock.Lock();
    }
    // The event leaves the waiter list under the lock, so no later Leave sets it after it is
    // closed.
    if (woken)
        m_waiters.erase(std::find(m_waiters.begin(), m_waiters.end(), woken));
    m_lock.UnLock();
    if (woken)
        ::CloseHandle(woken);
}

CCallsInFlight::CCall::CCall(CCallsInFlight& calls, const void* callee)
    : m_calls(calls)
    , m_callee(callee)
{
    m_calls.Enter(m_callee);
}

CCallsInFlight::CCall::~CCall()
{
    m_calls.Leave(m_callee);
}

}  // namespace Ostrel::Common::Detail
