/*
 * Tests the CFormat base through two small subclasses: CDigitsFormat overrides only the long
 * conversions, and CStringTypedFormat overrides nothing but Clone. The base routes a call made
 * with a CValue to the typed overload that matches the format's type. Anything the base then
 * handles itself asserts and converts nothing, and ExpectAssertions counts those assertions. The
 * factory tests register names through static calls that are not undone when a test ends. The
 * nested creator depends on Test::CDigitsFormat being registered just before it.
 */
#include "AssertionCheck.h"
#include "ByteStream.h"

#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/Value.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

// A host format that converts only longs, written as the standard-string pair alone: the base's
// CString pair must not be reached for longs.
class CDigitsFormat : public CFormat
{
public:
    CDigitsFormat()
        : CFormat(TypeLong)
    {
    }

    using CFormat::FormatMfc;
    using CFormat::FormatStl;
    using CFormat::ParseMfc;
    using CFormat::ParseStl;

    // Delegates to FormatStl, so the context is recorded whichever string kind is asked for.
    CString FormatMfc(long value, const CDataObject* pObject) const override
    {
        return FormatStl(value, pObject).c_str();
    }
    bool ParseMfc(const CString& text, long& value, const CDataObject* pObject) const override
    {
        // Converts to StlString and reuses the digits-only parse, so both string kinds accept and
        // refuse the same texts.
        return ParseStl(StlString(text.GetString()), value, pObject);
    }
    StlString FormatStl(long value, const CDataObject* pObject) const override
    {
        lastContext = pObject;
        // The "#" prefix tells this override's output apart from the base's output, which is empty
        // text in these tests.
        return StlString(_T("#")) + Digits(value);
    }
    // Accepts only a text of decimal digits.
    bool ParseStl(const StlString& text, long& value, const CDataObject*) const override
    {
        // Empty text and any non-digit, a sign included, are refused before stol runs.
        if (text.empty() || text.find_first_not_of(_T("0123456789")) != StlString::npos)
            return false;
        value = std::stol(text);
        return true;
    }
    // The copy carries lastContext along with the format.
    CFormat* Clone() const override { return new CDigitsFormat(*this); }

    // Mutable so that the const FormatStl can record the last context pointer it was given.
    mutable const CDataObject* lastContext = nullptr;

private:
    static StlString Digits(long value)
    {
#ifdef _UNICODE
        return std::to_wstring(value);
#else
        return std::to_string(value);
#endif
    }
};

// Overrides only Clone, so every conversion falls through to the base for whatever type the
// constructor was given.
class CStringTypedFormat : public CFormat
{
public:
    explicit CStringTypedFormat(EnType type)
        : CFormat(type)
    {
    }
    CFormat* Clone() const override { return new CStringTypedFormat(*this); }
};

// A distinct non-null address, compared with lastContext to show that the CValue overload hands
// its context on.
CDataObject* const kContext = reinterpret_cast<CDataObject*>(0x5678);

}  // namespace

TEST(Format, ValuesFormatByTheirOwnTagWhenItIsTheFormatsType)
{
    CDigitsFormat format;
    EXPECT_EQ(_T("#42"), format.FormatStl(CValue(42L), kContext));
    EXPECT_EQ(kContext, format.lastContext) << "the context is passed on";
    EXPECT_EQ(CString(_T("#-7")), format.FormatMfc(CValue(-7L), nullptr));
    // A double or unsigned long value does not match the format's long type, so nothing is
    // converted and the text is empty.
    EXPECT_EQ(_T(""), format.FormatStl(CValue(42.0), nullptr));
    EXPECT_EQ(_T(""), format.FormatStl(CValue(42UL), nullptr));
    EXPECT_EQ(CString(), format.FormatMfc(CValue(), nullptr));
}

TEST(Format, AStringOfTheOtherKindReachesTheOperationOfItsOwnKind)
{
    CStringTypedFormat stlFormat(TypeStlString);
    {
        ExpectAssertions unconverted(2);   // the base's CString operations
        EXPECT_EQ(_T(""), stlFormat.FormatStl(CValue(CString(_T("abc"))), nullptr));
        EXPECT_EQ(CString(), stlFormat.FormatMfc(CValue(CString(_T("abc"))), nullptr));
    }
    CStringTypedFormat emptyFormat(TypeEmpty);
    EXPECT_EQ(_T(""), emptyFormat.FormatStl(CValue(), nullptr)) << "no operation for an empty value";
}

TEST(Format, ParsingGoesByTheFormatsTypeAndAssignsOnlyWhereTheValueAllows)
{
    CDigitsFormat format;
    CValue empty;
    // An empty CValue takes on both the parsed number and the long type.
    EXPECT_TRUE(format.ParseStl(_T("12"), empty, nullptr));
    EXPECT_EQ(TypeLong, empty.GetType());
    EXPECT_EQ(12L, static_cast<long>(empty));

    CValue flag(true);
    // A bool value keeps true after a successful parse of 12.
    EXPECT_TRUE(format.ParseMfc(CString(_T("12")), flag, nullptr)) << "true even when the assignment is ignored";
    EXPECT_TRUE(flag == true);

    CValue held(5L);
    EXPECT_FALSE(format.ParseStl(_T("x1"), held, nullptr));
    // A refused text leaves the held 5 in place.
    EXPECT_EQ(5L, static_cast<long>(held));

    // With this type value the base finds no parse, so ParseStl returns false and the value stays
    // empty.
    CStringTypedFormat outside(static_cast<EnType>(14));
    CValue untouched;
    EXPECT_FALSE(outside.ParseStl(_T("1"), untouched, nullptr));
}

TEST(Format, TheBaseConvertsNothing)
{
    CStringTypedFormat format(TypeDouble);
    double d = 1.5;
    {
        // Three base calls assert once each; both refused parses leave d at 1.5.
        ExpectAssertions unconverted(3);
        EXPECT_EQ(_T(""), format.FormatStl(2.5, nullptr));
        EXPECT_FALSE(format.ParseStl(_T("2"), d, nullptr));
        EXPECT_FALSE(format.ParseMfc(CString(_T("2")), d, nullptr));
    }
    EXPECT_EQ(1.5, d);
    EXPECT_EQ(TypeDouble, format.GetType());
    EXPECT_FALSE(format.IsDate() || format.IsEnum() || format.IsSerializableType());
    EXPECT_EQ(_T(""), format.GetFormatName());
    // The base's stream version is 1, the same value written as the only four bytes below.
    EXPECT_EQ(1, CFormat::GetSerializeVertion());
}

TEST(Format, TheBaseStreamsItsVersionAndReadsAnyVersion)
{
    CStringTypedFormat format(TypeLong);
    CSerializer store(CSerializer::ModeStore);
    store << format;
    EXPECT_EQ(Int32Bytes(1), BytesOf(store));

    CSerializer restore(CSerializer::ModeRestore);
    // Versions 99 and -1 are each read as a single Int32 without error; the third restore finds no
    // bytes left and throws.
    LoadBytes(restore, Int32Bytes(99) + Int32Bytes(-1));
    restore >> format;
    restore >> format;
    EXPECT_THROW(restore >> format, CSerializer::SerializationException);
}

namespace {

CFormat* CreateDigits()
{
    return new CDigitsFormat;
}

// A creator that uses the factory again, on the same thread, while the factory holds its lock.
CFormat* CreateThroughTheFactory()
{
    return CFormatFactory::Create(_T("Test::CDigitsFormat"));
}

}  // namespace

TEST(FormatFactory, HostClassesRegisterByExactName)
{
    ASSERT_TRUE(CFormatFactory::RegisterFormat(_T("Test::CDigitsFormat"), &CreateDigits));
    std::unique_ptr<CFormat> made(CFormatFactory::Create(_T("Test::CDigitsFormat")));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(_T("#3"), made->FormatStl(3L, nullptr));
    // Lookup is exact and case-sensitive: a lowercased key, the bare class name and the empty name
    // find nothing.
    EXPECT_EQ(nullptr, CFormatFactory::Create(_T("test::cdigitsformat")));
    EXPECT_EQ(nullptr, CFormatFactory::Create(_T("CDigitsFormat")));
    EXPECT_EQ(nullptr, CFormatFactory::Create(_T("")));

    // This creator calls Create for the name registered just above, so the nested result is
    // non-null only if a creator may call the factory again.
    ASSERT_TRUE(CFormatFactory::RegisterFormat(_T("Test::Nested"), &CreateThroughTheFactory));
    std::unique_ptr<CFormat> nested(CFormatFactory::Create(_T("Test::Nested")));
    EXPECT_NE(nullptr, nested);

    // A null creator is accepted when registering, but Create then yields nullptr.
    ASSERT_TRUE(CFormatFactory::RegisterFormat(_T("Test::NoCreator"), nullptr));
    EXPECT_EQ(nullptr, CFormatFactory::Create(_T("Test::NoCreator")));
}

TEST(FormatFactory, TheFirstRegistrationOfANameWins)
{
    // The result goes unchecked here; the repeat registration below must fail and assert once, and
    // Create must still build a CDigitsFormat from the first creator.
    CFormatFactory::RegisterFormat(_T("Test::First"), &CreateDigits);
    {
        ExpectAssertions taken(1);
        EXPECT_FALSE(CFormatFactory::RegisterFormat(_T("Test::First"), nullptr));
    }
    std::unique_ptr<CFormat> made(CFormatFactory::Create(_T("Test::First")));
    EXPECT_NE(nullptr, dynamic_cast<CDigitsFormat*>(made.get()));
}
