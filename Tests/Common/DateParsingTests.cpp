#include "DateTestSupport.h"

#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/LongDateFormat.h>

#include <gtest/gtest.h>

#include <optional>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

// A text read by both date formats. The time_t results are taken in UTC, the zone of this program.
struct Case
{
    const TCHAR* text;
    unsigned long fileTimeStyle;
    std::optional<Moment> fileTime;   // nothing: the parse fails
    unsigned long timeTStyle;
    std::optional<Moment> timeT;
};

void Check(const Case& c, CPreferences::DateType order = CPreferences::DateTypeDayMonthYear)
{
    SCOPED_TRACE(testing::PrintToString(StlString(c.text)));
    const __int64 untouched64 = 12345;
    __int64 value64 = untouched64;
    const bool read64 = CInt64DateFormat::ParseStl(c.text, value64, nullptr, c.fileTimeStyle, order);
    EXPECT_EQ(c.fileTime.has_value(), read64);
    EXPECT_EQ(c.fileTime ? FileTimeOf(*c.fileTime) : untouched64, value64);

    const long untouched32 = 12345;
    long value32 = untouched32;
    const bool read32 = CLongDateFormat::ParseStl(c.text, value32, nullptr, c.timeTStyle, order);
    EXPECT_EQ(c.timeT.has_value(), read32);
    EXPECT_EQ(c.timeT ? UtcSecondsOf(*c.timeT) : untouched32, value32);
}

const std::nullopt_t kFails = std::nullopt;

TEST(DateParsing, NumbersGoToTheFieldsOfTheStyleAndMissingFieldsKeepTheirStartValues)
{
    DefaultDatePreferences defaults;
    const Case cases[] = {
        {_T("31/12/05"), 14, Moment{2005, 12, 31, 1, 0, 0, 0}, 14, Moment{2005, 12, 31, 1, 0, 0, 0}},
        {_T("31/12/2005 10:20:30"), 0x7D, Moment{2005, 12, 31, 10, 20, 30, 0}, 0x7D,
         Moment{2005, 12, 31, 10, 20, 30, 0}},
        // The time may come first; each text is recognised by its separators.
        {_T("10:20:30 31/12/2005"), 0x7D, Moment{2005, 12, 31, 10, 20, 30, 0}, 0x7D,
         Moment{2005, 12, 31, 10, 20, 30, 0}},
        // Seconds take the last number, minutes the one before; the hour keeps its start value 1.
        {_T("31/12/2005 10:20"), 0x7D, Moment{2005, 12, 31, 1, 10, 20, 0}, 0x7D, Moment{2005, 12, 31, 1, 10, 20, 0}},
        {_T("31/12/2005 10:20"), 0x3D, Moment{2005, 12, 31, 10, 20, 0, 0}, 0x3D, Moment{2005, 12, 31, 10, 20, 0, 0}},
        {_T("Date: 31/12/05"), 14, Moment{2005, 12, 31, 1, 0, 0, 0}, 14, Moment{2005, 12, 31, 1, 0, 0, 0}},
        // An empty month token keeps the start month.
        {_T("31//05"), 14, Moment{2005, 1, 31, 1, 0, 0, 0}, 14, Moment{2005, 1, 31, 1, 0, 0, 0}},
        {_T("abc"), 14, Moment{2000, 1, 1, 1, 0, 0, 0}, 14, Moment{2000, 1, 1, 1, 0, 0, 0}},
        // A time part but no time bit.
        {_T("10:20"), 14, Moment{2000, 1, 1, 1, 0, 0, 0}, 14, Moment{2000, 1, 1, 1, 0, 0, 0}},
        // A lone number is a date when the style has a date bit, else a time.
        {_T("2005"), 0x01, Moment{2005, 1, 1, 1, 0, 0, 0}, 0x01, Moment{2005, 1, 1, 1, 0, 0, 0}},
        {_T("14"), 0x10, Moment{2000, 1, 1, 14, 0, 0, 0}, 0x10, Moment{2000, 1, 1, 14, 0, 0, 0}},
        {_T("31/12"), 12, Moment{2000, 12, 31, 1, 0, 0, 0}, 12, Moment{2000, 12, 31, 1, 0, 0, 0}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(DateParsing, TwoDigitYearsAndCalendarRangesDifferBetweenTheVariants)
{
    DefaultDatePreferences defaults;
    const Case cases[] = {
        {_T("01/02/70"), 14, Moment{1970, 2, 1, 1, 0, 0, 0}, 14, Moment{1970, 2, 1, 1, 0, 0, 0}},
        {_T("01/02/69"), 14, Moment{2069, 2, 1, 1, 0, 0, 0}, 14, kFails},
        {_T("01/01/38"), 14, Moment{2038, 1, 1, 1, 0, 0, 0}, 14, Moment{2038, 1, 1, 1, 0, 0, 0}},
        // The year takes 12 and the month 31: the calendar refuses it, the C library rolls it over.
        {_T("31/12"), 14, kFails, 14, Moment{2014, 7, 1, 1, 0, 0, 0}},
        {_T("31/02/2005"), 13, kFails, 13, Moment{2005, 3, 3, 1, 0, 0, 0}},
        {_T("25:00"), 0x30, kFails, 0x30, Moment{2000, 1, 2, 1, 0, 0, 0}},
        // Before 1970 only the file time holds it; after 2038-01-19 only the file time holds it.
        {_T("01/01/1960"), 13, Moment{1960, 1, 1, 1, 0, 0, 0}, 13, kFails},
        {_T("19/01/2038 03:14:07"), 0x7D, Moment{2038, 1, 19, 3, 14, 7, 0}, 0x7D, Moment{2038, 1, 19, 3, 14, 7, 0}},
        {_T("19/01/2038 03:14:08"), 0x7D, Moment{2038, 1, 19, 3, 14, 8, 0}, 0x7D, kFails},
        {_T("01/01/1600"), 13, kFails, 13, kFails},
        // A year past the 16-bit calendar field wraps; 67600 is 2064 modulo 65536.
        {_T("01/01/67600"), 13, Moment{2064, 1, 1, 1, 0, 0, 0}, 13, kFails},
        {_T(""), 14, Moment{2000, 1, 1, 1, 0, 0, 0}, 14, kFails},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(DateParsing, OnlyTheFileTimeReadsAFractionOfSeconds)
{
    DefaultDatePreferences defaults;
    const Case cases[] = {
        {_T("10:20:30.5"), 0xF0, Moment{2000, 1, 1, 10, 20, 30, 500}, 0x70, Moment{2000, 1, 1, 10, 20, 30, 0}},
        {_T("10:20:30,25"), 0xF0, Moment{2000, 1, 1, 10, 20, 30, 250}, 0x70, Moment{2000, 1, 1, 10, 20, 30, 0}},
        {_T("10:20:30.0429"), 0xF0, Moment{2000, 1, 1, 10, 20, 30, 42}, 0x70, Moment{2000, 1, 1, 10, 20, 30, 0}},
        // Milliseconds alone take the whole text; the time_t variant has no field for them.
        {_T("250"), 0x80, Moment{2000, 1, 1, 1, 0, 0, 250}, 0x80, Moment{2000, 1, 1, 1, 0, 0, 0}},
        {_T("1000"), 0x80, kFails, 0x80, Moment{2000, 1, 1, 1, 0, 0, 0}},
        // In the file time the comma is the decimal point, and the time after it is cut off.
        {_T("31/12/2005, 10:20"), 0x3D, Moment{2005, 12, 31, 1, 0, 0, 0}, 0x3D, Moment{2005, 12, 31, 10, 20, 0, 0}},
        {_T("07/03/05 14:05:09.042"), 0xFE, Moment{2005, 3, 7, 14, 5, 9, 42}, 0x7E, Moment{2005, 3, 7, 14, 5, 9, 0}},
    };
    for (const Case& c : cases)
        Check(c);
}

// A time separator that can also mark a fraction ("." in several locales) separates time fields up to
// the seconds; only a separator behind the seconds starts the fraction.
TEST(DateParsing, ATimeSeparatorThatCanMarkAFractionSeparatesFieldsUpToTheSeconds)
{
    DefaultDatePreferences defaults;
    CPreferences::SetTimeSeparator(_T("."));
    const Case cases[] = {
        {_T("10.20.30"), 0x70, Moment{2000, 1, 1, 10, 20, 30, 0}, 0x70, Moment{2000, 1, 1, 10, 20, 30, 0}},
        {_T("10.20.30.5"), 0xF0, Moment{2000, 1, 1, 10, 20, 30, 500}, 0x70, Moment{2000, 1, 1, 10, 20, 30, 0}},
        {_T("10.20.30,25"), 0xF0, Moment{2000, 1, 1, 10, 20, 30, 250}, 0x70, Moment{2000, 1, 1, 10, 20, 30, 0}},
        {_T("10.20"), 0x30, Moment{2000, 1, 1, 10, 20, 0, 0}, 0x30, Moment{2000, 1, 1, 10, 20, 0, 0}},
        {_T("31/12/2005 10.20.30"), 0x7D, Moment{2005, 12, 31, 10, 20, 30, 0}, 0x7D,
         Moment{2005, 12, 31, 10, 20, 30, 0}},
        {_T("31/12/2005 10.20.30.042"), 0xFD, Moment{2005, 12, 31, 10, 20, 30, 42}, 0x7D,
         Moment{2005, 12, 31, 10, 20, 30, 0}},
        {_T("31/12/2005 10.20"), 0x3D, Moment{2005, 12, 31, 10, 20, 0, 0}, 0x3D, Moment{2005, 12, 31, 10, 20, 0, 0}},
        // The file-time format writes ":" and "." whatever the preferences.
        {_T("31/12/2005 10:20:30.5"), 0xFD, Moment{2005, 12, 31, 10, 20, 30, 500}, 0x7D,
         Moment{2005, 12, 31, 10, 20, 30, 0}},
    };
    for (const Case& c : cases)
        Check(c);

    // Each edit of the time_t format's own text keeps its seconds.
    const CLongDateFormat format(0x7D);
    const StlString written = format.FormatStl(UtcSecondsOf({2005, 12, 31, 10, 20, 30, 0}), nullptr);
    EXPECT_EQ(StlString(_T("31/12/2005 10.20.30")), written);
    StlString text = written;
    for (int edit = 0; edit < 3; ++edit) {
        long seconds = 0;
        ASSERT_TRUE(format.ParseStl(text, seconds, nullptr));
        text = format.FormatStl(seconds, nullptr);
        EXPECT_EQ(written, text) << "after " << edit + 1 << " edits";
    }
}

TEST(DateParsing, FollowsTheOrderAndTakesEachSeparatorCharacterAlone)
{
    DefaultDatePreferences defaults;
    Check({_T("2005/12/31"), 13, Moment{2005, 12, 31, 1, 0, 0, 0}, 13, Moment{2005, 12, 31, 1, 0, 0, 0}},
          CPreferences::DateTypeYearMonthDay);
    Check({_T("12/31/05"), 14, Moment{2005, 12, 31, 1, 0, 0, 0}, 14, Moment{2005, 12, 31, 1, 0, 0, 0}},
          CPreferences::DateTypeMonthDayYear);
    // An order outside the three assigns no date field.
    Check({_T("31/12/05"), 14, Moment{2000, 1, 1, 1, 0, 0, 0}, 14, Moment{2000, 1, 1, 1, 0, 0, 0}},
          static_cast<CPreferences::DateType>(5));

    CPreferences::SetDateSeparator(_T("-_"));
    CPreferences::SetTimeSeparator(_T("h"));
    for (const TCHAR* text : {_T("31-12_05 10h20"), _T("31_12/05 10:20"), _T("31/12/05 10h20")})
        Check({text, 0x3E, Moment{2005, 12, 31, 10, 20, 0, 0}, 0x3E, Moment{2005, 12, 31, 10, 20, 0, 0}});

    // Without a date separator of its own, only "/" splits dates.
    CPreferences::SetDateSeparator(StlString());
    Check({_T("31/12/05"), 14, Moment{2005, 12, 31, 1, 0, 0, 0}, 14, Moment{2005, 12, 31, 1, 0, 0, 0}});
}

TEST(DateParsing, TheVirtualEntriesUseTheFormatsStyleAndTheCurrentOrder)
{
    DefaultDatePreferences defaults;
    CPreferences::SetDateType(CPreferences::DateTypeMonthDayYear);
    CInt64DateFormat fileTimeFormat(0x3D);
    __int64 fileTime = 0;
    EXPECT_TRUE(fileTimeFormat.ParseMfc(CString(_T("12/31/2005 10:20")), fileTime, nullptr));
    EXPECT_EQ(FileTimeOf({2005, 12, 31, 10, 20, 0, 0}), fileTime);

    CLongDateFormat timeTFormat(0x3D);
    long seconds = 0;
    EXPECT_TRUE(timeTFormat.ParseMfc(CString(_T("12/31/2005 10:20")), seconds, nullptr));
    EXPECT_EQ(UtcSecondsOf({2005, 12, 31, 10, 20, 0, 0}), seconds);
    EXPECT_FALSE(timeTFormat.ParseMfc(CString(), seconds, nullptr));
    EXPECT_EQ(UtcSecondsOf({2005, 12, 31, 10, 20, 0, 0}), seconds);
}

TEST(DateParsing, FormattedTextsReadBack)
{
    DefaultDatePreferences defaults;
    const __int64 fileTime = FileTimeOf({1999, 8, 30, 23, 59, 58, 7});
    const long seconds = UtcSecondsOf({1999, 8, 30, 23, 59, 58, 0});
    for (CPreferences::DateType order :
         {CPreferences::DateTypeDayMonthYear, CPreferences::DateTypeMonthDayYear, CPreferences::DateTypeYearMonthDay}) {
        __int64 readFileTime = 0;
        EXPECT_TRUE(CInt64DateFormat::ParseStl(CInt64DateFormat::FormatStl(fileTime, nullptr, 0xFD, order), readFileTime,
                                               nullptr, 0xFD, order));
        EXPECT_EQ(fileTime, readFileTime);
        long readSeconds = 0;
        EXPECT_TRUE(CLongDateFormat::ParseStl(CLongDateFormat::FormatStl(seconds, nullptr, 0x7E, order), readSeconds,
                                              nullptr, 0x7E, order));
        EXPECT_EQ(seconds, readSeconds);
    }
}

#ifdef _UNICODE
TEST(DateParsing, WideTextReadsThroughTheCurrentLocale)
{
    // The classic locale has no byte for the euro sign: the token that holds it reads as 0, so the
    // year becomes 2000.
    DefaultDatePreferences defaults;
    Check({L"31/12/\u20AC05", 14, Moment{2000, 12, 31, 1, 0, 0, 0}, 14, Moment{2000, 12, 31, 1, 0, 0, 0}});
}
#endif

}  // namespace
