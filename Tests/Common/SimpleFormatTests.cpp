/*
 * Checks the small formats: CBoolFormat reading and writing true and false, and a subclass that
 * overrides only the standard-string formatting. It also covers the two default string formats and
 * CEmptyFormat, which formats everything as empty text and parses nothing. Each format is called
 * through both the standard-string and the CString entry points, directly and through the CFormat
 * base.
 */
#include "AssertionCheck.h"

#include <Ostrel/Common/BoolFormat.h>
#include <Ostrel/Common/EmptyFormat.h>
#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/StringFormats.h>
#include <Ostrel/Common/Value.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Ostrel::Common;

TEST(BoolFormat, ReadsTrueOnlyFromTheWordTrue)
{
    struct Case
    {
        const TCHAR* text;
        bool expected;
    };
    // Whitespace anywhere is dropped and case is ignored before the text is compared with "true".
    // Any other text, including empty text, gives false, yet the parse still reports success.
    const Case cases[] = {
        {_T("true"), true},  {_T("True"), true},  {_T(" TRUE "), true}, {_T("t r u e"), true},
        {_T("tr\nue"), true}, {_T("\tTrUe\r"), true}, {_T("yes"), false}, {_T("1"), false},
        {_T("truee"), false}, {_T(""), false},    {_T("false"), false}, {_T("\xC0true"), false},
    };
    CBoolFormat format;
    for (const Case& c : cases) {
        // Both starting values are tried, so the result is always written and never left over from
        // before.
        for (bool start : {false, true}) {
            bool value = start;
            EXPECT_TRUE(format.ParseStl(c.text, value, nullptr)) << c.text;
            EXPECT_EQ(c.expected, value) << c.text;
            value = start;
            EXPECT_TRUE(format.ParseMfc(CString(c.text), value, nullptr)) << c.text;
            EXPECT_EQ(c.expected, value) << c.text;
        }
    }
}

TEST(BoolFormat, WritesTrueAndFalseInBothKinds)
{
    CBoolFormat format;
    EXPECT_EQ(_T("true"), format.FormatStl(true, nullptr));
    EXPECT_EQ(_T("false"), format.FormatStl(false, nullptr));
    EXPECT_EQ(CString(_T("true")), format.FormatMfc(true, nullptr));
    EXPECT_EQ(CString(_T("false")), format.FormatMfc(CValue(false), nullptr));
}

namespace {

// A host format that overrides only the standard-string pair: the CString pair follows it.
class CYesNoFormat : public CBoolFormat
{
public:
    using CBoolFormat::FormatStl;
    StlString FormatStl(bool value, const CDataObject*) const override { return value ? _T("yes") : _T("no"); }
};

}  // namespace

TEST(BoolFormat, TheCStringPairForwardsThroughTheVirtualTable)
{
    CYesNoFormat format;
    // FormatMfc is not overridden yet returns "yes" and "no", so the CString pair reaches the
    // overriding FormatStl through the virtual call.
    EXPECT_EQ(CString(_T("yes")), format.FormatMfc(true, nullptr));
    EXPECT_EQ(CString(_T("no")), static_cast<const CFormat&>(format).FormatMfc(CValue(false), nullptr));
}

TEST(StringFormats, PassTheirOwnKindUnchanged)
{
    CDefaultStlStringFormat stl;
    CDefaultMfcStringFormat mfc;
    EXPECT_EQ(_T("a b"), stl.FormatStl(StlString(_T("a b")), nullptr));
    EXPECT_EQ(CString(_T("a b")), mfc.FormatMfc(CString(_T("a b")), nullptr));
    // Crossing string kinds keeps the text up to its first NUL.
    EXPECT_EQ(CString(_T("ab")), stl.FormatMfc(StlString(_T("ab\0cd"), 5), nullptr));
    EXPECT_EQ(_T("xy"), mfc.FormatStl(CString(_T("xy")), nullptr));

    CValue stlValue, mfcValue;
    // Parsing into a CValue stores each format's own string kind, whatever kind the input text is.
    EXPECT_TRUE(stl.ParseStl(_T("abc"), stlValue, nullptr));
    EXPECT_TRUE(mfc.ParseStl(_T("abc"), mfcValue, nullptr));
    EXPECT_EQ(TypeStlString, stlValue.GetType());
    EXPECT_EQ(TypeMfcString, mfcValue.GetType());
    EXPECT_TRUE(mfcValue == CString(_T("abc")));

    CString text(_T("old"));
    // Parsing empty text succeeds and empties the target.
    EXPECT_TRUE(mfc.ParseStl(StlString(), text, nullptr));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(StringFormats, AStringOfTheOtherKindFormatsAsNothing)
{
    CDefaultStlStringFormat stl;
    CDefaultMfcStringFormat mfc;
    // Two assertions are expected while the two calls below format a value of the other string
    // kind as empty text.
    OstrelTest::ExpectAssertions unconverted(2);   // the base's operations of the other kind
    EXPECT_EQ(_T(""), stl.FormatStl(CValue(CString(_T("abc"))), nullptr));
    EXPECT_EQ(CString(), mfc.FormatMfc(CValue(StlString(_T("abc"))), nullptr));
}

TEST(EmptyFormat, FormatsEverythingAsNothingAndParsesNothing)
{
    CEmptyFormat format(TypeLong);
    const CFormat& base = format;
    EXPECT_EQ(_T(""), base.FormatStl(5L, nullptr));
    EXPECT_EQ(_T(""), base.FormatStl(CValue(5L), nullptr));
    EXPECT_EQ(CString(), base.FormatMfc(CValue(2.5), nullptr));
    EXPECT_EQ(CString(), base.FormatMfc(StlString(_T("x")), nullptr));

    long number = 3;
    CValue value;
    // Parsing fails and leaves both targets untouched: the long stays 3 and the value stays empty.
    EXPECT_FALSE(base.ParseStl(_T("12"), number, nullptr));
    EXPECT_FALSE(base.ParseMfc(CString(_T("12")), value, nullptr));
    EXPECT_EQ(3, number);
    EXPECT_EQ(TypeEmpty, value.GetType());

    // A clone keeps the value type it was built with.
    std::unique_ptr<CFormat> clone(format.Clone());
    EXPECT_EQ(TypeLong, clone->GetType());
    std::unique_ptr<CFormat> byName(CFormatFactory::Create(CEmptyFormat::GetFormatClassName()));
    CSerializer store(CSerializer::ModeStore);
    store << format;
    CSerializer restore(CSerializer::ModeRestore);
    std::vector<unsigned char> bytes(static_cast<size_t>(store.GetSavingSize()));
    store.SaveToBuffer(bytes.data());
    restore.LoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
    restore >> *byName;
    // Restoring into the by-name instance leaves its type empty because the stream does not carry
    // the type, unlike the clone above.
    EXPECT_EQ(TypeEmpty, byName->GetType()) << "the value type is not stored";
}
