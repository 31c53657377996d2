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

}  // namespace Ostrel::Common::DateText
