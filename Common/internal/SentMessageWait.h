#pragma once

// Waiting without blocking the calls that other threads send to the waiting thread.
//
// A grid's methods called on another thread reach the grid's thread as window messages sent there
// and waited for, and so does the deletion of an object a grid shows. A thread of the library that
// waits for another thread, while that other thread may be making such a call to the waiting thread,
// would wait for ever: the call cannot run until the wait ends, and the wait cannot end until the
// call has run. Such waits therefore serve sent messages (and nothing else) meanwhile.
//
// A thread that serves a sent call is the other way round: the sender is blocked until the call
// returns, so whatever the serving thread waits for must not be the sender itself. CServedCall keeps
// the record of whom each thread is serving, so that a wait can tell such a sender from any other
// thread.
#include <Ostrel/Common/Export.h>

#include <windows.h>

namespace Ostrel::Common::Detail {

// Waits for the handle for up to milliseconds (INFINITE: without limit) and serves meanwhile the
// messages that other threads send to this thread's windows; posted messages and input stay queued.
// Answers what WaitForSingleObject would: WAIT_OBJECT_0, WAIT_ABANDONED, WAIT_TIMEOUT or WAIT_FAILED.
OSTREL_API DWORD WaitServingSentMessages(HANDLE handle, DWORD milliseconds);

// A call that another thread sent to this one and is blocked on while this thread runs it. Made on
// the serving thread's stack for the time of the call; the innermost one is the thread's current
// record, so records end in the reverse order of their making.
class OSTREL_API CServedCall
{
public:
    // What a sender hands along with its call: its own id and the calls it is serving itself (whose
    // senders are blocked on it, and so on this thread too).
    struct Sender
    {
        DWORD thread;
        const CServedCall* serving;
    };

    // The calling thread as a sender. Its records stay valid while it is blocked in its send.
    static Sender ThisThread();
    // Whether the thread is blocked, directly or through others, on a call this thread is serving now.
    static bool IsBlockedOnThisThread(DWORD thread);

    // Read while the sender is blocked: the senders it names are copied here, up to kDepth of them.
    explicit CServedCall(const Sender& sender);
    ~CServedCall();

private:
    CServedCall(const CServedCall&) = delete;
    CServedCall& operator=(const CServedCall&) = delete;

    // Chains of sent calls deeper than this do not occur in the library; a deeper one would make a
    // wait treat the farthest senders as free threads.
    static constexpr int kDepth = 8;

    DWORD m_blocked[kDepth];   // the sender first, then those blocked on it
    int m_count;
    const CServedCall* m_enclosing;
};

}  // namespace Ostrel::Common::Detail
