/*
 * Formats and parses an unsigned char in one of three styles: decimal, hexadecimal through
 * CHexFormatter with an optional 0x prefix and full width, or as a single character. The style can
 * be changed after construction. The show-zero flag is only stored and serialized here. Serialize
 * hands the style, all three flags and the version to FormatSupport.
 */
#include "FormatSupport.h"
#include "IntegerText.h"

#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/HexFormatter.h>
#include <Ostrel/Common/UCharFormat.h>
#include <Ostrel/Common/WideStringHelper.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

OSTREL_FORMAT_CLASS_MEMBERS(CUCharFormat, "Common::CUCharFormat")
OSTREL_FORMAT_MFC_FORWARDING(CUCharFormat, unsigned char, unsigned char)

CUCharFormat::CUCharFormat(Style style, bool showZero, bool prefix, bool fullWidth)
    : CFormat(TypeUChar), m_style(style), m_bShowZero(showZero), m_bPrefix(prefix), m_bFullWidth(fullWidth)
{
}

CUCharFormat::CUCharFormat(const CUCharFormat& other) = default;
CUCharFormat::~CUCharFormat() = default;

CUCharFormat::Style CUCharFormat::GetStyle()
{
    return m_style;
}

void CUCharFormat::SetStyle(Style style)
{
    m_style = style;
}

StlString CUCharFormat::FormatStl(unsigned char value, const CDataObject*) const
{
    switch (m_style) {
    case StyleDecimal:
        return IntegerText::Decimal(value, false, 0);
    case StyleHex: {
        StlString digits = CHexFormatter::ToString(value, m_bFullWidth);
        // The prefix goes before whatever digits CHexFormatter produced, with or without full
        // width.
        return m_bPrefix ? _T("0x") + digits : digits;
    }
    case StyleCharacter: {
#ifdef _UNICODE
        // In Unicode builds the byte is read as a narrow character and widened by
        // CWideStringHelper.
        const wchar_t character = CWideStringHelper::ToWChar(static_cast<char>(value));
#else
        const char character = static_cast<char>(value);
#endif
        // A byte the locale cannot show gives the empty text, as the byte 0 does.
        return character == 0 ? StlString() : StlString(1, character);
    }
    default:
        return StlString();
    }
}

bool CUCharFormat::ParseStl(const StlString& text, unsigned char& value, const CDataObject*) const
{
    switch (m_style) {
    case StyleHex:
        return CHexFormatter::ToHex(text, value);
    case StyleCharacter:
        // Only the first character counts. Empty text parses to 0, which matches the byte 0
        // formatting to empty text.
        value = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
        return true;
    case StyleDecimal:
        break;
    default:
        return false;
    }

    // Leading minus signs and zeros are skipped. For "007", leading is 2. For "000" no other
    // character exists, so leading is 3, no digits remain and the value is 0. Empty text also
    // gives 0.
    const StlString::size_type start = text.find_first_not_of(_T("-0"));
    const StlString::size_type leading = start == StlString::npos ? text.size() : start;
    // A minus among those leading characters refuses the text, so "-0" and "0-5" fail, as "-5"
    // does.
    if (text.find(_T('-')) < leading)
        return false;   // negative numbers are refused
    // More than three significant digits can't fit a byte, and this check keeps number small:
    // "1000" fails here, while "256" passes here and fails the range check below.
    if (text.size() - leading > 3)
        return false;
    unsigned number = 0;
    for (StlString::size_type i = leading; i < text.size(); ++i) {
        // Any non-digit after the leading part refuses the text, for example a space or "5-".
        if (text[i] < _T('0') || text[i] > _T('9'))
            return false;
        number = number * 10 + static_cast<unsigned>(text[i] - _T('0'));
    }
    if (number > 255)
        return false;
    value = static_cast<unsigned char>(number);
    return true;
}

void CUCharFormat::Serialize(CSerializer& serializer)
{
    FormatSupport::SerializeStyleAndFlags(serializer, m_style, m_bShowZero, m_bPrefix, m_bFullWidth,
                                          GetSerializeVertion(),
                                          "CUCharFormat doesn't support current version and can't be deserialized.");
}

}  // namespace Ostrel::Common
