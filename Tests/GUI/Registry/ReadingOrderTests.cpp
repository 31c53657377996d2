// The reading order of an object's values that reached its rows, for objects that report more fields
// than the order keeps inline: an older reading of any field is refused, and a whole snapshot keeps
// the fields read after it, in the order they were first reported.
#include "Registry/ReadingOrder.h"

#include <Ostrel/Common/FieldId.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Ostrel::GUI::CReadingOrder;
using Ostrel::GUI::UpdatePacket;

UpdatePacket Field(long fid, unsigned long long reading)
{
    UpdatePacket packet(nullptr, fid);
    packet.reading = reading;
    packet.hasMemValue = true;
    return packet;
}

UpdatePacket Whole(unsigned long long reading)
{
    UpdatePacket packet(nullptr, Ostrel::Common::FidAll);
    packet.reading = reading;
    packet.snapshot = std::make_unique<Ostrel::GUI::CGridItem::Snapshots>();
    return packet;
}

// Fields 1 to 10 read under the numbers 10, 20, ... 100.
void ReadTenFields(CReadingOrder& order)
{
    std::vector<long> keep;
    for (long fid = 1; fid <= 10; ++fid)
        ASSERT_TRUE(order.Admit(Field(fid, static_cast<unsigned long long>(fid) * 10), keep));
    EXPECT_TRUE(keep.empty());
}

}  // namespace

TEST(ReadingOrder, EveryFieldRefusesAnOlderReadingAndTakesANewerOne)
{
    struct Case
    {
        long fid;
        unsigned long long reading;
        bool admitted;
    };
    const Case cases[] = {
        {1, 5, false},  {1, 15, true},  {6, 55, false}, {6, 65, true},
        {7, 65, false}, {7, 75, true},  {10, 99, false}, {10, 101, true},
        {11, 1, true},  {11, 0, true},   // a new field, and a packet without a reading
    };
    for (const Case& c : cases) {
        CReadingOrder order;
        ReadTenFields(order);
        std::vector<long> keep;
        EXPECT_EQ(c.admitted, order.Admit(Field(c.fid, c.reading), keep)) << "field " << c.fid << ", reading " << c.reading;
        EXPECT_TRUE(keep.empty());
    }
}

TEST(ReadingOrder, AWholeSnapshotKeepsTheFieldsReadAfterItInTheirOrder)
{
    CReadingOrder order;
    ReadTenFields(order);
    std::vector<long> keep;
    ASSERT_TRUE(order.Admit(Whole(45), keep));
    EXPECT_EQ((std::vector<long>{5, 6, 7, 8, 9, 10}), keep);
    keep.clear();
    EXPECT_FALSE(order.Admit(Field(2, 44), keep));    // read before the snapshot
    EXPECT_TRUE(order.Admit(Field(2, 46), keep));
    EXPECT_FALSE(order.Admit(Field(9, 89), keep));   // its own later reading stands
    EXPECT_TRUE(order.Admit(Field(9, 91), keep));
    EXPECT_FALSE(order.Admit(Whole(40), keep));
    ASSERT_TRUE(order.Admit(Whole(85), keep));
    EXPECT_EQ((std::vector<long>{9, 10}), keep);
}
