/*
 * Turns a char into text in one of three styles chosen at construction: a decimal number, hex
 * digits (through CHexFormatter, optionally with a 0x prefix) or the character itself. Parsing
 * reads text back in the same style. The decimal style has its own parser in this file, which
 * limits the text to three digits after the leading run. The style and the three flags are
 * serialized together after the version.
 */
#include "FormatSupport.h"
#include "IntegerText.h"

#include <Ostrel/Common/CharFormat.h>
#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/HexFormatter.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

OSTREL_FORMAT_CLASS_MEMBERS(CCharFormat, "Common::CCharFormat")
OSTREL_FORMAT_MFC_FORWARDING(CCharFormat, char, char)

CCharFormat::CCharFormat(Style style, bool showZero, bool prefix, bool fullWidth)
    : CFormat(TypeChar), m_style(style), m_bShowZero(showZero), m_bPrefix(prefix), m_bFullWidth(fullWidth)
{
}

CCharFormat::CCharFormat(const CCharFormat& other) = default;
CCharFormat::~CCharFormat() = default;

CCharFormat::Style CCharFormat::GetStyle() const
{
    return m_style;
}

StlString CCharFormat::FormatStl(char value, const CDataObject*) const
{
    switch (m_style) {
    case StyleDecimal:
        return IntegerText::Decimal(IntegerText::Magnitude(value), value < 0, 0);
    case StyleHex: {
        StlString digits = CHexFormatter::ToString(value, m_bFullWidth);
        return m_bPrefix ? _T("0x") + digits : digits;
    }
    case StyleCharacter:
        // A zero char gives empty text, and empty text parses back to zero.
        if (value == 0)
            return StlString();
        // Sign-extended: a char of 0x80 or above gives a wide character whose high byte is 0xFF.
        return StlString(1, static_cast<TCHAR>(value));
    default:
        return StlString();
    }
}

bool CCharFormat::ParseStl(const StlString& text, char& value, const CDataObject*) const
{
    switch (m_style) {
    case StyleHex:
        return CHexFormatter::ToHex(text, value);
    case StyleCharacter:
        // Only the first character counts; the rest of the text is ignored.
        value = text.empty() ? 0 : static_cast<char>(text[0]);
        return true;
    case StyleDecimal:
        break;
    default:
        return false;
    }

    // Leading "-" and "0" characters: each "-" makes the number negative, zeros are skipped; two
    // minus signs in a row stop the run and then fail as a non-digit.
    StlString::size_type i = 0;
    bool negative = false;
    while (i < text.size()) {
        if (text[i] == _T('-')) {
            negative = true;
            ++i;
        }
        if (i < text.size() && text[i] == _T('0'))
            ++i;
        else
            break;
    }
    // After the leading run, at most three digits are accepted and the number must stay below 256.
    // For example "-0012" gives -12, and "0-5" gives -5 because the minus may follow a zero.
    // "0000255" parses, while "256" and "1000" fail.
    int number = 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < _T('0') || text[i] > _T('9'))
            return false;
        if (++digits > 3)
            return false;
        number = number * 10 + (text[i] - _T('0'));
        if (number >= 256)
            return false;
    }
    // The magnitude is negated if needed and wrapped to one byte. Empty text, or text of only "-"
    // and zeros, gives zero and success. "-255" wraps to the byte 0x01, and "200" gives the byte
    // 0xC8.
    value = static_cast<char>(static_cast<unsigned char>(negative ? -number : number));
    return true;
}

void CCharFormat::Serialize(CSerializer& serializer)
{
    FormatSupport::SerializeStyleAndFlags(serializer, m_style, m_bShowZero, m_bPrefix, m_bFullWidth,
                                          GetSerializeVertion(),
                                          "CCharFormat doesn't support current version and can't be deserialized.");
}

}  // namespace Ostrel::Common
