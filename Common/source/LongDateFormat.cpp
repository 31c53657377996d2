#include "DateText.h"
#include "DateTextParser.h"
#include "FormatSupport.h"

#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/LongDateFormat.h>

#include <ctime>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

OSTREL_FORMAT_CLASS_MEMBERS(CLongDateFormat, "Common::CLongDateFormat")
OSTREL_FORMAT_FAMILY_MEMBERS(CLongDateFormat)

namespace {

// The hour, minute and second fields of the time nibble (the millisecond bit ignored), separated by
// the time separator. False for a nibble that writes no time.
bool AppendTimePart(StlString& text, const tm& fields, unsigned long style)
{
    const int hms[3] = {fields.tm_hour, fields.tm_min, fields.tm_sec};
    int first, last;
    if (!DateText::TimeFieldRun(style & 0x70, first, last))
        return false;
    const StlString separator = CPreferences::GetTimeSeparator();
    for (int i = first; i <= last; ++i) {
        if (i > first)
            text += separator;
        DateText::AppendSigned(text, hms[i], 2);
    }
    return true;
}

}  // namespace

CLongDateFormat::CLongDateFormat()
    : CLongDateFormat(DateTimeStyleDay | DateTimeStyleMonth | DateTimeStyleYear2)
{
}

CLongDateFormat::CLongDateFormat(unsigned long style) : CDateFormat(TypeLong, style) {}

unsigned long CLongDateFormat::GetStyle() const { return Style(); }

StlString CLongDateFormat::FormatStl(long value, const CDataObject*, unsigned long style, CPreferences::DateType order)
{
    // The 32-bit conversion into local time; it keeps no shared result.
    const __time32_t seconds = value;
    tm fields;
    if (value < 0 || _localtime32_s(&fields, &seconds) != 0)
        return StlString();

    // The millisecond bit writes nothing here.
    return DateText::DateAndTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, style, 0x70, order,
                                 [&](StlString& text) { AppendTimePart(text, fields, style); });
}

bool CLongDateFormat::ParseStl(const StlString& text, long& value, const CDataObject*, unsigned long style,
                               CPreferences::DateType order)
{
    return DateTextParser::ParseTimeT(text, value, style, order);
}

long CLongDateFormat::Now()
{
    // The 64-bit clock cut to 32 bits: the same count as the 32-bit one until 2038.
    return static_cast<long>(_time64(nullptr));
}

}  // namespace Ostrel::Common
