#pragma once

// Helpers of the date tests: moments built from calendar fields, and a scope that puts the date
// preferences back to their defaults.
#include <Ostrel/Common/Preferences.h>

#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace OstrelTest {

// Restores the default date preferences when the test ends, whatever it changed.
class DefaultDatePreferences
{
public:
    DefaultDatePreferences() { Reset(); }
    ~DefaultDatePreferences() { Reset(); }
    DefaultDatePreferences(const DefaultDatePreferences&) = delete;
    DefaultDatePreferences& operator=(const DefaultDatePreferences&) = delete;

private:
    static void Reset()
    {
        using Ostrel::Common::CPreferences;
        CPreferences::SetDateType(CPreferences::DateTypeDayMonthYear);
        CPreferences::SetDateSeparator(_T("/"));
        CPreferences::SetTimeSeparator(_T(":"));
        CPreferences::SetMillisecondSeparator(_T("."));
    }
};

// Pins the run-time's local time to UTC while it lives, whatever zone the program was started in, and
// puts the zone setting back afterwards.
class UtcZone
{
public:
    UtcZone()
    {
        const char* current = std::getenv("TZ");
        m_saved = std::string("TZ=") + (current != nullptr ? current : "");
        _putenv("TZ=UTC0");
        _tzset();
    }
    ~UtcZone()
    {
        _putenv(m_saved.c_str());
        _tzset();
    }
    UtcZone(const UtcZone&) = delete;
    UtcZone& operator=(const UtcZone&) = delete;

private:
    std::string m_saved;
};

// Calendar fields of a moment, in the order they are written.
struct Moment
{
    int year, month, day, hour, minute, second, millisecond;
};

// The file-time ticks of a calendar moment (no zone conversion); 0 when the system refuses it.
inline __int64 FileTimeOf(const Moment& m)
{
    SYSTEMTIME fields = {static_cast<WORD>(m.year), static_cast<WORD>(m.month), 0, static_cast<WORD>(m.day),
                         static_cast<WORD>(m.hour), static_cast<WORD>(m.minute), static_cast<WORD>(m.second),
                         static_cast<WORD>(m.millisecond)};
    FILETIME fileTime = {};
    if (!SystemTimeToFileTime(&fields, &fileTime))
        return 0;
    return static_cast<__int64>((static_cast<unsigned __int64>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime);
}

// Seconds since 1970 of a moment taken as UTC (the zone of the test programs without a set zone).
inline long UtcSecondsOf(const Moment& m)
{
    tm fields = {};
    fields.tm_year = m.year - 1900;
    fields.tm_mon = m.month - 1;
    fields.tm_mday = m.day;
    fields.tm_hour = m.hour;
    fields.tm_min = m.minute;
    fields.tm_sec = m.second;
    return static_cast<long>(_mkgmtime64(&fields));
}

}  // namespace OstrelTest
