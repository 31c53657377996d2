#pragma once

// The one lenient procedure that reads a date-and-time text for both date formats. It trims the text
// to its digits, splits a date text from a time text at the first blank, recognises which holds the
// date and which the time by their separators, and hands the numbers, counted from the right, to the
// fields that the style selects in the order of the preferences. Fields the text does not supply keep
// the start values 2000-01-01 01:00:00.000.
//
// The two variants differ in their value and calendar rules:
//   file time (CInt64DateFormat): reads a fraction of seconds, keeps the fields as 16-bit calendar
//     numbers, years below 70 are 20xx and 70 to 99 are 19xx; the system's calendar conversion rejects
//     any field out of range; the empty text gives the start values.
//   time_t (CLongDateFormat): no fraction, years 0 to 38 are 20xx and 70 to 99 are 19xx; the C
//     library's local-time conversion normalises fields out of range and rejects moments before 1970;
//     moments that do not fit a signed 32-bit count of seconds are rejected; the empty text fails.
//
// Both read the preferences afresh at each call and leave the value untouched on failure.
#include <Ostrel/Common/Preferences.h>

namespace Ostrel::Common::DateTextParser {

bool ParseFileTime(const StlString& text, __int64& value, unsigned long style, CPreferences::DateType order);
bool ParseTimeT(const StlString& text, long& value, unsigned long style, CPreferences::DateType order);

}  // namespace Ostrel::Common::DateTextParser
