// A grid shows a value as its format's text and writes an edited text back through the same format, so
// a cell committed without a change must keep its text: for every format class, the text of a value
// read back and written again is the same text.
#include "DateTestSupport.h"

#include <Ostrel/Common/BoolFormat.h>
#include <Ostrel/Common/CharFormat.h>
#include <Ostrel/Common/EmptyFormat.h>
#include <Ostrel/Common/FloatingFormats.h>
#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/Common/LongDateFormat.h>
#include <Ostrel/Common/LongEnumFormat.h>
#include <Ostrel/Common/LongMsecTimeFormat.h>
#include <Ostrel/Common/StringFormats.h>
#include <Ostrel/Common/UCharFormat.h>
#include <Ostrel/Common/Value.h>

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <vector>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

// One table row: a labelled format instance and the values whose text must survive a parse and
// reformat.
struct Row
{
    const char* name;
    // Shared, so copying rows into and out of the returned vector never copies a format.
    std::shared_ptr<CFormat> format;
    std::vector<CValue> values;
    const TCHAR* timeSeparator = _T(":");   // of the preferences while the row runs
    bool parses = true;                      // false: every parse is refused and the value kept
};

// Builds the concrete format from the given constructor arguments and returns it as a CFormat
// pointer for the table.
template <typename Format, typename... Arguments>
std::shared_ptr<CFormat> Make(Arguments... arguments)
{
    return std::make_shared<Format>(arguments...);
}

// Turns each typed literal into a CValue of that exact type, so Values<long> and Values<__int64>
// of the same numbers give values of different types.
template <typename T>
std::vector<CValue> Values(std::initializer_list<T> values)
{
    return std::vector<CValue>(values.begin(), values.end());
}

// Builds the same texts as CString values when mfc is true and as StlString values otherwise, so
// both string formats get identical input.
std::vector<CValue> TextValues(std::initializer_list<const TCHAR*> texts, bool mfc)
{
    std::vector<CValue> values;
    for (const TCHAR* text : texts)
        values.push_back(mfc ? CValue(CString(text)) : CValue(StlString(text)));
    return values;
}

// Infinities and NaN must print as text the format can parse back; since only texts are compared,
// NaN passes even though it never equals itself.
const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();
const float kFloatInf = std::numeric_limits<float>::infinity();

// Rebuilt on each call; the date rows share three moments, once in file-time units and once in UTC
// seconds, under either time separator.
std::vector<Row> Rows()
{
    // Passed below with an explicit count of 3; the row's values are exactly the item keys 1, 2
    // and 10.
    const CLongEnumFormat::Item items[] = {{1, _T("one")}, {2, _T("two")}, {10, _T("ten")}};
    const std::vector<CValue> moments = Values<__int64>(
        {FileTimeOf({2005, 12, 31, 10, 20, 30, 500}), FileTimeOf({1999, 1, 2, 0, 0, 0, 0}),
         FileTimeOf({2038, 7, 4, 23, 59, 59, 999})});
    const std::vector<CValue> seconds =
        Values<long>({UtcSecondsOf({2005, 12, 31, 10, 20, 30, 0}), UtcSecondsOf({1999, 1, 2, 0, 0, 0, 0}),
                      UtcSecondsOf({2037, 7, 4, 23, 59, 59, 0})});
    // The double rows probe rounding edges such as 0.1 + 0.2 and 1.0 / 3, which cannot be stored
    // exactly; only their text, not their value, has to survive the round trip.
    return {
        {"CBoolFormat", Make<CBoolFormat>(), Values<bool>({true, false})},
        {"CCharFormat character", Make<CCharFormat>(), Values<char>({'a', 'Z', '0', ' ', '\x7F'})},
        {"CCharFormat decimal", Make<CCharFormat>(CCharFormat::StyleDecimal), Values<char>({-128, -1, 0, 1, 127})},
        {"CCharFormat hex", Make<CCharFormat>(CCharFormat::StyleHex), Values<char>({-128, -1, 0, 0x3C, 127})},
        {"CUCharFormat character", Make<CUCharFormat>(), Values<unsigned char>({'a', 'Z', '0', ' '})},
        {"CUCharFormat decimal", Make<CUCharFormat>(CUCharFormat::StyleDecimal), Values<unsigned char>({0, 1, 128, 255})},
        {"CUCharFormat hex", Make<CUCharFormat>(CUCharFormat::StyleHex), Values<unsigned char>({0, 0x3C, 255})},
        {"CDefaultStlStringFormat", Make<CDefaultStlStringFormat>(),
         TextValues({_T(""), _T("abc"), _T(" two  blanks "), _T("1 234,5")}, false)},
        {"CDefaultMfcStringFormat", Make<CDefaultMfcStringFormat>(),
         TextValues({_T(""), _T("abc"), _T(" two  blanks "), _T("1 234,5")}, true)},
        {"CEmptyFormat", Make<CEmptyFormat>(TypeLong), Values<long>({0, 5, -7}), _T(":"), false},
        {"CDoubleFormat", Make<CDoubleFormat>(),
         Values<double>({0.0, 1234.5, -0.5, 0.05, 0.9996, 1.005, 0.1 + 0.2, 1.0 / 3, -2.0 / 3, 123456.7891,
                         9999999999999.0, 9999999999999.998, 8796093022208.123, 2.5e13, 1e300, 5e-10, -1.25e-10,
                         9.9999e-10, 1e-9, kInf, -kInf, kNan})},
        {"CDoubleFormat(9)", Make<CDoubleFormat>(static_cast<char>(9)),
         Values<double>({1234567.123456789, 8765432.987654321, 9999999.999999999, 0.1 + 0.2, 1.0 / 3,
                         2e6 / 3, 123.000000001, 4503599627.370496, 1e-9, 1.5e-9})},
        {"CDoubleFormat(0)", Make<CDoubleFormat>(static_cast<char>(0)),
         Values<double>({2.5, 0.5, 1e12 + 0.5, -3.5, 9999999999999.5})},
        {"CDoubleFormat keep zeros, prefix and suffix",
         Make<CDoubleFormat>(static_cast<char>(4), true, true, _T('$'), _T('%'), _T('.')),
         Values<double>({1234.5, -2.0, 0.0, 1.0 / 7, 1e13})},
        {"CFloatFormat", Make<CFloatFormat>(),
         Values<float>({0.0f, 1234.5f, 1.0f / 3, 123.456f, 12345.678f, 9999999000.0f, 1e10f, 5e-7f, 3.4e38f,
                        kFloatInf, -kFloatInf})},
        {"CFloatFormat(6)", Make<CFloatFormat>(static_cast<char>(6)),
         Values<float>({9.123001f, 9.123002f, 16.123457f, 0.1234567f, 1.0f / 3, 8388607.5f, 123456.789f,
                        9.5e12f, 8.589935e9f, 1.5e-6f})},
        {"CInt64Format", Make<CInt64Format>(), Values<__int64>({0, -1, 1234567, LLONG_MIN, LLONG_MAX})},
        {"CInt64Format hex", Make<CInt64Format>(CInt64Format::StyleHex), Values<__int64>({0, -1, 0x1F, LLONG_MIN})},
        {"CLongFormat", Make<CLongFormat>(), Values<long>({0, -1, 1234567, LONG_MIN, LONG_MAX})},
        {"CLongFormat hex", Make<CLongFormat>(CLongFormat::StyleHex), Values<long>({0, -1, 0x1F, LONG_MIN})},
        {"CULongFormat", Make<CULongFormat>(), Values<unsigned long>({0, 1, 1234567, ULONG_MAX})},
        {"CShortFormat", Make<CShortFormat>(), Values<short>({0, -1, 12345, SHRT_MIN, SHRT_MAX})},
        {"CUShortFormat", Make<CUShortFormat>(), Values<unsigned short>({0, 1, 12345, USHRT_MAX})},
        {"CLongEnumFormat", Make<CLongEnumFormat>(items, 3L), Values<long>({1, 2, 10})},
        {"CLongMsecTimeFormat", Make<CLongMsecTimeFormat>(31UL, true, StlString(), StlString()),
         Values<long>({0, 1, 90061001, 86399999, -5000})},
        {"CInt64DateFormat", Make<CInt64DateFormat>(0xFDUL), moments},
        {"CInt64DateFormat, time separator .", Make<CInt64DateFormat>(0xFDUL), moments, _T(".")},
        {"CLongDateFormat", Make<CLongDateFormat>(0x7DUL), seconds},
        {"CLongDateFormat, time separator .", Make<CLongDateFormat>(0x7DUL), seconds, _T(".")},
        {"CLongDateFormat hours and minutes, time separator .", Make<CLongDateFormat>(0x3DUL), seconds, _T(".")},
    };
}

// For each value the test formats it, parses that text into a copy, and formats the copy again;
// the two texts must match.
TEST(FormatRoundTrip, EveryFormatReadsItsOwnTextBackToTheSameText)
{
    // Made before any row runs, so it spans every date row; each row then sets only the time
    // separator.
    DefaultDatePreferences defaults;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // The separator is global preference state, so it is set before every row to keep one
        // row's separator from leaking into the next; rows that omit it get ":".
        CPreferences::SetTimeSeparator(row.timeSeparator);
        for (const CValue& value : row.values) {
            const StlString written = row.format->FormatStl(value, nullptr);
            SCOPED_TRACE(testing::PrintToString(written));
            // As a cell commits an edit: a refused text leaves the value as it was.
            CValue read = value;
            // The CEmptyFormat row expects false here; its copy then keeps the original value, so
            // the second text still equals the first.
            EXPECT_EQ(row.parses, row.format->ParseStl(written, read, nullptr));
            EXPECT_EQ(written, row.format->FormatStl(read, nullptr));
        }
    }
}

}  // namespace
