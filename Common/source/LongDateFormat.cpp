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

namespace {

// The hour, minute and second fields of the time nibble (the millisecond bit ignored), separated by
// the time separator. False for a nibble that writes no time.
bool AppendTimePart(StlString& text, const tm& fields, unsigned long style)
{
    const int hms[3] = {fields.tm_hour, fields.tm_min, fields.tm_sec};
    int first, last;
    switch (style & 0x70) {
    case 0x10: first = 0, last = 0; break;
    case 0x20: first = 1, last = 1; break;
    case 0x30: first = 0, last = 1; break;
    case 0x40: first = 2, last = 2; break;
    case 0x60: first = 1, last = 2; break;
    case 0x70: first = 0, last = 2; break;
    default: return false;
    }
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

CLongDateFormat::CLongDateFormat(unsigned long style)
    : CFormat(TypeLong)
    , m_style(style)
{
}

CLongDateFormat::CLongDateFormat(const CLongDateFormat& other)
    : CFormat(other)
    , m_style(other.m_style)
{
}

CLongDateFormat::~CLongDateFormat() = default;

bool CLongDateFormat::IsDate() const { return true; }
unsigned long CLongDateFormat::GetStyle() const { return m_style; }

OSTREL_FORMAT_MFC_FORWARDING(CLongDateFormat, long, long)

StlString CLongDateFormat::FormatStl(long value, const CDataObject* pObject) const
{
    return FormatStl(value, pObject, m_style, CPreferences::GetDateType());
}

bool CLongDateFormat::ParseStl(const StlString& text, long& value, const CDataObject* pObject) const
{
    return ParseStl(text, value, pObject, m_style, CPreferences::GetDateType());
}

StlString CLongDateFormat::FormatStl(long value, const CDataObject*, unsigned long style, CPreferences::DateType order)
{
    // The 32-bit conversion into local time; it keeps no shared result.
    const __time32_t seconds = value;
    tm fields;
    if (value < 0 || _localtime32_s(&fields, &seconds) != 0)
        return StlString();

    StlString text;
    if (DateText::WritesDate(style))
        DateText::AppendDatePart(text, fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, style, order,
                                 CPreferences::GetDateSeparator());
    if (style & 0x70) {
        if (!text.empty())
            text += _T(' ');
        AppendTimePart(text, fields, style);
    }
    return text;
}

bool CLongDateFormat::ParseStl(const StlString& text, long& value, const CDataObject*, unsigned long style,
                               CPreferences::DateType order)
{
    return DateTextParser::ParseTimeT(text, value, style, order);
}

void CLongDateFormat::Serialize(CSerializer& serializer)
{
    if (serializer.GetMode() == CSerializer::ModeStore) {
        FormatSupport::StoreVersion(serializer, GetSerializeVertion());
        serializer << m_style;
        return;
    }
    if (FormatSupport::RestoreVersion(serializer, GetSerializeVertion(),
                                      "CLongDateFormat doesn't support current version and can't be deserialized."))
        serializer >> m_style;
}

long CLongDateFormat::Now()
{
    // The 64-bit clock cut to 32 bits: the same count as the 32-bit one until 2038.
    return static_cast<long>(_time64(nullptr));
}

}  // namespace Ostrel::Common
