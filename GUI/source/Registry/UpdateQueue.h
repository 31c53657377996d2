#pragma once

// The road of live updates from the threads that report them to the one thread that applies them.
//
//   reporting threads   Push(entry)  ---> under the lock, one sequence number per push; an entry of a
//                          |              target that has one waiting joins it there (the waiting one
//                          |              keeps its place), any other goes to the end of the chain
//                          \__ the first push into an empty queue asks the owner for a drain (one
//                              wake-up, not one message per entry)
//   draining thread     Drain()      ---> takes entry after entry from the front (each under the lock)
//                                         and applies it, until none waits or the time slice is over
//   any thread          Forget(t, n) ---> what was pushed for target t up to sequence number n never
//                                         reaches Apply
//                       Close()      ---> every waiting entry goes, and later pushes are dropped
//
// Why: a thread's posted-message queue is bounded, and one posted message per change loses changes
// when it is full; a queue of one entry per report is not bounded at all when the reports outrun the
// draining thread. Here only the wake-ups travel as messages, at most one pending at a time, and a
// target has at most one waiting entry, so the queue holds at most one entry per target (and one per
// push of an entry without target), however fast the reports come. A push that joins a waiting entry
// is applied in that entry's place, earlier than its own turn, never later: whatever was pushed before
// an entry without target (a grid's call) is applied before it.
//
// The drain flag: set by the push that finds no drain requested, cleared only by a drain that found
// nothing left (under the lock, so a push racing with the end of a drain requests the next one).
// While Drain answers that entries remain, the flag stays set and the owner arranges the next Drain
// itself. A request the owner could not make clears the flag, so that the next push asks again.
//
// Re-entrancy: Apply may pump messages and so run a nested Drain, Forget or Push; each entry leaves
// the chain before it is applied, so every entry is applied once.
//
// Memory: entries live in blocks of kBlockEntries that are chained, never moved, and handed back for
// reuse once drained (up to kSpareBlocks are kept), so a push is a move into a slot (or a join) under a
// short lock, and a steady flood allocates nothing here. The index of waiting entries by target is an
// open-addressing table (AddressTable.h). A growing vector would move every entry it holds at each
// growth, under the lock, while the reporting threads wait.
#include "Registry/AddressTable.h"

#include <afx.h>

#include <new>
#include <optional>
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

// The number of a push, counted from 1 in the order the pushes took the lock.
typedef unsigned long long UpdateSequence;

// Entry must be movable and answer, all under the queue's lock (so each is short and never calls out):
//   const void* Target() const        whose entry it is: later pushes of that target join it while it
//                                     waits, and Forget names it; null for an entry that joins nothing
//   void Stamp(UpdateSequence n)      the number of the push that brings it
//   void Join(Entry& later)           a later push of the same target (stamped already) joins this
//                                     waiting entry; what this entry no longer needs is left in later,
//                                     which is destroyed after the lock is released
//   bool Forget(UpdateSequence n)     drops what was pushed up to n; false when nothing is left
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
        FreeChain(m_head, m_headIndex);
        FreeChain(m_spare, 0);
    }

    CUpdateQueue(const CUpdateQueue&) = delete;
    CUpdateQueue& operator=(const CUpdateQueue&) = delete;

    // Any thread. A join leaves in entry what the waiting entry no longer needs; it goes with entry.
    void Push(Entry&& entry)
    {
        bool request;
        {
            CShortLock::CHold hold(m_lock);
            if (m_closed)
                return;
            entry.Stamp(++m_lastSequence);
            const void* target = entry.Target();
            Queued** waiting = target != nullptr ? m_index.Find(target) : nullptr;
            if (waiting != nullptr) {
                (*waiting)->entry.Join(entry);
            } else {
                Block* block = m_tail;
                if (block == nullptr || block->count == kBlockEntries)
                    block = Append();
                Queued* queued = new (block->Slot(block->count)) Queued{true, std::move(entry)};
                ++block->count;
                ++m_waiting;
                if (target != nullptr)
                    m_index.Insert(target, queued);
            }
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
            std::optional<Entry> next = TakeNext();
            if (!next)
                return true;
            m_owner.Apply(*next);
            next.reset();
            if (applied % m_entriesPerReading == 0 && m_clock() >= end)
                return ClearRequestIfEmpty();
        }
    }

    // Any thread: what was pushed for the target up to the sequence number is never applied.
    void Forget(const void* target, UpdateSequence upTo)
    {
        CShortLock::CHold hold(m_lock);
        Queued** waiting = m_index.Find(target);
        if (waiting == nullptr || (*waiting)->entry.Forget(upTo))
            return;
        (*waiting)->alive = false;
        m_index.Erase(target);
        --m_waiting;
    }

    // The number of the last push so far (0 before the first).
    UpdateSequence GetLastSequence()
    {
        CShortLock::CHold hold(m_lock);
        return m_lastSequence;
    }

    // Any thread: the entries waiting go (destroyed on the calling thread), and so does every later
    // push. For a queue whose draining thread is gone.
    void Close()
    {
        Block* head;
        size_t headIndex;
        {
            CShortLock::CHold hold(m_lock);
            m_closed = true;
            head = m_head;
            headIndex = m_headIndex;
            m_head = m_tail = nullptr;
            m_headIndex = 0;
            m_index.Clear();
            m_waiting = 0;
        }
        FreeChain(head, headIndex);
    }

    // Entries waiting to be applied (any thread, for tests and figures).
    size_t GetCount()
    {
        CShortLock::CHold hold(m_lock);
        return m_waiting;
    }

private:
    struct Queued
    {
        bool alive;   // false once forgotten: skipped by the drain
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

    // Under the lock: a spare block, else a new one, at the end of the chain.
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
        (m_tail != nullptr ? m_tail->next : m_head) = block;
        m_tail = block;
        return block;
    }

    // Under the lock: the front block, every slot of it taken, goes back to the spares (or is freed).
    void RecycleHead()
    {
        Block* spent = m_head;
        m_head = spent->next;
        m_headIndex = 0;
        if (m_head == nullptr)
            m_tail = nullptr;
        spent->count = 0;
        if (m_spareCount < kSpareBlocks) {
            spent->next = m_spare;
            m_spare = spent;
            ++m_spareCount;
        } else {
            delete spent;
        }
    }

    // The slots of the chain from the block's slot on are destroyed, the blocks freed.
    static void FreeChain(Block* block, size_t from)
    {
        while (block != nullptr) {
            Block* next = block->next;
            for (size_t index = from; index < block->count; ++index)
                block->Slot(index)->~Queued();
            delete block;
            block = next;
            from = 0;
        }
    }

    // The next waiting entry, out of the chain and the index; none, with the drain flag cleared, when
    // nothing waits.
    std::optional<Entry> TakeNext()
    {
        CShortLock::CHold hold(m_lock);
        while (m_head != nullptr) {
            if (m_headIndex == m_head->count) {
                if (m_head == m_tail)
                    break;   // the pushes go on filling it
                RecycleHead();
                continue;
            }
            Queued* slot = m_head->Slot(m_headIndex++);
            std::optional<Entry> taken;
            if (slot->alive) {
                taken.emplace(std::move(slot->entry));
                if (const void* target = taken->Target())
                    m_index.Erase(target);
                --m_waiting;
            }
            slot->~Queued();
            if (taken)
                return taken;
        }
        ASSERT(m_waiting == 0);
        m_drainRequested = false;
        return std::nullopt;
    }

    // At the end of a slice: clears the flag when nothing waits; answers whether nothing waits.
    bool ClearRequestIfEmpty()
    {
        CShortLock::CHold hold(m_lock);
        if (m_waiting != 0)
            return false;
        m_drainRequested = false;
        return true;
    }

    IOwner& m_owner;
    const Clock m_clock;
    const unsigned long long m_slice;
    const unsigned m_entriesPerReading;

    // All under the lock. The chain runs from the head block's slot m_headIndex to the tail block's
    // last filled slot; the index holds every waiting entry that has a target.
    CShortLock m_lock;
    Block* m_head = nullptr;
    size_t m_headIndex = 0;
    Block* m_tail = nullptr;
    Block* m_spare = nullptr;
    size_t m_spareCount = 0;
    CAddressTable<Queued*> m_index;
    size_t m_waiting = 0;   // entries alive in the chain
    UpdateSequence m_lastSequence = 0;
    bool m_drainRequested = false;
    bool m_closed = false;
};

}  // namespace Ostrel::GUI
