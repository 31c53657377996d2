// The formatted access of CDataObject: a field's value as text of either string kind, and back.
#include "FieldAccess.h"
#include "FieldLookup.h"
#include "FormatSupport.h"

#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/Format.h>

#include <type_traits>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

// The format argument, else the field's own format, else the shared default of the field's type.
const CFormat& ChooseFormat(const CFormat* format, const CField& field)
{
    if (format)
        return *format;
    if (field.GetFormat())
        return *field.GetFormat();
    return CFormat::GetDefaultFormat(field.GetType());
}

// The two string kinds meet here: a text handed over unparsed takes the field's kind, up to its first
// NUL when the kinds differ.
template <typename To>
To ConvertText(const CString& text)
{
    if constexpr (std::is_same_v<To, CString>)
        return text;
    else
        return FormatSupport::ToStl(text);
}

template <typename To>
To ConvertText(const StlString& text)
{
    if constexpr (std::is_same_v<To, StlString>)
        return text;
    else
        return FormatSupport::ToMfc(text);
}

template <typename T>
CString FormatAs(const CFormat& format, const CString*, const T& value, const CDataObject* context)
{
    return format.FormatMfc(value, context);
}

template <typename T>
StlString FormatAs(const CFormat& format, const StlString*, const T& value, const CDataObject* context)
{
    return format.FormatStl(value, context);
}

template <typename Text>
Text ReadText(const CDataObject::FieldEntry& entry, const CFormat* format)
{
    if (!entry.first || !entry.second)
        return Text();
    const CFormat& chosen = ChooseFormat(format, *entry.first);
    return VisitType(
        entry.first->GetType(),
        [&](auto tag) {
            typedef typename decltype(tag)::Type T;
            if (!FieldAccessors<T>::Getter(*entry.first))
                return Text();
            return FormatAs(chosen, static_cast<const Text*>(nullptr), ReadField<T>(entry), entry.second);
        },
        Text());
}

template <typename Text>
bool WriteText(const CDataObject::FieldEntry& entry, const Text& text, const CFormat* format)
{
    if (!entry.first || !entry.second)
        return false;
    const CFormat& chosen = ChooseFormat(format, *entry.first);
    auto parse = [&](auto& value) {
        if constexpr (std::is_same_v<Text, CString>)
            return chosen.ParseMfc(text, value, entry.second);
        else
            return chosen.ParseStl(text, value, entry.second);
    };
    return VisitType(
        entry.first->GetType(),
        [&](auto tag) {
            typedef typename decltype(tag)::Type T;
            T value = T();
            if constexpr (std::is_same_v<T, CString> || std::is_same_v<T, StlString>) {
                // A string field always takes the text: parsed when the format accepts it, else as it is.
                if (!FieldAccessors<T>::Setter(*entry.first))
                    return false;
                if (!parse(value))
                    value = ConvertText<T>(text);
                return WriteField<T>(entry, value);
            } else {
                return parse(value) && WriteField<T>(entry, value);
            }
        },
        false);
}

}  // namespace

OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
CString CDataObject::GetFormattedMfcString(long fid, const CFormat* format) const
{
    return ReadText<CString>(FieldLookup::Find(*this, fid), format);
}

OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
StlString CDataObject::GetFormattedStlString(long fid, const CFormat* format) const
{
    return ReadText<StlString>(FieldLookup::Find(*this, fid), format);
}

OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
bool CDataObject::SetFormattedMfcString(long fid, const CString& text, const CFormat* format)
{
    return WriteText<CString>(FieldLookup::Find(*this, fid), text, format);
}

OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
bool CDataObject::SetFormattedStlString(long fid, const StlString& text, const CFormat* format)
{
    return WriteText<StlString>(FieldLookup::Find(*this, fid), text, format);
}

}  // namespace Ostrel::Common
