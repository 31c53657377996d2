/*
 * Holds the part shared by the date formats for __int64 and long values: a style word, text
 * conversion and serialization. Text conversion hands the value, the style and the current date
 * order from CPreferences to the derived class's static FormatStl and ParseStl. Serialization
 * stores the style after a version. The template is explicitly instantiated for its two derived
 * formats, so its definitions can stay in this source file.
 */
#include "FormatSupport.h"

#include <Ostrel/Common/DateFormat.h>
#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/LongDateFormat.h>

namespace Ostrel::Common {

template <class Derived, typename T>
CDateFormat<Derived, T>::CDateFormat(EnType type, unsigned long style) : CFormat(type), m_style(style)
{
}

template <class Derived, typename T>
CDateFormat<Derived, T>::CDateFormat(const CDateFormat& other) = default;
template <class Derived, typename T>
CDateFormat<Derived, T>::~CDateFormat() = default;

template <class Derived, typename T>
bool CDateFormat<Derived, T>::IsDate() const
{
    return true;
}

template <class Derived, typename T>
unsigned long CDateFormat<Derived, T>::Style() const
{
    return m_style;
}

// The CString pair forwards to the standard-string pair through the virtual table.
template <class Derived, typename T>
CString CDateFormat<Derived, T>::FormatMfc(T value, const CDataObject* pObject) const
{
    return FormatSupport::ToMfc(FormatStl(value, pObject));
}

template <class Derived, typename T>
bool CDateFormat<Derived, T>::ParseMfc(const CString& text, T& value, const CDataObject* pObject) const
{
    return ParseStl(FormatSupport::ToStl(text), value, pObject);
}

template <class Derived, typename T>
StlString CDateFormat<Derived, T>::FormatStl(T value, const CDataObject* pObject) const
{
    // The date order is read on every call, so a changed preference shows in the next text without
    // a new format object.
    return Derived::FormatStl(value, pObject, m_style, CPreferences::GetDateType());
}

template <class Derived, typename T>
bool CDateFormat<Derived, T>::ParseStl(const StlString& text, T& value, const CDataObject* pObject) const
{
    return Derived::ParseStl(text, value, pObject, m_style, CPreferences::GetDateType());
}

template <class Derived, typename T>
void CDateFormat<Derived, T>::SerializeSettings(CSerializer& serializer, int version, const char* badVersionMessage)
{
    if (serializer.GetMode() == CSerializer::ModeStore) {
        // Stored as the version followed by the style. On restore, m_style is read only when
        // RestoreVersion returns true; otherwise it keeps its value.
        FormatSupport::StoreVersion(serializer, version);
        serializer << m_style;
        return;
    }
    if (FormatSupport::RestoreVersion(serializer, version, badVersionMessage))
        serializer >> m_style;
}

template class CDateFormat<CInt64DateFormat, __int64>;
template class CDateFormat<CLongDateFormat, long>;

}  // namespace Ostrel::Common
