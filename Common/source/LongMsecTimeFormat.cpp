#include "DateText.h"
#include "FormatSupport.h"
#include "NumberText.h"

#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/LongMsecTimeFormat.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

OSTREL_FORMAT_CLASS_MEMBERS(CLongMsecTimeFormat, "Common::CLongMsecTimeFormat")

namespace {

using NumberText::IsDigit;

constexpr unsigned long kUnitBits = 0x1F;
constexpr unsigned long kMsPerDay = 86400000ul;
constexpr unsigned long kMsPerHour = 3600000ul;
constexpr unsigned long kMsPerMinute = 60000ul;
constexpr unsigned long kMsPerSecond = 1000ul;

// Whether the selected units form one run without a gap (no units at all counts as one).
bool IsContiguous(unsigned long units)
{
    if (units == 0)
        return true;
    while (!(units & 1))
        units >>= 1;
    return (units & (units + 1)) == 0;
}

// The time text: the run of hours, minutes, seconds and milliseconds that the style selects. The first
// unit of the run is a total (hours modulo 24 when days are shown too), the others are remainders.
// Nothing for a run with a gap.
void AppendTimeText(StlString& text, unsigned long magnitude, unsigned long style, bool leadingZeros)
{
    const unsigned long units = (style & kUnitBits) >> 1;   // bit 0 hours ... bit 3 milliseconds
    if (units == 0 || !IsContiguous(units))
        return;
    int first = 0;
    while (!(units & (1u << first)))
        ++first;
    int last = first;
    while (last < 3 && (units & (1u << (last + 1))))
        ++last;

    const unsigned long hours = magnitude / kMsPerHour;
    const unsigned long totals[4] = {(style & MsecTimeStyleDays) ? hours % 24 : hours, magnitude / kMsPerMinute,
                                     magnitude / kMsPerSecond, magnitude};
    const unsigned long remainders[4] = {0, magnitude / kMsPerMinute % 60, magnitude / kMsPerSecond % 60,
                                         magnitude % 1000};
    static const int kWidths[4] = {2, 2, 2, 3};
    static const TCHAR kSeparators[4] = {0, _T(':'), _T(':'), _T('.')};

    auto valueOf = [&](int unit) { return unit == first ? totals[unit] : remainders[unit]; };
    // Without leading zeros, the leading units that are zero are left out, down to the last one.
    int shown = first;
    if (!leadingZeros) {
        while (shown < last && valueOf(shown) == 0)
            ++shown;
    }
    for (int unit = shown; unit <= last; ++unit) {
        if (unit > shown)
            text += kSeparators[unit];
        DateText::AppendUnsigned(text, valueOf(unit), leadingZeros || unit > shown ? kWidths[unit] : 1);
    }
}

// A text without digits becomes empty.
void TrimToDigits(StlString& text)
{
    if (!NumberText::TrimToDigits(text))
        text.clear();
}

bool IsKept(TCHAR character)
{
    return IsDigit(character) || character == _T('.') || character == _T(',') || character == _T(':') ||
           character == _T(';') || character == _T('/') || character == _T(' ') || character == _T('\t');
}

}  // namespace

CLongMsecTimeFormat::CLongMsecTimeFormat()
    : CLongMsecTimeFormat(MsecTimeStyleHours | MsecTimeStyleMinutes | MsecTimeStyleSeconds | MsecTimeStyleMilliseconds,
                          false, StlString(), StlString())
{
}

CLongMsecTimeFormat::CLongMsecTimeFormat(unsigned long style, bool leadingZeros, const StlString& timeSuffix,
                                         const StlString& daySuffix)
    : CFormat(TypeLong)
    , m_style(style)
    , m_bLeadingZeros(leadingZeros)
    , m_daySuffix(daySuffix)
    , m_timeSuffix(timeSuffix)
{
}

CLongMsecTimeFormat::CLongMsecTimeFormat(const CLongMsecTimeFormat& other) = default;

CLongMsecTimeFormat::~CLongMsecTimeFormat() = default;

bool CLongMsecTimeFormat::IsDate() const { return true; }
unsigned long CLongMsecTimeFormat::GetStyle() const { return m_style; }

OSTREL_FORMAT_MFC_FORWARDING(CLongMsecTimeFormat, long, long)

StlString CLongMsecTimeFormat::FormatStl(long value, const CDataObject*) const
{
    // Unsigned arithmetic: the magnitude of the most negative value is 2147483648.
    const unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    const unsigned long days = magnitude / kMsPerDay;
    const unsigned long units = m_style & kUnitBits;

    const bool shownNonZero = ((units & MsecTimeStyleDays) && days != 0) ||
                              ((units & MsecTimeStyleHours) && magnitude >= kMsPerHour) ||
                              ((units & MsecTimeStyleMinutes) && magnitude >= kMsPerMinute) ||
                              ((units & MsecTimeStyleSeconds) && magnitude >= kMsPerSecond) ||
                              ((units & MsecTimeStyleMilliseconds) && magnitude != 0);

    StlString dayText;
    if ((units & MsecTimeStyleDays) && (m_bLeadingZeros || days != 0 || units == MsecTimeStyleDays))
        DateText::AppendUnsigned(dayText, days, 1);
    StlString timeText;
    AppendTimeText(timeText, magnitude, m_style, m_bLeadingZeros);
    if (dayText.empty() && timeText.empty())
        return StlString();

    StlString text;
    if (value < 0 && shownNonZero)
        text += _T('-');
    if (!dayText.empty()) {
        text += dayText;
        text += m_daySuffix;
        if (!timeText.empty())
            text += _T(' ');
    }
    if (!timeText.empty()) {
        text += timeText;
        text += m_timeSuffix;
    }
    return text;
}

bool CLongMsecTimeFormat::ParseStl(const StlString& text, long& value, const CDataObject*) const
{
    const unsigned long units = m_style & kUnitBits;
    if (!IsContiguous(units))
        return false;

    // Cleaning: from the first digit or minus sign on, which marks a negative duration; then from the
    // first digit to the last; then only digits, separators, blanks and tabs (suffix letters go).
    const size_t start = text.find_first_of(_T("-0123456789"));
    const bool negative = start != StlString::npos && text[start] == _T('-');
    StlString cleaned = start == StlString::npos ? StlString() : text.substr(start);
    TrimToDigits(cleaned);
    size_t kept = 0;
    for (TCHAR character : cleaned) {
        if (IsKept(character))
            cleaned[kept++] = character;
    }
    cleaned.resize(kept);

    // A day part before the first blank or tab, then the time part.
    StlString dayPart;
    StlString timePart = cleaned;
    const size_t blank = cleaned.find_first_of(_T(" \t"));
    if (blank != StlString::npos) {
        dayPart.assign(cleaned, 0, blank);
        timePart.erase(0, blank);
    }
    TrimToDigits(dayPart);
    TrimToDigits(timePart);

    // The numbers from the right: the trailing run of digits (possibly empty after a separator that
    // the trimming kept), then what follows the last remaining digit goes. The day part comes last.
    // Five numbers at most find a unit; the rest are ignored.
    int numbers[5] = {};
    int count = 0;
    while (!timePart.empty() && count < 5) {
        size_t begin = timePart.size();
        while (begin > 0 && IsDigit(timePart[begin - 1]))
            --begin;
        numbers[count++] = NumberText::ReadInt(timePart.data() + begin, timePart.data() + timePart.size());
        timePart.erase(begin);
        while (!timePart.empty() && !IsDigit(timePart.back()))
            timePart.pop_back();
    }
    if (!dayPart.empty() && count < 5)
        numbers[count++] = NumberText::ReadInt(dayPart.data(), dayPart.data() + dayPart.size());

    // The rightmost number goes to the smallest selected unit, and so on upwards.
    static const unsigned long kUnits[5] = {MsecTimeStyleMilliseconds, MsecTimeStyleSeconds, MsecTimeStyleMinutes,
                                            MsecTimeStyleHours, MsecTimeStyleDays};
    static const unsigned long kLengths[5] = {1, kMsPerSecond, kMsPerMinute, kMsPerHour, kMsPerDay};
    unsigned long total = 0;   // wraps in 32 bits
    int next = 0;
    for (int i = 0; i < 5; ++i) {
        if (!(units & kUnits[i]))
            continue;
        const unsigned long number = next < count ? static_cast<unsigned long>(numbers[next]) : 0;
        ++next;
        total += number * kLengths[i];
    }
    if (negative)
        total = 0ul - total;
    value = static_cast<long>(total);
    return true;
}

void CLongMsecTimeFormat::Serialize(CSerializer& serializer)
{
    if (serializer.GetMode() == CSerializer::ModeStore) {
        FormatSupport::StoreVersion(serializer, GetSerializeVertion());
        serializer << m_style << m_bLeadingZeros << m_daySuffix << m_timeSuffix;
        return;
    }
    if (FormatSupport::RestoreVersion(serializer, GetSerializeVertion(),
                                      "CLongMsecTimeFormat doesn't support current version and can't be deserialized."))
        serializer >> m_style >> m_bLeadingZeros >> m_daySuffix >> m_timeSuffix;
}

}  // namespace Ostrel::Common
