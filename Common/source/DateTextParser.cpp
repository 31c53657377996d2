#include "DateTextParser.h"

#include "NumberText.h"

#include <Ostrel/Common/DateTimeStyle.h>
#include <Ostrel/Common/Int64DateFormat.h>

#include <windows.h>

#include <climits>
#include <ctime>

namespace Ostrel::Common::DateTextParser {

namespace {

using NumberText::IsDigit;

// A stretch [begin, end) of a text that outlives it.
struct Piece
{
    const TCHAR* begin = nullptr;
    const TCHAR* end = nullptr;

    bool IsEmpty() const { return begin == end; }
    int Number() const { return NumberText::ReadInt(begin, end); }
};

// A text without digits stays as it is.
void Trim(StlString& text)
{
    NumberText::TrimToDigits(text);
}

bool HoldsAnyOf(const StlString& text, const StlString& characters)
{
    return text.find_first_of(characters) != StlString::npos;
}

// Hands out the fields of a text from the right: token 1 is the text after the last separator
// character, then the text before it is split further. A separator at the end, or two in a row, give
// an empty token; splitting stops when nothing is left.
class RightSplitter
{
public:
    RightSplitter(const TCHAR* text, size_t length, const StlString& separators)
        : m_text(text)
        , m_rest(length)
        , m_separators(separators)
    {
    }

    bool Next(Piece& piece)
    {
        if (m_rest == 0)
            return false;
        size_t end = m_rest;
        size_t at = end;
        while (at > 0 && m_separators.find(m_text[at - 1]) == StlString::npos)
            --at;
        piece.begin = m_text + at;
        piece.end = m_text + end;
        // What precedes the separator is split further; at is 0 when no separator was left.
        m_rest = at > 0 ? at - 1 : 0;
        return true;
    }

private:
    const TCHAR* m_text;
    size_t m_rest;
    const StlString& m_separators;
};

// The outcome of the steps that both variants share: which pieces of the text went to which field.
// The pieces point into dateText and timeText.
struct Reading
{
    StlString dateText;
    StlString timeText;
    bool bothEmpty = false;
    Piece year, month, day, hour, minute, second;
    Piece fraction;   // the time part from its fraction separator on; empty without a fraction
};

struct DateStep
{
    unsigned long bit;
    Piece Reading::*field;
};

// Which bit takes which token, counted from the right, for each date order.
const DateStep kDateSteps[3][4] = {
    {{DateTimeStyleYear4, &Reading::year}, {DateTimeStyleYear2, &Reading::year}, {DateTimeStyleMonth, &Reading::month},
     {DateTimeStyleDay, &Reading::day}},
    {{DateTimeStyleYear4, &Reading::year}, {DateTimeStyleYear2, &Reading::year}, {DateTimeStyleDay, &Reading::day},
     {DateTimeStyleMonth, &Reading::month}},
    {{DateTimeStyleDay, &Reading::day}, {DateTimeStyleMonth, &Reading::month}, {DateTimeStyleYear4, &Reading::year},
     {DateTimeStyleYear2, &Reading::year}},
};

enum Source
{
    None,
    FromDateText,
    FromTimeText
};

// The number of time fields the style reads: hours, minutes and seconds.
int TimeFieldCount(unsigned long style)
{
    return ((style & DateTimeStyleHour) ? 1 : 0) + ((style & DateTimeStyleMinute) ? 1 : 0) +
           ((style & DateTimeStyleSecond) ? 1 : 0);
}

// Where the fraction of seconds begins in a time text: at its last fraction separator. A character that
// also separates time fields (a time separator of ".") marks the fraction only behind as many fields
// as the style reads, since the fraction follows the seconds; before that it separates a field.
size_t FractionPoint(const StlString& time, const StlString& fractionSeparators, const StlString& timeSeparators,
                     int fields)
{
    const size_t last = time.find_last_of(fractionSeparators);
    if (last == StlString::npos || timeSeparators.find(time[last]) == StlString::npos)
        return last;
    int before = 1;
    for (size_t i = 0; i < last; ++i) {
        if (timeSeparators.find(time[i]) != StlString::npos)
            ++before;
    }
    return before >= fields ? last : StlString::npos;
}

// From the trimmed copy (and, in the file-time variant, with its fraction removed unless the time
// separator can mark a fraction too) to the pieces of each field.
void Read(const StlString& copy, unsigned long style, CPreferences::DateType order, Reading& reading)
{
    const StlString dateSeparator = CPreferences::GetDateSeparator();
    const StlString timeSeparator = CPreferences::GetTimeSeparator();
    const StlString millisecondSeparator = CPreferences::GetMillisecondSeparator();
    const StlString dateSeparators = dateSeparator + _T("/");
    const StlString timeMarks = timeSeparator + millisecondSeparator + _T(":.,");
    const StlString fractionSeparators = millisecondSeparator + _T(".,");
    const StlString timeSeparators = timeSeparator + _T(":");

    // The date text ends at the first blank or tab, unless the copy begins with one.
    const size_t blank = copy.find_first_of(_T(" \t"));
    if (blank != StlString::npos && blank > 0) {
        reading.dateText.assign(copy, 0, blank);
        reading.timeText.assign(copy, blank, StlString::npos);
    } else {
        reading.timeText = copy;
    }
    Trim(reading.dateText);
    Trim(reading.timeText);
    const StlString& dateText = reading.dateText;
    const StlString& timeText = reading.timeText;

    // Which text holds the date and which the time, by their separators.
    Source datePart = HoldsAnyOf(dateText, dateSeparators) ? FromDateText
                      : HoldsAnyOf(timeText, dateSeparators) ? FromTimeText
                                                              : None;
    Source timePart = HoldsAnyOf(dateText, timeMarks) ? FromDateText
                      : HoldsAnyOf(timeText, timeMarks) ? FromTimeText
                                                         : None;
    if (datePart == None && timePart == None) {
        if (!dateText.empty() && !timeText.empty()) {
            datePart = FromDateText;
            timePart = FromTimeText;
        } else if (!dateText.empty() || !timeText.empty()) {
            // A lone text is a date when the style writes one, else a time.
            const Source lone = dateText.empty() ? FromTimeText : FromDateText;
            ((style & 0x0F) != 0 ? datePart : timePart) = lone;
        } else {
            reading.bothEmpty = true;
            return;
        }
    } else if (datePart == None) {
        // The text that the time did not take, possibly empty.
        datePart = timePart == FromDateText ? FromTimeText : FromDateText;
    } else if (timePart == None) {
        timePart = datePart == FromDateText ? FromTimeText : FromDateText;
    }

    const StlString& date = datePart == FromDateText ? dateText : timeText;
    if (!date.empty()) {
        RightSplitter tokens(date.data(), date.size(), dateSeparators);
        if (order >= CPreferences::DateTypeDayMonthYear && order <= CPreferences::DateTypeYearMonthDay) {
            Piece token;
            for (const DateStep& step : kDateSteps[order]) {
                if ((style & step.bit) && tokens.Next(token))
                    reading.*step.field = token;
            }
        }
    }

    const StlString& time = timePart == FromDateText ? dateText : timeText;
    if (!time.empty()) {
        // A fraction of seconds is cut off; the file-time variant reads it from here only when it could
        // not tell it from the whole text before.
        size_t length = time.size();
        const size_t fraction = FractionPoint(time, fractionSeparators, timeSeparators, TimeFieldCount(style));
        if (fraction != StlString::npos) {
            length = fraction;
            reading.fraction = {time.data() + fraction, time.data() + time.size()};
        }
        RightSplitter tokens(time.data(), length, timeSeparators);
        Piece token;
        if ((style & DateTimeStyleSecond) && tokens.Next(token))
            reading.second = token;
        if ((style & DateTimeStyleMinute) && tokens.Next(token))
            reading.minute = token;
        if ((style & DateTimeStyleHour) && tokens.Next(token))
            reading.hour = token;
    }
}

// A field's number when its piece is not empty, else its start value.
int NumberOr(const Piece& piece, int start)
{
    return piece.IsEmpty() ? start : piece.Number();
}

// The digits right after the fraction's point, which begins the piece, at most three, as
// milliseconds: 5 reads 500, 05 50.
WORD ReadFraction(const Piece& fraction)
{
    static const int kWeights[3] = {100, 10, 1};
    int milliseconds = 0;
    const TCHAR* digit = fraction.begin + 1;
    for (int i = 0; i < 3 && digit < fraction.end && IsDigit(*digit); ++i, ++digit)
        milliseconds += (*digit - _T('0')) * kWeights[i];
    return static_cast<WORD>(milliseconds);
}

// Whether the time separator of the preferences holds a character that marks a fraction too, so
// that the fraction can only be told by its place behind the seconds.
bool TimeSeparatorMarksFractions()
{
    return HoldsAnyOf(CPreferences::GetTimeSeparator(), CPreferences::GetMillisecondSeparator() + _T(".,"));
}

}  // namespace

bool ParseFileTime(const StlString& text, __int64& value, unsigned long style, CPreferences::DateType order)
{
    try {
        StlString copy = text;
        Trim(copy);

        // The first comma counts as the decimal point; the fraction goes to the milliseconds and is cut
        // off. A text meant as milliseconds alone is read whole. When the time separator can mark a
        // fraction as well, the fraction is told by its place in the time instead (see Read).
        WORD milliseconds = 0;
        const bool fractionByPlace = (style & 0xFF) != DateTimeStyleMillisecond && TimeSeparatorMarksFractions();
        if (!fractionByPlace) {
            const size_t comma = copy.find(_T(','));
            if (comma != StlString::npos)
                copy[comma] = _T('.');
            const size_t point = copy.find(_T('.'));
            if (point != StlString::npos) {
                milliseconds = ReadFraction({copy.data() + point, copy.data() + copy.size()});
                copy.erase(point);
            } else if ((style & 0xFF) == DateTimeStyleMillisecond) {
                milliseconds = static_cast<WORD>(NumberText::ReadInt(copy.data(), copy.data() + copy.size()));
                copy.clear();
            }
        }

        Reading reading;
        Read(copy, style, order, reading);
        if (fractionByPlace && !reading.fraction.IsEmpty())
            milliseconds = ReadFraction(reading.fraction);

        // The calendar record holds 16-bit numbers: a number read is taken modulo 65536.
        SYSTEMTIME fields = {};
        fields.wYear = static_cast<WORD>(NumberOr(reading.year, 2000));
        fields.wMonth = static_cast<WORD>(NumberOr(reading.month, 1));
        fields.wDay = static_cast<WORD>(NumberOr(reading.day, 1));
        fields.wHour = static_cast<WORD>(NumberOr(reading.hour, 1));
        fields.wMinute = static_cast<WORD>(NumberOr(reading.minute, 0));
        fields.wSecond = static_cast<WORD>(NumberOr(reading.second, 0));
        fields.wMilliseconds = milliseconds;
        if (fields.wYear < 100)
            fields.wYear += fields.wYear < 70 ? 2000 : 1900;

        FILETIME fileTime;
        if (!SystemTimeToFileTime(&fields, &fileTime))
            return false;
        value = CInt64DateFormat::FileTimeToInt64(fileTime);
        return true;
    } catch (...) {
        return false;
    }
}

bool ParseTimeT(const StlString& text, long& value, unsigned long style, CPreferences::DateType order)
{
    try {
        StlString copy = text;
        Trim(copy);

        Reading reading;
        Read(copy, style, order, reading);
        if (reading.bothEmpty)
            return false;

        long long year = NumberOr(reading.year, 2000);
        if (year < 100) {
            if (year >= 70)
                year += 1900;
            else if (year <= 38)
                year += 2000;
            // 39 to 69 stay, and the conversion rejects them.
        }
        const long long fields[6] = {year - 1900,
                                     static_cast<long long>(NumberOr(reading.month, 1)) - 1,
                                     NumberOr(reading.day, 1),
                                     NumberOr(reading.hour, 1),
                                     NumberOr(reading.minute, 0),
                                     NumberOr(reading.second, 0)};
        for (long long field : fields) {
            if (field < INT_MIN || field > INT_MAX)
                return false;
        }
        tm broken = {};
        broken.tm_year = static_cast<int>(fields[0]);
        broken.tm_mon = static_cast<int>(fields[1]);
        broken.tm_mday = static_cast<int>(fields[2]);
        broken.tm_hour = static_cast<int>(fields[3]);
        broken.tm_min = static_cast<int>(fields[4]);
        broken.tm_sec = static_cast<int>(fields[5]);
        broken.tm_isdst = -1;   // the C library decides whether daylight saving applies

        // The 64-bit conversion normalises fields out of range and fails (-1) before 1970. A moment
        // beyond the 32-bit count (after 2038-01-19) has no value here and is refused.
        const __time64_t seconds = _mktime64(&broken);
        if (seconds < 0 || seconds > LONG_MAX)
            return false;
        value = static_cast<long>(seconds);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace Ostrel::Common::DateTextParser
