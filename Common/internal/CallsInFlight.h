#pragma once

// The calls that an object makes into others (its callees: listeners, an aggregate) and that are still
// running, by thread, so that the object can let a callee go and then wait until no other thread is
// still inside a call to it. After the wait the callee may be freed.
//
// Protocol, with the owner's own lock, which guards this record too:
//   - a caller takes the owner's lock, checks that the callee is still the owner's and calls Enter,
//     releases the lock, calls the callee, and then calls Leave (which takes the lock again);
//   - whoever lets a callee go takes it out of the owner's state under the lock, releases the lock
//     and calls WaitForOthers: no call can begin any more, and those that began have ended when it
//     returns.
// Calls on the waiting thread itself are not waited for: they are further up its own stack (a callee
// that lets itself go from inside its own call), and that caller must not free the callee before it
// returns. Nor are calls on threads blocked on a call the waiting thread is serving (a notice carried
// to this thread by a sent message and waited for there): they cannot end before this thread returns.
#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/SyncObject.h>

#include <windows.h>

#include <vector>

namespace Ostrel::Common::Detail {

class OSTREL_API CCallsInFlight
{
public:
    // The owner's lock, which must outlive this record.
    explicit CCallsInFlight(CSyncObject& lock);
    ~CCallsInFlight();

    // The owner's lock held: the calling thread begins a call of callee.
    void Enter(const void* callee);
    // Without the owner's lock: the calling thread's innermost call of callee has returned.
    void Leave(const void* callee);
    // Without the owner's lock (it is released while waiting): returns once no other thread is inside a
    // call of callee, but those blocked on this one. Serves sent messages while it waits.
    void WaitForOthers(const void* callee);

    // Enter and Leave for the extent of a scope; the owner's lock is held when it is made.
    class OSTREL_API CCall
    {
    public:
        CCall(CCallsInFlight& calls, const void* callee);
        ~CCall();

    private:
        CCall(const CCall&) = delete;
        CCall& operator=(const CCall&) = delete;

        CCallsInFlight& m_calls;
        const void* m_callee;
    };

private:
    CCallsInFlight(const CCallsInFlight&) = delete;
    CCallsInFlight& operator=(const CCallsInFlight&) = delete;

    struct Call
    {
        const void* callee;
        DWORD thread;
    };

    bool IsCalledElsewhere(const void* callee) const;

    CSyncObject& m_lock;
    std::vector<Call> m_calls;      // in the order they began; a handful at most
    std::vector<HANDLE> m_waiters;  // one event per waiting thread, set when a call ends
};

}  // namespace Ostrel::Common::Detail
