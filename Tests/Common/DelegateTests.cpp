/*
 * Tests CDelegate, a data object that answers the fields it declares itself and passes every other
 * field lookup to an aggregate object. It also relays the aggregate's notices to its own sinks as
 * if they came from the delegate. CExtension is the delegate under test, with a field map in which
 * two ids share one long accessor. The other helpers count deletions (CCountedSample), pause a
 * lookup or a notice at a known point so that another thread can act meanwhile (CHeldSample,
 * CHeldSink), or fill a deleted delegate's memory with a pattern (CPoisonedExtension). The
 * threaded tests order their steps with Signal objects and an atomic sequence counter.
 */
#include "AssertionCheck.h"
#include "DataObjectSupport.h"
#include "Signal.h"

#include <Ostrel/Common/Delegate.h>
#include <Ostrel/Common/DynamicObject.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

typedef CRecordingSink::Notice Notice;

// A delegate that declares field 100 (a long) and redeclares CSample::FidDouble as a long too.
class CExtension : public CDelegate
{
public:
    enum { FidOwn = 100 };

    CExtension(CDataObject* aggregate, bool deleteAggregate)
        : CDelegate(aggregate, deleteAggregate)
    {
    }

    // The function-local static map is built once by the lambda that runs straight away, and C++
    // makes that first initialization thread-safe. Both FidOwn and the redeclared FidDouble get
    // the same getter and setter, so writing either one changes m_own.
    static CFieldMap& Map()
    {
        static CFieldMap map;
        static bool filled = [] {
            for (long fid : {long(FidOwn), long(CSample::FidDouble)})
                map.AddField(fid, new CField(fid, _T("Own"), static_cast<CField::GetLongMethod>(&CExtension::GetOwn),
                                             static_cast<CField::SetLongMethod>(&CExtension::SetOwn), nullptr, nullptr,
                                             nullptr));
            return true;
        }();
        (void)filled;
        return map;
    }
    // The delegate consults this map before the aggregate, which is why its long declaration of
    // FidDouble wins.
    const CFieldMap* GetFieldMap() const override { return &Map(); }

    long GetOwn() const { return m_own; }
    void SetOwn(long v) { m_own = v; }
    long m_own = 0;
};

// Counts its own destruction.
class CCountedSample : public CSample
{
public:
    // Holds a reference to a counter owned by the test, which must outlive the sample.
    explicit CCountedSample(int& deleted)
        : m_deleted(deleted)
    {
    }
    ~CCountedSample() override { ++m_deleted; }
    int& m_deleted;
};

// An aggregate whose next lookup, of any of the three kinds, runs a hook first and another once it has
// looked up.
class CHeldSample : public CSample
{
public:
    // Raises the deletion notice from the derived destructor, while the whole object still exists.
    ~CHeldSample() override { NotifyDelete(); }

    // Hold runs before the real lookup and Returned after it, so a held lookup is paused inside
    // the aggregate and reports its return only once it has finished.
    FieldEntry GetField(long fid) const override
    {
        const bool held = Hold();
        const FieldEntry entry = CSample::GetField(fid);
        Returned(held);
        return entry;
    }
    void GetAllFields(FieldEntries& fields) const override
    {
        const bool held = Hold();
        CSample::GetAllFields(fields);
        Returned(held);
    }
    void GetAllFids(std::set<long>& fids) const override
    {
        const bool held = Hold();
        CSample::GetAllFids(fids);
        Returned(held);
    }

    // Before the thread that looks up is started.
    void HoldNextLookup(std::function<void()> hook, std::function<void()> returned)
    {
        m_hook = std::move(hook);
        m_returned = std::move(returned);
        m_held = true;
    }

private:
    bool Hold() const
    {
        // exchange clears the flag as it reads it, so exactly one lookup runs the hooks after each
        // arming, even when several threads look up at once.
        if (!m_held.exchange(false))
            return false;
        m_hook();
        return true;
    }
    void Returned(bool held) const
    {
        if (held)
            m_returned();
    }

    std::function<void()> m_hook;
    std::function<void()> m_returned;
    // Mutable because the const lookups clear it, and atomic because it is set on the test thread
    // and read on the lookup thread.
    mutable std::atomic<bool> m_held{false};
};

// A sink whose next update runs a hook first.
class CHeldSink : public CDataObject::ISink
{
public:
    void OnUpdate(long, const CDataObject*) override
    {
        // As in CHeldSample, only the first update after arming runs the hook.
        if (m_held.exchange(false))
            m_hook();
    }
    // Before the thread that notifies is started.
    void HoldNextUpdate(std::function<void()> hook)
    {
        m_hook = std::move(hook);
        m_held = true;
    }

private:
    std::function<void()> m_hook;
    std::atomic<bool> m_held{false};
};

// A delegate whose memory is filled with a pattern once deleted, so that any later use of it fails
// at once.
class CPoisonedExtension : public CExtension
{
public:
    using CExtension::CExtension;
    static void* operator new(size_t size) { return ::operator new(size); }
    // Instead of freeing, fills the whole block with a fixed byte and keeps it aside. The address
    // therefore cannot be reused by a new allocation, and any later call through the deleted
    // delegate reads the pattern instead of a live object.
    static void operator delete(void* memory, size_t size)
    {
        std::memset(memory, 0xDD, size);
        s_poisoned.push_back(memory);
    }
    // Releases the kept blocks; call only after every thread that could still touch them has been
    // joined.
    static void FreePoisoned()
    {
        for (void* memory : s_poisoned)
            ::operator delete(memory);
        s_poisoned.clear();
    }
    static inline std::vector<void*> s_poisoned;
};

}  // namespace

TEST(Delegate, AnswersItsOwnFieldsAndTheAggregatesOthers)
{
    CSample aggregate;
    CExtension delegate(&aggregate, false);
    EXPECT_EQ(&aggregate, delegate.GetAggregate());

    // Its own fields come back paired with the delegate, the aggregate's fields with the
    // aggregate. An unknown id still names the aggregate as the object, with a null field.
    EXPECT_EQ(CDataObject::FieldEntry(CExtension::Map().GetField(CExtension::FidOwn), &delegate),
              delegate.GetField(CExtension::FidOwn));
    EXPECT_EQ(CDataObject::FieldEntry(CSample::Map().GetField(CSample::FidLong), &aggregate),
              delegate.GetField(CSample::FidLong));
    EXPECT_EQ(CDataObject::FieldEntry(nullptr, &aggregate), delegate.GetField(999));
    // The delegate's own declaration wins.
    EXPECT_EQ(TypeLong, delegate.GetFieldType(CSample::FidDouble));

    // Access goes through the aggregate's accessors and formats.
    EXPECT_TRUE(delegate.SetLong(CSample::FidLong, 12));
    // A write through the delegate lands in the aggregate's member.
    EXPECT_EQ(12, aggregate.m_long);
    EXPECT_TRUE(delegate.SetFormattedStlString(CSample::FidBracket, _T("[6]"), nullptr));
    EXPECT_EQ(StlString(_T("[6]")), delegate.GetFormattedStlString(CSample::FidBracket, nullptr));
    EXPECT_TRUE(delegate.SetLong(CExtension::FidOwn, 3));
    EXPECT_EQ(3, delegate.m_own);

    std::set<long> fids;
    delegate.GetAllFids(fids);
    // Ids form a set, so the redeclared FidDouble counts once and only FidOwn adds one. The entry
    // list keeps both declarations of FidDouble, so it adds two.
    EXPECT_EQ(17u + 1u, fids.size());
    CDataObject::FieldEntries fields;
    delegate.GetAllFields(fields);
    EXPECT_EQ(17u + 2u, fields.size());

    delegate.SetAggregate(nullptr);
    // With no aggregate, foreign ids yield no field and no object, while the delegate's own fields
    // still answer.
    EXPECT_EQ(CDataObject::FieldEntry(nullptr, nullptr), delegate.GetField(CSample::FidLong));
    EXPECT_EQ(&delegate, delegate.GetField(CExtension::FidOwn).second);
    fids.clear();
    delegate.GetAllFids(fids);
    EXPECT_EQ((std::set<long>{CSample::FidDouble, CExtension::FidOwn}), fids);
}

TEST(Delegate, FieldsOfADynamicAggregateReadAsFieldsWithoutAccessors)
{
    CDynamicObject dynamic(false);
    dynamic.DeclareField(new CField(1, _T("d"), TypeLong, nullptr));
    dynamic.SetLong(1, 5);
    CExtension delegate(&dynamic, false);
    EXPECT_EQ(&dynamic, delegate.GetField(1).second);
    // The dynamic object's field has no accessors, so reading it through the delegate gives 0 even
    // though the field holds 5.
    EXPECT_FALSE(delegate.HasGetMethod(1));
    EXPECT_EQ(0, delegate.GetLong(1));
}

TEST(Delegate, RebindingNotifiesAllFieldsOnceAndHandsThePreviousAggregateBack)
{
    int deleted = 0;
    CCountedSample first(deleted), second(deleted);
    CRecordingSink sink;
    {
        CExtension delegate(&first, true);
        delegate.AddSink(&sink);
        // Rebinding to the aggregate already held returns it and raises no notice; a real change
        // raises one FidAll notice from the delegate.
        EXPECT_EQ(&first, delegate.SetAggregate(&first));
        EXPECT_TRUE(sink.Updates().empty());
        EXPECT_EQ(&first, delegate.SetAggregate(&second));
        EXPECT_EQ((std::vector<Notice>{{FidAll, &delegate}}), sink.Updates());
        // The delegate left the previous aggregate.
        first.NotifyUpdate(1);
        EXPECT_EQ(1u, sink.Updates().size());
        // Unbinding before the scope ends keeps the owning delegate from deleting the stack object
        // second.
        delegate.SetAggregate(nullptr);
    }
    EXPECT_EQ(0, deleted);   // handed back, never deleted
}

TEST(Delegate, RaisesTheAggregatesNoticesAsItsOwn)
{
    CSetRecordingSink sink;
    CSample aggregate;
    CExtension delegate(&aggregate, false);
    delegate.AddSink(&sink);
    aggregate.NotifyUpdate(CSample::FidLong);
    aggregate.NotifyUpdate(FidAll);
    // The set notice reaches the set-recording sink ordered as {1, 2}, and the single-id notices
    // appear as coming from the delegate.
    aggregate.NotifyUpdate(std::set<long>{2, 1});
    EXPECT_EQ((std::vector<Notice>{{CSample::FidLong, &delegate}, {FidAll, &delegate}}), sink.Updates());
    EXPECT_EQ((std::vector<std::set<long>>{{1, 2}}), sink.m_sets);
}

TEST(Delegate, TheAggregatesDeletionUnbindsItAndRefreshesTheObservers)
{
    int deleted = 0;
    CRecordingSink sink;
    {
        CCountedSample* aggregate = new CCountedSample(deleted);
        CExtension delegate(aggregate, true);
        delegate.AddSink(&sink);
        // Deleting the aggregate unbinds it and refreshes the delegate's observers, so the
        // delegate does not delete it a second time.
        delete aggregate;
        EXPECT_EQ(1, deleted);
        EXPECT_EQ(nullptr, delegate.GetAggregate());
        EXPECT_EQ((std::vector<Notice>{{FidAll, &delegate}}), sink.Updates());
        EXPECT_EQ(CDataObject::FieldEntry(nullptr, nullptr), delegate.GetField(CSample::FidLong));
    }
    EXPECT_EQ(1, deleted);   // nothing left to delete
    EXPECT_EQ(1u, sink.Deletes().size());

    {
        // A delegate built as owner deletes its aggregate when it is destroyed.
        CExtension owner(new CCountedSample(deleted), true);
    }
    EXPECT_EQ(2, deleted);
}

TEST(Delegate, ACycleOfAggregatesEndsInsteadOfRecursing)
{
    CRecordingSink sink;
    CExtension one(nullptr, false);
    CExtension two(&one, false);
    one.SetAggregate(&two);
    {
        // Each lookup that comes back around the cycle is reported once in debug builds.
        ExpectAssertions comesBack(3);
        EXPECT_EQ(CDataObject::FieldEntry(nullptr, nullptr), one.GetField(999));
        std::set<long> fids;
        two.GetAllFids(fids);
        EXPECT_EQ((std::set<long>{CSample::FidDouble, CExtension::FidOwn}), fids);
        CDataObject::FieldEntries fields;
        one.GetAllFields(fields);
        // Each of the two delegates contributes its two entries, and the lookup stops after one
        // pass around the cycle.
        EXPECT_EQ(4u, fields.size());
    }
    // A notice circles once around the cycle and stops.
    one.AddSink(&sink);
    one.NotifyUpdate(5);
    // The notice goes to two, comes back to one and is delivered a second time, then stops.
    EXPECT_EQ((std::vector<Notice>{{5, &one}, {5, &one}}), sink.Updates());
    // Breaks the cycle so that neither delegate is reached through the other while they are
    // destroyed.
    one.SetAggregate(nullptr);
}

// An observer that answers a change of one field by changing another field of the aggregate, as a
// host's row may do from inside its notice.
class CReactingSink : public CRecordingSink
{
public:
    explicit CReactingSink(CDataObject& aggregate)
        : m_aggregate(aggregate)
    {
    }
    void OnUpdate(long fid, const CDataObject* object) override
    {
        CRecordingSink::OnUpdate(fid, object);
        // Raises a second notice on the aggregate from inside the first, so the relay must accept
        // reentry.
        if (fid == CSample::FidLong)
            m_aggregate.NotifyUpdate(CSample::FidDouble);
    }

private:
    CDataObject& m_aggregate;
};

TEST(Delegate, ANoticeRaisedFromInsideARelayedNoticeIsRelayedToo)
{
    // Directly on the aggregate, and through a delegate of a delegate.
    for (int depth : {1, 2}) {
        SCOPED_TRACE(depth);
        CSample aggregate;
        CExtension inner(&aggregate, false);
        CExtension outer(&inner, false);
        CExtension& observed = depth == 1 ? inner : outer;
        CReactingSink sink(aggregate);
        observed.AddSink(&sink);
        aggregate.NotifyUpdate(CSample::FidLong);
        EXPECT_EQ((std::vector<Notice>{{CSample::FidLong, &observed}, {CSample::FidDouble, &observed}}),
                  sink.Updates());
        // The sink is destroyed before the delegates, so it is removed while the delegate is still
        // alive.
        observed.RemoveSink(&sink);
    }
}

// Threads notify the aggregate while another rebinds the delegate back and forth: the delegate stays
// a sink of exactly the aggregate it holds, and nothing is lost or corrupted.
TEST(Delegate, RebindingWhileTheAggregatesNotifyOnOtherThreads)
{
    constexpr int kRounds = 2000;
    CRecordingSink sink;
    CSample first, second;
    CExtension delegate(&first, false);
    delegate.AddSink(&sink);
    std::atomic<bool> done{false};

    std::vector<std::thread> notifiers;
    for (CSample* aggregate : {&first, &second}) {
        notifiers.emplace_back([aggregate, &done] {
            while (!done)
                aggregate->NotifyUpdate(7);
        });
    }
    std::vector<std::thread> binders;
    for (int b = 0; b < 2; ++b) {
        binders.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                // The two binders alternate the aggregate while the notifiers are still sending,
                // and GetField runs a lookup amid the rebinding.
                delegate.SetAggregate(i % 2 ? &first : &second);
                delegate.GetField(CSample::FidLong);
            }
        });
    }
    for (std::thread& thread : binders)
        thread.join();
    done = true;
    for (std::thread& thread : notifiers)
        thread.join();
    // A relayed notice from an aggregate the delegate was just leaving is reported in debug builds.
    TakeAssertionCount();

    CDataObject* bound = delegate.GetAggregate();
    CSample* other = bound == &first ? &second : &first;
    sink.Clear();
    // After the threads stop, only the aggregate finally held reaches the sink; the other must
    // have lost the delegate as a sink.
    other->NotifyUpdate(1);
    EXPECT_TRUE(sink.Updates().empty());
    static_cast<CSample*>(bound)->NotifyUpdate(2);
    EXPECT_EQ((std::vector<Notice>{{2, &delegate}}), sink.Updates());
}

TEST(Delegate, AnAggregateGoesOnlyOnceTheLookupsIntoItOnOtherThreadsHaveReturned)
{
    struct Lookup
    {
        const char* name;
        std::function<void(const CDataObject&)> run;
    };
    const Lookup lookups[] = {
        {"field", [](const CDataObject& d) { d.GetField(CSample::FidLong); }},
        {"fields", [](const CDataObject& d) { CDataObject::FieldEntries fields; d.GetAllFields(fields); }},
        {"ids", [](const CDataObject& d) { std::set<long> fids; d.GetAllFids(fids); }},
    };
    struct Loss
    {
        const char* name;
        std::function<void(CDelegate&, CDataObject* aggregate, CDataObject* other)> run;
    };
    const Loss losses[] = {
        {"deleted by its owner", [](CDelegate&, CDataObject* aggregate, CDataObject*) { delete aggregate; }},
        {"rebound, then deleted",
         [](CDelegate& d, CDataObject*, CDataObject* other) { delete d.SetAggregate(other); }},
    };
    for (const Lookup& lookup : lookups) {
        for (const Loss& loss : losses) {
            CSample other;
            CHeldSample* aggregate = new CHeldSample;
            // The delegate does not own the aggregate; each loss deletes it itself. Other is
            // declared first, so it outlives the delegate in the rebinding case.
            CExtension delegate(aggregate, false);
            Signal entered, release, lost;
            std::atomic<int> sequence{0};
            int lookupReturned = -1;
            int aggregateGone = -1;
            // The first hook tells the test that the lookup is inside the aggregate and then waits
            // for release. The second stamps the order in which the lookup returned.
            aggregate->HoldNextLookup(
                [&] {
                    entered.Set();
                    release.Wait();
                },
                [&] { lookupReturned = sequence++; });
            std::thread reader([&] { lookup.run(delegate); });
            ASSERT_TRUE(entered.Wait()) << lookup.name;
            std::thread loser([&] {
                loss.run(delegate, aggregate, &other);
                aggregateGone = sequence++;
                lost.Set();
            });
            // While the lookup is held, the losing thread must stay blocked for the whole 200 ms.
            EXPECT_FALSE(lost.Wait(200)) << lookup.name << ", " << loss.name << ": gone during the lookup";
            release.Set();
            reader.join();
            loser.join();
            // The sequence stamps show that the lookup finished before the aggregate was gone.
            EXPECT_LT(lookupReturned, aggregateGone) << lookup.name << ", " << loss.name;
            // A loss whose name starts with 'r' rebinds, so the delegate must end bound to other;
            // a deletion must leave it unbound.
            EXPECT_EQ(loss.name[0] == 'r' ? &other : nullptr, delegate.GetAggregate());
        }
    }
}

TEST(Delegate, ADelegateDestroyedWhileItsAggregateNotifiesOnAnotherThreadIsNotReachedAfterwards)
{
    // The aggregate's notice is held before it reaches the delegate (in a sink of the aggregate called
    // first), or inside the delegate's relay (in a sink of the delegate).
    for (const bool insideTheRelay : {false, true}) {
        CSample aggregate;
        CHeldSink before;
        aggregate.AddSink(&before);
        // Allocated on the heap so that another thread can delete it, and poisoned so that a relay
        // reaching it afterwards fails.
        CPoisonedExtension* delegate = new CPoisonedExtension(&aggregate, false);
        CHeldSink observer;
        delegate->AddSink(&observer);
        Signal entered, release, destroyed;
        std::atomic<int> sequence{0};
        int relayReturning = -1;
        int delegateGone = -1;
        (insideTheRelay ? observer : before).HoldNextUpdate([&] {
            entered.Set();
            release.Wait();
            relayReturning = sequence++;
        });
        std::thread notifier([&] { aggregate.NotifyUpdate(CSample::FidLong); });
        ASSERT_TRUE(entered.Wait());
        std::thread destroyer([&] {
            delete delegate;
            delegateGone = sequence++;
            destroyed.Set();
        });
        if (insideTheRelay) {
            // A relay already running in the delegate holds back its destruction; a notice still
            // paused in the aggregate's earlier sink does not.
            EXPECT_FALSE(destroyed.Wait(200)) << "gone during its relay";
        } else {
            EXPECT_TRUE(destroyed.Wait()) << "a notice not yet begun on the delegate is not waited for";
        }
        release.Set();
        notifier.join();
        destroyer.join();
        if (insideTheRelay) {
            // The stamps show that the relay returned before the delegate was gone.
            EXPECT_LT(relayReturning, delegateGone);
        }
        // before is destroyed ahead of the aggregate, so it is taken off its sinks first.
        aggregate.RemoveSink(&before);
        CPoisonedExtension::FreePoisoned();
    }
}
