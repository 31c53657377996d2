#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>

namespace Ostrel::Common {

// The process-wide settings of date and time texts: the order of day, month and year, and the
// separators between date fields, between time fields and before a fraction of seconds. The two date
// formats read them at every call; a change takes effect at the next call. Nothing is read from or
// written to any file.
//
// Writers write each separator whole. Readers take each separator as a set of single characters,
// together with a fixed one: "/" for dates, ":" for times, "." and "," for a fraction of seconds.
//
// No lock: the host changes the settings only while no other thread formats or parses dates (typically
// once at start-up). The getters hand out copies.
class OSTREL_API CPreferences
{
public:
    enum DateType
    {
        DateTypeDayMonthYear = 0,
        DateTypeMonthDayYear = 1,
        DateTypeYearMonthDay = 2
    };

    // Stored unchecked. The formatters lay out an unknown order as the year-first one where a year is
    // written with a day and a month, the parser assigns no date field under it.
    static void SetDateType(DateType type);
    static DateType GetDateType();

    // Defaults "/", ":" and "."; any length, also empty.
    static void SetDateSeparator(const StlString& separator);
    static void SetTimeSeparator(const StlString& separator);
    static void SetMillisecondSeparator(const StlString& separator);
    static StlString GetDateSeparator();
    static StlString GetTimeSeparator();
    static StlString GetMillisecondSeparator();

    CPreferences& operator=(const CPreferences&) { return *this; }

private:
    CPreferences() {}
};

}  // namespace Ostrel::Common
