// Dates and durations: formatting and parsing one million moments with the file-time, time_t and
// duration formats, against the run-time library's own strftime-style formatting of the same moments
// (broken-down local time, then "%d/%m/%y %H:%M:%S").
#include "Benchmark.h"
#include "RepeatableSequence.h"

#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/LongDateFormat.h>
#include <Ostrel/Common/LongMsecTimeFormat.h>

#include <windows.h>

#include <tchar.h>
#include <time.h>

#include <vector>

using namespace Ostrel::Common;

namespace DateBench {

// Each data set holds this many values; the time_t and duration sets use one value per moment, and
// the file-time set is built from the same moments.
constexpr int kValues = 1000000;

// Each timed loop ends by storing its total here, and because the variable is volatile the
// compiler cannot drop the loop whose result no one else reads.
volatile unsigned long long g_sink;

// Seconds since 1970 spread over 1970 to 2037, the same in every run.
const std::vector<long>& Moments()
{
    // The lambda runs once, on the first call, and every later call returns the same vector.
    static const std::vector<long> moments = [] {
        std::vector<long> made;
        made.reserve(kValues);
        OstrelBench::CRepeatableSequence sequence;
        for (int i = 0; i < kValues; ++i) {
            const unsigned long long state = sequence.Next();
            // The remainder keeps each moment between 0 and 2,145,916,799 seconds, which fits a
            // 32-bit long since it is below 2,147,483,647.
            made.push_back(static_cast<long>(state % 2145916800ULL));
        }
        return made;
    }();
    return moments;
}

// The same moments as file-time ticks with milliseconds.
const std::vector<__int64>& FileTimes()
{
    static const std::vector<__int64> ticks = [] {
        // The ticks are 100-nanosecond steps, so a second is 10,000,000 of them, counted on from
        // this offset.
        const __int64 kEpochTicks = 116444736000000000;
        std::vector<__int64> made;
        made.reserve(kValues);
        for (long seconds : Moments())
            made.push_back(kEpochTicks + seconds * 10000000LL + (seconds % 1000) * 10000LL);
        return made;
    }();
    return ticks;
}

// Durations up to about 24 days, in milliseconds.
const std::vector<long>& Durations()
{
    static const std::vector<long> durations = [] {
        std::vector<long> made;
        made.reserve(kValues);
        for (long seconds : Moments())
            made.push_back(seconds % 2073600000L);
        return made;
    }();
    return durations;
}

const CInt64DateFormat& FileTimeFormat()
{
    // Each format is a function-local static, built on the first call and shared by the benchmark
    // and its text builder.
    static const CInt64DateFormat format(0xFE);
    return format;
}

const CLongDateFormat& TimeTFormat()
{
    static const CLongDateFormat format(0x7E);
    return format;
}

const CLongMsecTimeFormat& DurationFormat()
{
    // The style flags are combined with bitwise or.
    static const CLongMsecTimeFormat format(MsecTimeStyleDays | MsecTimeStyleHours | MsecTimeStyleMinutes |
                                                MsecTimeStyleSeconds | MsecTimeStyleMilliseconds,
                                            true, StlString(), StlString());
    return format;
}

// Formats each value into its own string, in order; ParseAll calls this once to get the texts it
// times.
template <typename Value, typename Format>
std::vector<StlString> TextsOf(const std::vector<Value>& values, const Format& format)
{
    std::vector<StlString> texts;
    texts.reserve(values.size());
    for (Value value : values)
        texts.push_back(format.FormatStl(value, nullptr));
    return texts;
}

// This is the baseline of all four date registrations, format and parse alike; it sums the lengths
// of the texts written, and a moment whose local conversion fails adds nothing.
void StrftimeDates()
{
    TCHAR buffer[64];
    unsigned long long sum = 0;
    for (long seconds : Moments()) {
        const __time64_t moment = seconds;
        tm fields;
        if (_localtime64_s(&fields, &moment) == 0)
            sum += _tcsftime(buffer, 64, _T("%d/%m/%y %H:%M:%S"), &fields);
    }
    g_sink = sum;
}

void StrftimeDurations()
{
    TCHAR buffer[64];
    unsigned long long sum = 0;
    for (long milliseconds : Durations()) {
        // Whole seconds only: 90,061,000 ms becomes 90,061 s, which gmtime turns into day 2,
        // 01:01:01, so %j gives "002 01:01:01", 12 characters.
        const __time64_t moment = milliseconds / 1000;
        tm fields;
        // UTC broken-down time keeps the time zone out, so day 1 of 1970 stands for a duration of
        // under one day.
        if (_gmtime64_s(&fields, &moment) == 0)
            sum += _tcsftime(buffer, 64, _T("%j %H:%M:%S"), &fields);
    }
    g_sink = sum;
}

// Formats every value of a set through one format, or parses back the texts that format wrote of them.
template <typename Value, typename Format, const std::vector<Value>& (*Values)(), const Format& (*TheFormat)()>
void FormatAll()
{
    unsigned long long sum = 0;
    // The lengths of the returned strings are summed, so each formatted text is used.
    for (Value value : Values())
        sum += TheFormat().FormatStl(value, nullptr).size();
    g_sink = sum;
}

template <typename Value, typename Format, const std::vector<Value>& (*Values)(), const Format& (*TheFormat)()>
void ParseAll()
{
    // The static is separate for each instantiation and is built on its first call, from the same
    // values and format the formatting benchmark uses.
    static const std::vector<StlString> texts = TextsOf(Values(), TheFormat());
    unsigned long long sum = 0;
    // One variable is reused across all parses, and a text that fails to parse adds 0.
    Value value = 0;
    for (const StlString& text : texts)
        sum += TheFormat().ParseStl(text, value, nullptr) ? static_cast<unsigned long long>(value) : 0;
    g_sink = sum;
}

// Each pointer binds one value set and its format at compile time, giving a plain function with no
// arguments to register.
constexpr auto FormatFileTimes = &FormatAll<__int64, CInt64DateFormat, &FileTimes, &FileTimeFormat>;
constexpr auto FormatTimeTs = &FormatAll<long, CLongDateFormat, &Moments, &TimeTFormat>;
constexpr auto FormatDurations = &FormatAll<long, CLongMsecTimeFormat, &Durations, &DurationFormat>;
constexpr auto ParseFileTimes = &ParseAll<__int64, CInt64DateFormat, &FileTimes, &FileTimeFormat>;
constexpr auto ParseTimeTs = &ParseAll<long, CLongDateFormat, &Moments, &TimeTFormat>;
constexpr auto ParseDurations = &ParseAll<long, CLongMsecTimeFormat, &Durations, &DurationFormat>;

// Every date registration, the parse ones included, is measured against StrftimeDates, and both
// duration registrations against StrftimeDurations.
const OstrelBench::Registration formatFileTimes({"Dates: format 1M file times", &StrftimeDates, FormatFileTimes, 2.0});
const OstrelBench::Registration formatTimeTs({"Dates: format 1M time_t values", &StrftimeDates, FormatTimeTs, 2.0});
const OstrelBench::Registration parseFileTimes({"Dates: parse 1M file-time texts", &StrftimeDates, ParseFileTimes, 2.0});
const OstrelBench::Registration parseTimeTs({"Dates: parse 1M time_t texts", &StrftimeDates, ParseTimeTs, 2.0});
const OstrelBench::Registration formatDurations({"Durations: format 1M", &StrftimeDurations, FormatDurations, 2.0});
const OstrelBench::Registration parseDurations({"Durations: parse 1M", &StrftimeDurations, ParseDurations, 2.0});

}  // namespace DateBench
