// These tests run in their own program in the zone of Berlin (CET, CEST from the last Sunday of March
// to the last Sunday of October), set for Wine by the test registration.
#include "DateTestSupport.h"

#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/LongDateFormat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

class DateZone : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Wine copies the Unix zone name into the environment, where the run-time library misreads it;
        // without it the library follows the system's zone.
        _putenv("TZ=");
        _tzset();
    }

    DefaultDatePreferences m_defaults;
};

TEST_F(DateZone, TimeTValuesAreWrittenInLocalTimeWithDaylightSaving)
{
    EXPECT_EQ(StlString(_T("15/01/2005 13:00:00")),
              CLongDateFormat::FormatStl(UtcSecondsOf({2005, 1, 15, 12, 0, 0, 0}), nullptr, 0x7D,
                                         CPreferences::DateTypeDayMonthYear));
    EXPECT_EQ(StlString(_T("15/07/2005 14:00:00")),
              CLongDateFormat::FormatStl(UtcSecondsOf({2005, 7, 15, 12, 0, 0, 0}), nullptr, 0x7D,
                                         CPreferences::DateTypeDayMonthYear));
}

TEST_F(DateZone, TimeTTextsAreReadAsLocalTimeAndTheLibraryDecidesDaylightSaving)
{
    struct Case
    {
        const TCHAR* text;
        Moment utc;
    };
    const Case cases[] = {
        {_T("15/01/2005 13:00:00"), {2005, 1, 15, 12, 0, 0, 0}},
        {_T("15/07/2005 14:00:00"), {2005, 7, 15, 12, 0, 0, 0}},
        {_T("01/01/70"), {1970, 1, 1, 0, 0, 0, 0}},   // 01:00 local is the first second of the count
    };
    for (const Case& c : cases) {
        long value = -1;
        EXPECT_TRUE(CLongDateFormat::ParseStl(c.text, value, nullptr, 0x7D, CPreferences::DateTypeDayMonthYear))
            << testing::PrintToString(StlString(c.text));
        EXPECT_EQ(UtcSecondsOf(c.utc), value);
    }
}

TEST_F(DateZone, FileTimesAreLocalTicksWithoutConversion)
{
    // The file-time format reads and writes the fields as they are, whatever the zone.
    const __int64 summer = FileTimeOf({2005, 7, 15, 14, 0, 0, 0});
    EXPECT_EQ(StlString(_T("15/07/2005 14:00:00")),
              CInt64DateFormat::FormatStl(summer, nullptr, 0x7D, CPreferences::DateTypeDayMonthYear));
    __int64 value = 0;
    EXPECT_TRUE(CInt64DateFormat::ParseStl(_T("15/07/2005 14:00:00"), value, nullptr, 0x7D,
                                           CPreferences::DateTypeDayMonthYear));
    EXPECT_EQ(summer, value);
}

TEST_F(DateZone, NowIsAheadOfUtcNowByTheCurrentOffset)
{
    const __int64 kMinute = 60 * 10000000LL;
    const __int64 local = CInt64DateFormat::Now();
    const __int64 utc = CInt64DateFormat::UtcNow();
    const __int64 minutes = (local - utc + kMinute / 2) / kMinute;
    EXPECT_TRUE(minutes == 60 || minutes == 120) << minutes;

    // The time_t clock is the UTC clock.
    const __int64 kEpochTicks = 116444736000000000;
    EXPECT_NEAR(static_cast<double>((utc - kEpochTicks) / 10000000), static_cast<double>(CLongDateFormat::Now()), 2.0);
}

}  // namespace
