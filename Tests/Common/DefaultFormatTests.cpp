/*
 * Checks that each value type has one shared default format and that a CValue formats and parses
 * text through the default format of its own type whenever no format is passed. A type outside the
 * enumeration falls back to the empty format. An empty value or an object pointer yields empty
 * text and refuses to parse. A rejected parse leaves both the type and the value as they were, and
 * a format of another type neither converts nor changes the value.
 */
#include "AssertionCheck.h"

#include <Ostrel/Common/BoolFormat.h>
#include <Ostrel/Common/EmptyFormat.h>
#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/Common/Value.h>

#include <gtest/gtest.h>

using namespace Ostrel::Common;

TEST(DefaultFormats, OnePerTypeServingThatType)
{
    // The array is indexed by the type's numeric value, so its order must follow the enumeration
    // from TypeEmpty to TypeObjectPtr. The object-pointer entry repeats the empty format's name,
    // yet the check after the loop requires it to be a separate instance.
    const StlString names[] = {
        _T("Common::CEmptyFormat"),     _T("Common::CDefaultMfcStringFormat"), _T("Common::CDefaultStlStringFormat"),
        _T("Common::CCharFormat"),      _T("Common::CUCharFormat"),            _T("Common::CShortFormat"),
        _T("Common::CUShortFormat"),    _T("Common::CLongFormat"),             _T("Common::CULongFormat"),
        _T("Common::CInt64Format"),     _T("Common::CBoolFormat"),             _T("Common::CFloatFormat"),
        _T("Common::CDoubleFormat"),    _T("Common::CEmptyFormat"),
    };
    for (int type = TypeEmpty; type <= TypeObjectPtr; ++type) {
        CFormat& format = CFormat::GetDefaultFormat(static_cast<EnType>(type));
        EXPECT_EQ(type, format.GetType());
        EXPECT_EQ(names[type], format.GetFormatName());
        // A second call returns the same object, so each type's default is a single shared
        // instance.
        EXPECT_EQ(&format, &CFormat::GetDefaultFormat(static_cast<EnType>(type)));
    }
    CFormat& empty = CFormat::GetDefaultFormat(TypeEmpty);
    // Both one past the last type and a negative value land on the empty format instead of
    // failing.
    EXPECT_EQ(&empty, &CFormat::GetDefaultFormat(static_cast<EnType>(14)));
    EXPECT_EQ(&empty, &CFormat::GetDefaultFormat(static_cast<EnType>(-1)));
    EXPECT_NE(&empty, &CFormat::GetDefaultFormat(TypeObjectPtr));
}

TEST(DefaultFormats, AreTheClassDefaults)
{
    // The defaults group thousands with a space and use a comma as the decimal mark. The float is
    // rounded to two places, so 1234.567f gives "1 234,57", while the double keeps all three.
    EXPECT_EQ(_T("A"), CFormat::GetDefaultFormat(TypeChar).FormatStl('A', nullptr));
    EXPECT_EQ(_T("A"), CFormat::GetDefaultFormat(TypeUChar).FormatStl(static_cast<unsigned char>('A'), nullptr));
    EXPECT_EQ(_T("-1 234"), CFormat::GetDefaultFormat(TypeShort).FormatStl(short(-1234), nullptr));
    EXPECT_EQ(_T("1 234 567"), CFormat::GetDefaultFormat(TypeLong).FormatStl(1234567L, nullptr));
    EXPECT_EQ(_T("1 234,57"), CFormat::GetDefaultFormat(TypeFloat).FormatStl(1234.567f, nullptr));
    EXPECT_EQ(_T("1 234,567"), CFormat::GetDefaultFormat(TypeDouble).FormatStl(1234.567, nullptr));
    EXPECT_EQ(_T("true"), CFormat::GetDefaultFormat(TypeBool).FormatStl(true, nullptr));
}

TEST(ValueText, UsesTheDefaultFormatOfItsType)
{
    // Passing nullptr selects the default format of the value's type; an explicit format, like the
    // hex one below, takes its place.
    EXPECT_EQ(_T("42"), CValue(42L).FormatStl(nullptr));
    EXPECT_EQ(CString(_T("1 234,5")), CValue(1234.5).FormatMfc(nullptr));
    EXPECT_EQ(_T("false"), CValue(false).FormatStl(nullptr));
    CLongFormat hex(CLongFormat::StyleHex);
    EXPECT_EQ(_T("0x2A"), CValue(42L).FormatStl(&hex));
    // An object pointer has no default text, so it formats as an empty string.
    EXPECT_EQ(_T(""), CValue(reinterpret_cast<CDataObject*>(&hex)).FormatStl(nullptr));
}

TEST(ValueText, AnEmptyValueNeitherFormatsNorParses)
{
    CBoolFormat format;
    CValue empty;
    // Neither an explicit format nor the default gives an empty value any text, and parsing fails
    // without giving the value a type.
    EXPECT_EQ(_T(""), empty.FormatStl(&format));
    EXPECT_EQ(CString(), empty.FormatMfc(nullptr));
    EXPECT_FALSE(empty.ParseStl(&format, _T("true")));
    EXPECT_FALSE(empty.ParseMfc(nullptr, CString(_T("1"))));
    EXPECT_EQ(TypeEmpty, empty.GetType());
}

TEST(ValueText, StringsPassUnchangedWithoutAFormat)
{
    CValue stl(StlString(_T("text")));
    CValue mfc(CString(_T("text")));
    EXPECT_EQ(_T("text"), stl.FormatStl(nullptr));
    EXPECT_EQ(CString(_T("text")), stl.FormatMfc(nullptr));
    EXPECT_EQ(_T("text"), mfc.FormatStl(nullptr));
    // With no format, a string value takes the text as it is. An empty text is accepted too.
    EXPECT_TRUE(stl.ParseStl(nullptr, StlString()));
    EXPECT_TRUE(stl == StlString());
    // The five characters "ab\0cd" end in the MFC string as "ab".
    EXPECT_TRUE(mfc.ParseStl(nullptr, StlString(_T("ab\0cd"), 5)));
    EXPECT_TRUE(mfc == CString(_T("ab"))) << "up to the first NUL";
    EXPECT_TRUE(mfc.ParseMfc(nullptr, CString(_T("new"))));
    EXPECT_TRUE(mfc == CString(_T("new")));
    EXPECT_EQ(TypeMfcString, mfc.GetType());
}

TEST(ValueText, ParsingKeepsTheTypeAndTheValueOnRejection)
{
    CValue number(5L);
    // The default long format accepts the thousands-grouping space, so "1 234" gives 1234.
    EXPECT_TRUE(number.ParseStl(nullptr, _T("1 234")));
    EXPECT_TRUE(number == 1234L);
    CValue small(static_cast<unsigned short>(5));
    // 70000 does not fit in an unsigned short, so the parse is refused and the value stays 5.
    EXPECT_FALSE(small.ParseMfc(nullptr, CString(_T("70000"))));
    EXPECT_TRUE(small == static_cast<unsigned short>(5));

    CValue object(reinterpret_cast<CDataObject*>(&number));
    EXPECT_FALSE(object.ParseStl(nullptr, _T("1")));
    EXPECT_EQ(TypeObjectPtr, object.GetType());

    CValue flag(true);
    // The default bool format reads "no" as false.
    EXPECT_TRUE(flag.ParseStl(nullptr, _T("no")));
    EXPECT_TRUE(flag == false);
}

TEST(ValueText, AFormatOfAnotherTypeIsAskedForTheValuesOwnType)
{
    CBoolFormat format;
    CValue number(5L);
    OstrelTest::ExpectAssertions unconverted(2);   // the base's operations for longs
    // The bool format given for a long value gives empty text and refuses the parse, and the value
    // keeps 5.
    EXPECT_EQ(_T(""), number.FormatStl(&format));
    EXPECT_FALSE(number.ParseStl(&format, _T("true")));
    EXPECT_TRUE(number == 5L);
}
