/*
 * Two string formats that pass values through unchanged, one for the standard string type and one
 * for the MFC CString. Formatting returns the value as it is, and parsing copies the text into the
 * value and reports success. The CString variant's standard-string entry points convert the string
 * type with FormatSupport and then call its own CString methods. Each class serializes nothing but
 * its version.
 */
#include "FormatSupport.h"

#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/StringFormats.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

// ---------------------------------------------------------------------------------------------------
// CDefaultStlStringFormat

OSTREL_FORMAT_CLASS_MEMBERS(CDefaultStlStringFormat, "Common::CDefaultStlStringFormat")

CDefaultStlStringFormat::CDefaultStlStringFormat()
    : CFormat(TypeStlString)
{
}

CDefaultStlStringFormat::CDefaultStlStringFormat(const CDefaultStlStringFormat& other) = default;
CDefaultStlStringFormat::~CDefaultStlStringFormat() = default;

OSTREL_FORMAT_MFC_FORWARDING(CDefaultStlStringFormat, StlString, const StlString&)

StlString CDefaultStlStringFormat::FormatStl(const StlString& value, const CDataObject*) const
{
    // The text is the value itself, so an empty value formats to an empty string.
    return value;
}

bool CDefaultStlStringFormat::ParseStl(const StlString& text, StlString& value, const CDataObject*) const
{
    // Any text is accepted, the empty one included, so this parse never refuses input.
    value = text;
    return true;
}

void CDefaultStlStringFormat::Serialize(CSerializer& serializer)
{
    // Only the version goes through the serializer: this class keeps no settings here.
    FormatSupport::SerializeVersion(
        serializer, GetSerializeVertion(),
        "CDefaultStlStringFormat doesn't support current version and can't be deserialized.");
}

// ---------------------------------------------------------------------------------------------------
// CDefaultMfcStringFormat

OSTREL_FORMAT_CLASS_MEMBERS(CDefaultMfcStringFormat, "Common::CDefaultMfcStringFormat")

CDefaultMfcStringFormat::CDefaultMfcStringFormat()
    : CFormat(TypeMfcString)
{
}

CDefaultMfcStringFormat::CDefaultMfcStringFormat(const CDefaultMfcStringFormat& other) = default;
CDefaultMfcStringFormat::~CDefaultMfcStringFormat() = default;

CString CDefaultMfcStringFormat::FormatMfc(const CString& value, const CDataObject*) const
{
    return value;
}

bool CDefaultMfcStringFormat::ParseMfc(const CString& text, CString& value, const CDataObject*) const
{
    value = text;
    return true;
}

StlString CDefaultMfcStringFormat::FormatStl(const CString& value, const CDataObject* pObject) const
{
    // FormatMfc decides the text, and only the string type is converted afterwards.
    return FormatSupport::ToStl(FormatMfc(value, pObject));
}

bool CDefaultMfcStringFormat::ParseStl(const StlString& text, CString& value, const CDataObject* pObject) const
{
    // The text is converted first and then handed to ParseMfc, whose result is returned; ParseMfc
    // above always returns true.
    return ParseMfc(FormatSupport::ToMfc(text), value, pObject);
}

void CDefaultMfcStringFormat::Serialize(CSerializer& serializer)
{
    FormatSupport::SerializeVersion(
        serializer, GetSerializeVertion(),
        "CDefaultMfcStringFormat doesn't support current version and can't be deserialized.");
}


}  // namespace Ostrel::Common
