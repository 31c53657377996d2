#pragma once

#include <Ostrel/Common/SyncObject.h>

#include <algorithm>
#include <vector>

namespace Ostrel::GUI {

// The subscribers of one notifying object, in subscription order, each at most once. Its own lock
// guards only the list, and Notify calls the listeners after releasing it: a listener may subscribe,
// unsubscribe or take its owner's locks from within its notice. A call made during a notice reaches
// the listeners of the next notice; the current one still goes to everyone subscribed when it began.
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
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
            m_listeners.push_back(listener);
    }

    // A null or unknown listener is ignored.
    void Remove(Listener* listener)
    {
        if (!listener)
            return;
        Common::CLock lock(m_lock);
        auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (found != m_listeners.end())
            m_listeners.erase(found);
    }

    // Calls (listener->*notice)(args...) on each listener subscribed now, in order, with no lock held.
    template <typename... Params, typename... Args>
    void Notify(void (Listener::*notice)(Params...), Args... args)
    {
        std::vector<Listener*> snapshot;
        {
            Common::CLock lock(m_lock);
            snapshot = m_listeners;
        }
        for (Listener* listener : snapshot)
            (listener->*notice)(args...);
    }

private:
    std::vector<Listener*> m_listeners;
    Common::CSyncObject m_lock;
};

}  // namespace Ostrel::GUI
