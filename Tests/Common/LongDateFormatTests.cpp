/*
 * Checks CLongDateFormat, which writes and reads a long count of seconds since 1970 as a date and
 * time. The date part follows the same style bits and preferred order as the file-time format. The
 * time part uses the preferred time separator and never writes milliseconds. The tests also cover
 * values the conversion rejects, the clock, factory creation, cloning and the streamed style.
 */
#include "DateTestSupport.h"
#include "ByteStream.h"

#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/LongDateFormat.h>
#include <Ostrel/Common/Serializer.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

// This program runs in UTC, so the local time of a value is its UTC time.
const long kSampleSeconds = UtcSecondsOf({2005, 3, 7, 14, 5, 9, 0});

TEST(LongDateFormat, WritesTheDateLikeTheFileTimeFormatAndTheTimeWithThePreferredSeparator)
{
    DefaultDatePreferences defaults;
    struct Case
    {
        unsigned long style;
        CPreferences::DateType order;
        const TCHAR* timeSeparator;
        const TCHAR* text;
    };
    // The millisecond bit is dropped before the time fields are checked for gaps, so 0xB0 keeps
    // hour and minute and 0x80 alone writes nothing. 0x50 and 0xD0 still leave a gap between hour
    // and second and write no time.
    const Case cases[] = {
        {14, CPreferences::DateTypeDayMonthYear, _T(":"), _T("07/03/05")},
        {0x7E, CPreferences::DateTypeDayMonthYear, _T(":"), _T("07/03/05 14:05:09")},
        {0xFE, CPreferences::DateTypeDayMonthYear, _T(":"), _T("07/03/05 14:05:09")},   // no milliseconds
        {0x7E, CPreferences::DateTypeDayMonthYear, _T("."), _T("07/03/05 14.05.09")},
        {0x3D, CPreferences::DateTypeYearMonthDay, _T(":"), _T("2005/03/07 14:05")},
        {0x3D, CPreferences::DateTypeMonthDayYear, _T(" h "), _T("03/07/2005 14 h 05")},
        {0x60, CPreferences::DateTypeDayMonthYear, _T(":"), _T("05:09")},
        {0x40, CPreferences::DateTypeDayMonthYear, _T(":"), _T("09")},
        {0x80, CPreferences::DateTypeDayMonthYear, _T(":"), _T("")},
        {0x10, CPreferences::DateTypeDayMonthYear, _T(":"), _T("14")},
        {0x20, CPreferences::DateTypeDayMonthYear, _T(":"), _T("05")},
        {0x30, CPreferences::DateTypeDayMonthYear, _T(":"), _T("14:05")},
        {0x70, CPreferences::DateTypeDayMonthYear, _T(":"), _T("14:05:09")},
        {0xB0, CPreferences::DateTypeDayMonthYear, _T(":"), _T("14:05")},   // the millisecond bit ignored
        {0x50, CPreferences::DateTypeDayMonthYear, _T(":"), _T("")},        // not adjacent: no time
        {0xD0, CPreferences::DateTypeDayMonthYear, _T(":"), _T("")},
        {0x5E, CPreferences::DateTypeDayMonthYear, _T(":"), _T("07/03/05 ")},
        {0x0C, CPreferences::DateTypeYearMonthDay, _T(":"), _T("03/07")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // The time separator is set before each call and read by it; " h " shows that it may be
        // longer than one character.
        CPreferences::SetTimeSeparator(c.timeSeparator);
        EXPECT_EQ(StlString(c.text), CLongDateFormat::FormatStl(kSampleSeconds, nullptr, c.style, c.order));
    }
}

TEST(LongDateFormat, ValuesTheLibraryCannotConvertGiveTheEmptyText)
{
    DefaultDatePreferences defaults;
    // -1, one day before 1970, and 0x80000000 (LONG_MIN as a long) all give the empty text,
    // whether the style asks for a date, a time or both.
    for (long value : {-1L, -86400L, static_cast<long>(0x80000000ul)})
        for (unsigned long style : {0x0Eul, 0x70ul, 0x7Dul})
            EXPECT_EQ(StlString(), CLongDateFormat::FormatStl(value, nullptr, style, CPreferences::DateTypeDayMonthYear));
    // Zero is the 1970 epoch, and 0x7FFFFFFF, the largest long, is 19 January 2038 03:14:07.
    EXPECT_EQ(StlString(_T("01/01/1970 00:00:00")),
              CLongDateFormat::FormatStl(0, nullptr, 0x7D, CPreferences::DateTypeDayMonthYear));
    EXPECT_EQ(StlString(_T("19/01/2038 03:14:07")),
              CLongDateFormat::FormatStl(0x7FFFFFFF, nullptr, 0x7D, CPreferences::DateTypeDayMonthYear));
}

TEST(LongDateFormat, VirtualEntriesUseTheStyleAndTheCurrentPreferences)
{
    DefaultDatePreferences defaults;
    // 0x3D asks for the four-digit year, month, day, hour and minute.
    CLongDateFormat format(0x3D);
    CPreferences::SetDateType(CPreferences::DateTypeYearMonthDay);
    CPreferences::SetDateSeparator(_T("-"));
    EXPECT_EQ(CString(_T("2005-03-07 14:05")), format.FormatMfc(kSampleSeconds, nullptr));
    long value = 0;
    // Parsing uses the same order and separator; the text has no seconds, so the result is the
    // sample's minute, 9 seconds earlier than the sample.
    EXPECT_TRUE(format.ParseMfc(CString(_T("2005-03-07 14:05")), value, nullptr));
    EXPECT_EQ(UtcSecondsOf({2005, 3, 7, 14, 5, 0, 0}), value);
}

TEST(LongDateFormat, NowNamesTheSameMomentAsTheFileTimeClock)
{
    // Seconds between 1601 and 1970, in file-time ticks.
    const __int64 kEpochTicks = 116444736000000000;
    // UtcNow counts 100 ns ticks since 1601; subtracting the 1970 offset and dividing by
    // 10,000,000 gives seconds since 1970 to compare with Now.
    const __int64 utc = CInt64DateFormat::UtcNow();
    const long now = CLongDateFormat::Now();
    // The 2-second tolerance covers the time between the two reads and the truncation of the
    // division.
    EXPECT_NEAR(static_cast<double>((utc - kEpochTicks) / 10000000), static_cast<double>(now), 2.0);
}

TEST(LongDateFormat, IsADateFormatOfLongMadeByNameWithStyle14)
{
    std::unique_ptr<CFormat> made(CFormatFactory::Create(_T("Common::CLongDateFormat")));
    ASSERT_TRUE(made);
    EXPECT_EQ(TypeLong, made->GetType());
    EXPECT_TRUE(made->IsDate());
    EXPECT_EQ(StlString(_T("Common::CLongDateFormat")), made->GetFormatName());
    // As with the file-time format, the factory's default style is 14.
    EXPECT_EQ(14ul, static_cast<CLongDateFormat&>(*made).GetStyle());
    std::unique_ptr<CFormat> clone(CLongDateFormat(0x70).Clone());
    EXPECT_EQ(0x70ul, static_cast<CLongDateFormat&>(*clone).GetStyle());
}

// The version rule and the version message are checked with every format's (FormatContractTests).
TEST(LongDateFormat, StreamsItsStyleAfterTheVersion)
{
    // The stream holds version 1 and then 0x7D, four bytes each; the reader starts at 14, so the
    // restored style can only come from the stream.
    CLongDateFormat written(0x7D);
    CSerializer store(CSerializer::ModeStore);
    written.Serialize(store);
    EXPECT_EQ(Int32Bytes(1) + Int32Bytes(0x7D), BytesOf(store));

    CLongDateFormat read(14);
    CSerializer restore(CSerializer::ModeRestore);
    LoadBytes(restore, BytesOf(store));
    read.Serialize(restore);
    EXPECT_EQ(0x7Dul, read.GetStyle());
}

}  // namespace
