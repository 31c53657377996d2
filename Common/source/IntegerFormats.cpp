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
    if (!showZero && value == 0)
        return StlString();
    if (style != 0) {
        StlString digits = CHexFormatter::ToString(value, fullWidth);
        return prefix ? _T("0x") + digits : digits;
    }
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
    value = static_cast<std::uint32_t>(Clamp<std::int64_t>(number, INT32_MIN, UINT32_MAX));
    return true;
}

template <typename T>
bool Narrow16(__int64 number, T& value)
{
    const std::int32_t n = Clamp<std::int32_t>(number, INT32_MIN, INT32_MAX);
    if (n > 65535)
        return false;
    value = static_cast<T>(static_cast<std::uint16_t>(n));
    return true;
}

bool Narrow(__int64 number, short& value) { return Narrow16(number, value); }
bool Narrow(__int64 number, unsigned short& value) { return Narrow16(number, value); }

template <typename T>
bool ParseInteger(const StlString& text, T& value, int style)
{
    __int64 number = 0;
    if (style == 1 || !IntegerText::ParseLenient(text, number))
        return CHexFormatter::ToHex(text, value);
    return Narrow(number, value);
}

// Stream after the version: style (int), show-zero flag, separator (raw character), prefix flag,
// full-width flag.
template <typename Style>
void SerializeInteger(CSerializer& serializer, Style& style, bool& showZero, TCHAR& separator, bool& prefix,
                      bool& fullWidth, int version, const char* badVersionMessage)
{
    if (serializer.GetMode() == CSerializer::ModeStore) {
        FormatSupport::StoreVersion(serializer, version);
        serializer << static_cast<int>(style) << showZero;
        serializer.Write(&separator, sizeof(separator));
        serializer << prefix << fullWidth;
        return;
    }
    if (!FormatSupport::RestoreVersion(serializer, version, badVersionMessage))
        return;
    int storedStyle = 0;
    serializer >> storedStyle;
    style = static_cast<Style>(storedStyle);
    serializer >> showZero;
    serializer.Read(&separator, sizeof(separator));
    serializer >> prefix >> fullWidth;
}

}  // namespace

#define OSTREL_INTEGER_FORMAT(Class, Type, Tag)                                                                \
    OSTREL_FORMAT_CLASS_MEMBERS(Class, "Common::" #Class)                                                      \
    OSTREL_FORMAT_MFC_FORWARDING(Class, Type, Type)                                                            \
    Class::Class(Style style, bool showZero, TCHAR separator, bool prefix, bool fullWidth)                     \
        : CFormat(Tag), m_style(style), m_bShowZero(showZero), m_separator(separator), m_bPrefix(prefix),      \
          m_bFullWidth(fullWidth)                                                                              \
    {                                                                                                          \
    }                                                                                                          \
    Class::Class(const Class& other) = default;                                                                \
    Class::~Class() = default;                                                                                 \
    Class::Style Class::GetStyle() { return m_style; }                                                         \
    void Class::SetStyle(Style style) { m_style = style; }                                                     \
    TCHAR Class::GetSeparator() const { return m_separator; }                                                  \
    void Class::SetSeparator(TCHAR separator) { m_separator = separator; }                                     \
    StlString Class::FormatStl(Type value, const CDataObject*) const                                           \
    {                                                                                                          \
        return FormatInteger(value, m_style, m_bShowZero, m_separator, m_bPrefix, m_bFullWidth);               \
    }                                                                                                          \
    bool Class::ParseStl(const StlString& text, Type& value, const CDataObject*) const                         \
    {                                                                                                          \
        return ParseInteger(text, value, m_style);                                                             \
    }                                                                                                          \
    void Class::Serialize(CSerializer& serializer)                                                             \
    {                                                                                                          \
        SerializeInteger(serializer, m_style, m_bShowZero, m_separator, m_bPrefix, m_bFullWidth,               \
                         GetSerializeVertion(),                                                                \
                         #Class " doesn't support current version and can't be deserialized.");               \
    }

OSTREL_INTEGER_FORMAT(CInt64Format, __int64, TypeInt64)
OSTREL_INTEGER_FORMAT(CLongFormat, long, TypeLong)
OSTREL_INTEGER_FORMAT(CULongFormat, unsigned long, TypeULong)
OSTREL_INTEGER_FORMAT(CShortFormat, short, TypeShort)
OSTREL_INTEGER_FORMAT(CUShortFormat, unsigned short, TypeUShort)
#undef OSTREL_INTEGER_FORMAT

}  // namespace Ostrel::Common
