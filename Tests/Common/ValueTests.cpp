/*
 * Tests CValue, which holds either nothing or one typed value: its construction and assignment,
 * typed reads, comparisons, and streaming through CSerializer. A read as another type than the one
 * held yields that type's zero or shared empty default. A typed assignment takes effect only when
 * the value is empty or already holds that type. Comparisons hold only between equal types, and
 * the stream holds a version byte, a type tag and then the payload.
 */
#include "ByteStream.h"

#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/Value.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

// A string literal must not silently become a bool value, nor compare as one.
template <typename T, typename = void>
struct CanCompare : std::false_type {};
// Chosen by SFINAE: this specialization applies only when CValue == T is well-formed, so the trait
// reports whether the comparison exists.
template <typename T>
struct CanCompare<T, std::void_t<decltype(std::declval<const CValue&>() == std::declval<T>())>> : std::true_type {};
// Without these checks, a const char* could reach a bool overload through the standard
// pointer-to-bool conversion.
static_assert(!std::is_constructible_v<CValue, const char*> && !std::is_constructible_v<CValue, const wchar_t*>,
              "no value from a string literal");
static_assert(!std::is_assignable_v<CValue&, const char*> && !std::is_assignable_v<CValue&, const wchar_t*>,
              "no assignment of a string literal");
static_assert(!CanCompare<const char*>::value && !CanCompare<const wchar_t*>::value,
              "no comparison with a string literal");
// Shows the trait can report true, so the negative checks above are not passing merely because the
// trait is always false.
static_assert(CanCompare<CString>::value && CanCompare<long>::value, "comparisons exist");

CDataObject* Address(std::uintptr_t address)
{
    // The resulting pointers are never dereferenced; they only serve as values to store and
    // compare.
    return reinterpret_cast<CDataObject*>(address);
}

// Static storage lies above 4 GiB under 64-bit Windows: an address cut to 32 bits would show.
char g_staticObject[2];

}  // namespace

TEST(Value, DefaultIsEmptyAndTakesTheTypeOfItsFirstAssignment)
{
    CValue value;
    EXPECT_EQ(TypeEmpty, value.GetType());
    EXPECT_EQ(0L, static_cast<long>(value));
    // An empty value read as a CString refers to the shared empty string, which is checked here by
    // its address.
    EXPECT_EQ(&CValue::GetEmptyMfcString(), &static_cast<const CString&>(value));
    value = 2.5;
    EXPECT_EQ(TypeDouble, value.GetType());
    EXPECT_EQ(2.5, static_cast<double>(value));
}

TEST(Value, TypedAssignmentOfAnotherTypeIsIgnored)
{
    CValue value(5L);
    // Each of the four assignments below carries a type other than long, so the value keeps 5L.
    value = 2.5;
    value = StlString(_T("x"));
    value = CString(_T("x"));
    value = true;
    EXPECT_EQ(TypeLong, value.GetType());
    EXPECT_EQ(5L, static_cast<long>(value));
    value = 7L;
    EXPECT_EQ(7L, static_cast<long>(value));

    CValue text(CString(_T("a")));
    // Ignored because text holds a CString, whereas the CString assignment after it takes effect.
    text = 3L;
    text = CString(_T("b"));
    EXPECT_EQ(CString(_T("b")), static_cast<const CString&>(text));
}

TEST(Value, EachTypeReadsOnlyAsItself)
{
    CValue values[] = {CValue(CString(_T("mfc"))), CValue(StlString(_T("stl"))), CValue(char(-3)),
                       CValue(static_cast<unsigned char>(200)), CValue(short(-300)),
                       CValue(static_cast<unsigned short>(65000)), CValue(-70000L), CValue(4000000000UL),
                       CValue(-5000000000LL), CValue(true), CValue(1.5f), CValue(-2.5), CValue(Address(0x1234))};
    // Entry i has type i + 1, so the array order must follow the EnType numbering. Each value is
    // read as all thirteen types.
    for (int i = 0; i < 13; ++i) {
        const CValue& v = values[i];
        EXPECT_EQ(static_cast<EnType>(i + 1), v.GetType());
        // Every read except the matching one gives that type's zero or empty default.
        EXPECT_EQ(i == 0 ? CString(_T("mfc")) : CString(), static_cast<const CString&>(v));
        EXPECT_EQ(i == 1 ? StlString(_T("stl")) : StlString(), static_cast<const StlString&>(v));
        EXPECT_EQ(i == 2 ? -3 : 0, static_cast<char>(v));
        EXPECT_EQ(i == 3 ? 200 : 0, static_cast<unsigned char>(v));
        EXPECT_EQ(i == 4 ? -300 : 0, static_cast<short>(v));
        EXPECT_EQ(i == 5 ? 65000 : 0, static_cast<unsigned short>(v));
        EXPECT_EQ(i == 6 ? -70000L : 0L, static_cast<long>(v));
        EXPECT_EQ(i == 7 ? 4000000000UL : 0UL, static_cast<unsigned long>(v));
        EXPECT_EQ(i == 8 ? -5000000000LL : 0LL, static_cast<__int64>(v));
        EXPECT_EQ(i == 9, static_cast<bool>(v));
        EXPECT_EQ(i == 10 ? 1.5f : 0.0f, static_cast<float>(v));
        EXPECT_EQ(i == 11 ? -2.5 : 0.0, static_cast<double>(v));
        EXPECT_EQ(i == 12 ? Address(0x1234) : nullptr, static_cast<CDataObject*>(v));
    }
    EXPECT_EQ(&CValue::GetEmptyStlString(), &static_cast<const StlString&>(values[0]))
        << "a CString value read as a standard string gives the shared empty string, not its text";
}

TEST(Value, CopiesOwnTheirStrings)
{
    CValue original(StlString(_T("one")));
    CValue copy(original);
    CValue assigned(CString(_T("x")));
    // assigned held a CString: a whole-value assignment takes the other value's type, unlike the
    // typed assignments.
    assigned = original;
    copy = StlString(_T("two"));
    EXPECT_EQ(_T("one"), static_cast<const StlString&>(original));
    EXPECT_EQ(_T("two"), static_cast<const StlString&>(copy));
    EXPECT_EQ(TypeStlString, assigned.GetType());
    EXPECT_EQ(_T("one"), static_cast<const StlString&>(assigned));
    // Self-assignment must keep the string intact.
    assigned = assigned;
    EXPECT_EQ(_T("one"), static_cast<const StlString&>(assigned));
    // Assigning a default CValue returns the target to the empty type.
    assigned = CValue();
    EXPECT_EQ(TypeEmpty, assigned.GetType());
}

TEST(Value, ValuesOfDifferentTypesNeitherEqualNorOrder)
{
    CValue l5(5L), ul5(5UL);
    // 5L and 5UL hold the same number but different types. == and all four orderings are false, so
    // != is the only true operator.
    EXPECT_FALSE(l5 == ul5);
    EXPECT_TRUE(l5 != ul5);
    EXPECT_FALSE(l5 < ul5 || l5 <= ul5 || l5 > ul5 || l5 >= ul5);
    EXPECT_TRUE(l5 < 6L);
    // Against a plain operand the same type rule applies: 6UL is not above a long 5.
    EXPECT_FALSE(l5 < 6UL);
    EXPECT_FALSE(l5 == 5UL);
    EXPECT_TRUE(l5 != 5UL);

    CValue stl(StlString(_T("a")));
    CString mfc(_T("a"));
    EXPECT_FALSE(stl == mfc || stl < mfc || stl <= mfc || stl > mfc || stl >= mfc);
    EXPECT_TRUE(stl != mfc);
}

TEST(Value, TwoEmptyValuesAreEqualButNotOrdered)
{
    CValue a, b;
    // <= is false although == is true, so <= is not the same as < or ==.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a < b || a <= b || a > b || a >= b);
}

// Each row: a value below another of the same type, by that type's own rule.
TEST(Value, OrderFollowsEachTypesOwnRule)
{
    struct Case
    {
        CValue low, high;
    };
    // Each row tests one type's rule. char(-1) below char(0) shows that char compares as signed;
    // 4294967295UL above 0UL shows unsigned order; 1.0 + 1e-15 above 1.0 shows exact double
    // comparison; "B" below "a" follows from character code 66 being below 97.
    const Case cases[] = {
        {CValue(-1L), CValue(0L)},
        {CValue(0UL), CValue(4294967295UL)},
        {CValue(char(-1)), CValue(char(0))},
        {CValue(static_cast<unsigned char>(0)), CValue(static_cast<unsigned char>(255))},
        {CValue(short(-1)), CValue(short(1))},
        {CValue(static_cast<unsigned short>(1)), CValue(static_cast<unsigned short>(65535))},
        {CValue(-(1LL << 40)), CValue(1LL << 40)},
        {CValue(false), CValue(true)},
        {CValue(-0.5f), CValue(0.25f)},
        {CValue(1.0), CValue(1.0 + 1e-15)},
        {CValue(CString(_T("B"))), CValue(CString(_T("a")))},   // by character codes, case-sensitive
        {CValue(StlString(_T("ab"))), CValue(StlString(_T("b")))},
        {CValue(Address(1)), CValue(Address(0xFFFFFFFF))},
    };
    for (const Case& c : cases) {
        // Labels a failure with the numeric type of the row.
        SCOPED_TRACE(c.low.GetType());
        EXPECT_TRUE(c.low < c.high && c.low <= c.high && c.low != c.high);
        EXPECT_FALSE(c.low > c.high || c.low >= c.high || c.low == c.high);
        EXPECT_TRUE(c.high > c.low && c.high >= c.low);
        // A copy must compare equal to its source under every operator.
        CValue same(c.low);
        EXPECT_TRUE(same == c.low && same <= c.low && same >= c.low);
        EXPECT_FALSE(same != c.low || same < c.low || same > c.low);
    }
    // The same rules against plain operands.
    EXPECT_TRUE(CValue(char(-1)) < char(0));
    EXPECT_TRUE(CValue(static_cast<unsigned char>(255)) > static_cast<unsigned char>(0));
    EXPECT_TRUE(CValue(false) < true);
    EXPECT_TRUE(CValue(CString(_T("B"))) < CString(_T("a")));
    EXPECT_TRUE(CValue(StlString(_T("x"))) == StlString(_T("x")));
    EXPECT_TRUE(CValue(-5000000000LL) <= -5000000000LL);
}

TEST(Value, ObjectPointersCompareAsFullAddresses)
{
    // The second byte of the static array lies one address above the first byte.
    CDataObject* staticAddress = Address(reinterpret_cast<std::uintptr_t>(&g_staticObject[1]));
    CValue value(staticAddress);
    EXPECT_TRUE(value == staticAddress);
    EXPECT_TRUE(value > Address(reinterpret_cast<std::uintptr_t>(&g_staticObject[0])));
    // Only in 64-bit builds can two addresses share their low 32 bits, as 0x100000010 and 0x10 do
    // here.
    if (sizeof(void*) == 8) {
        // Equal in their low 32 bits, different above them.
        CDataObject* high = Address(static_cast<std::uintptr_t>(1) << 32 | 0x10);
        EXPECT_FALSE(CValue(high) == Address(0x10));
        EXPECT_TRUE(CValue(high) > Address(0xFFFFFFFF));
    }
    // An address with every bit set compares above 1.
    EXPECT_TRUE(CValue(Address(~std::uintptr_t(0))) > Address(1)) << "unsigned";
}

TEST(Value, NaNIsUnequalEvenToItself)
{
    CValue nan(std::numeric_limits<double>::quiet_NaN());
    // IEEE NaN is unordered, so every comparison except != is false, even against the same value.
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan < nan || nan <= nan || nan > nan || nan >= nan);
    CValue fnan(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(fnan != 0.0f);
    EXPECT_FALSE(fnan == fnan);
    // Equality follows IEEE values, not bits, so -0.0 equals 0.0.
    EXPECT_TRUE(CValue(-0.0) == 0.0);
}

TEST(Value, StreamLayoutIsVersionTagPayload)
{
    CSerializer store(CSerializer::ModeStore);
    // The expected stream: each value starts with version 1 and its tag. Long -2 adds FE FF FF FF,
    // bool adds one byte 1, and the empty value and the object pointer add nothing. The standard
    // string adds its length 1 as four bytes, followed by its characters.
    store << CValue(-2L) << CValue(true) << CValue() << CValue(Address(0x1234)) << CValue(StlString(_T("a")));
    Bytes expected = Bytes{1, TypeLong} + Int32Bytes(-2) + Bytes{1, TypeBool, 1} + Bytes{1, TypeEmpty} +
                     Bytes{1, TypeObjectPtr} + Bytes{1, TypeStlString} + Int32Bytes(1);
    expected.push_back('a');
    // Adds 2 * sizeof(TCHAR) - 1 zeros after 'a', which is 'a' widened to one TCHAR plus a zero
    // TCHAR. With a 2-byte TCHAR that gives 'a',0,0,0, and with a 1-byte TCHAR 'a',0.
    expected.resize(expected.size() + 2 * sizeof(TCHAR) - 1, 0);
    EXPECT_EQ(expected, BytesOf(store));
}

TEST(Value, EveryStreamedTypeRestoresAsItself)
{
    // This list holds no object pointer, since such a value restores as empty. The last entry, an
    // empty CString, covers zero-length text.
    const CValue values[] = {CValue(CString(_T("mfc"))), CValue(StlString(_T("stl"))), CValue(char(-3)),
                             CValue(static_cast<unsigned char>(200)), CValue(short(-300)),
                             CValue(static_cast<unsigned short>(65000)), CValue(-70000L), CValue(4000000000UL),
                             CValue(-5000000000LL), CValue(true), CValue(1.5f), CValue(-2.5), CValue(CString())};
    CSerializer store(CSerializer::ModeStore);
    for (const CValue& v : values)
        store << v;
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, BytesOf(store));
    for (const CValue& v : values) {
        // Starts as a long 999, so a restore that kept the old type would fail the type check.
        CValue back(999L);
        restore >> back;
        EXPECT_EQ(v.GetType(), back.GetType());
        EXPECT_TRUE(back == v);
    }
    CValue beyondTheEnd;
    // Every value has been read, so a further read runs past the end of the data and throws.
    EXPECT_THROW(restore >> beyondTheEnd, CSerializer::SerializationException);
}

TEST(Value, RestoreEmptiesTheValueFirst)
{
    // Each stream is followed by a 7, which must be the next byte read.
    const Bytes cases[] = {
        {0, 7},                  // version 0: nothing more is read
        {1, TypeObjectPtr, 7},   // object pointers are not streamed
        {1, 200, 7},             // unknown tags carry nothing
        {1, TypeEmpty, 7},
    };
    for (const Bytes& bytes : cases) {
        CSerializer restore(CSerializer::ModeRestore);
        LoadBytes(restore, bytes);
        // Starts with a held string, so each case shows that the string is cleared even when no
        // payload is read.
        CValue value(StlString(_T("held")));
        restore >> value;
        EXPECT_EQ(TypeEmpty, value.GetType());
        // Checked by address: the cleared value reads as the shared empty string.
        EXPECT_EQ(&CValue::GetEmptyStlString(), &static_cast<const StlString&>(value));
        unsigned char next = 0;
        restore >> next;
        EXPECT_EQ(7, next);
    }

    CSerializer restore(CSerializer::ModeRestore);
    // The bytes 1, TypeBool, 2 restore flag. They are followed by 5, TypeLong and only two more
    // bytes, fewer than a long's four, and the restore of that value throws.
    LoadBytes(restore, {1, TypeBool, 2, 5, TypeLong, 1, 2});
    CValue flag;
    restore >> flag;
    EXPECT_TRUE(flag == true) << "any non-zero byte is true";
    CValue cut(3L);
    EXPECT_THROW(restore >> cut, CSerializer::SerializationException);
    EXPECT_EQ(TypeEmpty, cut.GetType()) << "a restore that fails leaves the value empty";
}

TEST(Value, LibraryEmptyStringIsShared)
{
    // Every call returns the same empty object.
    EXPECT_TRUE(GetEmptyString().empty());
    EXPECT_EQ(&GetEmptyString(), &GetEmptyString());
}
