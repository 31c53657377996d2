#pragma once

// The road of live updates from the threads that report them to the one thread that applies them.
//
//   reporting threads   Push(entry)  ---> incoming chain of blocks (under the lock; one sequence
//                          |              number each)
//                          \__ the first entry into an empty queue asks the owner for a drain (one
//                              wake-up, not one message per entry)
//   draining thread     Drain()      ---> takes the incoming chain as a whole and applies it entry by
//                                         entry until it is empty or the time slice is over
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
// its block before it is applied, so every entry is applied once and in order.
//
// Memory: entries live in blocks of kBlockEntries that are chained, never moved, and handed back for
// reuse once drained (up to kSpareBlocks are kept), so a push is a move into a slot under a short lock
// and a steady flood allocates nothing here. A growing vector would move every entry it holds at each
// growth, under the lock, while the reporting threads wait.
#include <afx.h>

#include <atomic>
#include <new>
#include <unordered_map>
#include <utility>

namespace Ostrel::GUI {

// The queue's lock: a critical section that spins for a while before it sleeps. Its holders keep it
// only for a move into a slot, and one that slept at once would cost a system call for nearly every
// push that meets another.
class CShortLock
{
public:
    CShortLock() { ::InitializeCriticalSectionAndSpinCount(&m_section, 4000); }
    ~CShortLock() { ::DeleteCriticalSection(&m_section); }
    CShortLock(const CShortLock&) = delete;
    CShortLock& operator=(const CShortLock&) = delete;

    class CHold
    {
    public:
        explicit CHold(CShortLock& lock) : m_lock(lock) { ::EnterCriticalSection(&m_lock.m_section); }
        ~CHold() { ::LeaveCriticalSection(&m_lock.m_section); }
        CHold(const CHold&) = delete;
        CHold& operator=(const CHold&) = delete;

    private:
        CShortLock& m_lock;
    };

private:
    CRITICAL_SECTION m_section;
};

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

    // The clock is read after every entriesPerReading entries: reading it may cost more than applying
    // an entry.
    CUpdateQueue(IOwner& owner, Clock clock, unsigned long long sliceMicroseconds, unsigned entriesPerReading)
        : m_owner(owner), m_clock(clock), m_slice(sliceMicroseconds), m_entriesPerReading(entriesPerReading)
    {
        ASSERT(entriesPerReading > 0);
    }

    ~CUpdateQueue()
    {
        while (m_next != nullptr)
            TakeOne();  // destroys what was never applied
        FreeChain(m_incoming.first);
        FreeChain(m_spare);
    }

    CUpdateQueue(const CUpdateQueue&) = delete;
    CUpdateQueue& operator=(const CUpdateQueue&) = delete;

    // Any thread.
    void Push(Entry&& entry)
    {
        bool request;
        {
            CShortLock::CHold hold(m_lock);
            Block* block = m_incoming.last;
            if (block == nullptr || block->count == kBlockEntries)
                block = Append();
            new (block->Slot(block->count)) Queued{m_nextSequence++, std::move(entry)};
            ++block->count;
            ++m_incoming.count;
            request = !m_drainRequested;
            m_drainRequested = true;
        }
        if (request && !m_owner.RequestDrain()) {
            CShortLock::CHold hold(m_lock);
            m_drainRequested = false;
        }
    }

    // The draining thread. Applies entries in order until none is left (true; the next push requests
    // a drain again) or the slice is over (false; entries remain and the owner must drain again).
    bool Drain()
    {
        const unsigned long long end = m_clock() + m_slice;
        for (unsigned applied = 1;; ++applied) {
            if (m_next == nullptr && !TakeIncoming())
                return true;
            Queued queued = TakeOne();
            if (!IsForgotten(queued))
                m_owner.Apply(queued.entry);
            if (applied % m_entriesPerReading == 0 && m_clock() >= end)
                return m_next == nullptr && ClearRequestIfEmpty();
        }
    }

    // The draining thread: entries of the target queued until now are skipped. Nothing to remember
    // while nothing waits (a grid adding thousands of rows between two floods).
    void Forget(const void* target)
    {
        unsigned long long last;
        {
            CShortLock::CHold hold(m_lock);
            if (m_incoming.count == 0 && m_batchCount.load(std::memory_order_relaxed) == 0)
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
        CShortLock::CHold hold(m_lock);
        return m_incoming.count + m_batchCount.load(std::memory_order_relaxed);
    }

private:
    struct Queued
    {
        unsigned long long sequence;
        Entry entry;
    };

    static constexpr size_t kBlockEntries = 256;
    static constexpr size_t kSpareBlocks = 64;

    struct Block
    {
        Queued* Slot(size_t index) { return reinterpret_cast<Queued*>(storage) + index; }

        Block* next = nullptr;
        size_t count = 0;   // slots filled
        alignas(Queued) unsigned char storage[kBlockEntries * sizeof(Queued)];
    };

    struct Chain
    {
        Block* first = nullptr;
        Block* last = nullptr;
        size_t count = 0;   // entries
    };

    // Under the lock: a spare block, else a new one, at the end of the incoming chain.
    Block* Append()
    {
        Block* block = m_spare;
        if (block != nullptr) {
            m_spare = block->next;
            --m_spareCount;
            block->next = nullptr;
            block->count = 0;
        } else {
            block = new Block;
        }
        (m_incoming.last != nullptr ? m_incoming.last->next : m_incoming.first) = block;
        m_incoming.last = block;
        return block;
    }

    // Moves the next entry of the batch out and frees its slot; a block whose last entry went is
    // handed back.
    Queued TakeOne()
    {
        Queued* slot = m_next->Slot(m_nextIndex);
        Queued queued = std::move(*slot);
        slot->~Queued();
        m_batchCount.fetch_sub(1, std::memory_order_relaxed);
        if (++m_nextIndex == m_next->count) {
            Block* spent = m_next;
            m_next = spent->next;
            m_nextIndex = 0;
            Recycle(spent);
        }
        return queued;
    }

    void Recycle(Block* block)
    {
        block->count = 0;   // every slot is free again
        {
            CShortLock::CHold hold(m_lock);
            if (m_spareCount < kSpareBlocks) {
                block->next = m_spare;
                m_spare = block;
                ++m_spareCount;
                return;
            }
        }
        delete block;
    }

    static void FreeChain(Block* block)
    {
        while (block != nullptr) {
            Block* next = block->next;
            for (size_t index = 0; index < block->count; ++index)
                block->Slot(index)->~Queued();
            delete block;
            block = next;
        }
    }

    // Takes the incoming chain as the next batch; false, with the drain flag cleared, when it is empty.
    bool TakeIncoming()
    {
        CShortLock::CHold hold(m_lock);
        if (m_incoming.count == 0) {
            m_drainRequested = false;
            return false;
        }
        m_next = m_incoming.first;
        m_nextIndex = 0;
        m_batchCount.store(m_incoming.count, std::memory_order_relaxed);
        m_incoming = Chain();
        return true;
    }

    // At the end of a slice that seems to have emptied the queue: clears the flag unless a push came
    // in meanwhile; answers whether it did.
    bool ClearRequestIfEmpty()
    {
        CShortLock::CHold hold(m_lock);
        if (m_incoming.count != 0)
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
    const unsigned m_entriesPerReading;

    // Shared with the reporting threads, under the lock.
    CShortLock m_lock;
    Chain m_incoming;
    Block* m_spare = nullptr;
    size_t m_spareCount = 0;
    unsigned long long m_nextSequence = 0;
    bool m_drainRequested = false;
    // Entries of the batch not applied yet: the draining thread's, read by GetCount.
    std::atomic<size_t> m_batchCount{0};

    // The draining thread's own: the batch, from the next entry on.
    Block* m_next = nullptr;
    size_t m_nextIndex = 0;
    std::unordered_map<const void*, unsigned long long> m_forgotten;
    unsigned long long m_forgottenUpTo = 0;
};

}  // namespace Ostrel::GUI
