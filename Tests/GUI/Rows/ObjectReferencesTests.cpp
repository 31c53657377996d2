// The data-object registry's bookkeeping: which rows show which object, and one subscription of the
// registry's sink per shown object.
#include "RowTestSupport.h"

#include "Registry/ObjectReferences.h"

#include <Ostrel/Common/FieldId.h>

namespace RowsTesting {

using namespace Ostrel::GUI;

namespace {

// Counts the reports it receives: a subscribed object reports to it.
class CountingSink : public Ostrel::Common::CDataObject::ISink
{
public:
    // Every report counts, whatever the field and the object, so a test learns how many
    // subscriptions answered one notification by comparing counts.
    void OnUpdate(long, const Ostrel::Common::CDataObject*) override { ++reports; }
    int reports = 0;
};

class ObjectReferences : public RowsTest
{
protected:
    // The counting sink replaces the registry's sink for the test, and TearDown puts the earlier
    // one back so that later tests find the registry as it was.
    void SetUp() override { m_previous = CObjectReferences::Instance().SetSink(&m_sink); }
    void TearDown() override { CObjectReferences::Instance().SetSink(m_previous); }

    // Whether the object reports to the registry's sink.
    bool Subscribed(CDynamicObject* object)
    {
        const int before = m_sink.reports;
        object->NotifyUpdate(kKey);
        // One more report means exactly one subscription: two subscriptions would add two, and
        // none would add nothing.
        return m_sink.reports == before + 1;
    }

    CountingSink m_sink;
    Ostrel::Common::CDataObject::ISink* m_previous = nullptr;
};

}  // namespace

TEST_F(ObjectReferences, OneSubscriptionForEveryRowOfAnObjectInEveryGrid)
{
    CObjectReferences& registry = CObjectReferences::Instance();
    CDynamicObject* object = Object("object");
    OtherGrid other;
    {
        // A notifying object that no row shows was never entered in the registry.
        CDynamicObject notifying(true);
        EXPECT_FALSE(registry.HasObject(&notifying));
    }
    CGridItem* first = m_model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    CGridItem* second = m_model.Add(object, FixedRootHandle, LastPositionHandle, nullptr, false);
    CGridItem* third = other.model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    EXPECT_TRUE(Subscribed(object));
    // The count was 0 before Subscribed, so three rows in two grids and two contexts led to a
    // single subscription.
    EXPECT_EQ(1, m_sink.reports) << "one subscription";

    std::vector<CGridItem*> items;
    // A null grid asks for the object's rows in every grid.
    registry.GetItems(object, items, nullptr);
    EXPECT_EQ((std::vector<CGridItem*>{first, second, third}), items) << "in the order they were made";
    items.clear();
    registry.GetItems(object, items, &other.model);
    EXPECT_EQ(std::vector<CGridItem*>{third}, items);
    EXPECT_TRUE(registry.Contains(object, second));
    EXPECT_FALSE(registry.Contains(object, nullptr));

    // Removing an object from a row it was never entered for leaves its rows and its subscription
    // as they were.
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
    // Detaching keeps the row's entry, but GetItems lists only rows that lie in a grid's context.
    EXPECT_TRUE(registry.Contains(m_byName["row"], row));
    std::vector<CGridItem*> items;
    registry.GetItems(m_byName["row"], items, nullptr);
    EXPECT_TRUE(items.empty()) << "only rows of a grid's contexts";
    ASSERT_TRUE(m_model.Attach(row, ScrollableRootHandle, LastPositionHandle));

    // While an object's deletion is carried out, no object is unsubscribed.
    CGridItem* other = Add("other");
    // The flag is set only around the delete, so the other deletes in the tests still unsubscribe.
    registry.SetBeingDestroyed(true);
    EXPECT_TRUE(m_model.Delete(other));
    registry.SetBeingDestroyed(false);
    EXPECT_TRUE(Subscribed(m_byName["other"]));
    // The subscription left by the flagged delete points at the fixture's sink, so it is removed
    // by hand before the sink goes away.
    m_byName["other"]->RemoveSink(&m_sink);
}

}  // namespace RowsTesting
