/*
 * Checks the date preferences reached through CPreferences' static members: their defaults, and
 * that setters and getters exchange copies of the separators. Each test opens a
 * DefaultDatePreferences scope so its changes do not leak into other tests.
 */
#include "DateTestSupport.h"

#include <Ostrel/Common/Preferences.h>

#include <gtest/gtest.h>

using namespace Ostrel::Common;
using namespace OstrelTest;

namespace {

TEST(DatePreferences, DefaultsAreDayMonthYearWithSlashColonAndPoint)
{
    // The defaults as a host sees them before any setter; the scope only guards against other tests.
    DefaultDatePreferences defaults;
    EXPECT_EQ(CPreferences::DateTypeDayMonthYear, CPreferences::GetDateType());
    EXPECT_EQ(StlString(_T("/")), CPreferences::GetDateSeparator());
    EXPECT_EQ(StlString(_T(":")), CPreferences::GetTimeSeparator());
    EXPECT_EQ(StlString(_T(".")), CPreferences::GetMillisecondSeparator());
}

TEST(DatePreferences, SettersStoreCopiesAndGettersHandOutCopies)
{
    DefaultDatePreferences defaults;
    StlString separator = _T("-_");
    CPreferences::SetDateSeparator(separator);
    // Changing the caller's string after the set must not alter the stored separator.
    separator = _T("x");
    const StlString fetched = CPreferences::GetDateSeparator();
    EXPECT_EQ(StlString(_T("-_")), fetched);

    CPreferences::SetDateSeparator(StlString());
    CPreferences::SetTimeSeparator(_T(" h "));
    CPreferences::SetMillisecondSeparator(_T(","));
    CPreferences::SetDateType(CPreferences::DateTypeYearMonthDay);
    // A string fetched earlier keeps its text after later sets, so getters hand out copies and not
    // references to the stored value.
    EXPECT_EQ(StlString(_T("-_")), fetched);
    EXPECT_EQ(StlString(), CPreferences::GetDateSeparator());
    EXPECT_EQ(StlString(_T(" h ")), CPreferences::GetTimeSeparator());
    EXPECT_EQ(StlString(_T(",")), CPreferences::GetMillisecondSeparator());
    EXPECT_EQ(CPreferences::DateTypeYearMonthDay, CPreferences::GetDateType());
}

}  // namespace
