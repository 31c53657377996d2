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

// Pins the run-time's local time to a zone while it lives, whatever zone the program was started in,
// and puts the zone setting back afterwards. The zone is given in the run-time's own notation, which
// it reads correctly (unlike the zone names Wine passes on): a name, the hours west of UTC and no
// daylight saving, as "UTC0", "EST5" or "JST-9". The library's C time values follow it; file times
// have no zone.
class RuntimeZone
{
public:
    explicit RuntimeZone(const char* zone)
    {
        const char* current = std::getenv("TZ");
        m_saved = std::string("TZ=") + (current != nullptr ? current : "");
        _putenv((std::string("TZ=") + zone).c_str());
        _tzset();
    }
    ~RuntimeZone()
    {
        _putenv(m_saved.c_str());
        _tzset();
    }
    RuntimeZone(const RuntimeZone&) = delete;
    RuntimeZone& operator=(const RuntimeZone&) = delete;

private:
    std::string m_saved;
};

class UtcZone : public RuntimeZone
{
public:
    UtcZone() : RuntimeZone("UTC0") {}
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
