#pragma once

// What the two date formats and the duration format share when they write text: zero-padded numbers
// and the date part laid out by the date preferences. Texts are built by appending, so separators of
// any length fit.
#include <Ostrel/Common/Preferences.h>
#include <Ostrel/Common/ValueType.h>

namespace Ostrel::Common::DateText {

// Appends the decimal digits of value, padded with zeros to at least minDigits (the printf "%.Nd"
// form of an unsigned number; minDigits 0 writes nothing for 0).
inline void AppendUnsigned(StlString& text, unsigned long value, int minDigits)
{
    TCHAR digits[16];
    int count = 0;
    while (value != 0) {
        digits[count++] = static_cast<TCHAR>(_T('0') + value % 10);
        value /= 10;
    }
    for (int pad = count; pad < minDigits; ++pad)
        text += _T('0');
    while (count > 0)
        text += digits[--count];
}

// The "%.Nd" form of a signed number.
inline void AppendSigned(StlString& text, long value, int minDigits)
{
    if (value < 0) {
        text += _T('-');
        AppendUnsigned(text, 0ul - static_cast<unsigned long>(value), minDigits);
    } else {
        AppendUnsigned(text, static_cast<unsigned long>(value), minDigits);
    }
}

// Appends the date fields that the date nibble of style selects, in the given order, with separator
// between them: four-digit years "%.4d", two-digit years (year modulo 100), months and days "%.2d".
// Appends nothing for a date nibble that writes no date. year, month (1 to 12) and day are calendar
// values.
void AppendDatePart(StlString& text, int year, int month, int day, unsigned long style,
                    CPreferences::DateType order, const StlString& separator);

// Whether the date nibble of style writes a date text.
bool WritesDate(unsigned long style);

// The time fields that the time bits of a style select, when they form a run of adjacent fields:
// timeBits is the style masked with the time fields the format knows (0x10 hours, 0x20 minutes, 0x40
// seconds, 0x80 milliseconds). Gives the index of the first and of the last field of the run (0 for
// the hours); false when no field is selected or the selected fields are not adjacent (0x50, 0x90).
bool TimeFieldRun(unsigned long timeBits, int& first, int& last);

// The text of a date format: the date part that the date nibble of style selects, with the date
// separator of the preferences, then, when style holds any of timeBits, a blank (only after a date) and
// what appendTime(text) appends. year, month (1 to 12) and day are calendar values.
template <typename AppendTime>
StlString DateAndTime(int year, int month, int day, unsigned long style, unsigned long timeBits,
                      CPreferences::DateType order, AppendTime appendTime)
{
    StlString text;
    if (WritesDate(style))
        AppendDatePart(text, year, month, day, style, order, CPreferences::GetDateSeparator());
    if (style & timeBits) {
        if (!text.empty())
            text += _T(' ');
        appendTime(text);
    }
    return text;
}

}  // namespace Ostrel::Common::DateText
