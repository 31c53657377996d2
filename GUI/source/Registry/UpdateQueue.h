#pragma once

// The road of live updates from the threads that report them to the one thread that applies them.
//
//   reporting threads   Push(entry)  ---> incoming (under the lock; one sequence number each)
//                          \__ the first entry into an empty queue asks the owner for a drain (one
//                              wake-up, not one message per entry)
//   draining thread     Drain()      ---> swaps incoming out as a whole and applies it entry by entry
//                                         until it is empty or the time slice is over
//                       Forget(t)    ---> entries for target t queued so far never reach Apply
//
// Why: a thread's posted-message queue is bounded, and one posted message per change loses changes
// when it is full. Entries here are never dropped; only the wake-ups travel as messages, at most one
// pending at a time.
//
// The drain flag: set by the push that finds no drain requested, cleared only by a drain that found
// nothing left (under the lock, so a push racing with the end of a drain requests the next one).
// While Drain answers that entries remain, the flag stays set and the owner arranges the next Drain
// itself. A request the owner could not make clears the flag, so that the next push asks again.
//
// Forgetting: a target (a deleted data object, a grid whose window went) is remembered with the last
// sequence number handed out; an entry of that target with that number or less is skipped. A target
// that is made again later at the same address gets higher numbers and is not affected. The memory
// is cleared as soon as the drain passes the highest remembered number.
//
// Re-entrancy: Apply may pump messages and so run a nested Drain or Forget; each entry is moved out of
// the batch before it is applied, so every entry is applied once and in order.
//
// Cost: one lock per push around a move into a vector; the drained vector is handed back with its
// capacity, so a steady flood allocates nothing here.
#include <Ostrel/Common/SyncObject.h>

#include <afx.h>

#include <unordered_map>
#include <utility>
#include <vector>

namespace Ostrel::GUI {

// Entry must be movable and answer Target(): whose entry it is, for Forget.
template <typename Entry>
class CUpdateQueue
{
public:
    class IOwner
    {
    public:
        // Any thread: asks for one Drain on the draining thread; false when the request could not be
        // made (then the next push asks again).
        virtual bool RequestDrain() = 0;
        // The draining thread: applies one entry. Must not throw.
        virtual void Apply(Entry& entry) = 0;

    protected:
        ~IOwner() = default;
    };

    // Microseconds from any fixed point, never going back.
    typedef unsigned long long (*Clock)();

    CUpdateQueue(IOwner& owner, Clock clock, unsigned long long sliceMicroseconds)
        : m_owner(owner), m_clock(clock), m_slice(sliceMicroseconds)
    {
    }

    CUpdateQueue(const CUpdateQueue&) = delete;
    CUpdateQueue& operator=(const CUpdateQueue&) = delete;

    // Any thread.
    void Push(Entry&& entry)
    {
        bool request;
        {
            Common::CLock lock(m_lock);
            m_incoming.push_back(Queued{m_nextSequence++, std::move(entry)});
            request = !m_drainRequested;
            m_drainRequested = true;
        }
        if (request && !m_owner.RequestDrain()) {
            Common::CLock lock(m_lock);
            m_drainRequested = false;
        }
    }

    // The draining thread. Applies entries in order until none is left (true; the next push requests
    // a drain again) or the slice is over (false; entries remain and the owner must drain again).
    bool Drain()
    {
        const unsigned long long end = m_clock() + m_slice;
        for (;;) {
            if (m_next == m_batch.size() && !TakeIncoming())
                return true;
            Queued queued = std::move(m_batch[m_next++]);
            if (!IsForgotten(queued))
                m_owner.Apply(queued.entry);
            if (m_clock() >= end)
                return m_next == m_batch.size() && ClearRequestIfEmpty();
        }
    }

    // The draining thread: entries of the target queued until now are skipped.
    void Forget(const void* target)
    {
        unsigned long long last;
        {
            Common::CLock lock(m_lock);
            if (m_nextSequence == 0)
                return;
            last = m_nextSequence - 1;
        }
        m_forgotten[target] = last;
        if (last > m_forgottenUpTo)
            m_forgottenUpTo = last;
    }

    // Entries not applied yet, the batch being drained included (any thread, for tests and figures;
    // the batch part is exact only on the draining thread).
    size_t GetCount()
    {
        Common::CLock lock(m_lock);
        return m_incoming.size() + (m_batch.size() - m_next);
    }

private:
    struct Queued
    {
        unsigned long long sequence;
        Entry entry;
    };

    // Swaps the incoming entries in as the next batch; false, with the drain flag cleared, when there
    // are none.
    bool TakeIncoming()
    {
        m_batch.clear();  // keeps its capacity for the reporting threads
        m_next = 0;
        Common::CLock lock(m_lock);
        if (m_incoming.empty()) {
            m_drainRequested = false;
            return false;
        }
        m_batch.swap(m_incoming);
        return true;
    }

    // At the end of a slice that seems to have emptied the queue: clears the flag unless a push came
    // in meanwhile; answers whether it did.
    bool ClearRequestIfEmpty()
    {
        Common::CLock lock(m_lock);
        if (!m_incoming.empty())
            return false;
        m_drainRequested = false;
        return true;
    }

    bool IsForgotten(const Queued& queued)
    {
        if (m_forgotten.empty())
            return false;
        if (queued.sequence > m_forgottenUpTo) {
            m_forgotten.clear();  // every forgotten entry lies behind
            return false;
        }
        auto found = m_forgotten.find(queued.entry.Target());
        return found != m_forgotten.end() && queued.sequence <= found->second;
    }

    IOwner& m_owner;
    const Clock m_clock;
    const unsigned long long m_slice;

    // Shared with the reporting threads, under the lock.
    Common::CSyncObject m_lock;
    std::vector<Queued> m_incoming;
    unsigned long long m_nextSequence = 0;
    bool m_drainRequested = false;

    // The draining thread's own.
    std::vector<Queued> m_batch;
    size_t m_next = 0;
    std::unordered_map<const void*, unsigned long long> m_forgotten;
    unsigned long long m_forgottenUpTo = 0;
};

}  // namespace Ostrel::GUI
