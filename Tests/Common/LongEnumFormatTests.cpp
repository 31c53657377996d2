/*
 * Checks CLongEnumFormat, which maps long values to texts and back. The format keeps two halves:
 * the order in which values were added, which drives listing and parsing, and the text of each
 * value, which formatting looks up. The stream holds the order and then the texts by value. The
 * tests cover construction with repeated values, exact parsing, edits through AddItem, RemoveItem
 * and operator[], and a subclass that refuses additions. They also cover copies, and restoring
 * streams whose halves disagree or whose counts are wrong.
 */
#include "AssertionCheck.h"
#include "ByteStream.h"

#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/LongEnumFormat.h>
#include <Ostrel/Common/Serializer.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

typedef CLongEnumFormat::ItemPairs Items;

// Fills a fresh vector, since GetItems appends to whatever it is given.
Items ItemsOf(const CLongEnumFormat& format)
{
    Items items;
    format.GetItems(items);
    return items;
}

TEST(LongEnumFormat, TheFirstTextOfAValueWins)
{
    // A repeated value keeps its first text and its first place; the later text is dropped.
    const Items pairs = {{1, _T("One")}, {2, _T("Two")}, {1, _T("Uno")}};
    CLongEnumFormat fromVector(pairs);
    EXPECT_EQ((Items{{1, _T("One")}, {2, _T("Two")}}), ItemsOf(fromVector));

    // The array form asserts once for the repeated 1 and gives the null text of 3 the empty text.
    const CLongEnumFormat::Item array[] = {{1, _T("One")}, {2, _T("Two")}, {1, _T("Uno")}, {3, nullptr}};
    std::unique_ptr<CLongEnumFormat> fromArray;
    {
        ExpectAssertions repeated(1);
        fromArray = std::make_unique<CLongEnumFormat>(array, 4);
    }
    EXPECT_EQ((Items{{1, _T("One")}, {2, _T("Two")}, {3, _T("")}}), ItemsOf(*fromArray));
    EXPECT_EQ(StlString(_T("One")), fromArray->FormatStl(1L, nullptr));

    // A null array and a zero count both give a format with no items.
    EXPECT_FALSE(ItemsOf(CLongEnumFormat(nullptr, 3)).size());
    EXPECT_FALSE(ItemsOf(CLongEnumFormat(array, 0)).size());
}

TEST(LongEnumFormat, FormatsValuesAsTextsAndParsesExactTextsInTheOrderAdded)
{
    // Two values share the text Two and 9 has the empty text, so parsing shows which value wins
    // and that the empty text matches like any other.
    CLongEnumFormat format(Items{{7, _T("Seven")}, {2, _T("Two")}, {5, _T("Two")}, {9, _T("")}});
    EXPECT_EQ(StlString(_T("Seven")), format.FormatStl(7L, nullptr));
    EXPECT_EQ(CString(_T("Two")), format.FormatMfc(5L, nullptr));
    // A value without an item writes the empty text.
    EXPECT_EQ(StlString(), format.FormatStl(3L, nullptr));

    struct Case
    {
        const TCHAR* text;
        bool found;
        long value;
    };
    // Parsing compares whole texts, case and trailing blanks included. The first value added with
    // a matching text is returned, and a failed parse leaves the target at -1.
    const Case cases[] = {
        {_T("Two"), true, 2},   // the value added first
        {_T("Seven"), true, 7},
        {_T(""), true, 9},
        {_T("seven"), false, 0},
        {_T("Seven "), false, 0},
        {_T("Sev"), false, 0},
    };
    for (const Case& c : cases) {
        long value = -1;
        EXPECT_EQ(c.found, format.ParseMfc(CString(c.text), value, nullptr)) << testing::PrintToString(StlString(c.text));
        EXPECT_EQ(c.found ? c.value : -1, value);
    }
}

TEST(LongEnumFormat, GetItemsAppendsWithoutClearing)
{
    CLongEnumFormat format(Items{{3, _T("c")}, {1, _T("a")}});
    Items items = {{10, _T("x")}, {11, _T("y")}};
    // GetItems returns true and appends the items in order of addition after the entries already
    // there.
    EXPECT_TRUE(format.GetItems(items));
    EXPECT_EQ((Items{{10, _T("x")}, {11, _T("y")}, {3, _T("c")}, {1, _T("a")}}), items);

    // CreateFormat gives an empty format, whose GetItems returns false and adds nothing.
    std::unique_ptr<CFormat> empty(CLongEnumFormat::CreateFormat());
    Items untouched = {{10, _T("x")}};
    EXPECT_FALSE(static_cast<CLongEnumFormat&>(*empty).GetItems(untouched));
    EXPECT_EQ((Items{{10, _T("x")}}), untouched);
}

TEST(LongEnumFormat, EditsKeepTheOrderOfAddition)
{
    CLongEnumFormat format(Items{{1, _T("One")}, {2, _T("Two")}});
    // AddItem refuses a value already present, even with a new text; RemoveItem succeeds only
    // while the value is there.
    EXPECT_FALSE(format.AddItem(2, _T("Deux")));
    EXPECT_TRUE(format.AddItem(-4, _T("Minus four")));
    EXPECT_TRUE(format.RemoveItem(1));
    EXPECT_FALSE(format.RemoveItem(1));
    EXPECT_EQ(StlString(), format.FormatStl(1L, nullptr));

    // A missing value is added at the end with the empty text; the reference changes the stored text.
    StlString& five = format[5];
    EXPECT_EQ(StlString(), five);
    five = _T("Five");
    // A value that already exists keeps its place when changed through operator[], so 2 stays
    // first once 1 is removed.
    format[2] = _T("Deux");
    EXPECT_EQ((Items{{2, _T("Deux")}, {-4, _T("Minus four")}, {5, _T("Five")}}), ItemsOf(format));
    long value = 0;
    EXPECT_TRUE(format.ParseStl(StlString(_T("Five")), value, nullptr));
    EXPECT_EQ(5, value);
}

// A host format whose list is closed: it refuses new values.
class CClosedEnumFormat : public CLongEnumFormat
{
public:
    explicit CClosedEnumFormat(const ItemPairs& items)
        : CLongEnumFormat(items)
    {
    }
    // operator[] adds missing values through this virtual AddItem, so refusing here sends each
    // missing value to the spare text.
    bool AddItem(long, const StlString&) override { return false; }
};

TEST(LongEnumFormat, AValueThatCannotBeAddedGetsASpareTextOfItsOwnFormat)
{
    CClosedEnumFormat first(Items{{1, _T("One")}});
    CClosedEnumFormat second(Items{{1, _T("One")}});
    // Value 8 cannot be added, so the reference is to the format's spare string, not to an item of
    // the list.
    StlString& spare = first[8];
    EXPECT_EQ(StlString(), spare);
    spare = _T("written");
    // What was written there reaches neither the list, nor another format, nor the next refused value.
    EXPECT_EQ((Items{{1, _T("One")}}), ItemsOf(first));
    EXPECT_EQ(StlString(), second[8]);
    EXPECT_EQ(StlString(), first[9]);
    EXPECT_EQ(StlString(), first.FormatStl(8L, nullptr));
}

TEST(LongEnumFormat, CopiesAreIndependent)
{
    auto original = std::make_unique<CLongEnumFormat>(Items{{1, _T("One")}});
    CLongEnumFormat copy(*original);
    std::unique_ptr<CFormat> clone(original->Clone());
    (*original)[1] = _T("Changed");
    original.reset();
    EXPECT_EQ(StlString(_T("One")), copy.FormatStl(1L, nullptr));
    EXPECT_EQ(StlString(_T("One")), clone->FormatStl(1L, nullptr));
    EXPECT_TRUE(clone->IsEnum());
    EXPECT_FALSE(clone->IsDate());
    EXPECT_EQ(TypeLong, clone->GetType());
    EXPECT_EQ(StlString(_T("Common::CLongEnumFormat")), clone->GetFormatName());
}

TEST(LongEnumFormat, StreamsTheOrderThenTheTextsByValue)
{
    CLongEnumFormat written(Items{{3, _T("c")}, {1, StlString()}});
    CSerializer store(CSerializer::ModeStore);
    written.Serialize(store);
    CSerializer expected(CSerializer::ModeStore);
    // Version 1, the order count 2 and the values 3 and 1, then the text count 2 and the pairs by
    // value: 1 with the empty text, then 3 with c. The version and the counts are int; the values
    // are long.
    expected << 1 << 2 << 3L << 1L << 2 << 1L << StlString() << 3L << StlString(_T("c"));
    EXPECT_EQ(BytesOf(expected), BytesOf(store));

    // A factory-made empty format restores the items in their streamed order.
    std::unique_ptr<CFormat> read(CFormatFactory::Create(_T("Common::CLongEnumFormat")));
    ASSERT_TRUE(read);
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, BytesOf(store));
    read->Serialize(restore);
    EXPECT_EQ((Items{{3, _T("c")}, {1, _T("")}}), ItemsOf(static_cast<CLongEnumFormat&>(*read)));

    CSerializer empty(CSerializer::ModeStore);
    CLongEnumFormat(Items{}).Serialize(empty);
    // An empty format still writes the version and a zero count for each half.
    EXPECT_EQ(Int32Bytes(1) + Int32Bytes(0) + Int32Bytes(0), BytesOf(empty));
}

TEST(LongEnumFormat, ARestoredStreamWhoseHalvesDisagreeIsReadAsItStands)
{
    // The order holds 4 and 6; the texts hold 6 and 8.
    CSerializer stream(CSerializer::ModeStore);
    stream << 1 << 2 << 4L << 6L << 2 << 6L << StlString(_T("six")) << 8L << StlString(_T("eight"));
    CLongEnumFormat format(Items{{1, _T("old")}});
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, BytesOf(stream));
    format.Serialize(restore);

    // Listing follows the order half, so 4 appears with the empty text and 8 does not appear.
    // Formatting follows the text half, so 8 writes eight.
    EXPECT_EQ((Items{{4, _T("")}, {6, _T("six")}}), ItemsOf(format));
    EXPECT_EQ(StlString(), format.FormatStl(4L, nullptr));
    EXPECT_EQ(StlString(_T("eight")), format.FormatStl(8L, nullptr));
    long value = 0;
    // Parsing walks the order and compares texts, so eight is never found, the old items are gone,
    // and the empty text matches 4, which has no text.
    EXPECT_FALSE(format.ParseStl(StlString(_T("eight")), value, nullptr));
    EXPECT_FALSE(format.ParseStl(StlString(_T("old")), value, nullptr));
    EXPECT_TRUE(format.ParseStl(StlString(), value, nullptr));
    EXPECT_EQ(4, value);
    // Listing and parsing looked up without adding: the stream written back is the one read.
    CSerializer again(CSerializer::ModeStore);
    format.Serialize(again);
    EXPECT_EQ(BytesOf(stream), BytesOf(again));
}

TEST(LongEnumFormat, RestoringChecksTheVersionAndTheLengths)
{
    CLongEnumFormat format(Items{{1, _T("One")}});
    CSerializer older(CSerializer::ModeRestore);
    // A version-0 stream is read without changing the items.
    LoadBytes(older, Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(0));
    format.Serialize(older);
    EXPECT_EQ((Items{{1, _T("One")}}), ItemsOf(format));

    CSerializer newer(CSerializer::ModeRestore);
    // A version-2 stream throws BadVersionException, whose message is checked whole.
    LoadBytes(newer, Int32Bytes(2));
    try {
        format.Serialize(newer);
        FAIL() << "a newer version was read";
    } catch (const CSerializer::BadVersionException& error) {
        EXPECT_STREQ("CLongEnumFormat doesn't support current version and can't be deserialized.", error.what());
    }

    // A count far beyond the bytes that follow ends in the serializer's exception.
    CSerializer truncated(CSerializer::ModeRestore);
    // The order half is cleared and receives 5 before the next read throws, so the format is left
    // with 5 and no text.
    LoadBytes(truncated, Int32Bytes(1) + Int32Bytes(0x7FFFFFFF) + Int32Bytes(5));
    EXPECT_THROW(format.Serialize(truncated), CSerializer::SerializationException);
    EXPECT_EQ((Items{{5, _T("")}}), ItemsOf(format));

    // A negative count reads nothing for its half.
    CSerializer negative(CSerializer::ModeRestore);
    // Both counts are negative: each half is cleared and reads nothing, so no items remain.
    LoadBytes(negative, Int32Bytes(1) + Int32Bytes(-3) + Int32Bytes(-1));
    format.Serialize(negative);
    EXPECT_EQ(Items{}, ItemsOf(format));
}

}  // namespace
