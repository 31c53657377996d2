/*
 * Writes the date part of a formatted date from a style word and a date order. The low four bits
 * of the style pick which of year, month and day appear, and the order decides their sequence.
 * Each field goes through AppendSigned with width 4 for the full year and 2 otherwise, and fields
 * are joined by the given separator. It also tests whether a style writes any date, and finds the
 * run of time fields selected in bits 4 to 7.
 */
#include "DateText.h"

#include <Ostrel/Common/DateTimeStyle.h>

namespace Ostrel::Common::DateText {

namespace {

enum Field
{
    Year4,
    Year2,
    Month,
    Day
};

void AppendField(StlString& text, Field field, int year, int month, int day)
{
    switch (field) {
    case Year4: AppendSigned(text, year, 4); break;
    // The short year keeps the last two digits: 345 gives 45. A negative year gives a negative
    // remainder.
    case Year2: AppendSigned(text, year % 100, 2); break;
    case Month: AppendSigned(text, month, 2); break;
    case Day: AppendSigned(text, day, 2); break;
    }
}

}  // namespace

bool WritesDate(unsigned long style)
{
    switch (style & 0x0F) {
    case 1: case 2: case 4: case 5: case 6: case 8: case 12: case 13: case 14: return true;
    default: return false;
    }
}

bool TimeFieldRun(unsigned long timeBits, int& first, int& last)
{
    // Bits 4 to 7 select the time fields. first is the lowest selected bit and last is the end of
    // the adjacent run that starts there. Bits 0x60 give fields 0b0110, first 1, last 2 and true.
    // Bits 0x50 give 0b0101, first 0, last 0 and false, because bit 2 lies past the run.
    const unsigned long fields = (timeBits & 0xF0) >> 4;
    // With no time bit, false is returned and first and last are left untouched.
    if (fields == 0)
        return false;
    first = 0;
    while (!(fields & (1ul << first)))
        ++first;
    last = first;
    while (fields & (2ul << last))
        ++last;
    // Adjacent: no selected field beyond the first run.
    return (fields >> (last + 1)) == 0;
}

void AppendDatePart(StlString& text, int year, int month, int day, unsigned long style, CPreferences::DateType order,
                    const StlString& separator)
{
    // Up to three fields; -1 ends the list.
    int fields[3] = {-1, -1, -1};
    // Any other combination of the low bits, such as day and year without month, appends nothing.
    switch (style & 0x0F) {
    case DateTimeStyleYear4: fields[0] = Year4; break;
    case DateTimeStyleYear2: fields[0] = Year2; break;
    case DateTimeStyleMonth: fields[0] = Month; break;
    case DateTimeStyleDay: fields[0] = Day; break;
    case DateTimeStyleMonth | DateTimeStyleYear4:
    case DateTimeStyleMonth | DateTimeStyleYear2: {
        const Field year = (style & DateTimeStyleYear4) ? Year4 : Year2;
        // The year comes first only in the year-first order.
        fields[0] = order == CPreferences::DateTypeYearMonthDay ? year : Month;
        fields[1] = order == CPreferences::DateTypeYearMonthDay ? Month : year;
        break;
    }
    case DateTimeStyleDay | DateTimeStyleMonth:
        // The day comes first only in the day-first order.
        fields[0] = order == CPreferences::DateTypeDayMonthYear ? Day : Month;
        fields[1] = order == CPreferences::DateTypeDayMonthYear ? Month : Day;
        break;
    case DateTimeStyleDay | DateTimeStyleMonth | DateTimeStyleYear4:
    case DateTimeStyleDay | DateTimeStyleMonth | DateTimeStyleYear2: {
        const Field year = (style & DateTimeStyleYear4) ? Year4 : Year2;
        if (order == CPreferences::DateTypeDayMonthYear) {
            fields[0] = Day, fields[1] = Month, fields[2] = year;
        } else if (order == CPreferences::DateTypeMonthDayYear) {
            fields[0] = Month, fields[1] = Day, fields[2] = year;
        } else {
            // The year-first layout serves every other order value too.
            fields[0] = year, fields[1] = Month, fields[2] = Day;
        }
        break;
    }
    default: return;
    }
    // Separators go only between fields. For example, day, month and a year in day-first order
    // with "/" give the day, "/", the month, "/" and then the year.
    for (int i = 0; i < 3 && fields[i] >= 0; ++i) {
        if (i > 0)
            text += separator;
        AppendField(text, static_cast<Field>(fields[i]), year, month, day);
    }
}

}  // namespace Ostrel::Common::DateText
