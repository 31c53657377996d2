#include <afx.h>

#include "SentMessageWait.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common::Detail {

namespace {

// The innermost sent call this thread is serving; null for none.
thread_local const CServedCall* t_servedCall = nullptr;

}  // namespace

DWORD WaitServingSentMessages(HANDLE handle, DWORD milliseconds)
{
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        DWORD left = milliseconds;
        if (milliseconds != INFINITE) {
            const ULONGLONG spent = ::GetTickCount64() - start;
            left = spent >= milliseconds ? 0 : static_cast<DWORD>(milliseconds - spent);
        }
        const DWORD woken = ::MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_SENDMESSAGE);
        if (woken != WAIT_OBJECT_0 + 1)
            return woken;
        // Peeking runs the messages sent to this thread; the filter keeps everything else queued.
        MSG message;
        ::PeekMessage(&message, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

CServedCall::Sender CServedCall::ThisThread()
{
    return Sender{::GetCurrentThreadId(), t_servedCall};
}

bool CServedCall::IsBlockedOnThisThread(DWORD thread)
{
    for (const CServedCall* call = t_servedCall; call; call = call->m_enclosing) {
        for (int i = 0; i < call->m_count; ++i) {
            if (call->m_blocked[i] == thread)
                return true;
        }
    }
    return false;
}

CServedCall::CServedCall(const Sender& sender)
    : m_count(0)
    , m_enclosing(t_servedCall)
{
    m_blocked[m_count++] = sender.thread;
    // The sender's own records, and those of the threads they serve, live on stacks whose threads
    // are blocked now; they are read here, and never again.
    for (const CServedCall* call = sender.serving; call && m_count < kDepth; call = call->m_enclosing) {
        for (int i = 0; i < call->m_count && m_count < kDepth; ++i)
            m_blocked[m_count++] = call->m_blocked[i];
    }
    t_servedCall = this;
}

CServedCall::~CServedCall()
{
    ASSERT(t_servedCall == this);
    t_servedCall = m_enclosing;
}

}  // namespace Ostrel::Common::Detail
