#pragma once

// The road of live updates from the threads that report them to the one thread that applies them.
//
//   reporting threads   Push(entry)  ---> under the lock, one sequence number per push; an entry of a
//                          |              target that has one waiting joins it there (the waiting one
//                          |              keeps its place), any other goes to the end of its chain:
//                          |              the shown chain when its target is marked shown or the push
//                          |              says it is about to come into view (then a waiting entry
//                          |              moves there too), else the ordinary chain
//                          \__ a push while no drain is asked for asks the owner for one (one
//                              wake-up, not one message per entry); a slice that begins lets the next
//                              push ask again (BeginSlice), and one that ends with entries left keeps
//                              the request while it arranges the next (KeepRequested)
//   draining thread     Drain()      ---> takes a batch of entries under one hold of the lock and
//                                         applies them one after another, batch after batch, until none
//                                         waits or the time slice is over: first the shown entries that
//                                         waited when the slice began, then the ordinary chain from its
//                                         front, then what came to the shown chain since
//                       DrainThrough(n) > for a call: without a time slice, every entry placed up to
//                                         push n, in the order Drain gives them (a call comes after
//                                         everything pushed before it)
//                       SetShown(ts) ---> the targets marked shown from now on; a waiting entry of a
//                                         newly marked target moves from the ordinary chain to the end
//                                         of the shown chain, oldest first
//   any thread          Forget(t, n) ---> what was pushed for target t up to sequence number n never
//                                         reaches Apply
//                       TakeNumber() ---> a number in the pushes' order, for a thread about to read what
//                                         it will push
//                       Unshow(t)    ---> target t is no longer marked (its address may be reused)
//                       Close()      ---> every waiting entry goes, and later pushes are dropped
//
// Why: a thread's posted-message queue is bounded, and one posted message per change loses changes
// when it is full; a queue of one entry per report is not bounded at all when the reports outrun the
// draining thread. Here only the wake-ups travel as messages, one or two pending at a time, and a
// target has at most one waiting entry, so the queue holds at most one entry per target (and one per
// push of an entry without target), however fast the reports come.
//
// The order: an entry is applied in its place (the number of the push that made it) or earlier, never
// later. A push that joins a waiting entry is applied in that entry's place; a shown entry goes ahead
// of the ordinary ones, though not in every slice: one that waits a little takes in more reports of
// its object, and the ordinary entries get the slices between. Entries without target (a grid's
// calls) never move: they wait in the ordinary chain, and one at its front waits until no shown entry
// placed before it is left, so that whatever was pushed before a call is applied before it. No chain
// starves: a slice takes only the shown entries that were there when it began before it goes on with
// the ordinary ones, and the shown chain holds at most one entry per marked target.
//
// The candidates: a push may say that its entry could belong with the shown ones, which only the
// draining thread can tell, and slowly (the owner may read the host's objects). A slice that gives the
// shown entries their turn asks about them first, the first pushed first, for at most half its time;
// those not asked about keep their place for the next turn. Their list gives its room back once it
// holds well below it.
//
// The call's wait: the shown chain is a row of runs whose places ascend (a push comes after every
// place there is; SetShown appends its moves in the order of their places and starts a new run when
// the first of them is placed before the chain's last slot). Within a run the entries placed before a
// call come first, so the first alive slot of each run tells whether the run holds any; each run keeps
// that slot, and passes a dead one once. Finding the next entry a call waits for costs the runs looked
// at, not the slots: neither the entries placed after the call nor the dead slots before them are
// walked again for each entry taken.
//
// The drain flag: set by the push that finds no drain requested, cleared only by a drain that found
// nothing left (under the lock, so a push racing with the end of a drain requests the next one).
// While Drain answers that entries remain, the flag stays set and the owner arranges the next Drain
// itself. A request the owner could not make clears the flag, so that the next push asks again.
//
// The batch: the draining thread would otherwise wait for the lock once per entry while the reporting
// threads take it in turn. An entry of the batch left the chains and the index (a later push of its
// target makes a new entry) but is not applied yet, so Forget still reaches it: under the lock it
// leaves a note for the draining thread, which reads the notes before each entry it applies. A
// forget that comes while an entry is being applied is too late for that entry, as it would be for an
// entry taken alone.
//
// Re-entrancy: Apply may pump messages and so run a nested Drain, Forget or Push; each entry leaves
// its chain before it is applied, and a nested Drain goes on with the batch before it takes more, so
// every entry is applied once and in order.
//
// Memory: entries live in blocks of kBlockEntries that are chained, never moved, and handed back for
// reuse once drained (up to kSpareBlocks are kept, however large the floods were), so a push is a move
// into a slot (or a join) under a short lock, and a steady flood allocates nothing here. The index of
// waiting entries by target (with the room its owner keeps in it, KeepRoomFor) and the marks are
// open-addressing tables (AddressTable.h). A growing vector would move every entry it
// holds at each growth, under the lock, while the reporting threads wait. Targets are keys only: the
// queue never reaches through them.
#include "Registry/AddressTable.h"

#include <afx.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>
#include <optional>
#include <utility>
#include <vector>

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
        // The draining thread, as a slice gives the shown entries their turn, for a target pushed as a
        // candidate whose entry waits with the ordinary ones: whether that entry goes with the shown
        // ones now (in this turn). May be slow (it may read the host's objects): see the constructor.
        // Must not throw.
        virtual bool ComesIntoView(const void*) { return false; }

    protected:
        ~IOwner() = default;
    };

    // Microseconds from any fixed point, never going back.
    typedef unsigned long long (*Clock)();

    // The clock is read after every entriesPerReading entries, reading it may cost more than applying
    // an entry; and before that after the first, the second, the fourth entry and so on, so that a
    // slice of slow entries (a host's slow callbacks) ends after about twice its time, not after that
    // many of them. A coarse clock (any unit; it only has to move now and then, and costs next to
    // nothing to read) is looked at after every entry in between: when it moved, the clock is read
    // too, so that slow entries met late in a slice end it after one tick of the coarse clock at most.
    // A slice takes the shown entries first when the last slice that did began at least
    // shownTurnMicroseconds before it (0: every slice). Before it counts them, it asks the owner about
    // the candidates (ComesIntoView), the first pushed first, at most candidatesPerTurn of them, and
    // only for the first half of the slice, the clock looked at as for the entries: the time of those
    // questions is the slice's, and the shown entries keep at least the other half. The candidates not
    // asked about wait, in their order, for the next turn.
    CUpdateQueue(IOwner& owner, Clock clock, unsigned long long sliceMicroseconds, unsigned entriesPerReading,
                 unsigned long long shownTurnMicroseconds = 0, Clock coarseClock = nullptr,
                 size_t candidatesPerTurn = ~size_t(0))
        : m_owner(owner)
        , m_clock(clock)
        , m_coarseClock(coarseClock)
        , m_slice(sliceMicroseconds)
        , m_entriesPerReading(entriesPerReading)
        , m_shownTurn(shownTurnMicroseconds)
        , m_candidatesPerTurn(candidatesPerTurn)
        , m_batch(std::min<size_t>(entriesPerReading, kMostBatchEntries))
        , m_batchTargets(m_batch.size())
    {
        ASSERT(entriesPerReading > 0);
    }

    ~CUpdateQueue()
    {
        FreeChain(m_ordinary);
        FreeChain(m_shownChain);
        FreeBlocks(m_spare);
    }

    CUpdateQueue(const CUpdateQueue&) = delete;
    CUpdateQueue& operator=(const CUpdateQueue&) = delete;

    // Where a push puts its entry, when its target is not marked shown.
    enum class Placement
    {
        Ordinary,   // with the ordinary entries
        Shown,      // with the shown ones (a change about to bring the target into view), and so does
                    // the waiting entry it joins
        Candidate   // with the ordinary ones, and at the shown entries' turn the owner is asked
                    // whether its entry goes with the shown ones (ComesIntoView)
    };

    // Any thread. A join leaves in entry what the waiting entry no longer needs; it goes with entry.
    void Push(Entry&& entry, Placement placement = Placement::Ordinary)
    {
        const bool toShown = placement == Placement::Shown;
        bool request;
        {
            CShortLock::CHold hold(m_lock);
            if (m_closed)
                return;
            const UpdateSequence sequence = ++m_lastSequence;
            entry.Stamp(sequence);
            const void* target = entry.Target();
            Queued** waiting = target != nullptr ? m_index.Find(target) : nullptr;
            Queued* queued = nullptr;
            if (waiting != nullptr) {
                (*waiting)->entry.Join(entry);
                if (toShown && !(*waiting)->shown)
                    MoveToShownChain(waiting);
                queued = *waiting;
            } else {
                const bool shown = target != nullptr && (toShown || m_shown.Find(target) != nullptr);
                queued = Append(shown ? m_shownChain : m_ordinary, shown, sequence, std::move(entry));
                ++m_waiting;
                m_shownWaiting += shown;
                if (target != nullptr)
                    m_index.Insert(target, queued);
            }
            if (placement == Placement::Candidate && target != nullptr && !queued->shown && !queued->candidate) {
                queued->candidate = true;
                m_candidates.push_back(Listing{target, queued->place});
            }
            request = !m_drainRequested;
            m_drainRequested = true;
        }
        if (request && !m_owner.RequestDrain()) {
            CShortLock::CHold hold(m_lock);
            m_drainRequested = false;
        }
    }

    // The draining thread. Applies entries until none is left (true; the next push requests a drain
    // again) or the slice is over (false; entries remain and the owner must drain again).
    bool Drain()
    {
        const unsigned long long start = m_clock();
        const unsigned long long end = start + m_slice;
        size_t shownFirst = 0;
        if (start - m_lastShownTurn >= m_shownTurn) {
            m_lastShownTurn = start;
            AskAboutCandidates(start + m_slice / 2);
            CShortLock::CHold hold(m_lock);
            shownFirst = m_shownWaiting;
        }
        unsigned long long coarse = CoarseNow();
        for (unsigned applied = 1;; ++applied) {
            std::optional<Entry> next = TakeNext(shownFirst);
            if (!next) {
                DropSpentCandidates();
                return true;
            }
            m_owner.Apply(*next);
            next.reset();
            if (Reached(end, applied, coarse))
                return ClearRequestIfEmpty();
        }
    }

    // The draining thread, for a call made when the push numbered upTo was the last: applies now, in one
    // go, every entry placed up to it (the shown ones placed before an ordinary one ahead of it, as
    // Drain orders them), and first what is left of the batch of a Drain this one is nested in. The
    // entries placed later wait for the next Drain, which stays requested. Answers how many it applied.
    size_t DrainThrough(UpdateSequence upTo)
    {
        size_t applied = 0;
        while (std::optional<Entry> next = TakeNextOf([this, upTo] { return ChooseThrough(upTo); }, false)) {
            m_owner.Apply(*next);
            ++applied;
        }
        return applied;
    }

    // The draining thread, as a slice begins: the drain it was asked for has come, so a push asks for
    // another (one, while none has come): a handler of the slice's notices that handles messages gets
    // a slice of its own, rather than the thread standing still until the handler returns.
    void BeginSlice()
    {
        CShortLock::CHold hold(m_lock);
        m_drainRequested = false;
    }

    // The draining thread, at the end of a slice that leaves entries waiting, before it arranges the
    // next: pushes ask for no drain meanwhile. Answers whether one was asked for since the slice began
    // (a wake-up is on its way).
    bool KeepRequested()
    {
        CShortLock::CHold hold(m_lock);
        const bool requested = m_drainRequested;
        m_drainRequested = true;
        return requested;
    }

    // Any thread: what was pushed for the target up to the sequence number is never applied.
    void Forget(const void* target, UpdateSequence upTo)
    {
        CShortLock::CHold hold(m_lock);
        for (size_t index = 0; index < m_batchTaken; ++index)
            if (m_batchTargets[index] == target) {
                m_batchForgets.emplace_back(target, upTo);
                m_batchNotes.store(true, std::memory_order_release);
                break;
            }
        Queued** waiting = m_index.Find(target);
        if (waiting == nullptr || (*waiting)->entry.Forget(upTo))
            return;
        Drop(**waiting);
    }

    // The targets marked shown from now on, in place of those before (null ones are left out).
    // Waiting entries of the targets move to the shown chain in the order of their places.
    void SetShown(const std::vector<const void*>& targets)
    {
        CAddressTable<bool> shown;
        for (const void* target : targets)
            if (target != nullptr && shown.Find(target) == nullptr)
                shown.Insert(target, true);
        CShortLock::CHold hold(m_lock);
        if (m_closed)
            return;
        std::swap(m_shown, shown);
        MoveToShownChain(targets);
    }

    // A candidate listed: its target and the place of the entry it was listed for.
    struct Listing
    {
        const void* target;
        UpdateSequence place;
    };

    // The draining thread: at most `most` of the listings of candidates whose entries still wait with
    // the ordinary ones, those listed first first, each once until a later push lists it again; the
    // others stay for the next take. A listing names its entry by the entry's place: once that entry
    // is applied, forgotten or shown, the listing is spent, also when a later push made a new entry of
    // the target (which has a listing of its own, further back), and a take passes it. Under a flood
    // nearly every report of a long flat sorted list is a candidate while a take asks for a few: the
    // listings then outnumber the entries, and those of entries placed before the ordinary chain's
    // front are passed without a look into the index. The list is trimmed after PutBackCandidates.
    std::vector<Listing> TakeCandidates(size_t most)
    {
        std::vector<Listing> taken, freed;
        CShortLock::CHold hold(m_lock);
        const Queued* front = Front(m_ordinary);
        const UpdateSequence oldest = front != nullptr ? front->place : m_lastSequence.load(std::memory_order_relaxed) + 1;
        size_t next = m_candidatesHead;
        while (next < m_candidates.size() && taken.size() < most) {
            const Listing listed = m_candidates[next++];
            if (listed.place < oldest)
                continue;
            Queued** waiting = ListedEntry(listed);
            if (waiting == nullptr || !(*waiting)->candidate)
                continue;
            (*waiting)->candidate = false;
            if (!(*waiting)->shown)
                taken.push_back(listed);
        }
        m_candidatesHead = next;
        if (taken.empty())
            TrimCandidates(freed);
        return taken;
    }

    // The draining thread: the waiting entries of the targets go with the shown ones, in the order of
    // their places.
    void MoveToShown(const std::vector<const void*>& targets)
    {
        CShortLock::CHold hold(m_lock);
        if (!m_closed)
            MoveToShownChain(targets);
    }

    // Any thread: room for the entries of that many targets, in place of the room asked for before:
    // made now (while few entries wait, it costs little) rather than by a push while entries of them
    // all wait, which holds up every other push and the draining thread for as long as the index takes
    // to grow; given back when the targets become far fewer.
    void KeepRoomFor(size_t targets)
    {
        CShortLock::CHold hold(m_lock);
        m_index.KeepRoomFor(targets);
    }

    // Any thread: the target is no longer marked shown (an entry of it in the shown chain stays there).
    void Unshow(const void* target)
    {
        CShortLock::CHold hold(m_lock);
        m_shown.Erase(target);
    }

    // The last number given so far, to a push or by TakeNumber (0 before the first).
    UpdateSequence GetLastSequence() { return m_lastSequence.load(std::memory_order_acquire); }

    // Any thread: a number of the pushes' count: every push numbered below it was made before it was
    // taken, every push made after it is numbered above it. A thread takes one before it reads what it
    // will push, so that of two readings of one thing the one numbered higher began later.
    UpdateSequence TakeNumber() { return ++m_lastSequence; }

    // Any thread: the entries waiting go (destroyed on the calling thread), and so does every later
    // push. For a queue whose draining thread is gone.
    void Close()
    {
        Chain ordinary, shownChain;
        {
            CShortLock::CHold hold(m_lock);
            m_closed = true;
            m_batchNotes.store(true, std::memory_order_release);   // the batch goes too
            std::swap(ordinary, m_ordinary);
            std::swap(shownChain, m_shownChain);
            m_shownRuns.clear();
            m_shownLastPlace = 0;
            std::vector<Listing>().swap(m_candidates);   // its room goes too
            m_candidatesHead = 0;
            m_index.Clear();
            m_shown.Clear();
            m_waiting = 0;
            m_shownWaiting = 0;
        }
        FreeChain(ordinary);
        FreeChain(shownChain);
    }

    // Entries waiting to be applied (any thread, for tests and figures); those in the shown chain.
    size_t GetCount()
    {
        CShortLock::CHold hold(m_lock);
        return m_waiting + m_batchLeft.load(std::memory_order_relaxed);
    }
    size_t GetShownCount()
    {
        CShortLock::CHold hold(m_lock);
        return m_shownWaiting;
    }
    // The room held for candidates, in listings.
    size_t GetCandidateRoom()
    {
        CShortLock::CHold hold(m_lock);
        return m_candidates.capacity();
    }
    // The candidates' listings kept, spent ones among them (for tests).
    size_t GetCandidateListings()
    {
        CShortLock::CHold hold(m_lock);
        return m_candidates.size() - m_candidatesHead;
    }

private:
    struct Queued
    {
        bool alive;            // false once taken, forgotten or moved: skipped by the drain
        bool shown;            // in the shown chain
        bool candidate;        // listed among the candidates and not taken since
        UpdateSequence place;  // the push that made the entry
        Entry entry;
    };

    static constexpr size_t kBlockEntries = 256;
    static constexpr size_t kSpareBlocks = 64;
    static constexpr size_t kMostBatchEntries = 64;

    struct Block
    {
        Queued* Slot(size_t index) { return reinterpret_cast<Queued*>(storage) + index; }

        Block* next = nullptr;
        size_t count = 0;   // slots filled
        alignas(Queued) unsigned char storage[kBlockEntries * sizeof(Queued)];
    };

    // The slots from the head block's slot headIndex to the tail block's last filled slot. Ordinals
    // count the slots ever appended: the head's, and the one the next slot appended gets.
    struct Chain
    {
        Block* head = nullptr;
        size_t headIndex = 0;
        Block* tail = nullptr;
        size_t headOrdinal = 0;
        size_t endOrdinal = 0;
    };

    // A run of the shown chain (see the header): its first slot that may be alive (the index in its
    // block, and its ordinal), and the ordinal at which the next run begins (kOpen for the last run,
    // which the appends extend).
    struct Run
    {
        Block* block;
        size_t index;
        size_t ordinal;
        size_t end;
    };
    static constexpr size_t kOpen = ~size_t(0);

    // Under the lock: a new slot at the end of the chain, in a spare block or a new one when the tail
    // block is full.
    Queued* Append(Chain& chain, bool shown, UpdateSequence place, Entry&& entry)
    {
        Block* block = chain.tail;
        if (block == nullptr || block->count == kBlockEntries) {
            block = m_spare;
            if (block != nullptr) {
                m_spare = block->next;
                --m_spareCount;
                block->next = nullptr;
                block->count = 0;
            } else {
                block = new Block;
            }
            (chain.tail != nullptr ? chain.tail->next : chain.head) = block;
            chain.tail = block;
        }
        Queued* queued = new (block->Slot(block->count)) Queued{true, shown, false, place, std::move(entry)};
        ASSERT(shown == (&chain == &m_shownChain));
        if (shown)
            NoteShownSlot(block, block->count, chain.endOrdinal, place);
        ++block->count;
        ++chain.endOrdinal;
        return queued;
    }

    // Under the lock: a slot appended to the shown chain, placed before its last slot, begins a new run;
    // the runs that the chain's head has passed go.
    void NoteShownSlot(Block* block, size_t index, size_t ordinal, UpdateSequence place)
    {
        if (m_shownRuns.empty() || place < m_shownLastPlace) {
            if (!m_shownRuns.empty())
                m_shownRuns.back().end = ordinal;
            const size_t head = m_shownChain.headOrdinal;
            const auto live = [head](const Run& run) { return run.end > head; };
            m_shownRuns.erase(m_shownRuns.begin(), std::find_if(m_shownRuns.begin(), m_shownRuns.end(), live));
            m_shownRuns.push_back(Run{block, index, ordinal, kOpen});
        }
        m_shownLastPlace = place;
    }

    // Under the lock: the first alive slot of the chain, the spent ones before it destroyed and their
    // blocks handed back; null when none is alive.
    Queued* Front(Chain& chain)
    {
        while (chain.head != nullptr) {
            if (chain.headIndex == chain.head->count) {
                if (chain.head == chain.tail)
                    return nullptr;   // the pushes go on filling it
                RecycleHead(chain);
                continue;
            }
            Queued* slot = chain.head->Slot(chain.headIndex);
            if (slot->alive)
                return slot;
            slot->~Queued();
            ++chain.headIndex;
            ++chain.headOrdinal;
        }
        return nullptr;
    }

    // Under the lock: the first alive slot of the shown chain placed before the given place: the first
    // alive slot of the first run that begins with one (see the header). Runs found spent go, but the
    // last, which later appends extend.
    Queued* FirstShownBefore(UpdateSequence place)
    {
        Queued* found = nullptr;
        size_t kept = 0, index = 0;
        for (; index < m_shownRuns.size() && found == nullptr; ++index) {
            Run& run = m_shownRuns[index];
            Queued* first = FirstAlive(run);
            if (first == nullptr && run.end != kOpen)
                continue;
            if (first != nullptr && first->place < place)
                found = first;
            m_shownRuns[kept++] = run;
        }
        m_shownRuns.erase(m_shownRuns.begin() + static_cast<std::ptrdiff_t>(kept),
                          m_shownRuns.begin() + static_cast<std::ptrdiff_t>(index));
        return found;
    }

    // Under the lock: the run's first alive slot, its dead ones passed for good; null when it holds
    // none (yet). A run that the chain's head has reached starts from the head: the slots before it
    // are spent, and their blocks may be gone.
    Queued* FirstAlive(Run& run)
    {
        const Chain& chain = m_shownChain;
        if (run.ordinal <= chain.headOrdinal)
            run = Run{chain.head, chain.headIndex, chain.headOrdinal, run.end};
        const size_t end = std::min(run.end, chain.endOrdinal);
        while (run.ordinal < end) {
            if (run.index == run.block->count) {
                run.block = run.block->next;
                run.index = 0;
                continue;
            }
            Queued* slot = run.block->Slot(run.index);
            if (slot->alive)
                return slot;
            ++run.index;
            ++run.ordinal;
        }
        return nullptr;
    }

    // Under the lock: the front block, every slot of it spent, goes back to the spares (or is freed).
    void RecycleHead(Chain& chain)
    {
        Block* spent = chain.head;
        chain.head = spent->next;
        chain.headIndex = 0;
        if (chain.head == nullptr)
            chain.tail = nullptr;
        spent->count = 0;
        if (m_spareCount < kSpareBlocks) {
            spent->next = m_spare;
            m_spare = spent;
            ++m_spareCount;
        } else {
            delete spent;
        }
    }

    // The slots of the chain are destroyed, its blocks freed.
    static void FreeChain(Chain& chain)
    {
        size_t from = chain.headIndex;
        for (Block* block = chain.head; block != nullptr; block = block->next, from = 0)
            for (size_t index = from; index < block->count; ++index)
                block->Slot(index)->~Queued();
        FreeBlocks(chain.head);
        chain = Chain();
    }

    static void FreeBlocks(Block* block)
    {
        while (block != nullptr) {
            Block* next = block->next;
            delete block;
            block = next;
        }
    }

    // The coarse clock now (0 without one).
    unsigned long long CoarseNow() const { return m_coarseClock != nullptr ? m_coarseClock() : 0; }

    // After the done-th step of a run (an entry applied, a candidate asked about), counted from 1:
    // whether the clock, looked at on the schedule above, has reached the run's end. coarse is the
    // coarse clock as the last step left it.
    bool Reached(unsigned long long end, unsigned done, unsigned long long& coarse) const
    {
        bool reading = done < m_entriesPerReading ? (done & (done - 1)) == 0 : done % m_entriesPerReading == 0;
        if (!reading && m_coarseClock != nullptr) {
            const unsigned long long now = m_coarseClock();
            reading = now != coarse;
            coarse = now;
        }
        return reading && m_clock() >= end;
    }

    // The draining thread, at the shown entries' turn: the owner is asked about the candidates, the
    // first pushed first, until the clock reaches `until` or m_candidatesPerTurn were asked about
    // (without the lock: the owner may read the host's objects); the entries of those that come into
    // view go with the shown ones. Those not asked about keep their place at the front of the list.
    void AskAboutCandidates(unsigned long long until)
    {
        std::vector<Listing> taken = TakeCandidates(m_candidatesPerTurn);
        if (taken.empty())
            return;
        std::vector<const void*> intoView;
        unsigned long long coarse = CoarseNow();
        size_t asked = 0;
        while (asked < taken.size()) {
            const void* target = taken[asked++].target;
            if (m_owner.ComesIntoView(target))
                intoView.push_back(target);
            if (Reached(until, static_cast<unsigned>(asked), coarse))
                break;
        }
        {
            std::vector<Listing> freed;
            CShortLock::CHold hold(m_lock);
            PutBackCandidates(taken, asked);
            TrimCandidates(freed);
        }
        if (!intoView.empty())
            MoveToShown(intoView);
    }

    // Under the lock: the index slot of the entry the listing was made for, null once it went.
    Queued** ListedEntry(const Listing& listed)
    {
        Queued** waiting = m_index.Find(listed.target);
        return waiting != nullptr && (*waiting)->place == listed.place ? waiting : nullptr;
    }

    // Under the lock: the taken targets from `from` on, not asked about, go back to the front of the
    // list in their order, those whose entries still wait with the ordinary ones (a target pushed as a
    // candidate again meanwhile is also further back, where it is passed once this one is taken). The
    // slots just before the head are spent, so they take them, unless a nested turn trimmed them.
    void PutBackCandidates(std::vector<Listing>& taken, size_t from)
    {
        size_t kept = from;
        for (size_t index = from; index < taken.size() && !m_closed; ++index) {
            Queued** waiting = ListedEntry(taken[index]);
            if (waiting == nullptr || (*waiting)->shown)
                continue;
            (*waiting)->candidate = true;
            taken[kept++] = taken[index];
        }
        const size_t count = kept - from;
        const auto first = taken.begin() + static_cast<std::ptrdiff_t>(from);
        if (m_candidatesHead >= count) {
            m_candidatesHead -= count;
            std::copy(first, first + static_cast<std::ptrdiff_t>(count),
                      m_candidates.begin() + static_cast<std::ptrdiff_t>(m_candidatesHead));
        } else {
            m_candidates.insert(m_candidates.begin() + static_cast<std::ptrdiff_t>(m_candidatesHead), first,
                                first + static_cast<std::ptrdiff_t>(count));
        }
    }

    // The room for candidates kept however few wait (64 KB), so that an ordinary load never grows it
    // again.
    static constexpr size_t kCandidatesRoomKept = 4096;

    // Under the lock: the spent slots before the head go once they are the larger part of the list, and
    // the room goes back once it is four times what the list holds (beyond kCandidatesRoomKept): after
    // a flood into a long sorted list it held a slot for nearly every object. The old room moves to
    // freed, to be freed after the lock is released.
    void TrimCandidates(std::vector<Listing>& freed)
    {
        if (m_candidatesHead == m_candidates.size()) {
            m_candidates.clear();
            m_candidatesHead = 0;
        } else if (m_candidatesHead > m_candidates.size() / 2) {
            m_candidates.erase(m_candidates.begin(), m_candidates.begin() + static_cast<std::ptrdiff_t>(m_candidatesHead));
            m_candidatesHead = 0;
        }
        if (m_candidates.capacity() <= kCandidatesRoomKept || m_candidates.capacity() / 4 < m_candidates.size())
            return;
        std::vector<Listing> smaller;
        smaller.reserve(std::max(kCandidatesRoomKept, 2 * m_candidates.size()));
        smaller.assign(m_candidates.begin(), m_candidates.end());
        m_candidates.swap(smaller);
        freed.swap(smaller);
    }

    // The draining thread, as a drain finds the queue empty: the candidates left have no entry any
    // more (unless pushes came since).
    void DropSpentCandidates()
    {
        std::vector<Listing> freed;
        CShortLock::CHold hold(m_lock);
        if (m_waiting == 0)
            m_candidatesHead = m_candidates.size();
        TrimCandidates(freed);
    }

    // Under the lock: the waiting entries of the targets that are not in the shown chain move to its
    // end in the order of their places.
    void MoveToShownChain(const std::vector<const void*>& targets)
    {
        std::vector<Queued**> moving;
        for (const void* target : targets) {
            Queued** waiting = target != nullptr ? m_index.Find(target) : nullptr;
            if (waiting != nullptr && !(*waiting)->shown)
                moving.push_back(waiting);
        }
        std::sort(moving.begin(), moving.end(), [](Queued** a, Queued** b) { return (*a)->place < (*b)->place; });
        moving.erase(std::unique(moving.begin(), moving.end()), moving.end());
        for (Queued** waiting : moving)
            MoveToShownChain(waiting);
    }

    // Under the lock: the ordinary entry that the index slot names moves to the end of the shown chain.
    void MoveToShownChain(Queued** waiting)
    {
        Queued& from = **waiting;
        ASSERT(from.alive && !from.shown);
        *waiting = Append(m_shownChain, true, from.place, std::move(from.entry));
        from.alive = false;
        ++m_shownWaiting;
    }

    // Under the lock: the alive slot leaves the waiting entries (its slot is destroyed when its chain's
    // front reaches it).
    void Drop(Queued& queued)
    {
        ASSERT(queued.alive);
        queued.alive = false;
        if (const void* target = queued.entry.Target())
            m_index.Erase(target);
        --m_waiting;
        m_shownWaiting -= queued.shown;
    }

    // Under the lock: the entry to apply next, or null when none waits. shownFirst counts down the
    // shown entries the slice takes before the ordinary ones.
    Queued* ChooseNext(size_t& shownFirst)
    {
        Queued* ordinary = Front(m_ordinary);
        Queued* next = nullptr;
        if (ordinary != nullptr && ordinary->entry.Target() == nullptr && m_shownWaiting != 0)
            next = FirstShownBefore(ordinary->place);   // a call comes after everything pushed before it
        if (next == nullptr && shownFirst != 0) {
            next = Front(m_shownChain);
            shownFirst -= next != nullptr;
        }
        if (next == nullptr)
            next = ordinary != nullptr ? ordinary : Front(m_shownChain);
        return next;
    }

    // Under the lock: the entry DrainThrough applies next, or null when none placed up to upTo waits.
    // An ordinary entry's place bounds the shown ones that go before it.
    Queued* ChooseThrough(UpdateSequence upTo)
    {
        Queued* ordinary = Front(m_ordinary);
        if (ordinary != nullptr && ordinary->place > upTo)
            ordinary = nullptr;
        Queued* shown = nullptr;
        if (m_shownWaiting != 0)
            shown = FirstShownBefore(ordinary != nullptr ? ordinary->place : upTo + 1);
        return shown != nullptr ? shown : ordinary;
    }

    // The draining thread: the next entry of the batch, a new batch taken when it is spent; none, with
    // the drain flag cleared, when nothing waits.
    std::optional<Entry> TakeNext(size_t& shownFirst)
    {
        return TakeNextOf([this, &shownFirst] { return ChooseNext(shownFirst); }, true);
    }

    // The same with the entries that choose() picks under the lock, until it picks none; only a choice
    // of every waiting entry (all) then finds the queue empty and clears the drain flag.
    template <typename Choose>
    std::optional<Entry> TakeNextOf(Choose&& choose, bool all)
    {
        if (m_batchNotes.load(std::memory_order_acquire)) {
            CShortLock::CHold hold(m_lock);
            ReadBatchNotes();
        }
        while (m_batchNext < m_batchEnd) {
            std::optional<Entry>& slot = m_batch[m_batchNext++];
            if (slot) {
                m_batchLeft.fetch_sub(1, std::memory_order_relaxed);
                std::optional<Entry> taken(std::move(*slot));
                slot.reset();
                return taken;
            }
        }
        CShortLock::CHold hold(m_lock);
        m_batchForgets.clear();
        m_batchNotes.store(false, std::memory_order_relaxed);
        size_t taken = 0;
        while (taken < m_batch.size()) {
            Queued* next = choose();
            if (next == nullptr)
                break;
            Drop(*next);
            m_batchTargets[taken] = next->entry.Target();
            m_batch[taken++].emplace(std::move(next->entry));
        }
        m_batchTaken = taken;
        m_batchEnd = taken;
        if (taken == 0) {
            m_batchNext = 0;
            if (all) {
                ASSERT(m_waiting == 0 && m_shownWaiting == 0);
                m_drainRequested = false;
            }
            return std::nullopt;
        }
        m_batchNext = 1;
        m_batchLeft.store(taken - 1, std::memory_order_relaxed);
        std::optional<Entry> first(std::move(*m_batch[0]));
        m_batch[0].reset();
        return first;
    }

    // The draining thread, under the lock: the forgets noted since the batch was taken reach the
    // entries of it not applied yet; a closed queue drops them.
    void ReadBatchNotes()
    {
        for (size_t index = m_batchNext; index < m_batchEnd; ++index) {
            std::optional<Entry>& slot = m_batch[index];
            if (!slot)
                continue;
            bool left = !m_closed;
            for (const auto& note : m_batchForgets)
                if (left && note.first == slot->Target())
                    left = slot->Forget(note.second);
            if (!left) {
                slot.reset();
                m_batchLeft.fetch_sub(1, std::memory_order_relaxed);
            }
        }
        m_batchForgets.clear();
        m_batchNotes.store(false, std::memory_order_relaxed);
    }

    // At the end of a slice: clears the flag when nothing waits; answers whether nothing waits.
    bool ClearRequestIfEmpty()
    {
        CShortLock::CHold hold(m_lock);
        if (m_waiting != 0 || m_batchLeft.load(std::memory_order_relaxed) != 0)
            return false;
        m_drainRequested = false;
        return true;
    }

    IOwner& m_owner;
    const Clock m_clock;
    const Clock m_coarseClock;   // null: the clock is read on the schedule alone
    const unsigned long long m_slice;
    const unsigned m_entriesPerReading;
    const unsigned long long m_shownTurn;
    const size_t m_candidatesPerTurn;
    unsigned long long m_lastShownTurn = 0;   // the draining thread's

    // All under the lock. The index holds every waiting entry that has a target, in either chain.
    CShortLock m_lock;
    Chain m_ordinary;
    Chain m_shownChain;
    Block* m_spare = nullptr;
    size_t m_spareCount = 0;
    CAddressTable<Queued*> m_index;
    CAddressTable<bool> m_shown;   // the targets marked shown
    std::vector<Run> m_shownRuns;  // the shown chain's runs, in chain order
    // The candidates' listings not taken yet, from m_candidatesHead on, in the order listed (one per
    // waiting entry at most, but for one put back while a later push listed its entry's target again,
    // and spent ones: their entries went since, until a take passes them or a drain finds the queue
    // empty).
    std::vector<Listing> m_candidates;
    size_t m_candidatesHead = 0;
    UpdateSequence m_shownLastPlace = 0;   // the place of the shown chain's last slot
    size_t m_waiting = 0;          // entries alive in both chains
    size_t m_shownWaiting = 0;     // of them in the shown chain
    // Taken under the lock by a push, without it by TakeNumber.
    std::atomic<UpdateSequence> m_lastSequence{0};
    bool m_drainRequested = false;
    bool m_closed = false;

    // The batch: its slots from m_batchNext to m_batchEnd wait to be applied (the draining thread's
    // own); m_batchLeft counts those not forgotten. Under the lock: the targets of the batch's first
    // m_batchTaken entries, and the forgets noted for them since it was taken (m_batchNotes set).
    std::vector<std::optional<Entry>> m_batch;
    size_t m_batchNext = 0;
    size_t m_batchEnd = 0;
    std::atomic<size_t> m_batchLeft{0};
    std::vector<const void*> m_batchTargets;
    size_t m_batchTaken = 0;
    std::vector<std::pair<const void*, UpdateSequence>> m_batchForgets;
    std::atomic<bool> m_batchNotes{false};
};

}  // namespace Ostrel::GUI
