/*
 * Formats 64-bit FILETIME tick counts as date and time text, reads such text back, and supplies
 * the current time as ticks. Formatting splits the value into a FILETIME and turns it into
 * calendar fields. DateText then writes the date and calls back into AppendTimePart for the time,
 * while parsing is left to DateTextParser.
 */
#include "DateText.h"
#include "DateTextParser.h"
#include "FormatSupport.h"

#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/Int64DateFormat.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

OSTREL_FORMAT_CLASS_MEMBERS(CInt64DateFormat, "Common::CInt64DateFormat")
OSTREL_FORMAT_FAMILY_MEMBERS(CInt64DateFormat)

namespace {

// The time fields of the time nibble, written with fixed separators: "hh:mm:ss.mmm" or the run of it
// that the nibble selects. False for a nibble that writes no time.
bool AppendTimePart(StlString& text, const SYSTEMTIME& fields, unsigned long style)
{
    // The arrays are indexed by field, and TimeFieldRun picks a slice of them. Each field after
    // the first gets the separator stored at its own index, and milliseconds take 3 digits, so a
    // run 0..3 writes e.g. "09:05:30.250".
    const unsigned long values[4] = {fields.wHour, fields.wMinute, fields.wSecond, fields.wMilliseconds};
    const int widths[4] = {2, 2, 2, 3};
    const TCHAR separators[4] = {0, _T(':'), _T(':'), _T('.')};   // the one before each field
    int first, last;
    if (!DateText::TimeFieldRun(style & 0xF0, first, last))
        return false;
    for (int i = first; i <= last; ++i) {
        if (i > first)
            text += separators[i];
        DateText::AppendUnsigned(text, values[i], widths[i]);
    }
    return true;
}

}  // namespace

CInt64DateFormat::CInt64DateFormat()
    : CInt64DateFormat(DateTimeStyleDay | DateTimeStyleMonth | DateTimeStyleYear2)
{
}

CInt64DateFormat::CInt64DateFormat(unsigned long style) : CDateFormat(TypeInt64, style) {}

unsigned long CInt64DateFormat::GetStyle() const { return Style(); }

StlString CInt64DateFormat::FormatStl(__int64 value, const CDataObject*, unsigned long style,
                                      CPreferences::DateType order)
{
    // The ticks become calendar fields as they are: the value is local time already.
    const FILETIME fileTime = Int64ToFileTime(value);
    SYSTEMTIME fields;
    // Negative values, and any that FileTimeToSystemTime rejects, give empty text rather than a
    // date.
    if (value < 0 || !FileTimeToSystemTime(&fileTime, &fields))
        return StlString();

    // 0xF0 is the same time-nibble mask AppendTimePart applies, so the millisecond bit takes part
    // here.
    return DateText::DateAndTime(fields.wYear, fields.wMonth, fields.wDay, style, 0xF0, order,
                                 [&](StlString& text) { AppendTimePart(text, fields, style); });
}

bool CInt64DateFormat::ParseStl(const StlString& text, __int64& value, const CDataObject*, unsigned long style,
                                CPreferences::DateType order)
{
    return DateTextParser::ParseFileTime(text, value, style, order);
}

__int64 CInt64DateFormat::Now()
{
    SYSTEMTIME local;
    // Local wall-clock fields become ticks with no zone shift, matching FormatStl's reading of
    // ticks as local time; a failed conversion gives 0.
    GetLocalTime(&local);
    FILETIME fileTime;
    return SystemTimeToFileTime(&local, &fileTime) ? FileTimeToInt64(fileTime) : 0;
}

__int64 CInt64DateFormat::UtcNow()
{
    SYSTEMTIME utc;
    // UTC fields as ticks; FormatStl would write them unchanged, as the UTC time.
    GetSystemTime(&utc);
    FILETIME fileTime;
    return SystemTimeToFileTime(&utc, &fileTime) ? FileTimeToInt64(fileTime) : 0;
}

__int64 CInt64DateFormat::FileTimeToInt64(FILETIME fileTime)
{
    // High word above low: a high word of 1 and a low word of 2 give 0x100000002.
    return static_cast<__int64>((static_cast<unsigned __int64>(fileTime.dwHighDateTime) << 32) |
                                fileTime.dwLowDateTime);
}

FILETIME CInt64DateFormat::Int64ToFileTime(__int64 value)
{
    FILETIME fileTime;
    fileTime.dwLowDateTime = static_cast<DWORD>(static_cast<unsigned __int64>(value));
    fileTime.dwHighDateTime = static_cast<DWORD>(static_cast<unsigned __int64>(value) >> 32);
    return fileTime;
}

}  // namespace Ostrel::Common
