/*
 * Implements the integer formats for __int64, long, unsigned long, short and unsigned short in one
 * template, CIntegerFormat<T>. Its settings are a style, whether zero shows, a digit-group
 * separator, a "0x" prefix and full width. Formatting and parsing go through FormatInteger and
 * ParseInteger, which choose between IntegerText's decimal text and CHexFormatter's hexadecimal
 * text. The MFC string pair converts and forwards to the standard-string pair, and the five
 * concrete classes add only a type tag, registration and a constructor through a macro.
 */
#include "FormatSupport.h"
#include "IntegerText.h"

#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/HexFormatter.h>
#include <Ostrel/Common/IntegerFormats.h>

#include <cstdint>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

template <typename T>
StlString FormatInteger(T value, int style, bool showZero, TCHAR separator, bool prefix, bool fullWidth)
{
    // With showZero off, 0 formats as empty text in either style.
    if (!showZero && value == 0)
        return StlString();
    // Any nonzero style writes hexadecimal, and the overload chosen by T sets the digit count: a
    // short 255 with prefix and fullWidth gives "0x00FF".
    if (style != 0) {
        StlString digits = CHexFormatter::ToString(value, fullWidth);
        return prefix ? _T("0x") + digits : digits;
    }
    // Decimal text goes through a signed 64-bit value, which holds every value of the five types:
    // long -1234567 with a "," separator gives "-1,234,567".
    const __int64 wide = static_cast<__int64>(value);
    return IntegerText::Decimal(IntegerText::Magnitude(wide), wide < 0, separator);
}

template <typename T>
T Clamp(__int64 value, __int64 low, __int64 high)
{
    return static_cast<T>(value < low ? low : value > high ? high : value);
}

// The decimal number, already read into 64 bits, brought to the target's type. False only for a
// 16-bit target and a number above 65535.
bool Narrow(__int64 number, __int64& value)
{
    value = number;
    return true;
}

bool Narrow(__int64 number, long& value)
{
    value = Clamp<long>(number, INT32_MIN, INT32_MAX);
    return true;
}

bool Narrow(__int64 number, unsigned long& value)
{
    // Clamped to [INT32_MIN, UINT32_MAX], then cut to 32 bits: -1 gives 4294967295, and anything
    // below INT32_MIN gives 0x80000000.
    value = static_cast<std::uint32_t>(Clamp<std::int64_t>(number, INT32_MIN, UINT32_MAX));
    return true;
}

template <typename T>
bool Narrow16(__int64 number, T& value)
{
    const std::int32_t n = Clamp<std::int32_t>(number, INT32_MIN, INT32_MAX);
    if (n > 65535)
        return false;
    // Only the low 16 bits are kept, so -1 stores the pattern 0xFFFF: -1 in a short, 65535 in an
    // unsigned short.
    value = static_cast<T>(static_cast<std::uint16_t>(n));
    return true;
}

bool Narrow(__int64 number, short& value) { return Narrow16(number, value); }
bool Narrow(__int64 number, unsigned short& value) { return Narrow16(number, value); }

template <typename T>
bool ParseInteger(const StlString& text, T& value, int style)
{
    __int64 number = 0;
    // Style 1 reads hexadecimal outright. Otherwise the lenient decimal reading comes first, and a
    // text holding "0x" falls back to hexadecimal, so "0x1F" gives 31 either way.
    if (style == 1 || !IntegerText::ParseLenient(text, number))
        return CHexFormatter::ToHex(text, value);
    return Narrow(number, value);
}

}  // namespace

template <typename T>
CIntegerFormat<T>::CIntegerFormat(EnType type, Style style, bool showZero, TCHAR separator, bool prefix,
                                  bool fullWidth)
    : CFormat(type), m_style(style), m_bShowZero(showZero), m_separator(separator), m_bPrefix(prefix),
      m_bFullWidth(fullWidth)
{
}

template <typename T>
CIntegerFormat<T>::CIntegerFormat(const CIntegerFormat& other) = default;
template <typename T>
CIntegerFormat<T>::~CIntegerFormat() = default;

template <typename T>
typename CIntegerFormat<T>::Style CIntegerFormat<T>::GetStyle()
{
    return m_style;
}

template <typename T>
void CIntegerFormat<T>::SetStyle(Style style)
{
    m_style = style;
}

template <typename T>
TCHAR CIntegerFormat<T>::GetSeparator() const
{
    return m_separator;
}

template <typename T>
void CIntegerFormat<T>::SetSeparator(TCHAR separator)
{
    m_separator = separator;
}

// The CString pair forwards to the standard-string pair through the virtual table.
template <typename T>
CString CIntegerFormat<T>::FormatMfc(T value, const CDataObject* pObject) const
{
    return FormatSupport::ToMfc(FormatStl(value, pObject));
}

template <typename T>
bool CIntegerFormat<T>::ParseMfc(const CString& text, T& value, const CDataObject* pObject) const
{
    return ParseStl(FormatSupport::ToStl(text), value, pObject);
}

template <typename T>
StlString CIntegerFormat<T>::FormatStl(T value, const CDataObject*) const
{
    return FormatInteger(value, m_style, m_bShowZero, m_separator, m_bPrefix, m_bFullWidth);
}

template <typename T>
bool CIntegerFormat<T>::ParseStl(const StlString& text, T& value, const CDataObject*) const
{
    return ParseInteger(text, value, m_style);
}

template <typename T>
void CIntegerFormat<T>::SerializeSettings(CSerializer& serializer, int version, const char* badVersionMessage)
{
    // Store and restore must keep this field order. The separator is written as its raw
    // sizeof(TCHAR) bytes, so the stream layout follows the character build.
    if (serializer.GetMode() == CSerializer::ModeStore) {
        FormatSupport::StoreVersion(serializer, version);
        serializer << static_cast<int>(m_style) << m_bShowZero;
        serializer.Write(&m_separator, sizeof(m_separator));
        serializer << m_bPrefix << m_bFullWidth;
        return;
    }
    // A version that RestoreVersion refuses leaves every setting as it was.
    if (!FormatSupport::RestoreVersion(serializer, version, badVersionMessage))
        return;
    int storedStyle = 0;
    serializer >> storedStyle;
    m_style = static_cast<Style>(storedStyle);
    serializer >> m_bShowZero;
    serializer.Read(&m_separator, sizeof(m_separator));
    serializer >> m_bPrefix >> m_bFullWidth;
}

// The member definitions exist only in this file, so these five instantiations are the only ones
// that link.
template class CIntegerFormat<__int64>;
template class CIntegerFormat<long>;
template class CIntegerFormat<unsigned long>;
template class CIntegerFormat<short>;
template class CIntegerFormat<unsigned short>;

// What each class adds: its value type, its registration and names, and its version message.
#define OSTREL_INTEGER_FORMAT(Class, Tag)                                                           \
    OSTREL_FORMAT_CLASS_MEMBERS(Class, "Common::" #Class)                                           \
    OSTREL_FORMAT_FAMILY_MEMBERS(Class)                                                             \
    Class::Class(Style style, bool showZero, TCHAR separator, bool prefix, bool fullWidth)          \
        : CIntegerFormat(Tag, style, showZero, separator, prefix, fullWidth)                        \
    {                                                                                               \
    }

OSTREL_INTEGER_FORMAT(CInt64Format, TypeInt64)
OSTREL_INTEGER_FORMAT(CLongFormat, TypeLong)
OSTREL_INTEGER_FORMAT(CULongFormat, TypeULong)
OSTREL_INTEGER_FORMAT(CShortFormat, TypeShort)
OSTREL_INTEGER_FORMAT(CUShortFormat, TypeUShort)
#undef OSTREL_INTEGER_FORMAT

}  // namespace Ostrel::Common
