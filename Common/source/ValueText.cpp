#include "FormatSupport.h"
#include "ValueDispatch.h"

#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/Value.h>

namespace Ostrel::Common {

// Text conversion of a value through a format, or through the shared default format of its type.
// The value dispatches on its own tag to the format's operation of that type (the format's CValue
// operations are not used), always with a null context. Without a format, strings pass unchanged.

namespace {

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
    return ValueDispatch::ByTag<StlString>(*this, [&](const auto& payload) { return f.FormatStl(payload, nullptr); });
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
    return ValueDispatch::ByTag<CString>(*this, [&](const auto& payload) { return f.FormatMfc(payload, nullptr); });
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
    return ValueDispatch::IntoType(m_type, *this, [&](auto& local) { return f.ParseStl(text, local, nullptr); });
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
    return ValueDispatch::IntoType(m_type, *this, [&](auto& local) { return f.ParseMfc(text, local, nullptr); });
}

}  // namespace Ostrel::Common
