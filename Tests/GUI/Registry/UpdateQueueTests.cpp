// The update queue: many threads push, one drains in time slices; one wake-up while entries wait;
// nothing is lost; forgotten targets are skipped; shown targets go first, never ahead of a call
// pushed after them.
#include "Registry/UpdateQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Ostrel::GUI::CUpdateQueue;
using Ostrel::GUI::UpdateSequence;

// An entry with a target takes in the later pushes of its target while it waits: it is applied as the
// names of every push it holds, in push order ("a+c").
struct TestEntry
{
    TestEntry(const void* target, std::string name) : target(target) { parts.push_back({std::move(name), 0}); }

    const void* Target() const { return target; }
    void Stamp(UpdateSequence sequence) { parts.front().second = sequence; }
    void Join(TestEntry& later)
    {
        parts.push_back(later.parts.front());
        later.parts.clear();
    }
    bool Forget(UpdateSequence upTo)
    {
        parts.erase(std::remove_if(parts.begin(), parts.end(), [upTo](const auto& part) { return part.second <= upTo; }),
                    parts.end());
        return !parts.empty();
    }
    std::string Name() const
    {
        std::string name;
        for (const auto& part : parts)
            name += (name.empty() ? "" : "+") + part.first;
        return name;
    }

    const void* target;
    std::vector<std::pair<std::string, UpdateSequence>> parts;
};

typedef std::vector<std::string> Names;

// The clock advances one microsecond per reading, so that a slice of n microseconds applies n entries.
std::atomic<unsigned long long> g_now{0};
unsigned long long CountingClock()
{
    return g_now++;
}

class Owner : public CUpdateQueue<TestEntry>::IOwner
{
public:
    bool RequestDrain() override
    {
        ++requests;
        return grantRequests;
    }
    void Apply(TestEntry& entry) override
    {
        applied.push_back(entry.Name());
        if (onApply)
            onApply(entry);
    }

    std::atomic<int> requests{0};
    bool grantRequests = true;
    Names applied;
    std::function<void(TestEntry&)> onApply;
};

const int kTargetX = 0, kTargetY = 1, kTargetZ = 2, kTargetS = 3;
const void* const X = &kTargetX;
const void* const Y = &kTargetY;
const void* const Z = &kTargetZ;
const void* const S = &kTargetS;
// Entries without a target join nothing.
const void* const kNone = nullptr;

class UpdateQueue : public testing::Test
{
protected:
    void Push(const void* target, const char* name) { m_queue.Push(TestEntry{target, name}); }

    Owner m_owner;
    CUpdateQueue<TestEntry> m_queue{m_owner, &CountingClock, 1000000, 1};
};

}  // namespace

TEST_F(UpdateQueue, OneDrainIsRequestedUntilADrainFindsTheQueueEmpty)
{
    Push(X, "a");
    Push(Y, "b");
    Push(kNone, "c");
    EXPECT_EQ(1, m_owner.requests);
    EXPECT_EQ(3u, m_queue.GetCount());
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"a", "b", "c"}), m_owner.applied);
    EXPECT_EQ(0u, m_queue.GetCount());
    Push(X, "d");
    EXPECT_EQ(2, m_owner.requests) << "the emptied queue asks again";
}

TEST_F(UpdateQueue, APushOfATargetWithAWaitingEntryJoinsItInItsPlace)
{
    Push(X, "a");
    Push(Y, "b");
    Push(X, "c");
    Push(kNone, "d");
    Push(kNone, "e");
    Push(X, "f");
    Push(Y, "g");
    EXPECT_EQ(4u, m_queue.GetCount()) << "one entry per target, one per push without target";
    EXPECT_EQ(UpdateSequence(7), m_queue.GetLastSequence()) << "every push is numbered";
    EXPECT_EQ(1, m_owner.requests);
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"a+c+f", "b+g", "d", "e"}), m_owner.applied);
}

TEST_F(UpdateQueue, ASliceEndsWithEntriesLeftAndTheNextDrainGoesOnInOrder)
{
    // The clock is read once before the first entry, after the first, the second, the fourth... entry
    // until the n-th, and then after every n-th entry.
    const struct
    {
        unsigned entriesPerReading;
        unsigned long long slice;
        Names first;
    } cases[] = {
        {1, 3, {"a", "b", "c"}},
        {2, 2, {"a", "b"}},
        {2, 3, {"a", "b", "c", "d"}},
        {4, 1, {"a"}},
        {4, 3, {"a", "b", "c", "d"}},
        {3, 3, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "a reading every " << c.entriesPerReading << ", a slice of " << c.slice);
        Owner owner;
        CUpdateQueue<TestEntry> queue(owner, &CountingClock, c.slice, c.entriesPerReading);
        for (const char* name : {"a", "b", "c", "d", "e"})
            queue.Push(TestEntry{kNone, name});
        EXPECT_FALSE(queue.Drain()) << "the slice is over";
        EXPECT_EQ(c.first, owner.applied);
        queue.Push(TestEntry{kNone, "f"});
        EXPECT_EQ(1, owner.requests) << "the owner continues the drain; no second request";
        while (!queue.Drain()) {
        }
        EXPECT_EQ(Names({"a", "b", "c", "d", "e", "f"}), owner.applied) << "the rest, then the entry pushed meanwhile";
    }
}

// Slow entries met after the schedule of readings has spread out: without a coarse clock the slice
// runs on to the next reading; with one that moved, the clock is read after the entry that made it
// move, and the slice ends there.
TEST_F(UpdateQueue, SlowEntriesLateInASliceEndItAsSoonAsTheCoarseClockMoves)
{
    static unsigned long long now;
    const auto slowFrom = [](Owner& owner, int first) {
        owner.onApply = [first](TestEntry& entry) {
            if (std::stoi(entry.Name()) >= first)
                now += 5000;   // five milliseconds an entry
        };
    };
    const struct
    {
        CUpdateQueue<TestEntry>::Clock coarse;
        size_t applied;
    } cases[] = {
        {nullptr, 32},                     // the reading after the 32nd entry
        {[] { return now / 1000; }, 22},   // the slow entry that passed the end moved the coarse clock
        {[] { return 7ull; }, 32},         // a coarse clock that never moves changes nothing
    };
    for (const auto& c : cases) {
        now = 0;
        Owner owner;
        slowFrom(owner, 21);
        CUpdateQueue<TestEntry> queue(owner, [] { return now; }, 8000, 16, 0, c.coarse);
        for (int i = 1; i <= 40; ++i)
            queue.Push(TestEntry{kNone, std::to_string(i)});
        EXPECT_FALSE(queue.Drain());
        EXPECT_EQ(c.applied, owner.applied.size());
    }
}

// Candidates whose questions are slow (the owner reads the host's objects): a slice that gives the
// shown entries their turn asks about them only in the first half of its time, and the entries fill
// the rest; no slice runs past its time by more than one step. Those not asked about wait in their
// order for the next turn, where each is asked about once: also one pushed again meanwhile (its entry
// keeps its place), but not one forgotten meanwhile.
TEST_F(UpdateQueue, SlowCandidatesKeepTheSlicesTimeAndTheRestWaitInTheirOrderForTheNextTurn)
{
    static unsigned long long now;
    static unsigned long long sliceBegan;
    class Asking : public Owner
    {
    public:
        bool ComesIntoView(const void* target) override
        {
            latest = std::max(latest, now - sliceBegan);
            asked.push_back(static_cast<int>(static_cast<const char*>(target) - targets));
            if (onAsk)
                onAsk();
            now += askMicroseconds;
            return true;
        }
        char targets[12] = {};
        std::vector<int> asked;
        unsigned long long latest = 0;   // the latest start of a question in its slice
        unsigned long long askMicroseconds = 0;
        std::function<void()> onAsk;
    };
    const struct
    {
        unsigned long long ask, apply;
    } cases[] = {
        {1000, 1000},   // the clock read after the 1st, 2nd and 4th question, and as the coarse clock moves
        {3000, 500},
        {500, 2000},    // the shown entries that a turn brings take more than one slice
    };
    typedef CUpdateQueue<TestEntry>::Placement Placement;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ask << " us a question, " << c.apply << " us an entry");
        now = 0;
        Asking owner;
        owner.askMicroseconds = c.ask;
        owner.onApply = [&c](TestEntry&) { now += c.apply; };
        CUpdateQueue<TestEntry> queue(owner, [] { return now; }, 8000, 16, 0, [] { return now / 1000; }, 128);
        for (int index = 0; index < 40; ++index)   // ahead of the candidates' entries in their chain
            queue.Push(TestEntry{kNone, "o"});
        for (int index = 0; index < 12; ++index)
            queue.Push(TestEntry{&owner.targets[index], "c" + std::to_string(index)}, Placement::Candidate);
        owner.onAsk = [&] {
            owner.onAsk = nullptr;
            queue.Push(TestEntry{&owner.targets[6], "again"}, Placement::Candidate);
            queue.Forget(&owner.targets[9], queue.GetLastSequence());
        };
        bool drained = false;
        for (int slice = 0; slice < 100 && !drained; ++slice) {
            sliceBegan = now;
            owner.latest = 0;
            drained = queue.Drain();
            EXPECT_LE(now - sliceBegan, 8000 + std::max(c.ask, c.apply)) << "slice " << slice;
            EXPECT_LT(owner.latest, 4000u) << "a question in the second half of slice " << slice;
        }
        EXPECT_TRUE(drained);
        EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11}), owner.asked);
        Names candidates;
        for (const std::string& name : owner.applied)
            if (name != "o")
                candidates.push_back(name);
        EXPECT_EQ(Names({"c0", "c1", "c2", "c3", "c4", "c5", "c6+again", "c7", "c8", "c10", "c11"}), candidates);
        EXPECT_EQ(51u, owner.applied.size());
    }
}

// A flood of candidates into a long list leaves room for a slot of each: once they are gone, the room
// goes back too (but for a few pages).
TEST_F(UpdateQueue, TheCandidatesRoomGoesBackOnceTheyAreGone)
{
    std::vector<char> targets(100000);
    CUpdateQueue<TestEntry> queue(m_owner, &CountingClock, 1000000000, 1, 0, nullptr, 128);
    for (char& target : targets)
        queue.Push(TestEntry{&target, "c"}, CUpdateQueue<TestEntry>::Placement::Candidate);
    EXPECT_GE(queue.GetCandidateRoom(), targets.size());
    EXPECT_TRUE(queue.Drain()) << "one turn asks about 128 and applies every entry";
    queue.Push(TestEntry{X, "x"}, CUpdateQueue<TestEntry>::Placement::Candidate);
    EXPECT_TRUE(queue.Drain());
    EXPECT_EQ(targets.size() + 1, m_owner.applied.size());
    EXPECT_LE(queue.GetCandidateRoom(), 8192u);
}

TEST_F(UpdateQueue, APushOfTheTargetBeingAppliedIsANewEntryDrainedInTheSameRun)
{
    m_owner.onApply = [&](TestEntry& entry) {
        if (entry.Name() == "a")
            Push(X, "b");
    };
    Push(X, "a");
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"a", "b"}), m_owner.applied);
    EXPECT_EQ(1, m_owner.requests);
}

TEST_F(UpdateQueue, ForgettingATargetDropsWhatWasPushedUpToTheNumberAndKeepsWhatCameLater)
{
    Push(X, "x1");
    const UpdateSequence afterX1 = m_queue.GetLastSequence();
    Push(Y, "y1");
    Push(X, "x2");
    Push(Z, "z1");
    m_queue.Forget(X, afterX1);
    m_queue.Forget(Z, m_queue.GetLastSequence());
    EXPECT_EQ(2u, m_queue.GetCount()) << "z1 went with everything of Z";
    Push(Z, "z2");   // a new entry at the end
    m_owner.onApply = [&](TestEntry& entry) {
        if (entry.Name() != "y1")
            return;
        m_queue.Forget(Z, m_queue.GetLastSequence());   // z2 waits behind
        Push(X, "x3");                                  // X's entry was applied already
        m_queue.Forget(Y, m_queue.GetLastSequence());   // nothing of Y waits: nothing happens
    };
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"x2", "y1", "x3"}), m_owner.applied);
    EXPECT_EQ(0u, m_queue.GetCount());
}

TEST_F(UpdateQueue, AClosedQueueDropsWhatWaitsAndEveryLaterPush)
{
    Push(X, "a");
    Push(kNone, "b");
    m_queue.Close();
    EXPECT_EQ(0u, m_queue.GetCount());
    Push(X, "c");
    Push(kNone, "d");
    EXPECT_EQ(0u, m_queue.GetCount());
    EXPECT_EQ(1, m_owner.requests) << "only the first push asked";
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names(), m_owner.applied);
}

TEST_F(UpdateQueue, ARequestThatCouldNotBeMadeIsMadeAgainByTheNextPush)
{
    m_owner.grantRequests = false;
    Push(kNone, "a");
    Push(kNone, "b");
    EXPECT_EQ(2, m_owner.requests);
    m_owner.grantRequests = true;
    Push(kNone, "c");
    Push(kNone, "d");
    EXPECT_EQ(3, m_owner.requests);
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"a", "b", "c", "d"}), m_owner.applied) << "nothing was lost";
}

TEST_F(UpdateQueue, ANestedDrainAppliesEveryEntryOnceInOrder)
{
    m_owner.onApply = [&](TestEntry& entry) {
        if (entry.Name() == "b")
            m_queue.Drain();  // a message pump inside a handler
    };
    for (const char* name : {"a", "b", "c", "d"})
        Push(kNone, name);
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"a", "b", "c", "d"}), m_owner.applied);
}

TEST_F(UpdateQueue, AShownTargetsEntryIsAppliedBeforeOrdinaryEntriesPushedEarlier)
{
    Push(X, "x1");
    Push(Y, "y1");
    Push(Z, "z1");
    m_queue.SetShown({Z, Y});   // waiting entries move ahead, oldest first
    Push(kNone, "c");
    Push(S, "s1");
    m_queue.SetShown({S, X});   // y1 and z1 keep their gained place; s1 and x1 move behind them
    Push(Z, "z2");              // joins z1 where it waits
    Push(Y, "y2");
    EXPECT_EQ(5u, m_queue.GetCount());
    EXPECT_EQ(4u, m_queue.GetShownCount());
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"y1+y2", "z1+z2", "x1", "s1", "c"}), m_owner.applied);

    m_owner.applied.clear();
    Push(Y, "y3");   // no longer marked
    Push(X, "x2");
    EXPECT_EQ(1u, m_queue.GetShownCount());
    m_queue.Unshow(X);
    Push(kNone, "c2");
    Push(X, "x3");
    EXPECT_EQ(1u, m_queue.GetShownCount()) << "unmarking leaves x2 where it waits";
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"x2+x3", "y3", "c2"}), m_owner.applied);

    m_owner.applied.clear();
    Push(Y, "y4");
    Push(X, "x4");   // ordinary now
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"y4", "x4"}), m_owner.applied);
}

// A call waits at the front of the ordinary chain until no shown entry placed before it is left, also
// when that entry moved ahead during the slice; shown entries pushed after it may pass it.
TEST_F(UpdateQueue, ACallComesAfterEverythingPushedBeforeItWhereverThoseEntriesMoved)
{
    m_owner.onApply = [&](TestEntry& entry) {
        if (entry.Name() == "p")
            m_queue.SetShown({X, Y, Z});
    };
    Push(kNone, "p");
    Push(X, "a");
    Push(kNone, "c");
    Push(Y, "b");
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"p", "a", "c", "b"}), m_owner.applied) << "b came after c: it waits for no slice's start";

    m_owner.applied.clear();
    m_owner.onApply = nullptr;
    Push(Y, "y");
    Push(kNone, "c2");
    Push(X, "x");   // shown, pushed after the call
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"y", "x", "c2"}), m_owner.applied) << "the shown entries at the slice's start go first";
}

// A call at the front of the ordinary chain takes the shown entries placed before it one after the
// other, wherever they wait in the shown chain: behind entries forgotten there, behind a shown entry
// pushed after the call, in the several runs that SetShown moved ahead, over more than a block of
// slots; and again once the chain's head has passed those runs. Here the shown entries' turn is not
// due, so that only the calls take them ahead of the ordinary ones.
TEST_F(UpdateQueue, ACallTakesTheShownEntriesPlacedBeforeItPastSpentSlotsAndLaterEntries)
{
    static unsigned long long now;
    now = 1000;
    CUpdateQueue<TestEntry> queue(m_owner, [] { return now; }, 1000000, 1, 100);
    EXPECT_TRUE(queue.Drain()) << "the shown entries' turn was taken now";
    std::vector<int> targets(600);
    const auto target = [&](int i) { return static_cast<const void*>(&targets[size_t(i)]); };
    const auto name = [](const char* prefix, int i) { return prefix + std::to_string(i); };
    const auto marked = [&](std::initializer_list<std::pair<int, int>> ranges) {
        std::vector<const void*> shown;
        for (const auto& range : ranges)
            for (int i = range.first; i < range.second; ++i)
                shown.push_back(target(i));
        return shown;
    };
    const auto names = [&](std::initializer_list<std::pair<int, int>> ranges) {
        Names expected;
        for (const auto& range : ranges)
            for (int i = range.first; i < range.second; ++i)
                expected.push_back(name("t", i));
        return expected;
    };

    for (int i = 0; i < 500; ++i)
        queue.Push(TestEntry{target(i), name("t", i)});
    queue.Push(TestEntry{kNone, "call"});
    queue.SetShown(marked({{400, 501}}));                  // one run: t400..t499
    queue.Push(TestEntry{target(500), "late"});            // shown, placed after the call: the run's end
    queue.SetShown(marked({{100, 501}}));                  // a second run: t100..t399
    for (int i : {400, 401, 402, 420, 150, 151, 399, 0})
        queue.Forget(target(i), queue.GetLastSequence());
    EXPECT_EQ(size_t(100 + 1 + 300 - 7), queue.GetShownCount());
    EXPECT_TRUE(queue.Drain());
    Names expected = names({{1, 100}, {403, 420}, {421, 500}, {100, 150}, {152, 399}});
    expected.push_back("call");
    expected.push_back("late");
    EXPECT_EQ(expected, m_owner.applied);

    m_owner.applied.clear();
    for (int i = 0; i < 10; ++i)
        queue.Push(TestEntry{target(i), name("t", i)});
    queue.Push(TestEntry{kNone, "call2"});
    queue.Push(TestEntry{target(500), "late2"});
    queue.SetShown(marked({{0, 5}, {500, 501}}));
    EXPECT_TRUE(queue.Drain());
    expected = names({{5, 10}, {0, 5}});
    expected.push_back("call2");
    expected.push_back("late2");
    EXPECT_EQ(expected, m_owner.applied);
    EXPECT_EQ(0u, queue.GetCount());
}

// For a call made when push n was the last, everything placed up to n is applied at once, in the
// order a drain gives it (a shown entry before an ordinary one placed after it), and nothing placed
// later; the drain that was requested stays requested. Inside a drain, what is left of that drain's
// batch goes first, each entry once.
TEST_F(UpdateQueue, DrainThroughAppliesWhatWasPushedUpToTheNumberInTheDrainsOrder)
{
    Push(X, "x1");
    Push(Y, "y1");
    Push(kNone, "c");
    Push(Z, "z1");
    m_queue.SetShown({Z, Y});
    const UpdateSequence last = m_queue.GetLastSequence();
    Push(X, "x2");   // joins x1, placed before the number
    Push(S, "s1");
    EXPECT_EQ(4u, m_queue.DrainThrough(last));
    EXPECT_EQ(Names({"x1+x2", "y1", "c", "z1"}), m_owner.applied);
    EXPECT_EQ(1u, m_queue.GetCount());
    Push(S, "s2");
    EXPECT_EQ(1, m_owner.requests) << "the drain requested before is still owed";
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ("s1+s2", m_owner.applied.back());

    m_owner.applied.clear();
    CUpdateQueue<TestEntry> batching(m_owner, &CountingClock, 1000000, 16);
    m_owner.onApply = [&](TestEntry& entry) {
        if (entry.Name() == "a")
            batching.DrainThrough(1);   // a call's catching up inside a handler
    };
    for (const char* name : {"a", "b", "c", "d"})
        batching.Push(TestEntry{kNone, name});
    EXPECT_TRUE(batching.Drain());
    EXPECT_EQ(Names({"a", "b", "c", "d"}), m_owner.applied);
}

// Pushes of targets and calls, marks, forgets and slices of draining in a random order (the same in
// every run): each push is applied once unless it was forgotten first, and no call is applied before
// a push made before it.
TEST_F(UpdateQueue, MarksAndForgetsInAnyOrderNeverLetACallPassWhatWasPushedBeforeIt)
{
    CUpdateQueue<TestEntry> queue(m_owner, &CountingClock, 7, 1, 60);
    std::mt19937 random(20240611);
    std::vector<int> targets(40);
    enum State { Waiting, Applied, Forgotten };
    std::vector<State> states(1);   // by push number (from 1)
    std::vector<size_t> targetOf(1);
    int twice = 0, early = 0;
    m_owner.onApply = [&](TestEntry& entry) {
        for (const auto& part : entry.parts) {
            twice += states[part.second] != Waiting;
            states[part.second] = Applied;
        }
        if (entry.Target() != nullptr)
            return;
        const UpdateSequence call = entry.parts.front().second;
        for (UpdateSequence before = 1; before < call; ++before)
            early += states[before] == Waiting;
    };
    for (int step = 0; step < 20000; ++step) {
        const unsigned roll = random() % 100;
        if (roll < 70 || roll >= 95) {
            const bool call = roll >= 95;
            const size_t index = random() % targets.size();
            queue.Push(TestEntry{call ? kNone : &targets[index], "p"});
            states.push_back(Waiting);
            targetOf.push_back(call ? targets.size() : index);
        } else if (roll < 75) {
            std::vector<const void*> shown;
            for (int& target : targets)
                if (random() % 4 == 0)
                    shown.push_back(&target);
            queue.SetShown(shown);
        } else if (roll < 80) {
            const size_t index = random() % targets.size();
            const UpdateSequence last = queue.GetLastSequence(), back = random() % 20;
            const UpdateSequence upTo = last > back ? last - back : 0;
            queue.Forget(&targets[index], upTo);
            for (UpdateSequence push = 1; push < states.size() && push <= upTo; ++push)
                if (targetOf[push] == index && states[push] == Waiting)
                    states[push] = Forgotten;
        } else {
            queue.Drain();
        }
    }
    while (!queue.Drain()) {
    }
    EXPECT_EQ(0, twice);
    EXPECT_EQ(0, early) << "pushes still waiting when a call made after them was applied";
    EXPECT_EQ(0, std::count(states.begin() + 1, states.end(), Waiting)) << "pushes never applied";
    EXPECT_GT(std::count(states.begin() + 1, states.end(), Forgotten), 0);
    EXPECT_EQ(0u, queue.GetCount());
}

TEST_F(UpdateQueue, ForgettingAnEntryThatMovedToTheShownChainIsExact)
{
    Push(X, "x1");
    const UpdateSequence afterX1 = m_queue.GetLastSequence();
    Push(Y, "y1");
    Push(X, "x2");
    Push(Z, "z1");
    m_queue.SetShown({X, Z});
    m_queue.Forget(X, afterX1);
    m_queue.Forget(Z, m_queue.GetLastSequence());
    EXPECT_EQ(2u, m_queue.GetCount());
    EXPECT_EQ(1u, m_queue.GetShownCount());
    Push(Z, "z2");   // still marked: a new shown entry
    EXPECT_EQ(2u, m_queue.GetShownCount());
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"x2", "z2", "y1"}), m_owner.applied);
    EXPECT_EQ(0u, m_queue.GetShownCount());
}

// The shown entries go first only in a slice that begins at least their turn's length after the last
// slice that took them first.
TEST_F(UpdateQueue, ShownEntriesGoFirstOnlyWhenTheirTurnHasCome)
{
    static unsigned long long now;
    now = 10000;
    CUpdateQueue<TestEntry> queue(m_owner, [] { return now; }, 1000000, 1, 100);
    queue.SetShown({S});
    for (const char* round : {"1", "2", "3"}) {
        queue.Push(TestEntry{X, std::string("x") + round});
        queue.Push(TestEntry{S, std::string("s") + round});
        EXPECT_TRUE(queue.Drain());
        now += 50;
    }
    EXPECT_EQ(Names({"s1", "x1", "x2", "s2", "s3", "x3"}), m_owner.applied);
}

// Reports of a shown target that come during a slice wait for the ordinary entries that were there; at
// the next slice they go first again.
TEST_F(UpdateQueue, ShownEntriesPushedDuringASliceDoNotStarveTheOrdinaryOnes)
{
    CUpdateQueue<TestEntry> queue(m_owner, &CountingClock, 5, 1);
    queue.SetShown({S});
    m_owner.onApply = [&](TestEntry& entry) {
        if (entry.Target() != S)
            queue.Push(TestEntry{S, "s"});
    };
    for (const char* name : {"o1", "o2", "o3", "o4", "o5", "o6", "o7"})
        queue.Push(TestEntry{kNone, name});
    EXPECT_FALSE(queue.Drain());
    EXPECT_EQ(Names({"o1", "o2", "o3", "o4", "o5"}), m_owner.applied);
    EXPECT_TRUE(queue.Drain());
    EXPECT_EQ(Names({"o1", "o2", "o3", "o4", "o5", "s+s+s+s+s", "o6", "o7", "s+s"}), m_owner.applied);
}

// The candidates (reports whose target may come into view, which the draining thread reads before it
// decides) are handed out first pushed first, each once while its entry waits, and never one whose
// entry is shown, applied or forgotten: a later push lists a target again once it was handed out, and a
// new entry of a target has a listing of its own, in its own place.
TEST_F(UpdateQueue, CandidatesAreHandedOutFirstPushedFirstEachOnceWhileTheirEntriesWait)
{
    typedef std::vector<const void*> Targets;
    const auto candidate = [this](const void* target, const char* name) {
        m_queue.Push(TestEntry{target, name}, CUpdateQueue<TestEntry>::Placement::Candidate);
    };
    const auto take = [this](size_t most) {
        Targets targets;
        for (const auto& listing : m_queue.TakeCandidates(most))
            targets.push_back(listing.target);
        return targets;
    };
    const int kW = 4;
    const void* const W = &kW;
    candidate(X, "x1");
    candidate(Y, "y1");
    candidate(Z, "z1");
    candidate(X, "x2");   // joins the waiting entry, listed already
    candidate(W, "w1");
    m_queue.MoveToShown({W});
    EXPECT_EQ(Targets({X, Y}), take(2));
    candidate(X, "x3");   // handed out: listed again
    EXPECT_EQ(Targets({Z, X}), take(5)) << "a shown entry is no candidate";
    EXPECT_EQ(Targets(), take(5)) << "each once";

    candidate(Y, "y2");
    m_queue.Forget(Y, m_queue.GetLastSequence());
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(Names({"w1", "x1+x2+x3", "z1"}), m_owner.applied);
    candidate(X, "x4");
    candidate(Y, "y3");
    EXPECT_EQ(Targets({X}), take(1)) << "the listing of the forgotten entry is not the new entry's";
    EXPECT_EQ(Targets({Y}), take(1));
}

// Under a flood nearly every report of a long flat sorted list is a candidate, and a turn reads only a
// few: the listings of entries applied meanwhile go, so that the list holds about one listing per
// waiting entry however long the flood lasts.
TEST_F(UpdateQueue, TheCandidatesListHoldsAboutOneListingPerWaitingEntryHoweverLongAFloodLasts)
{
    const int kTargets = 50;
    std::vector<int> targets(kTargets);
    for (int round = 0; round < 200; ++round) {
        for (const int& target : targets)
            m_queue.Push(TestEntry{&target, "t"}, CUpdateQueue<TestEntry>::Placement::Candidate);
        EXPECT_EQ(1u, m_queue.TakeCandidates(1).size());
        EXPECT_TRUE(m_queue.Drain());
    }
    EXPECT_LE(m_queue.GetCandidateListings(), size_t(kTargets));
    EXPECT_EQ(size_t(200 * kTargets), m_owner.applied.size());
}

// The draining thread takes several entries under one hold of the lock (here four, as many as it
// applies between readings of the clock). Those not applied yet are still forgotten exactly, by the
// draining thread inside an Apply (as a deletion does) or by another thread, and a nested drain goes on
// with them before anything else.
TEST_F(UpdateQueue, EntriesTakenInABatchAreForgottenExactlyAndAppliedOnceInOrder)
{
    CUpdateQueue<TestEntry> queue(m_owner, &CountingClock, 1000000, 4);
    queue.Push(TestEntry{X, "a"});
    queue.Push(TestEntry{Y, "b"});
    queue.Push(TestEntry{Z, "c1"});
    const UpdateSequence afterC1 = queue.GetLastSequence();
    queue.Push(TestEntry{Z, "c2"});
    queue.Push(TestEntry{kNone, "d"});
    queue.Push(TestEntry{kNone, "e"});
    queue.Push(TestEntry{S, "f"});
    size_t waitingDuringA = 0;
    m_owner.onApply = [&](TestEntry& entry) {
        if (entry.Name() == "a") {
            waitingDuringA = queue.GetCount();
            queue.Forget(Y, queue.GetLastSequence());
            std::thread([&] { queue.Forget(Z, afterC1); }).join();
            queue.Push(TestEntry{Y, "b2"});   // b was taken: a new entry at the end
            queue.Push(TestEntry{S, "f2"});   // joins f, which still waits in the chain
        } else if (entry.Name() == "c2") {
            EXPECT_TRUE(queue.Drain());   // a message pump inside a handler
        }
    };
    EXPECT_TRUE(queue.Drain());
    EXPECT_EQ(5u, waitingDuringA) << "b, c1+c2 and d in the batch, e and f in the chain";
    EXPECT_EQ(Names({"a", "c2", "d", "e", "f+f2", "b2"}), m_owner.applied);
    EXPECT_EQ(0u, queue.GetCount());

    // A closed queue drops what its batch still holds.
    m_owner.applied.clear();
    m_owner.onApply = [&](TestEntry& entry) {
        if (entry.Name() == "g")
            queue.Close();
    };
    for (const char* name : {"g", "h", "i"})
        queue.Push(TestEntry{kNone, name});
    EXPECT_TRUE(queue.Drain());
    EXPECT_EQ(Names({"g"}), m_owner.applied);
    EXPECT_EQ(0u, queue.GetCount());
}

// Each thread pushes its even changes for a target of its own, its odd ones without target; a
// change applied in an entry is named "thread:n".
TEST_F(UpdateQueue, FourThreadsPushingWhileOneDrainsLoseNothingAndNothingOvertakesAnEntryWithoutTarget)
{
    const int kThreads = 4, kPerThread = 50000;
    CUpdateQueue<TestEntry> queue(m_owner, &CountingClock, 500, 16);
    const int targets[kThreads] = {};
    // The ordinal of the entry that applied each change, -1 until one did.
    std::vector<std::vector<int>> appliedIn(kThreads, std::vector<int>(kPerThread, -1));
    int entries = 0, twice = 0;
    m_owner.onApply = [&](TestEntry& entry) {
        for (const auto& part : entry.parts) {
            const size_t colon = part.first.find(':');
            int& ordinal = appliedIn[std::stoul(part.first.substr(0, colon))][std::stoul(part.first.substr(colon + 1))];
            twice += ordinal != -1;
            ordinal = entries;
        }
        ++entries;
    };
    m_owner.applied.reserve(kThreads * kPerThread);
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (int thread = 0; thread < kThreads; ++thread)
        writers.emplace_back([&queue, &targets, thread] {
            for (int n = 0; n < kPerThread; ++n)
                queue.Push(TestEntry{n % 2 == 0 ? &targets[thread] : kNone, std::to_string(thread) + ":" + std::to_string(n)});
        });
    std::thread finish([&] {
        for (std::thread& writer : writers)
            writer.join();
        done = true;
    });
    // The draining thread drains whenever a drain is owed, as the dispatcher does on its wake-up.
    int served = 0;
    bool more = false;
    while (!done || m_owner.requests > served || more || queue.GetCount() != 0) {
        if (more || m_owner.requests > served) {
            if (!more)
                ++served;
            more = !queue.Drain();
        } else {
            std::this_thread::yield();
        }
    }
    finish.join();
    EXPECT_EQ(0, twice);
    // A change that joined a waiting entry may come before earlier changes; one without target may
    // not.
    int lost = 0, overtaken = 0;
    for (const std::vector<int>& thread : appliedIn) {
        int latestBefore = -1;
        for (int n = 0; n < kPerThread; ++n) {
            lost += thread[n] == -1;
            overtaken += n % 2 == 1 && thread[n] <= latestBefore;
            latestBefore = std::max(latestBefore, thread[n]);
        }
    }
    EXPECT_EQ(0, lost);
    EXPECT_EQ(0, overtaken) << "a change without target applied with or before an earlier change of its thread";
    EXPECT_LT(entries, kThreads * kPerThread) << "changes of a target joined while they waited";
}

TEST_F(UpdateQueue, FourThreadsPushingWhileNothingDrainsLeaveOneEntryPerTarget)
{
    const int kThreads = 4, kPerThread = 50000, kTargetsPerThread = 250;
    std::vector<int> targets(kThreads * kTargetsPerThread);
    std::vector<std::thread> writers;
    for (int thread = 0; thread < kThreads; ++thread)
        writers.emplace_back([&, thread] {
            for (int n = 0; n < kPerThread; ++n)
                m_queue.Push(TestEntry{&targets[size_t(thread * kTargetsPerThread + n % kTargetsPerThread)], "p"});
        });
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(targets.size(), m_queue.GetCount());
    size_t pushes = 0;
    bool inOrder = true;
    m_owner.onApply = [&](TestEntry& entry) {
        pushes += entry.parts.size();
        inOrder = inOrder && std::is_sorted(entry.parts.begin(), entry.parts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    };
    EXPECT_TRUE(m_queue.Drain());
    EXPECT_EQ(targets.size(), m_owner.applied.size());
    EXPECT_EQ(size_t(kThreads * kPerThread), pushes);
    EXPECT_TRUE(inOrder) << "each entry holds its pushes in the order they were numbered";
}
