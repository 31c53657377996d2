/*
 * Checks how CInt64DateFormat writes a 64-bit file-time value as text under a style bit mask and
 * the date preferences. It also covers how the format converts to and from FILETIME, reads the
 * clock, is made by the factory, cloned, parsed and streamed. The formatting tests first create a
 * DefaultDatePreferences, and their expected texts follow from the order and separators in force
 * while it lives. The shared sample instant lets every case be checked against one known moment.
 */
#include "DateTestSupport.h"
#include "ByteStream.h"

#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/Value.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

// 7 March 2005 14:05:09.042; its day, month and four-digit year differ, so the order of the
// written date fields can be read off the text.
const __int64 kSample = FileTimeOf({2005, 3, 7, 14, 5, 9, 42});

TEST(Int64DateFormat, WritesTheFieldsOfTheStyleInTheOrderOfThePreferences)
{
    DefaultDatePreferences defaults;
    struct Case
    {
        unsigned long style;
        CPreferences::DateType order;
        const TCHAR* text;
    };
    // The cases show the style bits: 0x01 four-digit year, 0x02 two-digit year, 0x04 month, 0x08
    // day, 0x10 hour, 0x20 minute, 0x40 second and 0x80 millisecond. Date fields are joined by the
    // date separator in the given order, time fields by colons and a point, and a blank goes
    // between date and time. Day and month alone (0x0C) come out month first under the year-first
    // order. Setting both year bits writes no date at all, so 0x0B is empty.
    const Case cases[] = {
        {0x0E, CPreferences::DateTypeDayMonthYear, _T("07/03/05")},
        {0x0E, CPreferences::DateTypeMonthDayYear, _T("03/07/05")},
        {0x0E, CPreferences::DateTypeYearMonthDay, _T("05/03/07")},
        {0x0D, CPreferences::DateTypeDayMonthYear, _T("07/03/2005")},
        {0x0D, CPreferences::DateTypeMonthDayYear, _T("03/07/2005")},
        {0x0D, CPreferences::DateTypeYearMonthDay, _T("2005/03/07")},
        {0x7D, CPreferences::DateTypeDayMonthYear, _T("07/03/2005 14:05:09")},
        {0xFE, CPreferences::DateTypeDayMonthYear, _T("07/03/05 14:05:09.042")},
        {0x0C, CPreferences::DateTypeDayMonthYear, _T("07/03")},
        {0x0C, CPreferences::DateTypeMonthDayYear, _T("03/07")},
        {0x0C, CPreferences::DateTypeYearMonthDay, _T("03/07")},
        {0x05, CPreferences::DateTypeDayMonthYear, _T("03/2005")},
        {0x05, CPreferences::DateTypeYearMonthDay, _T("2005/03")},
        {0x06, CPreferences::DateTypeMonthDayYear, _T("03/05")},
        {0x01, CPreferences::DateTypeDayMonthYear, _T("2005")},
        {0x08, CPreferences::DateTypeDayMonthYear, _T("07")},
        {0x10, CPreferences::DateTypeDayMonthYear, _T("14")},
        {0x20, CPreferences::DateTypeDayMonthYear, _T("05")},
        {0x30, CPreferences::DateTypeYearMonthDay, _T("14:05")},
        {0x40, CPreferences::DateTypeDayMonthYear, _T("09")},
        {0x60, CPreferences::DateTypeDayMonthYear, _T("05:09")},
        {0x80, CPreferences::DateTypeMonthDayYear, _T("042")},
        {0xC0, CPreferences::DateTypeDayMonthYear, _T("09.042")},
        {0xE0, CPreferences::DateTypeDayMonthYear, _T("05:09.042")},
        {0x70, CPreferences::DateTypeDayMonthYear, _T("14:05:09")},
        {0xF0, CPreferences::DateTypeDayMonthYear, _T("14:05:09.042")},
        // Time nibbles whose fields are not adjacent write no time.
        {0x50, CPreferences::DateTypeDayMonthYear, _T("")},
        {0x90, CPreferences::DateTypeDayMonthYear, _T("")},
        {0xA0, CPreferences::DateTypeDayMonthYear, _T("")},
        {0xB0, CPreferences::DateTypeDayMonthYear, _T("")},
        {0xD0, CPreferences::DateTypeDayMonthYear, _T("")},
        {0x33, CPreferences::DateTypeDayMonthYear, _T("14:05")},      // both year bits: no date, no blank
        {0x5E, CPreferences::DateTypeDayMonthYear, _T("07/03/05 ")},  // a time with a gap: the blank alone
        {0x0B, CPreferences::DateTypeDayMonthYear, _T("")},
        {0x00, CPreferences::DateTypeDayMonthYear, _T("")},
        {0x10E, CPreferences::DateTypeDayMonthYear, _T("07/03/05")},  // bits above the time nibble
        // An order outside the three lays the three fields out year first.
        {0x0D, static_cast<CPreferences::DateType>(7), _T("2005/03/07")},
    };
    for (const Case& c : cases) {
        // Tags a failing expectation with its style, so the failing row of the table can be found.
        SCOPED_TRACE(c.style);
        // The static overload takes the order as an argument rather than from the preferences.
        EXPECT_EQ(StlString(c.text), CInt64DateFormat::FormatStl(kSample, nullptr, c.style, c.order));
    }
}

TEST(Int64DateFormat, ReadsOrderAndDateSeparatorAtEachCallButAlwaysWritesColonsAndPoint)
{
    DefaultDatePreferences defaults;
    // 0xFE asks for the two-digit year, month, day and all four time fields.
    CInt64DateFormat format(0xFE);
    // Of these three settings only the date separator reaches the text; the expected colons and
    // point show that this format does not use the time and millisecond separators.
    CPreferences::SetDateSeparator(_T("-"));
    CPreferences::SetTimeSeparator(_T("."));
    CPreferences::SetMillisecondSeparator(_T(","));
    EXPECT_EQ(StlString(_T("07-03-05 14:05:09.042")), format.FormatStl(kSample, nullptr));
    // The order and the empty date separator set after construction apply to the next call, which
    // gives 050307 with nothing between the date fields.
    CPreferences::SetDateType(CPreferences::DateTypeYearMonthDay);
    CPreferences::SetDateSeparator(StlString());
    EXPECT_EQ(CString(_T("050307 14:05:09.042")), format.FormatMfc(kSample, nullptr));
}

TEST(Int64DateFormat, WritesSeparatorsOfAnyLengthWhole)
{
    DefaultDatePreferences defaults;
    // Each of the two date joins must hold all 1000 characters of the separator.
    const StlString separator(1000, _T('#'));
    CPreferences::SetDateSeparator(separator);
    // 0x3D asks for the four-digit year, month, day, hour and minute.
    EXPECT_EQ(StlString(_T("07")) + separator + _T("03") + separator + _T("2005 14:05"),
              CInt64DateFormat::FormatStl(kSample, nullptr, 0x3D, CPreferences::DateTypeDayMonthYear));
}

TEST(Int64DateFormat, NegativeValuesGiveTheEmptyTextAndZeroIsTheFirstDayOf1601)
{
    DefaultDatePreferences defaults;
    // Zero is midnight of 1 January 1601, the FILETIME origin; 0xFD writes every field with a
    // four-digit year.
    EXPECT_EQ(StlString(_T("01/01/1601 00:00:00.000")),
              CInt64DateFormat::FormatStl(0, nullptr, 0xFD, CPreferences::DateTypeDayMonthYear));
    // -1 writes nothing, whether the style asks for a date, a time or both.
    for (unsigned long style : {0x0Dul, 0x70ul, 0xFEul})
        EXPECT_EQ(StlString(), CInt64DateFormat::FormatStl(-1, nullptr, style, CPreferences::DateTypeDayMonthYear));
}

TEST(Int64DateFormat, ValuesAndFileTimesConvertBothWays)
{
    // The values include -1, the largest value and a mixed bit pattern, so the round trip must
    // keep the sign bit and both 32-bit halves.
    const __int64 values[] = {0, kSample, -1, 0x7FFFFFFFFFFFFFFF, 0x123456789ABCDEF0};
    for (__int64 value : values) {
        const FILETIME fileTime = CInt64DateFormat::Int64ToFileTime(value);
        EXPECT_EQ(value, CInt64DateFormat::FileTimeToInt64(fileTime));
    }
    // 0x0000000100000002 has 2 in its low 32 bits and 1 in its high 32 bits, which must land in
    // dwLowDateTime and dwHighDateTime respectively.
    const FILETIME split = CInt64DateFormat::Int64ToFileTime(0x0000000100000002);
    EXPECT_EQ(2u, split.dwLowDateTime);
    EXPECT_EQ(1u, split.dwHighDateTime);
}

TEST(Int64DateFormat, NowIsUtcNowWithoutAZone)
{
    // The test program runs in UTC: local time and UTC agree to the time between the two calls.
    const __int64 local = CInt64DateFormat::Now();
    const __int64 utc = CInt64DateFormat::UtcNow();
    // A lower bound of 2020 fails a clock that reads zero.
    EXPECT_GT(utc, FileTimeOf({2020, 1, 1, 0, 0, 0, 0}));
    // File-time ticks are 100 ns, so 10,000,000 of them are one second; the two readings must lie
    // within a second of each other in either direction.
    EXPECT_LT(local - utc, 10000000);
    EXPECT_GT(local - utc, -10000000);
}

TEST(Int64DateFormat, IsADateFormatOfInt64MadeByNameWithStyle14)
{
    DefaultDatePreferences defaults;
    // The factory makes the format from its registered name, and the unique_ptr owns the result.
    std::unique_ptr<CFormat> made(CFormatFactory::Create(_T("Common::CInt64DateFormat")));
    ASSERT_TRUE(made);
    EXPECT_EQ(TypeInt64, made->GetType());
    EXPECT_TRUE(made->IsDate());
    EXPECT_FALSE(made->IsEnum());
    EXPECT_TRUE(made->IsSerializableType());
    EXPECT_EQ(StlString(_T("Common::CInt64DateFormat")), made->GetFormatName());
    // A factory-made format has style 14, that is 0x0E: two-digit year, month and day.
    EXPECT_EQ(14ul, static_cast<CInt64DateFormat&>(*made).GetStyle());

    CInt64DateFormat format(0x7D);
    std::unique_ptr<CFormat> clone(format.Clone());
    EXPECT_EQ(0x7Dul, static_cast<CInt64DateFormat&>(*clone).GetStyle());
    // A value of its type reaches the 64-bit conversions.
    EXPECT_EQ(CString(_T("07/03/2005 14:05:09")), clone->FormatMfc(CValue(kSample), nullptr));
    // Parsing the text written by style 0x7D gives an Int64 value whose milliseconds are 0, since
    // the text has none.
    CValue parsed;
    EXPECT_TRUE(clone->ParseStl(StlString(_T("07/03/2005 14:05:09")), parsed, nullptr));
    EXPECT_EQ(TypeInt64, parsed.GetType());
    EXPECT_EQ(FileTimeOf({2005, 3, 7, 14, 5, 9, 0}), static_cast<__int64>(parsed));
}

// The version rule and the version message are checked with every format's (FormatContractTests).
TEST(Int64DateFormat, StreamsItsStyleAfterTheVersion)
{
    // 0xF3 differs from both the default 14 and the reader's 0x0E, so the restored style can only
    // come from the stream.
    CInt64DateFormat written(0xF3);
    CSerializer store(CSerializer::ModeStore);
    written.Serialize(store);
    // The stream holds version 1 and then the style, four bytes each.
    EXPECT_EQ(Int32Bytes(1) + Int32Bytes(0xF3), BytesOf(store));

    CInt64DateFormat read(0x0E);
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, BytesOf(store));
    read.Serialize(restore);
    EXPECT_EQ(0xF3ul, read.GetStyle());
}

}  // namespace
