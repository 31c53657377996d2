#include "FormatSupport.h"

#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/Value.h>

namespace Ostrel::Common {

// Text conversion of a value through a format, or through the shared default format of its type.
// The value dispatches on its own tag to the format's operation of that type (the format's CValue
// operations are not used), always with a null context. Without a format, strings pass unchanged.

namespace {

// The value's own payload, handed to the typed operation of one family.
template <typename Text, typename Convert>
Text ByTag(const CValue& value, Convert convert)
{
    switch (value.GetType()) {
    case TypeMfcString: return convert(static_cast<const CString&>(value));
    case TypeStlString: return convert(static_cast<const StlString&>(value));
    case TypeChar: return convert(static_cast<char>(value));
    case TypeUChar: return convert(static_cast<unsigned char>(value));
    case TypeShort: return convert(static_cast<short>(value));
    case TypeUShort: return convert(static_cast<unsigned short>(value));
    case TypeLong: return convert(static_cast<long>(value));
    case TypeULong: return convert(static_cast<unsigned long>(value));
    case TypeInt64: return convert(static_cast<__int64>(value));
    case TypeBool: return convert(static_cast<bool>(value));
    case TypeFloat: return convert(static_cast<float>(value));
    case TypeDouble: return convert(static_cast<double>(value));
    case TypeObjectPtr: return convert(static_cast<CDataObject*>(value));
    default: return Text();
    }
}

// Parses into a temporary of the value's own type and stores it only when the format accepts the
// text; the tag never changes.
template <typename Parse>
bool IntoOwnType(CValue& value, Parse parse)
{
    auto into = [&](auto local) {
        if (!parse(local))
            return false;
        value = local;
        return true;
    };
    switch (value.GetType()) {
    case TypeMfcString: return into(CString());
    case TypeStlString: return into(StlString());
    case TypeChar: return into(char(0));
    case TypeUChar: return into(static_cast<unsigned char>(0));
    case TypeShort: return into(short(0));
    case TypeUShort: return into(static_cast<unsigned short>(0));
    case TypeLong: return into(0L);
    case TypeULong: return into(0UL);
    case TypeInt64: return into(static_cast<__int64>(0));
    case TypeBool: return into(false);
    case TypeFloat: return into(0.0f);
    case TypeDouble: return into(0.0);
    case TypeObjectPtr: return into(static_cast<CDataObject*>(nullptr));
    default: return false;
    }
}

const CFormat& FormatFor(const CFormat* format, EnType type)
{
    return format ? *format : CFormat::GetDefaultFormat(type);
}

}  // namespace

StlString CValue::FormatStl(const CFormat* format) const
{
    if (m_type == TypeEmpty)
        return StlString();
    if (!format && m_type == TypeStlString)
        return *m_payload.stl;
    if (!format && m_type == TypeMfcString)
        return FormatSupport::ToStl(*m_payload.mfc);
    const CFormat& f = FormatFor(format, m_type);
    return ByTag<StlString>(*this, [&](const auto& payload) { return f.FormatStl(payload, nullptr); });
}

CString CValue::FormatMfc(const CFormat* format) const
{
    if (m_type == TypeEmpty)
        return CString();
    if (!format && m_type == TypeMfcString)
        return *m_payload.mfc;
    if (!format && m_type == TypeStlString)
        return FormatSupport::ToMfc(*m_payload.stl);
    const CFormat& f = FormatFor(format, m_type);
    return ByTag<CString>(*this, [&](const auto& payload) { return f.FormatMfc(payload, nullptr); });
}

bool CValue::ParseStl(const CFormat* format, const StlString& text)
{
    if (m_type == TypeEmpty)
        return false;
    if (!format && m_type == TypeStlString) {
        *m_payload.stl = text;
        return true;
    }
    if (!format && m_type == TypeMfcString) {
        *m_payload.mfc = FormatSupport::ToMfc(text);
        return true;
    }
    const CFormat& f = FormatFor(format, m_type);
    return IntoOwnType(*this, [&](auto& local) { return f.ParseStl(text, local, nullptr); });
}

bool CValue::ParseMfc(const CFormat* format, const CString& text)
{
    if (m_type == TypeEmpty)
        return false;
    if (!format && m_type == TypeMfcString) {
        *m_payload.mfc = text;
        return true;
    }
    if (!format && m_type == TypeStlString) {
        *m_payload.stl = FormatSupport::ToStl(text);
        return true;
    }
    const CFormat& f = FormatFor(format, m_type);
    return IntoOwnType(*this, [&](auto& local) { return f.ParseMfc(text, local, nullptr); });
}

}  // namespace Ostrel::Common
