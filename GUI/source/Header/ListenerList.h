#pragma once

#include <Ostrel/Common/SyncObject.h>

#include "CallsInFlight.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Ostrel::GUI {

// The subscribers of one notifying object, in subscription order, each at most once. Its own lock
// guards only the list, and Notify calls the listeners after releasing it: a listener may subscribe,
// unsubscribe or take its owner's locks from within its notice.
//
// Rules:
//   - A notice goes to the listeners subscribed when it began that are still subscribed when their
//     turn comes: one added during a notice hears the next one, one removed is not called again.
//   - Remove returns only once no other thread is inside a call to that listener, so the listener may
//     be freed as soon as it returns. It serves messages sent to the calling thread while it waits: a
//     listener whose call is carried to the remover's thread by a sent message (the grid's is) ends.
//   - A listener may remove itself or others from within its own notice: calls further up the calling
//     thread's stack are not waited for, nor are calls on a thread blocked on a message the remover is
//     serving (the grid's notice handled on its thread, and a handler there that changes the grid's
//     header). Such a caller must not free the listener before the call returns to it; a listener
//     that carries its notice to another thread and waits there touches nothing of itself once the
//     carried call has returned.
//   - Remove waits for other threads' calls, so it is never called with a lock held that a listener
//     takes in its notice, nor from a thread such a call waits for in any other way than by a sent
//     message.
//   - The notifying object outlives its Notify calls: a listener never destroys it from its notice.
template <typename Listener>
class CListenerList
{
public:
    CListenerList() = default;
    CListenerList(const CListenerList&) = delete;
    CListenerList& operator=(const CListenerList&) = delete;

    // A null or already subscribed listener is ignored.
    void Add(Listener* listener)
    {
        if (!listener)
            return;
        Common::CLock lock(m_lock);
        if (!IsSubscribed(listener))
            m_listeners.push_back(listener);
    }

    // A null or unknown listener is ignored. Returns once no other thread calls the listener.
    void Remove(Listener* listener)
    {
        if (!listener)
            return;
        {
            Common::CLock lock(m_lock);
            auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
            if (found != m_listeners.end())
                m_listeners.erase(found);
        }
        m_calls.WaitForOthers(listener);
    }

    // Calls (listener->*notice)(args...) on each listener subscribed now that is still subscribed
    // at its turn, in order, with no lock held.
    template <typename... Params, typename... Args>
    void Notify(void (Listener::*notice)(Params...), Args... args)
    {
        std::vector<Listener*> snapshot;
        {
            Common::CLock lock(m_lock);
            snapshot = m_listeners;
        }
        for (Listener* listener : snapshot) {
            std::optional<Common::Detail::CCallsInFlight::CCall> call;
            {
                Common::CLock lock(m_lock);
                if (!IsSubscribed(listener))
                    continue;
                call.emplace(m_calls, listener);
            }
            (listener->*notice)(args...);
        }
    }

private:
    bool IsSubscribed(Listener* listener) const
    {
        return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
    }

    std::vector<Listener*> m_listeners;
    Common::CSyncObject m_lock;
    Common::Detail::CCallsInFlight m_calls{m_lock};   // guarded by m_lock
};

}  // namespace Ostrel::GUI
