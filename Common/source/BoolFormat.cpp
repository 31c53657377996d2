/*
 * Formats a bool as the text true or false, and parses text back by dropping spaces, tabs and line
 * breaks, lowering ASCII capitals and comparing what is left with the true text. The only
 * serialized setting is the version.
 */
#include "FormatSupport.h"

#include <Ostrel/Common/BoolFormat.h>
#include <Ostrel/Common/FormatFactory.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

const StlString& TrueText()
{
    static const StlString text(_T("true"));
    return text;
}

const StlString& FalseText()
{
    static const StlString text(_T("false"));
    return text;
}

}  // namespace

OSTREL_FORMAT_CLASS_MEMBERS(CBoolFormat, "Common::CBoolFormat")
OSTREL_FORMAT_MFC_FORWARDING(CBoolFormat, bool, bool)

CBoolFormat::CBoolFormat()
    : CFormat(TypeBool)
{
}

CBoolFormat::CBoolFormat(const CBoolFormat& other) = default;
CBoolFormat::~CBoolFormat() = default;

StlString CBoolFormat::FormatStl(bool value, const CDataObject*) const
{
    return value ? TrueText() : FalseText();
}

// Parsing never fails: any text that is not a form of true gives false, including empty text. For
// example " TR ue\n" becomes "true" and gives true, while "yes" gives false.
bool CBoolFormat::ParseStl(const StlString& text, bool& value, const CDataObject*) const
{
    StlString word;
    word.reserve(text.size());
    for (TCHAR c : text) {
        if (c == _T(' ') || c == _T('\t') || c == _T('\r') || c == _T('\n'))
            continue;
        // Only A to Z are lowered, so other letters keep their case and then fail to match.
        word += (c >= _T('A') && c <= _T('Z')) ? static_cast<TCHAR>(c - _T('A') + _T('a')) : c;
    }
    value = word == TrueText();
    return true;
}

void CBoolFormat::Serialize(CSerializer& serializer)
{
    FormatSupport::SerializeVersion(serializer, GetSerializeVertion(),
                                    "CBoolFormat doesn't support current version and can't be deserialized.");
}

}  // namespace Ostrel::Common
