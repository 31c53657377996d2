// The data-object registry's bookkeeping: which rows show which object, and one subscription of the
// registry's sink per shown object.
#include "GUI/Rows/RowTestSupport.h"

#include "Common/Signal.h"
#include "Registry/ObjectReferences.h"
#include "Registry/UpdatePacket.h"

#include <Ostrel/Common/FieldId.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace RowsTesting {

using namespace Ostrel::GUI;
using Ostrel::Common::StlString;

namespace {

typedef std::vector<std::string> Lines;

// Counts the reports it receives (a subscribed object reports to it) and notes the objects that get a
// new row, with whether a report of theirs reached it at that moment.
class CountingSink : public IReferenceSink
{
public:
    void OnUpdate(long, const Ostrel::Common::CDataObject*) override { ++reports; }
    unsigned long long OnNewRow(const Ostrel::Common::CDataObject* object) override
    {
        if (onNewRow)
            onNewRow();
        newRows.push_back(object);
        const int before = reports;
        const_cast<Ostrel::Common::CDataObject*>(object)->NotifyUpdate(0);
        reachedAtNewRow.push_back(reports != before);
        reports = before;
        return reading;
    }
    void OnWindowedObjects(size_t objects) override { windowed = objects; }
    std::function<void()> onNewRow;
    unsigned long long reading = 0;   // the number answered for a new row
    size_t windowed = 0;              // the objects of grids with a window, as last told
    int reports = 0;
    std::vector<const Ostrel::Common::CDataObject*> newRows;
    std::vector<bool> reachedAtNewRow;
};

class ObjectReferences : public RowsTest
{
protected:
    void SetUp() override { m_previous = CObjectReferences::Instance().SetSink(&m_sink); }
    void TearDown() override { CObjectReferences::Instance().SetSink(m_previous); }

    // Whether the object reports to the registry's sink.
    bool Subscribed(CDynamicObject* object)
    {
        const int before = m_sink.reports;
        object->NotifyUpdate(kKey);
        return m_sink.reports == before + 1;
    }

    CountingSink m_sink;
    IReferenceSink* m_previous = nullptr;
};

// Counts, per thread, the reports that reach it: a thread that notifies an object learns whether the
// object reports to the registry at that moment.
thread_local int t_reportsHere = 0;

class ThreadCountingSink : public IReferenceSink
{
public:
    void OnUpdate(long, const Ostrel::Common::CDataObject*) override { ++t_reportsHere; }
    unsigned long long OnNewRow(const Ostrel::Common::CDataObject*) override { return 0; }
};

}  // namespace

TEST_F(ObjectReferences, OneSubscriptionForEveryRowOfAnObjectInEveryGrid)
{
    CObjectReferences& registry = CObjectReferences::Instance();
    CDynamicObject* object = Object("object");
    OtherGrid other;
    {
        CDynamicObject notifying(true);
        EXPECT_FALSE(registry.HasObject(&notifying));
    }
    CGridItem* first = m_model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    CGridItem* second = m_model.Add(object, FixedRootHandle, LastPositionHandle, nullptr, false);
    CGridItem* third = other.model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    EXPECT_TRUE(Subscribed(object));
    EXPECT_EQ(1, m_sink.reports) << "one subscription";
    EXPECT_EQ(std::vector<const Ostrel::Common::CDataObject*>(3, object), m_sink.newRows) << "asked for every row";
    EXPECT_EQ((std::vector<bool>{false, true, true}), m_sink.reachedAtNewRow) << "the first before the subscription";

    std::vector<CGridItem*> items;
    registry.GetItems(object, items, nullptr);
    EXPECT_EQ((std::vector<CGridItem*>{first, second, third}), items) << "in the order they were made";
    items.clear();
    registry.GetItems(object, items, &other.model);
    EXPECT_EQ(std::vector<CGridItem*>{third}, items);
    EXPECT_TRUE(registry.Contains(object, second));
    EXPECT_FALSE(registry.Contains(object, nullptr));

    registry.Remove(object, m_fixed.GetRoot());   // never entered: nothing
    EXPECT_TRUE(m_model.Delete(first));
    EXPECT_TRUE(m_model.Delete(second));
    EXPECT_TRUE(Subscribed(object)) << "the last row is left";
    EXPECT_TRUE(other.model.Delete(third));
    EXPECT_FALSE(Subscribed(object)) << "the last row is gone";
    EXPECT_FALSE(registry.HasObject(object));
}

TEST_F(ObjectReferences, ADetachedRowStaysRegisteredAndARowOfADeletionLeavesTheSubscription)
{
    CObjectReferences& registry = CObjectReferences::Instance();
    CGridItem* row = Add("row");
    ASSERT_TRUE(m_model.Detach(row));
    EXPECT_TRUE(registry.Contains(m_byName["row"], row));
    std::vector<CGridItem*> items;
    registry.GetItems(m_byName["row"], items, nullptr);
    EXPECT_TRUE(items.empty()) << "only rows of a grid's contexts";
    ASSERT_TRUE(m_model.Attach(row, ScrollableRootHandle, LastPositionHandle));

    // While an object's deletion is carried out, no object is unsubscribed.
    CGridItem* other = Add("other");
    registry.SetBeingDestroyed(true);
    EXPECT_TRUE(m_model.Delete(other));
    registry.SetBeingDestroyed(false);
    EXPECT_TRUE(Subscribed(m_byName["other"]));
    m_byName["other"]->RemoveSink(&m_sink);
}

TEST_F(ObjectReferences, AnUpdateReachesEveryRowInEntryOrderAndSkipsARowThatGoesMeanwhile)
{
    CObjectReferences& registry = CObjectReferences::Instance();
    CDynamicObject* object = Object("shown");
    OtherGrid other;
    std::vector<CGridItem*> order;
    CGridItem* first = m_model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    CGridItem* second = other.model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    CGridItem* third = m_model.Add(object, FixedRootHandle, LastPositionHandle, nullptr, false);
    CGridItem* fourth = m_model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    auto record = [&](const std::string& notice, CGridItem* item) {
        if (notice == "updated")
            order.push_back(item);
        if (notice == "updated" && item == second)
            m_model.Delete(third);   // a parent's handler deleting a row that has not been reached yet
    };
    m_host.onNotice = record;
    other.host.onNotice = record;
    registry.OnUpdate(UpdatePacket(object, kKey));
    EXPECT_EQ((std::vector<CGridItem*>{first, second, fourth}), order);
    EXPECT_ROWS_CONSISTENT();
    m_host.onNotice = nullptr;
    other.host.onNotice = nullptr;
}

// Each row is entered with the number the sink answers for it, the last report its reading saw: an
// update numbered up to it passes the row by; a later one, and one that no report numbered, reach it.
TEST_F(ObjectReferences, AnUpdateReachesTheRowsWhoseReadingItCameAfter)
{
    CObjectReferences& registry = CObjectReferences::Instance();
    CDynamicObject* object = Object("object");
    OtherGrid other;
    m_sink.reading = 3;
    CGridItem* early = m_model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    m_sink.reading = 7;
    CGridItem* late = other.model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    m_sink.reading = 0;
    std::vector<CGridItem*> reached;
    const auto record = [&](const std::string& notice, CGridItem* item) {
        if (notice == "updated")
            reached.push_back(item);
    };
    m_host.onNotice = record;
    other.host.onNotice = record;
    const struct
    {
        unsigned long long report;
        std::vector<CGridItem*> reached;
    } cases[] = {
        {2, {}}, {3, {}}, {4, {early}}, {7, {early}}, {8, {early, late}}, {0, {early, late}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        reached.clear();
        UpdatePacket packet(object, kKey);
        packet.sequence = c.report;
        registry.OnUpdate(packet);
        EXPECT_EQ(c.reached, reached);
    }
    m_host.onNotice = nullptr;
    other.host.onNotice = nullptr;
    EXPECT_TRUE(m_model.Delete(early));
    EXPECT_TRUE(other.model.Delete(late));
}

TEST_F(ObjectReferences, ADeletionRemovesEveryRowOfTheObjectAndReleasesADetachedOne)
{
    CObjectReferences& registry = CObjectReferences::Instance();
    CDynamicObject* deleted = Object("deleted");
    CDynamicObject* child = Object("child");
    OtherGrid other;
    CGridItem* parent = m_model.Add(deleted, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    m_model.Add(child, parent, LastPositionHandle, nullptr, false);
    other.model.Add(deleted, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    std::unique_ptr<CGridItem> detached(m_model.Add(deleted, ScrollableRootHandle, LastPositionHandle, nullptr, false));
    ASSERT_TRUE(m_model.Detach(detached.get()));
    m_host.Clear();

    registry.OnDelete(deleted);
    EXPECT_EQ((Lines{"deleting child", "deleting deleted"}), m_host.Lines("deleting")) << "with its subtree";
    EXPECT_EQ(1u, other.host.Lines("deleting").size());
    EXPECT_EQ("", Rows(ScrollableContext));
    EXPECT_EQ(0u, other.model.GetRowCount(ScrollableContext));
    EXPECT_FALSE(registry.HasObject(deleted));
    EXPECT_EQ(nullptr, detached->GetDataObject()) << "the host's detached row lives on without the object";
    EXPECT_FALSE(m_model.Attach(detached.get(), ScrollableRootHandle, LastPositionHandle));
    EXPECT_TRUE(Subscribed(child)) << "the child's object lost its last row during a deletion";
    m_host.Clear();
    registry.OnUpdate(UpdatePacket(child, kKey));
    EXPECT_TRUE(m_host.Lines("updated").empty()) << "its later reports reach no row";
    child->RemoveSink(&m_sink);
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(ObjectReferences, AWholeObjectUpdateInTheSnapshotModeReplacesTheRowsSnapshots)
{
    m_host.threadingMode = Threading::MemorizedValues;
    CDynamicObject* object = Object("object", 1);
    CGridItem::Snapshots added;
    added[kName] = CMemValue{object->GetValue(kName), StlString(_T("object")), CString(_T("object"))};
    added[kKey] = CMemValue{CValue(1L), StlString(_T("1")), CString(_T("1"))};
    CGridItem* row = m_model.Add(object, ScrollableRootHandle, LastPositionHandle, &added, false);
    UpdatePacket packet(object, Ostrel::Common::FidAll);
    packet.snapshot.reset(new CGridItem::Snapshots);
    (*packet.snapshot)[kKey] = CMemValue{CValue(2L), StlString(_T("2")), CString(_T("2"))};
    CObjectReferences::Instance().OnUpdate(packet);
    EXPECT_EQ(2L, static_cast<long>(m_model.GetValue(row, kKey)));
    EXPECT_EQ(Ostrel::Common::TypeEmpty, m_model.GetValue(row, kName).GetType()) << "a field the packet lacks is dropped";
    m_host.threadingMode = Threading::DirectAccess;
}

// The decision to subscribe or unsubscribe and the change of the object's sink list are one step: a
// thread that removes the object's last row while another enters its first one cannot leave the object
// subscribed without rows.
TEST_F(ObjectReferences, TheLastRowRemovedWhileTheFirstIsBeingEnteredLeavesNoSubscription)
{
    CObjectReferences& registry = CObjectReferences::Instance();
    CDynamicObject* object = Object("object");
    std::unique_ptr<CGridItem> row(CRowNode::Make(CGridContext::GetDetachedContext(), nullptr));
    OstrelTest::Signal atFirstRow, removed;
    // The adder waits for the remover at the moment it has decided to subscribe; the wait is bounded,
    // as a remover that must wait for the adder cannot end first.
    m_sink.onNewRow = [&] {
        atFirstRow.Set();
        removed.Wait(300);
    };
    std::thread adder([&] { registry.Add(object, row.get()); });
    EXPECT_TRUE(atFirstRow.Wait());
    std::thread remover([&] {
        registry.Remove(object, row.get());
        removed.Set();
    });
    adder.join();
    remover.join();
    m_sink.onNewRow = nullptr;
    EXPECT_FALSE(registry.HasObject(object));
    EXPECT_FALSE(Subscribed(object)) << "no row, no subscription";
    object->RemoveSink(&m_sink);
}

// Two threads, each adding and removing a row of one object over and over: while a thread holds a row,
// the object reports to the registry.
TEST_F(ObjectReferences, AnObjectReportsWhileAnyThreadHoldsARowOfIt)
{
    constexpr int kRounds = 20000;
    CObjectReferences& registry = CObjectReferences::Instance();
    ThreadCountingSink sink;
    registry.SetSink(&sink);
    CDynamicObject* object = Object("shared");
    std::atomic<int> silent{0};
    OstrelTest::Signal start;
    const auto churn = [&] {
        std::unique_ptr<CGridItem> row(CRowNode::Make(CGridContext::GetDetachedContext(), nullptr));
        start.Wait();
        for (int round = 0; round < kRounds; ++round) {
            registry.Add(object, row.get());
            const int before = t_reportsHere;
            object->NotifyUpdate(kKey);
            if (t_reportsHere == before)
                ++silent;
            registry.Remove(object, row.get());
        }
    };
    std::thread first(churn), second(churn);
    start.Set();
    first.join();
    second.join();
    registry.SetSink(&m_sink);
    EXPECT_EQ(0, silent.load()) << "rounds in which a row was held and the object did not report";
    EXPECT_FALSE(registry.HasObject(object));
    object->RemoveSink(&sink);
}

// The objects the registry counts for the room of the dispatcher's queue are those with a row in a grid
// with a window, not those of grids without one, of detached rows or of readings: a row counts as it
// comes, moves into such a grid or its grid's window is made, and stops counting as it goes, moves
// out or is deleted with its object.
TEST_F(ObjectReferences, CountsTheObjectsThatGridsWithAWindowShowAsTheirRowsComeMoveAndGo)
{
    CObjectReferences& registry = CObjectReferences::Instance();
    CDynamicObject* a = Object("a");
    CDynamicObject* b = Object("b");
    CDynamicObject* c = Object("c");
    OtherGrid other;
    CGridItem *a1 = nullptr, *a2 = nullptr, *b1 = nullptr;
    const auto add = [](CRowModel& model, CDynamicObject* object) {
        return model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        size_t counted;
    };
    const Step steps[] = {
        {"rows of a grid without a window", [&] { a1 = add(m_model, a), b1 = add(m_model, b); }, 0},
        {"a reading", [&] { registry.BeginReading(c), registry.EndReading(c); }, 0},
        {"their grid's window made", [&] { m_model.BindToThread(); }, 2},
        {"a second row of an object counted", [&] { a2 = add(m_model, a); }, 2},
        {"a row of a new object", [&] { add(m_model, c); }, 3},
        {"one of an object's two rows detached", [&] { m_model.Detach(a1); }, 3},
        {"its other row detached", [&] { m_model.Detach(a2); }, 2},
        {"one attached again", [&] { m_model.Attach(a1, ScrollableRootHandle, LastPositionHandle); }, 3},
        {"the other attached to a grid without a window",
         [&] { other.model.Attach(a2, ScrollableRootHandle, LastPositionHandle); }, 3},
        {"a row moved into a grid without a window",
         [&] { m_model.Detach(b1), other.model.Attach(b1, ScrollableRootHandle, LastPositionHandle); }, 2},
        {"that grid's window made", [&] { other.model.BindToThread(); }, 3},
        {"an object deleted", [&] { registry.OnDelete(c); }, 2},
        {"a grid's rows deleted", [&] { m_model.DeleteAll(AllContexts); }, 2},
        {"the other's rows deleted", [&] { other.model.DeleteAll(AllContexts); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(step.counted, m_sink.windowed);
    }
    c->RemoveSink(&m_sink);   // unsubscribed by nobody while its deletion was carried
    EXPECT_ROWS_CONSISTENT();
}

// A detached row's child whose object was deleted stays linked without an object: the subtree can no
// longer be attached, and stays as it was.
TEST_F(ObjectReferences, ADetachedSubtreeWithARowWhoseObjectWasDeletedIsNotAttached)
{
    CGridItem* parent = Add("parent");
    CGridItem* child = Add("child", parent);
    ASSERT_TRUE(m_model.Detach(parent));
    CObjectReferences::Instance().OnDelete(m_byName["child"]);
    ASSERT_EQ(nullptr, child->GetDataObject());
    ASSERT_EQ(parent, child->GetParent()) << "the host's detached subtree keeps its shape";
    EXPECT_FALSE(m_model.Attach(parent, ScrollableRootHandle, LastPositionHandle));
    EXPECT_EQ("", Rows(ScrollableContext));
    EXPECT_TRUE(CGridContext::GetDetachedContext()->Contains(parent)) << "still detached, still the host's";
    EXPECT_EQ(nullptr, parent->GetParent());
    EXPECT_ROWS_CONSISTENT();
    delete parent;
}

// A move is a detach and an attach; a handler of the detaching notice that deletes the row's new parent
// leaves the row nowhere to go: it is not lost, but kept at the end of its context's top-level rows.
TEST_F(ObjectReferences, AMoveWhosePlaceAHandlerDeletesKeepsTheRowInTheGrid)
{
    CGridItem* row = Add("row");
    CGridItem* target = Add("target");
    Add("other");
    m_host.onNotice = [&](const std::string& notice, CGridItem* item) {
        if (notice == "detached" && item == row)
            m_model.Delete(target);
    };
    EXPECT_FALSE(m_model.MoveBefore(row, target, LastPositionHandle));
    m_host.onNotice = nullptr;
    EXPECT_TRUE(m_model.Exists(row));
    EXPECT_EQ("other row", Rows(ScrollableContext));
    EXPECT_ROWS_CONSISTENT();
}

// A handler told that a row of an object is about to go adds another row of the object: it goes too,
// rather than keeping an object that is about to be freed.
TEST_F(ObjectReferences, ARowOfTheObjectAddedWhileItsDeletionRunsGoesToo)
{
    CObjectReferences& registry = CObjectReferences::Instance();
    CDynamicObject* deleted = Object("deleted");
    m_model.Add(deleted, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    bool added = false;
    m_host.onNotice = [&](const std::string& notice, CGridItem*) {
        if (notice == "deleting" && !added) {
            added = true;
            m_model.Add(deleted, FixedRootHandle, LastPositionHandle, nullptr, false);
        }
    };
    registry.OnDelete(deleted);
    m_host.onNotice = nullptr;
    EXPECT_TRUE(added);
    EXPECT_FALSE(registry.HasObject(deleted));
    EXPECT_EQ(0u, m_model.GetRowCount(FixedContext) + m_model.GetRowCount(ScrollableContext));
    EXPECT_ROWS_CONSISTENT();
}

}  // namespace RowsTesting
