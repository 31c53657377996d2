/*
 * Checks CSerializer, a byte stream opened either to store or to restore. Stored primitives are
 * their raw memory images back to back. Strings are a 32-bit count followed by that many
 * characters plus a terminator, at the build's TCHAR width. Reads throw SerializationException
 * when the bytes run out or the mode is wrong. The tests build expected streams with the
 * ByteStream helpers, load them with LoadBytes and read them back with the local helpers, which
 * also show how far each failed read moves the position.
 */
#include "ByteStream.h"

#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/Value.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

using Ostrel::Common::CommonException;
using Ostrel::Common::CSerializer;
using Ostrel::Common::CValue;
using Ostrel::Common::StlString;
using namespace OstrelTest;

namespace {

const char kNotEnoughSpace[] = "Not enough space to restore the value";

// CanWrite uses void_t to detect whether operator<< accepts a type, so the static_asserts stop the
// build if a string pointer would quietly convert to bool.
template <typename T, typename = void>
struct CanWrite : std::false_type {};
template <typename T>
struct CanWrite<T, std::void_t<decltype(std::declval<CSerializer&>() << std::declval<T>())>> : std::true_type {};

// A string literal must not be written as a bool.
static_assert(!CanWrite<const char*>::value && !CanWrite<const wchar_t*>::value, "string literals are refused");
static_assert(CanWrite<StlString>::value && CanWrite<CString>::value, "strings are written");

// The characters of a text at the build's width, as stream bytes, with the terminating zero.
Bytes CharBytes(const TCHAR* text)
{
    // The count includes the terminator, so CharBytes of "ab" is three characters: a, b and zero.
    size_t count = std::char_traits<TCHAR>::length(text) + 1;
    Bytes bytes(count * sizeof(TCHAR));
    std::memcpy(bytes.data(), text, bytes.size());
    return bytes;
}

template <typename T>
T ReadOne(CSerializer& restore)
{
    // Value-initialised so the result is defined even if the operator writes nothing into it.
    T value{};
    restore >> value;
    return value;
}

// One character at the build's width.
TCHAR ReadChar(CSerializer& restore)
{
    TCHAR ch = 0;
    // Reads one raw character with Read, outside the string layout, to check exactly where the
    // previous read stopped.
    restore.Read(&ch, sizeof(ch));
    return ch;
}

// A plain function pointer keeps the actions captureless. Only SerializationException is caught,
// and "no exception" marks a call that returned normally.
std::string MessageOf(void (*action)(CSerializer&), CSerializer& serializer)
{
    try {
        action(serializer);
    } catch (const CSerializer::SerializationException& e) {
        return e.what();
    }
    return "no exception";
}

}  // namespace

TEST(Serializer, PrimitivesAreTheirMemoryImagesBackToBack)
{
    CSerializer store(CSerializer::ModeStore);
    store << char(-5) << static_cast<unsigned char>(250) << short(-300) << static_cast<unsigned short>(60000)
          << -70000L << 4000000000UL << -2 << 3000000000U << -5000000000LL << 1.5f << -2.25 << true << false;
    Bytes bytes = BytesOf(store);
    // Thirteen values give 44 bytes, with long and unsigned long taking 4 bytes each.
    ASSERT_EQ(1 + 1 + 2 + 2 + 4 + 4 + 4 + 4 + 8 + 4 + 8 + 1 + 1, static_cast<int>(bytes.size()));
    // -5 in two's complement is 0xFB.
    EXPECT_EQ(0xFB, bytes[0]);
    // The long follows char, unsigned char, short and unsigned short, so it starts at offset
    // 1+1+2+2 = 6.
    EXPECT_EQ(Int32Bytes(-70000), Bytes(bytes.begin() + 6, bytes.begin() + 10));
    EXPECT_EQ(1, bytes[bytes.size() - 2]);
    EXPECT_EQ(0, bytes.back());

    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, bytes);
    EXPECT_EQ(char(-5), ReadOne<char>(restore));
    EXPECT_EQ(250, ReadOne<unsigned char>(restore));
    EXPECT_EQ(-300, ReadOne<short>(restore));
    EXPECT_EQ(60000, ReadOne<unsigned short>(restore));
    EXPECT_EQ(-70000L, ReadOne<long>(restore));
    EXPECT_EQ(4000000000UL, ReadOne<unsigned long>(restore));
    EXPECT_EQ(-2, ReadOne<int>(restore));
    EXPECT_EQ(3000000000U, ReadOne<unsigned int>(restore));
    EXPECT_EQ(-5000000000LL, ReadOne<__int64>(restore));
    EXPECT_EQ(1.5f, ReadOne<float>(restore));
    EXPECT_EQ(-2.25, ReadOne<double>(restore));
    EXPECT_TRUE(ReadOne<bool>(restore));
    EXPECT_FALSE(ReadOne<bool>(restore));
    EXPECT_EQ(kNotEnoughSpace, MessageOf([](CSerializer& s) { ReadOne<char>(s); }, restore));
}

TEST(Serializer, AnyNonZeroByteReadsAsTrue)
{
    CSerializer restore(CSerializer::ModeRestore);
    // A bool is one byte; here 2 and 255 read as true and 0 as false.
    LoadBytes(restore, {2, 0, 255});
    EXPECT_TRUE(ReadOne<bool>(restore));
    EXPECT_FALSE(ReadOne<bool>(restore));
    EXPECT_TRUE(ReadOne<bool>(restore));
}

TEST(Serializer, StringsAreCountedAndZeroTerminatedAtTheBuildWidth)
{
    CSerializer store(CSerializer::ModeStore);
    store << StlString(_T("abc")) << CString(_T("abc")) << StlString() << CString();
    // "abc" stores a count of 3 and then four characters including the terminator, while an empty
    // string stores the count 0 and no terminator.
    Bytes abc = Int32Bytes(3) + CharBytes(_T("abc"));
    ASSERT_EQ(4 + 4 * sizeof(TCHAR), abc.size());
    EXPECT_EQ(abc + abc + Int32Bytes(0) + Int32Bytes(0), BytesOf(store));

    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, BytesOf(store));
    // Strings written as one kind read back as the other, since both give the same bytes.
    EXPECT_EQ(_T("abc"), ReadOne<CString>(restore));
    EXPECT_EQ(_T("abc"), ReadOne<StlString>(restore));
    EXPECT_EQ(_T(""), ReadOne<StlString>(restore));
    EXPECT_EQ(_T(""), ReadOne<CString>(restore));
}

TEST(Serializer, StoredTextEndsAtItsFirstZeroAndTheStoredTerminatorIsIgnored)
{
    // "abX" stored with a count of 2: the third character stands where the terminator belongs.
    Bytes badTerminator = Int32Bytes(2) + CharBytes(_T("abX"));
    badTerminator.resize(badTerminator.size() - sizeof(TCHAR));
    Bytes embeddedZero = Int32Bytes(3) + CharBytes(_T("a")) + CharBytes(_T("b"));
    Bytes leadingZero = Int32Bytes(1) + CharBytes(_T("")) + CharBytes(_T(""));
    for (bool mfc : {false, true}) {
        CSerializer restore(CSerializer::ModeRestore);
        LoadBytes(restore, badTerminator + embeddedZero + leadingZero + CharBytes(_T("z")));
        auto read = [&] {
            return mfc ? StlString(ReadOne<CString>(restore).GetString()) : ReadOne<StlString>(restore);
        };
        EXPECT_EQ(_T("ab"), read());
        EXPECT_EQ(_T("a"), read());
        EXPECT_EQ(_T(""), read());
        EXPECT_EQ(_T('z'), ReadChar(restore)) << "each string consumed exactly its bytes";
    }
}

TEST(Serializer, NegativeStringCounts)
{
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, Int32Bytes(-5) + Int32Bytes(-1) + Int32Bytes(-7) + Int32Bytes(42));
    // CString and StlString differ on a negative count: CString gives an empty string and
    // StlString throws. Both consume only the 4-byte count, as the final 42 shows.
    EXPECT_EQ(_T(""), ReadOne<CString>(restore));   // consumes the count only
    EXPECT_EQ(kNotEnoughSpace, MessageOf([](CSerializer& s) { ReadOne<StlString>(s); }, restore));
    EXPECT_EQ(kNotEnoughSpace, MessageOf([](CSerializer& s) { ReadOne<StlString>(s); }, restore));
    EXPECT_EQ(42, ReadOne<int>(restore)) << "a failed string read stops after its count";
}

TEST(Serializer, ACountBeyondTheStreamThrowsWithoutAllocating)
{
    // Counts that a forged stream could hold: far beyond the bytes left, up to the largest int, whose
    // byte size overflows 32 bits.
    for (int count : {3, 1000, 0x3FFFFFFF, 0x7FFFFFFF}) {
        for (bool mfc : {false, true}) {
            CSerializer restore(CSerializer::ModeRestore);
            LoadBytes(restore, Int32Bytes(count) + CharBytes(_T("ab")));
            std::string message = mfc ? MessageOf([](CSerializer& s) { ReadOne<CString>(s); }, restore)
                                      : MessageOf([](CSerializer& s) { ReadOne<StlString>(s); }, restore);
            EXPECT_EQ(kNotEnoughSpace, message) << count;
            // After the refusal the count is consumed but the characters are not, so the next raw
            // character is 'a'.
            EXPECT_EQ(_T('a'), ReadChar(restore));
        }
    }
}

TEST(Serializer, AShortReadThrowsAndLeavesThePosition)
{
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, {1, 2, 3});
    // Only three bytes are loaded, so reading a 4-byte int throws and the position stays at the
    // first byte.
    EXPECT_EQ(kNotEnoughSpace, MessageOf([](CSerializer& s) { ReadOne<int>(s); }, restore));
    EXPECT_EQ(1, ReadOne<unsigned char>(restore));
    EXPECT_EQ(2, ReadOne<unsigned char>(restore));
    EXPECT_EQ(3, ReadOne<unsigned char>(restore));

    char byte = 0;
    // Raw reads with a null buffer, a zero size or a negative size all throw.
    EXPECT_THROW(restore.Read(nullptr, 1), CSerializer::SerializationException);
    EXPECT_THROW(restore.Read(&byte, 0), CSerializer::SerializationException);
    EXPECT_THROW(restore.Read(&byte, -1), CSerializer::SerializationException);
}

TEST(Serializer, EachDirectionRefusesTheOther)
{
    CSerializer store(CSerializer::ModeStore);
    CSerializer restore(CSerializer::ModeRestore);
    EXPECT_EQ("Serializer was opened for store operations", MessageOf([](CSerializer& s) { ReadOne<int>(s); }, store));
    EXPECT_EQ("Serializer was opened for restore operations", MessageOf([](CSerializer& s) { s << 1; }, restore));
    EXPECT_EQ("Serializer was opened for restore operations",
              MessageOf([](CSerializer& s) { s << StlString(_T("x")); }, restore));
    // Loading and saving a whole buffer are tied to the mode as well, each with its own message.
    EXPECT_EQ("Serializer was opened for the store operation",
              MessageOf([](CSerializer& s) { LoadBytes(s, {1}); }, store));
    EXPECT_EQ("Serializer was opened for the restore operation",
              MessageOf([](CSerializer& s) { char out[4]; s.SaveToBuffer(out); }, restore));
    // A null destination or empty data is no misuse in either mode.
    EXPECT_EQ(0, store.SaveToBuffer(nullptr));
    EXPECT_EQ(0, restore.SaveToBuffer(nullptr));
    store.LoadFromBuffer(nullptr, 5);
    store.LoadFromBuffer("x", 0);
    EXPECT_EQ(0, store.GetSavingSize());
    EXPECT_EQ(CSerializer::ModeStore, store.GetMode());
    EXPECT_EQ(CSerializer::ModeRestore, restore.GetMode());
}

TEST(Serializer, ValueOperatorsFollowTheModeButNeverRestoreIntoAConstant)
{
    // A restoring serializer holding a whole value: << must not restore it into the constant operand.
    CSerializer restore(CSerializer::ModeRestore);
    // These are the bytes of a CValue holding 9L, the same layout the storing half below shows for
    // 3L.
    LoadBytes(restore, Bytes{1, 7} + Int32Bytes(9));
    const CValue constant(5L);
    try {
        // On a restoring serializer, << of a value throws instead of restoring into the const
        // operand, and reads no bytes.
        restore << constant;
        ADD_FAILURE() << "no exception";
    } catch (const CSerializer::SerializationException& e) {
        EXPECT_STREQ("Serializer was opened for restore operations", e.what());
    }
    EXPECT_EQ(5L, static_cast<long>(constant));
    CValue restored;
    restore >> restored;
    EXPECT_EQ(9L, static_cast<long>(restored)) << "the refused operator read nothing";

    // >> of a value on a storing serializer stores it, as << does and as the data-object and format
    // operators do.
    CSerializer viaIn(CSerializer::ModeStore);
    CSerializer viaOut(CSerializer::ModeStore);
    CValue value(3L);
    // On a storing serializer, >> stores the value, gives the same bytes as <<, and leaves the
    // value unchanged.
    viaIn >> value;
    viaOut << value;
    EXPECT_EQ(BytesOf(viaOut), BytesOf(viaIn));
    EXPECT_EQ((Bytes{1, 7} + Int32Bytes(3)), BytesOf(viaIn));
    EXPECT_EQ(3L, static_cast<long>(value));
}

TEST(Serializer, WriteRefusesEmptyInput)
{
    CSerializer store(CSerializer::ModeStore);
    store << 'a';
    // Write returns false and appends nothing for a zero or negative size or null data; only the
    // valid call adds "bc" after "a".
    EXPECT_FALSE(store.Write("bc", 0));
    EXPECT_FALSE(store.Write("bc", -2));
    EXPECT_FALSE(store.Write(nullptr, 2));
    EXPECT_TRUE(store.Write("bc", 2));
    EXPECT_EQ((Bytes{'a', 'b', 'c'}), BytesOf(store));
}

TEST(Serializer, LoadingNothingKeepsTheBytesAndThePosition)
{
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, {1, 2, 3});
    ReadOne<char>(restore);
    // Loading a null pointer or zero bytes keeps both the loaded bytes and the read position, so
    // reading resumes at the second byte.
    restore.LoadFromBuffer("\x09", 0);
    restore.LoadFromBuffer(nullptr, 1);
    EXPECT_EQ(2, ReadOne<char>(restore));
    EXPECT_EQ(3, ReadOne<char>(restore));
    // GetSavingSize reports the loaded size, not what remains.
    EXPECT_EQ(3, restore.GetSavingSize()) << "the loaded size, not what is left";

    // A real load replaces the bytes and moves the position back to the start.
    LoadBytes(restore, {7});
    EXPECT_EQ(7, ReadOne<char>(restore)) << "a new load reads from its start";
}

TEST(Serializer, CopiesTakeTheBytesAndReadFromTheStart)
{
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, {1, 2});
    ReadOne<char>(restore);
    // A copy takes the mode and the bytes but reads from the beginning, although the source had
    // already read one byte.
    CSerializer copy(restore);
    EXPECT_EQ(CSerializer::ModeRestore, copy.GetMode());
    EXPECT_EQ(1, ReadOne<char>(copy));

    CSerializer assigned(CSerializer::ModeStore);
    assigned << 9;
    // Assignment replaces the store mode and the stored 9 with the source's mode and bytes, again
    // reading from the start.
    assigned = restore;
    EXPECT_EQ(CSerializer::ModeRestore, assigned.GetMode());
    EXPECT_EQ(2, assigned.GetSavingSize());
    EXPECT_EQ(1, ReadOne<char>(assigned));
    // Self-assignment keeps the position, so the next read gets the second byte.
    assigned = assigned;
    EXPECT_EQ(2, ReadOne<char>(assigned)) << "self-assignment changes nothing";

    // Clear drops the bytes, so the size is 0 and any read throws.
    restore.Clear();
    EXPECT_EQ(0, restore.GetSavingSize());
    EXPECT_THROW(ReadOne<char>(restore), CSerializer::SerializationException);
}

TEST(Serializer, ExceptionsShareTheLibraryBase)
{
    CSerializer::BadVersionException bad("newer");
    // BadVersionException is a SerializationException, which is a CommonException, which is a
    // std::exception, and each view reports the same message.
    const CSerializer::SerializationException& asSerialization = bad;
    const CommonException& asCommon = bad;
    const std::exception& asStd = bad;
    EXPECT_STREQ("newer", asSerialization.what());
    EXPECT_STREQ("newer", asCommon.what());
    EXPECT_STREQ("newer", asStd.what());

    CSerializer::SerializationException copy("other");
    // Copying a BadVersionException into a SerializationException and assigning that keeps the
    // message.
    copy = CSerializer::SerializationException(bad);
    EXPECT_STREQ("newer", copy.what());
}
