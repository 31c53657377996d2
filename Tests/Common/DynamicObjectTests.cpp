/*
 * Checks CDynamicObject, a data object that stores a typed value under any id, whether or not a
 * CField was declared for it. Declaring a field adds a name and a format, but the stored value
 * keeps its own type. Formatted sets need a declaration and parse with that field's format, while
 * formatted reads format whatever value is stored. Changes reach sinks such as CRecordingSink only
 * when the object is built with true, yet every sink still gets a delete notice when the object is
 * destroyed. Further tests pin the stream layout, a format that calls back into the object, and
 * concurrent use from several threads.
 */
#include "AssertionCheck.h"
#include "DataObjectSupport.h"
#include "ByteStream.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/FloatingFormats.h>
#include <Ostrel/Common/Serializer.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

// The update lists below compare notices written as {field id, reporting object} pairs.
typedef CRecordingSink::Notice Notice;

// Builds a field on the heap for DeclareField. The tests never delete a field once it is accepted,
// while refused fields are kept in unique_ptrs.
CField* Declared(long fid, const TCHAR* name, EnType type, CFormat* format = nullptr)
{
    return new CField(fid, name, type, format);
}

}  // namespace

TEST(DynamicObject, AnyIdHoldsAValueOfAnyTypeDeclaredOrNot)
{
    // The constructor argument switches change notices on or off; false here, and
    // NotifiesChangedValuesOnlyWhenAskedTo shows its effect.
    CDynamicObject object(false);
    EXPECT_TRUE(object.SetLong(5, 7));
    EXPECT_EQ(7, object.GetLong(5));
    // Typed getters of another type do not convert: the stored long 7 reads back as 0.0.
    EXPECT_EQ(0.0, object.GetDouble(5));
    EXPECT_EQ(TypeLong, object.GetFieldType(5));
    EXPECT_TRUE(object.HasGetMethod(5));
    EXPECT_TRUE(object.HasSetMethod(5));
    EXPECT_FALSE(object.HasSetMethod(6));
    // An undeclared id has no name. GetField pairs a null field with the object.
    EXPECT_EQ(StlString(), object.GetFieldName(5));
    EXPECT_EQ(CDataObject::FieldEntry(nullptr, &object), object.GetField(5));
    std::set<long> fids;
    object.GetAllFids(fids);
    EXPECT_EQ(std::set<long>{5}, fids);
    CDataObject::FieldEntries fields;
    object.GetAllFields(fields);
    // GetAllFids lists every id that holds a value, but GetAllFields lists only declared fields,
    // so it is empty here.
    EXPECT_TRUE(fields.empty());

    // A set replaces the value together with its type.
    EXPECT_TRUE(object.SetDouble(5, 1.5));
    EXPECT_EQ(TypeDouble, object.GetFieldType(5));
    EXPECT_EQ(0, object.GetLong(5));
    EXPECT_TRUE(object.SetStlString(6, _T("six")));
    EXPECT_EQ(StlString(_T("six")), object.GetStlString(6));
    // The MFC getter does not convert an STL string either; it answers an empty CString.
    EXPECT_EQ(CString(), object.GetMfcString(6));
    EXPECT_TRUE(object.SetObjectPtr(7, &object));
    EXPECT_EQ(&object, object.GetObjectPtr(7));

    // The two reserved ids hold nothing.
    for (long reserved : {FidAll, FidNone}) {
        EXPECT_FALSE(object.SetLong(reserved, 1));
        EXPECT_FALSE(object.SetValue(reserved, CValue(1L)));
        EXPECT_FALSE(object.HasGetMethod(reserved));
    }
}

TEST(DynamicObject, DeclarationsGiveNameAndFormatButNotTheValuesType)
{
    CDynamicObject object(false);
    CField* price = Declared(1, _T("Price"), TypeDouble, new CDoubleFormat(1));
    EXPECT_TRUE(object.DeclareField(price));
    EXPECT_EQ(CDataObject::FieldEntry(price, &object), object.GetField(1));
    EXPECT_EQ(StlString(_T("Price")), object.GetFieldName(1));
    EXPECT_EQ(price->GetFormat(), object.GetFormat(1));
    // The declared type TypeDouble is not taken as the value's type; without a value the type
    // stays TypeEmpty.
    EXPECT_EQ(TypeEmpty, object.GetFieldType(1));   // declared, but no value yet
    EXPECT_FALSE(object.HasGetMethod(1));
    // With no value stored, the formatted read is empty even though the field declares a format.
    EXPECT_EQ(StlString(), object.GetFormattedStlString(1, nullptr));

    std::unique_ptr<CField> twin(Declared(1, _T("Twin"), TypeLong));
    std::unique_ptr<CField> none(Declared(FidNone, _T("None"), TypeLong));
    {
        // Each of the three refusals (a duplicate id, the FidNone id, a null field) raises one
        // assertion, and ExpectAssertions counts them. The refused fields stay with their
        // unique_ptrs.
        ExpectAssertions refusals(3);
        EXPECT_FALSE(object.DeclareField(twin.get()));
        EXPECT_FALSE(object.DeclareField(none.get()));
        EXPECT_FALSE(object.DeclareField(nullptr));
    }
    // The refused duplicate left the first declaration for id 1 in place.
    EXPECT_EQ(price, object.GetField(1).first);

    object.SetLong(2, 3);
    std::set<long> fids;
    object.GetAllFids(fids);
    // The id list merges declared ids and ids holding values without duplicates: {1} from the
    // declaration, {2} from SetLong.
    EXPECT_EQ((std::set<long>{1, 2}), fids);
}

TEST(DynamicObject, NotifiesChangedValuesOnlyWhenAskedTo)
{
    // The sink outlives the object so that it can record the delete notice sent on destruction.
    CRecordingSink sink;
    const CDataObject* address;
    {
        CDynamicObject object(true);
        // The address is kept because the object no longer exists when the delete notice is
        // checked.
        address = &object;
        object.AddSink(&sink);
        object.SetLong(1, 5);
        object.SetValue(1, CValue(5L));   // equal: no notice
        object.SetLong(1, 6);
        object.SetValue(2, CValue());   // an empty value where there was none counts as a change
        EXPECT_TRUE(object.HasGetMethod(2));
        // The expected list holds two notices for id 2, so setting an empty value over an empty
        // value notifies again, unlike the equal long at id 1.
        object.SetValue(2, CValue());
        EXPECT_EQ((std::vector<Notice>{{1, &object}, {1, &object}, {2, &object}, {2, &object}}), sink.Updates());
    }
    // Destroying the object sends exactly one delete notice, carrying its former address.
    EXPECT_EQ(std::vector<const CDataObject*>{address}, sink.Deletes());

    CRecordingSink quiet;
    {
        CDynamicObject object(false);
        object.AddSink(&quiet);
        object.SetLong(1, 5);
        object.DeclareField(Declared(2, _T("n"), TypeLong));
        // With notices off, neither plain sets nor formatted sets reach the sink. The delete
        // notice checked below still arrives.
        object.SetFormattedStlString(2, _T("4"), nullptr);
        EXPECT_TRUE(quiet.Updates().empty());
    }
    EXPECT_EQ(1u, quiet.Deletes().size());
}

TEST(DynamicObject, FormattedSetsServeDeclaredFieldsOnly)
{
    CRecordingSink sink;
    CDynamicObject object(true);
    object.AddSink(&sink);
    object.SetLong(3, 1);
    // Clear drops the notice from the plain set, so the counts below start from zero.
    sink.Clear();
    EXPECT_FALSE(object.SetFormattedStlString(3, _T("2"), nullptr));   // holds a value, but undeclared
    // FidAll is refused by formatted sets too.
    EXPECT_FALSE(object.SetFormattedStlString(FidAll, _T("2"), nullptr));
    EXPECT_EQ(1, object.GetLong(3));
    // Formatted reads of an undeclared value use the default format of its type.
    EXPECT_EQ(CFormat::GetDefaultFormat(TypeLong).FormatStl(1L, &object), object.GetFormattedStlString(3, nullptr));

    // Declared long, no format, no value: parsed by the default long format; every success notifies.
    object.DeclareField(Declared(4, _T("n"), TypeLong));
    EXPECT_TRUE(object.SetFormattedStlString(4, _T("42"), nullptr));
    EXPECT_EQ(42, object.GetLong(4));
    EXPECT_TRUE(object.SetFormattedMfcString(4, CString(_T("42")), nullptr));
    // The second set stores an equal 42 yet still notifies. Every successful formatted set
    // notifies, unlike SetValue with an equal value.
    EXPECT_EQ((std::vector<Notice>{{4, &object}, {4, &object}}), sink.Updates());

    // A refused parse stores nothing and notifies nothing (the short format refuses numbers above 65535).
    object.DeclareField(Declared(5, _T("s"), TypeShort));
    EXPECT_FALSE(object.SetFormattedStlString(5, _T("70000"), nullptr));
    EXPECT_FALSE(object.HasGetMethod(5));
    EXPECT_TRUE(object.SetFormattedStlString(5, _T("7"), nullptr));
    EXPECT_FALSE(object.SetFormattedStlString(5, _T("70000"), nullptr));
    EXPECT_EQ(7, object.GetShort(5));
    // Three notices in total: two from field 4 and one for the accepted "7". Both refused "70000"
    // parses added none.
    EXPECT_EQ(3u, sink.Updates().size());
}

TEST(DynamicObject, AParseOfAnotherTypeThanTheStoredValueSucceedsWithoutChangingIt)
{
    CRecordingSink sink;
    CDynamicObject object(true);
    object.DeclareField(Declared(1, _T("d"), TypeDouble));
    // The value is stored before the sink is added, so only the formatted set below is counted.
    object.SetLong(1, 7);
    object.AddSink(&sink);
    EXPECT_TRUE(object.SetFormattedStlString(1, _T("2.5"), nullptr));   // the declared type's format
    // The parse succeeds and notifies, but the stored long keeps its type and its value 7.
    EXPECT_EQ(TypeLong, object.GetFieldType(1));
    EXPECT_EQ(7, object.GetLong(1));
    EXPECT_EQ(1u, sink.Updates().size());
    // Formatted reads follow the declared field's format only when one is declared; here the stored
    // long is formatted by the default long format.
    EXPECT_EQ(CFormat::GetDefaultFormat(TypeLong).FormatStl(7L, &object), object.GetFormattedStlString(1, nullptr));
}

TEST(DynamicObject, StreamsDeclaredFieldsAndRestoresEveryPair)
{
    CDynamicObject object(false);
    object.SetLong(5, 7);   // undeclared: not written
    CSerializer undeclared(CSerializer::ModeStore);
    undeclared << object;
    // The stream holds no pair for the undeclared id 5.
    EXPECT_EQ((Bytes{1, 0, 0, 0, 0, 0, 0, 0}), BytesOf(undeclared));

    object.DeclareField(Declared(2, _T("b"), TypeBool));
    object.SetBool(2, true);
    object.DeclareField(Declared(1, _T("s"), TypeStlString));   // declared without value: an empty value
    CSerializer store(CSerializer::ModeStore);
    store << object;
    // The expected bytes write id 1 before id 2, though id 2 was declared first. Id 1 is written
    // even though it has no value.
    EXPECT_EQ((Int32Bytes(1) + Int32Bytes(2) + Int32Bytes(1) + Bytes{1, 0} + Int32Bytes(2) + Bytes{1, 10, 1}),
              BytesOf(store));

    // Three pairs into an empty object: all stored, none declared.
    CRecordingSink sink;
    CDynamicObject restored(true);
    restored.AddSink(&sink);
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, Int32Bytes(1) + Int32Bytes(3) + Int32Bytes(1) + Bytes{1, 7, 1, 0, 0, 0} + Int32Bytes(2) +
                           Bytes{1, 10, 1} + Int32Bytes(9) + Bytes{1, 12, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F});
    // Restoring sets each stored pair as a plain value, one notice per pair, and declares no
    // field, so GetAllFields stays empty afterwards.
    restore >> restored;
    EXPECT_EQ(1, restored.GetLong(1));
    EXPECT_TRUE(restored.GetBool(2));
    EXPECT_EQ(1.5, restored.GetDouble(9));
    EXPECT_EQ(3u, sink.Updates().size());
    CDataObject::FieldEntries fields;
    restored.GetAllFields(fields);
    EXPECT_TRUE(fields.empty());
}

TEST(DynamicObject, AFormatMayCallBackIntoTheObjectWhileItConverts)
{
    // Formats a long as the text of field 2 of the same object.
    class CLookupFormat : public CBracketFormat
    {
    public:
        using CBracketFormat::FormatStl;
        StlString FormatStl(long, const CDataObject* object) const override
        {
            // This reads field 2 of the same object while the object is formatting field 1.
            // GetFormattedStlString must allow this nested read during the conversion.
            return object->GetStlString(2);
        }
    };
    CDynamicObject object(false);
    object.SetLong(1, 1);
    object.SetStlString(2, _T("two"));
    const CLookupFormat lookup;
    EXPECT_EQ(StlString(_T("two")), object.GetFormattedStlString(1, &lookup));
}

TEST(DynamicObject, ManyThreadsSetAndReadOneObject)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 1000;
    CRecordingSink sink;
    CDynamicObject object(true);
    object.AddSink(&sink);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread writes only its own id t, so the last round leaves kRounds in every id.
        threads.emplace_back([&object, t] {
            for (int i = 1; i <= kRounds; ++i) {
                object.SetLong(t, i);
                // Formatted reads and id listing run alongside the sets of other threads on the
                // same object.
                object.GetFormattedStlString(t, nullptr);
                std::set<long> fids;
                object.GetAllFids(fids);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(kRounds, object.GetLong(t));
    // Every set changes the value, since i rises each round. So each of the 4 × 1000 sets gives
    // one notice: 4000.
    EXPECT_EQ(static_cast<size_t>(kThreads * kRounds), sink.Updates().size());
}
