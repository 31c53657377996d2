#include "DataObjectSupport.h"
#include "ByteStream.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/Common/Serializer.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <vector>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

typedef CRecordingSink::Notice Notice;

// A sink that runs an action inside its first update.
class CActingSink : public CRecordingSink
{
public:
    std::function<void()> action;
    void OnUpdate(long fid, const CDataObject* object) override
    {
        CRecordingSink::OnUpdate(fid, object);
        if (action) {
            std::function<void()> once;
            once.swap(action);
            once();
        }
    }
};

}  // namespace

TEST(DataObjectSinks, EachSinkIsListedOnceAndCalledInOrder)
{
    // Sinks outlive the objects they observe: they hear of their deletion.
    CRecordingSink first, second, stranger;
    CSample object;
    object.NotifyUpdate(1);   // no sinks: nothing happens
    object.AddSink(&first);
    object.AddSink(&second);
    object.AddSink(&first);
    object.AddSink(nullptr);
    object.NotifyUpdate(CSample::FidLong);
    object.NotifyUpdate(FidAll);
    EXPECT_EQ((std::vector<Notice>{{CSample::FidLong, &object}, {FidAll, &object}}), first.Updates());
    EXPECT_EQ(first.Updates(), second.Updates());

    object.RemoveSink(&stranger);
    object.RemoveSink(nullptr);
    object.RemoveSink(&first);
    object.NotifyUpdate(3);
    EXPECT_EQ(2u, first.Updates().size());
    EXPECT_EQ(3u, second.Updates().size());
}

TEST(DataObjectSinks, ChangesOfTheListDuringANoticeTakeEffectWithTheNextOne)
{
    CActingSink remover, adder;
    CRecordingSink last, late;
    CSample object;
    remover.action = [&] { object.RemoveSink(&remover); };
    adder.action = [&] { object.AddSink(&late); };
    object.AddSink(&remover);
    object.AddSink(&adder);
    object.AddSink(&last);

    object.NotifyUpdate(1);
    EXPECT_EQ(1u, remover.Updates().size());
    EXPECT_EQ(1u, last.Updates().size());   // still called for the notice under way
    EXPECT_TRUE(late.Updates().empty());

    object.NotifyUpdate(2);
    EXPECT_EQ(1u, remover.Updates().size());
    EXPECT_EQ(2u, last.Updates().size());
    EXPECT_EQ((std::vector<Notice>{{2, &object}}), late.Updates());
}

TEST(DataObjectSinks, ASinkMayNotifyTheSameObjectAgain)
{
    CActingSink sink;
    CSample object;
    sink.action = [&] { object.NotifyUpdate(2); };
    object.AddSink(&sink);
    object.NotifyUpdate(1);
    EXPECT_EQ((std::vector<Notice>{{1, &object}, {2, &object}}), sink.Updates());
}

TEST(DataObjectSinks, ASetOfIdsReachesTheSetSlotWhoseDefaultSplitsItInAscendingOrder)
{
    CRecordingSink splitting;
    CSetRecordingSink whole;
    CSample object;
    object.AddSink(&splitting);
    object.AddSink(&whole);
    object.NotifyUpdate(std::set<long>{7, 3, 5});
    EXPECT_EQ((std::vector<Notice>{{3, &object}, {5, &object}, {7, &object}}), splitting.Updates());
    EXPECT_EQ((std::vector<std::set<long>>{{3, 5, 7}}), whole.m_sets);
    EXPECT_TRUE(whole.Updates().empty());
}

TEST(DataObjectSinks, DeletionIsToldOnceToEverySink)
{
    class CNotifyingSample : public CSample
    {
    public:
        ~CNotifyingSample() override { NotifyDelete(); NotifyDelete(); }
    };
    CRecordingSink first, second;
    const CDataObject* address;
    {
        CNotifyingSample object;
        address = &object;
        object.AddSink(&first);
        object.AddSink(&second);
    }
    EXPECT_EQ(std::vector<const CDataObject*>{address}, first.Deletes());
    EXPECT_EQ(std::vector<const CDataObject*>{address}, second.Deletes());

    CRecordingSink sink;
    {
        CDynamicObject dynamic(true);
        dynamic.AddSink(&sink);
    }
    EXPECT_EQ(1u, sink.Deletes().size());
}

// Several threads add, remove and notify at once: every notice reaches the sinks that stay subscribed
// throughout, and the list ends as the last operations left it. Short lists and long ones (more
// sinks than the object keeps ready for lock-free copying) are copied differently.
TEST(DataObjectSinks, ConcurrentAddRemoveAndNotifyKeepTheListSound)
{
    constexpr int kThreads = 6;
    constexpr int kRounds = 2000;
    for (int steadyCount : {1, 5}) {
        SCOPED_TRACE(steadyCount);
        std::vector<CRecordingSink> steadies(static_cast<size_t>(steadyCount));
        std::vector<CRecordingSink> churning(kThreads);
        CSample object;
        for (CRecordingSink& steady : steadies)
            object.AddSink(&steady);
        std::atomic<int> ready{0};

        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                ++ready;
                while (ready < kThreads)
                    SwitchToThread();
                for (int i = 0; i < kRounds; ++i) {
                    object.AddSink(&churning[t]);
                    object.NotifyUpdate(static_cast<long>(t));
                    object.RemoveSink(&churning[t]);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();

        for (CRecordingSink& steady : steadies) {
            const std::vector<Notice> updates = steady.Updates();
            ASSERT_EQ(static_cast<size_t>(kThreads * kRounds), updates.size());
            std::vector<int> perThread(kThreads);
            for (const Notice& notice : updates)
                ++perThread[notice.fid];
            for (int t = 0; t < kThreads; ++t)
                EXPECT_EQ(kRounds, perThread[t]);
        }
        // A churning sink hears at least its own thread's notices.
        for (int t = 0; t < kThreads; ++t)
            EXPECT_GE(churning[t].Updates().size(), static_cast<size_t>(kRounds));
        for (CRecordingSink& sink : churning)
            sink.Clear();
        object.NotifyUpdate(1);
        for (CRecordingSink& sink : churning)
            EXPECT_TRUE(sink.Updates().empty());
        for (CRecordingSink& steady : steadies)
            EXPECT_EQ(static_cast<size_t>(kThreads * kRounds + 1), steady.Updates().size());
    }
}

TEST(DataObjectStream, WritesVersionCountAndTheFieldsInAscendingId)
{
    // Only two declared fields, a long and a bool.
    class CTwoFields : public CSample
    {
    public:
        static CFieldMap& TwoMap()
        {
            static CFieldMap map;
            static bool filled = (map.AddField(1, new CField(1, _T("l"), static_cast<CField::GetLongMethod>(&CSample::GetL),
                                                             static_cast<CField::SetLongMethod>(&CSample::SetL), nullptr,
                                                             nullptr, nullptr)),
                                  map.AddField(2, new CField(2, _T("b"), static_cast<CField::GetBoolMethod>(&CSample::GetB),
                                                             static_cast<CField::SetBoolMethod>(&CSample::SetB), nullptr,
                                                             nullptr, nullptr)));
            (void)filled;
            return map;
        }
        const CFieldMap* GetFieldMap() const override { return &TwoMap(); }
    };
    CTwoFields object;
    object.m_long = 5;
    object.m_bool = true;
    CSerializer store(CSerializer::ModeStore);
    store << object;
    EXPECT_EQ((Bytes{1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 7, 5, 0, 0, 0, 2, 0, 0, 0, 1, 10, 1}), BytesOf(store));

    CTwoFields copy;
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, BytesOf(store));
    restore >> copy;
    EXPECT_EQ(5, copy.m_long);
    EXPECT_TRUE(copy.m_bool);

    CMapless empty;
    CSerializer nothing(CSerializer::ModeStore);
    nothing << empty;
    EXPECT_EQ((Bytes{1, 0, 0, 0, 0, 0, 0, 0}), BytesOf(nothing));
}

TEST(DataObjectStream, RoundTripsEveryTypeButObjectPointers)
{
    CSample object;
    object.m_mfc = _T("mfc");
    object.m_stl = _T("stl");
    object.m_char = 'c';
    object.m_uchar = 250;
    object.m_short = -4;
    object.m_ushort = 60000;
    object.m_long = -123456;
    object.m_ulong = 4000000000UL;
    object.m_int64 = -5000000000LL;
    object.m_bool = true;
    object.m_float = 0.25f;
    object.m_double = 1e300;
    object.m_object = &object;
    object.m_bracket = 77;
    CSerializer store(CSerializer::ModeStore);
    store << object;

    CSample copy;
    copy.m_object = &copy;
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, BytesOf(store));
    restore >> copy;
    EXPECT_EQ(object.m_mfc, copy.m_mfc);
    EXPECT_EQ(object.m_stl, copy.m_stl);
    EXPECT_EQ(object.m_char, copy.m_char);
    EXPECT_EQ(object.m_uchar, copy.m_uchar);
    EXPECT_EQ(object.m_short, copy.m_short);
    EXPECT_EQ(object.m_ushort, copy.m_ushort);
    EXPECT_EQ(object.m_ulong, copy.m_ulong);
    EXPECT_EQ(object.m_int64, copy.m_int64);
    EXPECT_EQ(object.m_bool, copy.m_bool);
    EXPECT_EQ(object.m_float, copy.m_float);
    EXPECT_EQ(object.m_double, copy.m_double);
    EXPECT_EQ(object.m_bracket, copy.m_bracket);
    // The long was written twice (FidLong and the getter-only FidReadOnly) and read back once; the
    // write-only field was written as the zero of its type and set last, after FidLong.
    EXPECT_EQ(0, copy.m_long);
    // Object pointers travel as their tag alone and come back as null.
    EXPECT_EQ(nullptr, copy.m_object);
    EXPECT_EQ(restore.GetSavingSize(), store.GetSavingSize());
}

// << takes its operand as a constant: on a restoring serializer it is refused as every << is, before
// anything is read, where it would otherwise restore into the constant. >> follows the mode.
TEST(DataObjectStream, ARestoringSerializerNeverRestoresIntoAConstantObjectOrFormat)
{
    CSample storedObject;
    storedObject.m_double = 2.5;
    CLongFormat storedFormat(CLongFormat::StyleHex);
    CSerializer store(CSerializer::ModeStore);
    store << storedObject << storedFormat;

    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, BytesOf(store));
    CSample object;
    CLongFormat format(CLongFormat::StyleDecimal);
    const std::function<void()> refused[] = {[&] { restore << static_cast<const CDataObject&>(object); },
                                             [&] { restore << static_cast<const CFormat&>(format); }};
    for (const std::function<void()>& write : refused) {
        try {
            write();
            ADD_FAILURE() << "no exception";
        } catch (const CSerializer::SerializationException& e) {
            EXPECT_STREQ("Serializer was opened for restore operations", e.what());
        }
    }
    EXPECT_EQ(0.0, object.m_double);
    EXPECT_EQ(CLongFormat::StyleDecimal, format.GetStyle());
    restore >> object >> format;
    EXPECT_EQ(2.5, object.m_double) << "the refused operators read nothing";
    EXPECT_EQ(CLongFormat::StyleHex, format.GetStyle());
}

TEST(DataObjectStream, ReadsAnyVersionFromOneAndSkipsWhatItCannotSet)
{
    const Bytes longFive = Bytes{1, 7, 5, 0, 0, 0};
    const struct
    {
        Bytes stream;
        long expected;
        int consumed;
    } cases[] = {
        {Int32Bytes(0) + Int32Bytes(1) + Int32Bytes(CSample::FidLong) + longFive, 0, 4},   // version 0
        {Int32Bytes(1) + Int32Bytes(-1) + Int32Bytes(CSample::FidLong) + longFive, 0, 8},  // negative count
        {Int32Bytes(2) + Int32Bytes(1) + Int32Bytes(CSample::FidLong) + longFive, 5, 18},
        // An undeclared id and an empty value are read and dropped; the entry after them still counts.
        {Int32Bytes(1) + Int32Bytes(3) + Int32Bytes(99) + longFive + Int32Bytes(CSample::FidNoType) + Bytes{1, 0} +
             Int32Bytes(CSample::FidLong) + longFive,
         5, 34},
    };
    for (const auto& c : cases) {
        CSample object;
        CSerializer restore(CSerializer::ModeRestore);
        const Bytes stream = c.stream + Bytes{0xEE};
        LoadBytes(restore, stream);
        restore >> object;
        EXPECT_EQ(c.expected, object.m_long);
        // The next byte is the first one not consumed.
        unsigned char next = 0;
        restore >> next;
        EXPECT_EQ(stream[static_cast<size_t>(c.consumed)], next) << "consumed " << c.consumed;
    }
}

TEST(DataObjectStream, AStreamThatEndsEarlyThrowsKeepingWhatWasRead)
{
    CSample object;
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, Int32Bytes(1) + Int32Bytes(1000000) + Int32Bytes(CSample::FidLong) + Bytes{1, 7, 5, 0, 0, 0} +
                           Int32Bytes(CSample::FidDouble));
    EXPECT_THROW(restore >> object, CSerializer::SerializationException);
    EXPECT_EQ(5, object.m_long);
}

// Streaming hands the nodes of its gathered fields on to later gatherings: what those gather must
// not change, also into a set that already holds entries, some of them the object's own.
TEST(DataObjectStream, GatheringFieldsAfterStreamingFindsTheSameFields)
{
    CDerivedSample object;
    CDataObject::FieldEntries expected;
    object.GetAllFields(expected);
    for (int i = 0; i < 3; ++i) {
        CSerializer store(CSerializer::ModeStore);
        store << object;
    }
    CSample other;
    const CDataObject::FieldEntry own = *expected.begin();
    const CDataObject::FieldEntry foreign(nullptr, &other);
    CDataObject::FieldEntries fields = {own, foreign};
    object.GetAllFields(fields);
    CDataObject::FieldEntries wanted = expected;
    wanted.insert(foreign);
    EXPECT_EQ(wanted, fields);
    CDataObject::FieldEntries again;
    object.GetAllFields(again);
    EXPECT_EQ(expected, again);
}

namespace {

// Three longs declared out of id order, so that their descriptors lie in another order than their ids.
class CShuffled : public CDataObject
{
public:
    static CFieldMap& Map()
    {
        static CFieldMap map;
        static bool filled = [] {
            for (long fid : {9L, 4L, 6L})
                map.AddField(fid, new CField(fid, _T("n"), static_cast<CField::GetLongMethod>(&CShuffled::GetN),
                                             static_cast<CField::SetLongMethod>(&CShuffled::SetN), nullptr, nullptr,
                                             nullptr));
            return true;
        }();
        (void)filled;
        return map;
    }
    const CFieldMap* GetFieldMap() const override { return &Map(); }
    long GetN() const { return m_n; }
    void SetN(long n) { m_n = n; }
    long m_n = 0;
};

// The entries of every map of the object's chain, gathered without the object's help.
CDataObject::FieldEntries DeclaredEntries(const CDataObject& object)
{
    CDataObject::FieldEntries entries;
    for (const CFieldMap* map = object.GetFieldMap(); map; map = map->GetParentMap()) {
        std::set<CField*> fields;
        map->GetAllFields(fields);
        for (CField* field : fields)
            entries.insert(CDataObject::FieldEntry(field, const_cast<CDataObject*>(&object)));
    }
    return entries;
}

}  // namespace

// Sets gathered for one object are reused for the next: objects of one class and of classes of
// the same size, streamed in turn, each gather their own fields into a sound set and stream them
// in ascending id whatever the order of their declarations.
TEST(DataObjectStream, ObjectsStreamedInTurnGatherTheirOwnFields)
{
    CSample first, second;
    CDerivedSample derived;
    CShuffled shuffled, another;
    shuffled.m_n = 3;
    const CDataObject* const objects[] = {&first, &derived, &shuffled, &second, &another, &first};
    for (int round = 0; round < 3; ++round) {
        for (const CDataObject* object : objects) {
            // Gathers what the previous objects' streams left.
            CDataObject::FieldEntries fields;
            object->GetAllFields(fields);
            const CDataObject::FieldEntries expected = DeclaredEntries(*object);
            EXPECT_EQ(expected, fields);
            for (const CDataObject::FieldEntry& entry : expected)
                EXPECT_EQ(1u, fields.count(entry));   // a search through the tree finds every entry
            CSerializer store(CSerializer::ModeStore);
            store << *object;
        }
        CSerializer store(CSerializer::ModeStore);
        store << shuffled;
        const Bytes three = Bytes{1, 7, 3, 0, 0, 0};
        EXPECT_EQ(Int32Bytes(1) + Int32Bytes(3) + Int32Bytes(4) + three + Int32Bytes(6) + three + Int32Bytes(9) + three,
                  BytesOf(store));
    }
}
