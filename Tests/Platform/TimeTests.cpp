// CTime and CTimeSpan. The test runner gives Wine no time zone, so local time is UTC here.
#include "AssertionCheck.h"

#include <afx.h>

#include <gtest/gtest.h>

namespace {

const __time64_t kMarch2005 = 1109680215;  // 2005-03-01 12:30:15 UTC, a Tuesday

TEST(Time, BuildsFromLocalFieldsAndAnswersThem)
{
    // Built from local fields. Local time is UTC here, so the result must equal kMarch2005
    // exactly.
    CTime t(2005, 3, 1, 12, 30, 15);
    EXPECT_EQ(kMarch2005, t.GetTime());
    EXPECT_EQ(2005, t.GetYear());
    EXPECT_EQ(3, t.GetMonth());
    EXPECT_EQ(1, t.GetDay());
    EXPECT_EQ(12, t.GetHour());
    EXPECT_EQ(30, t.GetMinute());
    EXPECT_EQ(15, t.GetSecond());
    // GetDayOfWeek counts from 1 for Sunday, so this Tuesday is 3.
    EXPECT_EQ(3, t.GetDayOfWeek()) << "1 is Sunday";
}

TEST(Time, ConvertsFromAndToSystemAndFileTimes)
{
    SYSTEMTIME st = {};
    ASSERT_TRUE(CTime(kMarch2005).GetAsSystemTime(st));
    EXPECT_EQ(2005, st.wYear);
    EXPECT_EQ(3, st.wMonth);
    // SYSTEMTIME counts days of the week from 0 for Sunday, so the same Tuesday is 2 here.
    EXPECT_EQ(2, st.wDayOfWeek);
    EXPECT_EQ(1, st.wDay);
    EXPECT_EQ(12, st.wHour);
    EXPECT_EQ(30, st.wMinute);
    EXPECT_EQ(15, st.wSecond);
    EXPECT_EQ(0, st.wMilliseconds);
    EXPECT_EQ(kMarch2005, CTime(st).GetTime());

    ULARGE_INTEGER ticks;
    ticks.QuadPart = 127541538150000000ULL;  // the same instant in 100 ns units since 1601
    // FILETIME takes the low 32 bits first, then the high 32 bits.
    FILETIME ft = { ticks.LowPart, ticks.HighPart };
    EXPECT_EQ(kMarch2005, CTime(ft).GetTime());
}

TEST(Time, RefusesYearsBefore1900AndFieldsOutOfRange)
{
    // Each of the two refused constructions must raise exactly one assertion and yield -1 as its
    // time.
    OstrelTest::ExpectAssertions expected(2);
    EXPECT_EQ(-1, CTime(1899, 12, 31, 0, 0, 0).GetTime());
    EXPECT_EQ(-1, CTime(2005, 13, 1, 0, 0, 0).GetTime());
}

TEST(Time, ArithmeticAndComparisons)
{
    CTime t(kMarch2005);
    CTimeSpan span(1, 2, 3, 4);
    // 1 day, 2 hours, 3 minutes and 4 seconds is 86400 + 7200 + 180 + 4 = 93784 seconds.
    EXPECT_EQ(93784, span.GetTotalSeconds());
    EXPECT_EQ(1, span.GetDays());
    EXPECT_EQ(2, span.GetHours());
    EXPECT_EQ(3, span.GetMinutes());
    EXPECT_EQ(4, span.GetSeconds());
    CTime later = t + span;
    EXPECT_EQ(span, later - t);
    EXPECT_EQ(t, later - span);
    EXPECT_TRUE(t < later && later > t && t <= t && t >= t && t != later);
    later -= span;
    EXPECT_EQ(t, later);
    // 12:30:15 plus 23:59:59 is 12:30:14 the next day, so the day rolls over from 1 to 2.
    EXPECT_EQ(2, (t + CTimeSpan(0, 23, 59, 59)).GetDay());
}

TEST(Time, CurrentTimeIsTheRuntimesClock)
{
    // Two readings of the runtime's clock bracket the CTime reading, so a second that ticks over
    // between the calls cannot fail the test.
    __time64_t before = _time64(NULL);
    __time64_t now = CTime::GetCurrentTime().GetTime();
    EXPECT_LE(before, now);
    EXPECT_LE(now, _time64(NULL));
}

}  // namespace
