/*
 * Checks CDoubleFormat and CFloatFormat. They write floating values in fixed notation with a
 * decimal comma, space thousands separators and a set precision, switch to exponent form for large
 * and tiny magnitudes, and read numbers back out of free text. The tests pin the constructor
 * settings, the clamping of the precision, parsing that ignores the process locale, the stream
 * layout, and the correction of stored precisions that are out of range. Round-trip tests require
 * every text a format wrote to read back to the same text or value.
 */
#include "AssertionCheck.h"
#include "ByteStream.h"

#include <Ostrel/Common/FloatingFormats.h>
#include <Ostrel/Common/Value.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using namespace Ostrel::Common;
using namespace OstrelTest;

TEST(DoubleFormat, WritesFixedNotationWithDecimalComma)
{
    struct Case
    {
        double value;
        const TCHAR* text;
    };
    // At three decimals 0.9996 rounds up to "1". −0.0001 keeps its sign as "-0", while −0.0 prints
    // "0". From 1e13 upward the exponent form with three exponent digits takes over, and the small
    // cases fix which tiny magnitudes print as 0 and which in exponent form.
    const Case cases[] = {
        {1234.5, _T("1 234,5")},
        {1234567.891, _T("1 234 567,891")},
        {0.9996, _T("1")},
        {-0.5, _T("-0,5")},
        {-0.0001, _T("-0")},
        {0, _T("0")},
        {-0.0, _T("0")},
        {0.05, _T("0,05")},
        {9999999999999.0, _T("9 999 999 999 999")},
        {-9999999999999.0, _T("-9 999 999 999 999")},
        {1e-9, _T("0")},
        {2.5e13, _T("2.5e+013")},
        {1e13, _T("1e+013")},
        {-1e13, _T("-1e+013")},
        {5e-10, _T("5e-010")},
        {-1.25e-10, _T("-1.25e-010")},
        {9e-11, _T("0")},
        {std::numeric_limits<double>::infinity(), _T("inf")},
        {-std::numeric_limits<double>::infinity(), _T("-inf")},
        {std::numeric_limits<double>::quiet_NaN(), _T("nan")},
    };
    CDoubleFormat format;
    for (const Case& c : cases)
        EXPECT_EQ(c.text, format.FormatStl(c.value, nullptr)) << c.value;
    EXPECT_EQ(CString(_T("1 234,5")), format.FormatMfc(1234.5, nullptr));
}

TEST(DoubleFormat, SettingsShapeTheFixedNotationOnly)
{
    // With the second argument true, trailing zeros are kept up to the precision: "1 234,500",
    // though zero still prints as "0".
    EXPECT_EQ(_T("1 234,500"), CDoubleFormat(3, true).FormatStl(1234.5, nullptr));
    EXPECT_EQ(_T("0"), CDoubleFormat(3, true).FormatStl(0.0, nullptr));
    // With the third argument false, a value that rounds to zero prints as empty text.
    EXPECT_EQ(_T(""), CDoubleFormat(3, false, false).FormatStl(1e-11, nullptr));
    // The prefix '$' and the suffix '%' wrap the whole number, sign included. The exponent form
    // below skips them.
    EXPECT_EQ(_T("$-2%"), CDoubleFormat(3, false, true, _T('$'), _T('%')).FormatStl(-2.0, nullptr));
    EXPECT_EQ(_T("$0%"), CDoubleFormat(3, true, true, _T('$'), _T('%')).FormatStl(0.0, nullptr));
    EXPECT_EQ(_T("1e+013"), CDoubleFormat(3, true, true, _T('$'), _T('%')).FormatStl(1e13, nullptr));
    // Precision 0 rounds 2.5 to "3".
    EXPECT_EQ(_T("3"), CDoubleFormat(0).FormatStl(2.5, nullptr));
    EXPECT_EQ(_T("1e+013"), CDoubleFormat(0).FormatStl(1e13, nullptr));
    EXPECT_EQ(_T("0,123456789"), CDoubleFormat(9).FormatStl(0.123456789, nullptr));
    // 127 is used as the separator and 31 gives none. The prefix 7 and suffix 10 are dropped too.
    EXPECT_EQ(_T("1\x7F") _T("234\x7F") _T("567"),
              CDoubleFormat(3, false, true, 0, 0, 127).FormatStl(1234567.0, nullptr));
    EXPECT_EQ(_T("1234567"), CDoubleFormat(3, false, true, 0, 0, 31).FormatStl(1234567.0, nullptr));
    EXPECT_EQ(_T("1,5"), CDoubleFormat(3, false, true, 7, 10).FormatStl(1.5, nullptr)) << "unprintable";
}

TEST(DoubleFormat, ThePrecisionIsBroughtIntoRange)
{
    // Precisions 12 and −1 each raise one assertion and are clamped to 9 and 0, as the outputs
    // show.
    OstrelTest::ExpectAssertions outOfRange(2);
    EXPECT_EQ(_T("0,123456789"), CDoubleFormat(12).FormatStl(0.1234567891, nullptr));
    EXPECT_EQ(_T("1"), CDoubleFormat(-1).FormatStl(0.6, nullptr));
}

TEST(FloatFormat, WorksAtSinglePrecision)
{
    CFloatFormat format;
    EXPECT_EQ(_T("1 234,5"), format.FormatStl(1234.5f, nullptr));
    EXPECT_EQ(_T("0,33"), format.FormatStl(1.0f / 3, nullptr));
    EXPECT_EQ(_T("1e+010"), format.FormatStl(1e10f, nullptr));
    // The shortest decimal that reads back as the float, not its exact binary value 9999998976.
    EXPECT_EQ(_T("9 999 999 000"), format.FormatStl(9999999000.0f, nullptr));
    EXPECT_EQ(_T("5e-007"), format.FormatStl(5e-7f, nullptr));
    // 5e-7f still prints in exponent form, but 5e-8f rounds to "0".
    EXPECT_EQ(_T("0"), format.FormatStl(5e-8f, nullptr));
    EXPECT_EQ(_T("0,123457"), CFloatFormat(6).FormatStl(0.1234567f, nullptr));
    float value = 0;
    EXPECT_TRUE(format.ParseStl(_T("1 234,5"), value, nullptr));
    EXPECT_EQ(1234.5f, value);
}

TEST(DoubleFormat, ReadsTheNumberOutOfAnyText)
{
    struct Case
    {
        const TCHAR* text;
        double value;
    };
    const Case cases[] = {
        {_T("1 234,5"), 1234.5}, {_T(",5"), 0.5},        {_T(".5"), 0.5},         {_T("1,5e3"), 1500},
        {_T("1,5E3"), 1500},     {_T("1.5D2"), 150},     {_T("abc"), 0},          {_T(""), 0},
        {_T("12,5 kg"), 12.5},   {_T("EUR -3,25"), -3.25}, {_T("1\t000,25"), 1000.25}, {_T("2,5,7"), 2.5},
        {_T("-"), 0},            {_T("1e999"), std::numeric_limits<double>::infinity()},
    };
    CDoubleFormat format;
    for (const Case& c : cases) {
        double value = 7;
        // Every case succeeds, even texts that hold no digits at all.
        EXPECT_TRUE(format.ParseStl(c.text, value, nullptr)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
}

TEST(DoubleFormat, ItsOwnTextReadsBackWhateverTheSeparator)
{
    for (TCHAR separator : {_T(' '), _T('.'), _T('\''), _T('_')}) {
        // Each separator, '.' included, is removed again on reading, so the value comes back
        // exactly.
        CDoubleFormat format(3, false, true, 0, 0, separator);
        for (double v : {1234567.125, -9876.5, 0.25, 1e12 + 0.5}) {
            double back = 0;
            EXPECT_TRUE(format.ParseStl(format.FormatStl(v, nullptr), back, nullptr));
            EXPECT_EQ(v, back) << static_cast<int>(separator);
        }
    }
    // In the 8-bit builds a character above 127 is no separator: neither written nor removed.
    if (sizeof(TCHAR) == 1) {
        CDoubleFormat format(3, false, true, 0, 0, static_cast<TCHAR>(200));
        EXPECT_EQ(_T("1234,5"), format.FormatStl(1234.5, nullptr));
    }
}

TEST(DoubleFormat, WithACommaAsSeparatorTheFirstCommaIsTheDecimalPoint)
{
    // The first comma becomes the point; the commas after it are dropped as separators.
    const CDoubleFormat format(3, false, true, 0, 0, _T(','));
    const struct
    {
        const TCHAR* text;
        double value;
    } cases[] = {{_T("1,5"), 1.5}, {_T("1,234,5"), 1.2345}, {_T("-0,25"), -0.25}, {_T("12"), 12}};
    for (const auto& c : cases) {
        double value = 7;
        EXPECT_TRUE(format.ParseStl(c.text, value, nullptr)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
    double back = 0;
    // The text written for 999.25 has no thousands group, so its only comma is the decimal mark.
    EXPECT_TRUE(format.ParseStl(format.FormatStl(999.25, nullptr), back, nullptr));
    EXPECT_EQ(999.25, back);
}

TEST(DoubleFormat, ParsingIgnoresTheHostsLocale)
{
    // The global locale is saved, switched and restored at the end; the values parsed must not
    // depend on it.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(nullptr, std::setlocale(LC_ALL, "German_Germany.1252"));
    CDoubleFormat format;
    double value = 0;
    EXPECT_TRUE(format.ParseStl(_T("1 234,5"), value, nullptr));
    EXPECT_EQ(1234.5, value);
    EXPECT_TRUE(format.ParseStl(_T("0,125"), value, nullptr));
    EXPECT_EQ(0.125, value);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(DoubleFormat, StreamLayout)
{
    CSerializer store(CSerializer::ModeStore);
    // Two formats are stored one after the other. Each character setting takes one or two bytes,
    // depending on the TCHAR width, which addChar mirrors.
    store << CDoubleFormat() << CDoubleFormat(5, true, false, _T('$'), _T('%'), _T('.'));
    Bytes expected = Int32Bytes(1) + Bytes{3, 1, 0};
    auto addChar = [&](unsigned char c) {
        expected.push_back(c);
        if (sizeof(TCHAR) == 2)
            expected.push_back(0);
    };
    addChar(0);
    addChar(0);
    addChar(' ');
    expected = expected + Int32Bytes(1) + Bytes{5, 0, 1};
    addChar('$');
    addChar('%');
    addChar('.');
    EXPECT_EQ(expected, BytesOf(store));

    CDoubleFormat restored;
    CSerializer restore(CSerializer::ModeRestore);
    // Both records have the same length, so the second half of the bytes is the second format's
    // record alone.
    LoadBytes(restore, Bytes(expected.begin() + expected.size() / 2, expected.end()));
    restore >> restored;
    // The restored settings give precision 5 with trailing zeros, '$' and '%' around the number,
    // '.' as separator, and empty text for zero.
    EXPECT_EQ(_T("$1.234,50000%"), restored.FormatStl(1234.5, nullptr));
    EXPECT_EQ(_T(""), restored.FormatStl(0.0, nullptr));
}

TEST(FloatingFormats, AStoredPrecisionOutOfRangeIsCorrectedWhenRead)
{
    // A stream from elsewhere is outside input: corrected as a copy corrects, without an assertion.
    struct Case
    {
        int stored;
        char doublePrecision;
        char floatPrecision;
    };
    // Stored precisions below zero become 0. Above the range they become 9 for doubles and 6 for
    // floats, and 7 is kept by the double but cut to 6 by the float.
    const Case cases[] = {{-100, 0, 0}, {-1, 0, 0}, {7, 7, 6}, {10, 9, 6}, {127, 9, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const Bytes stream =
            Int32Bytes(1) + Bytes{static_cast<unsigned char>(c.stored), 1, 1} + Bytes(3 * sizeof(TCHAR), 0);
        CDoubleFormat restoredDouble;
        CFloatFormat restoredFloat;
        for (CFormat* format : std::initializer_list<CFormat*>{&restoredDouble, &restoredFloat}) {
            CSerializer restore(CSerializer::ModeRestore);
            LoadBytes(restore, stream);
            restore >> *format;
        }
        const CDoubleFormat copy(restoredDouble);   // no assertion: the precision is in range
        EXPECT_EQ(CDoubleFormat(c.doublePrecision, true).FormatStl(0.5, nullptr), copy.FormatStl(0.5, nullptr));
        EXPECT_EQ(CFloatFormat(c.floatPrecision, true).FormatStl(0.5f, nullptr),
                  restoredFloat.FormatStl(0.5f, nullptr));
        for (CFormat* format : std::initializer_list<CFormat*>{&restoredDouble, &restoredFloat}) {
            CSerializer store(CSerializer::ModeStore);
            store << *format;
            const char expected = format == &restoredDouble ? c.doublePrecision : c.floatPrecision;
            // Byte 4, the one that held c.stored, is written back as the corrected precision.
            EXPECT_EQ(static_cast<unsigned char>(expected), BytesOf(store)[4]) << "stored back corrected";
        }
    }
}

// Texts a format wrote, read back and written again: the same text however often, so that a cell
// committed without a change neither drifts nor loses digits.
TEST(FloatingFormats, TheirOwnTextsReadBackToThemselves)
{
    const CFloatFormat float6(6);
    const CDoubleFormat double9(9);
    const CDoubleFormat double3;
    const CDoubleFormat double2(2);
    struct Case
    {
        const CFormat& format;
        const TCHAR* text;
    };
    // The cases sit near the edge of each type's precision. For example, 8 388 607,5 lies just
    // below 2^23, where a float still holds a half.
    const Case cases[] = {
        {float6, _T("9,123001")},          {float6, _T("9,123002")},          {float6, _T("0,100001")},
        {float6, _T("16,123457")},         {float6, _T("8 388 607,5")},       {double9, _T("1 234 567,123456789")},
        {double9, _T("8 765 432,98765432")}, {double9, _T("4 503 599,627370496")},
        {double3, _T("1 234 567 890 123,457")}, {double3, _T("8 796 093 022 208,123")},
        {double3, _T("9 999 999 999 999,998")}, {double3, _T("0,3")},    {double2, _T("1,01")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(StlString(c.text)));
        StlString text = c.text;
        // Three parse-and-format cycles, each required to give back the original text.
        for (int edit = 0; edit < 3; ++edit) {
            CValue value;
            ASSERT_TRUE(c.format.ParseStl(text, value, nullptr));
            text = c.format.FormatStl(value, nullptr);
            EXPECT_EQ(StlString(c.text), text) << "after " << edit + 1 << " edits";
        }
    }
}

// The texts written for infinities and NaN read back as those values; a number beyond the type's range
// reads as an infinity too.
TEST(FloatingFormats, InfinitiesAndNanReadBackAsWritten)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const TCHAR* text;
        double value;   // NaN: a NaN
        const TCHAR* written;
    };
    // " INF " shows that surrounding spaces and letter case are ignored. 1e-999 underflows to 0.
    const Case cases[] = {
        {_T("inf"), inf, _T("inf")},     {_T("-inf"), -inf, _T("-inf")},
        {_T("nan"), std::nan(""), _T("nan")}, {_T(" INF "), inf, _T("inf")},
        {_T("1e999"), inf, _T("inf")},   {_T("-1e999"), -inf, _T("-inf")},
        {_T("1e-999"), 0, _T("0")},
    };
    const CDoubleFormat doubleFormat;
    const CFloatFormat floatFormat;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(StlString(c.text)));
        double d = 7;
        float f = 7;
        EXPECT_TRUE(doubleFormat.ParseStl(c.text, d, nullptr));
        EXPECT_TRUE(floatFormat.ParseStl(c.text, f, nullptr));
        // A NaN never equals itself, so it is checked with isnan instead of EXPECT_EQ.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(d));
            EXPECT_TRUE(std::isnan(f));
        } else {
            EXPECT_EQ(c.value, d);
            // The float result is compared with the double value cast to float, which turns ±1e999
            // into the float infinities.
            EXPECT_EQ(static_cast<float>(c.value), f);
        }
        EXPECT_EQ(StlString(c.written), doubleFormat.FormatStl(d, nullptr));
        EXPECT_EQ(StlString(c.written), floatFormat.FormatStl(f, nullptr));
    }
    // A float reads a number beyond its own range as an infinity.
    float f = 0;
    EXPECT_TRUE(floatFormat.ParseStl(_T("1e39"), f, nullptr));
    EXPECT_EQ(std::numeric_limits<float>::infinity(), f);
}
