/*
 * Implements a format that renders every value as empty text and never parses, for both string
 * kinds and every supported value type. It is built for TypeEmpty by default or for a given type.
 * Its serialization handles only a version.
 */
#include "FormatSupport.h"

#include <Ostrel/Common/EmptyFormat.h>
#include <Ostrel/Common/FormatFactory.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

// Expands the shared format members for this class under the given name.
OSTREL_FORMAT_CLASS_MEMBERS(CEmptyFormat, "Common::CEmptyFormat")

CEmptyFormat::CEmptyFormat()
    : CFormat(TypeEmpty)
{
}

CEmptyFormat::CEmptyFormat(EnType type)
    : CFormat(type)
{
}

CEmptyFormat::CEmptyFormat(const CEmptyFormat& other) = default;
CEmptyFormat::~CEmptyFormat() = default;

// Each expansion gives four members for one type: both Format calls return empty text, and both
// Parse calls return false without touching the target.
#define OSTREL_EMPTY_FORMAT_OPERATIONS(Type, Argument)                                                   \
    CString CEmptyFormat::FormatMfc(Argument, const CDataObject*) const { return CString(); }            \
    bool CEmptyFormat::ParseMfc(const CString&, Type&, const CDataObject*) const { return false; }       \
    StlString CEmptyFormat::FormatStl(Argument, const CDataObject*) const { return StlString(); }        \
    bool CEmptyFormat::ParseStl(const StlString&, Type&, const CDataObject*) const { return false; }
OSTREL_EMPTY_FORMAT_OPERATIONS(CValue, const CValue&)
OSTREL_EMPTY_FORMAT_OPERATIONS(CDataObject*, CDataObject*)
OSTREL_EMPTY_FORMAT_OPERATIONS(double, double)
OSTREL_EMPTY_FORMAT_OPERATIONS(float, float)
OSTREL_EMPTY_FORMAT_OPERATIONS(bool, bool)
OSTREL_EMPTY_FORMAT_OPERATIONS(__int64, __int64)
OSTREL_EMPTY_FORMAT_OPERATIONS(unsigned long, unsigned long)
OSTREL_EMPTY_FORMAT_OPERATIONS(long, long)
OSTREL_EMPTY_FORMAT_OPERATIONS(unsigned short, unsigned short)
OSTREL_EMPTY_FORMAT_OPERATIONS(short, short)
OSTREL_EMPTY_FORMAT_OPERATIONS(unsigned char, unsigned char)
OSTREL_EMPTY_FORMAT_OPERATIONS(char, char)
OSTREL_EMPTY_FORMAT_OPERATIONS(StlString, const StlString&)
OSTREL_EMPTY_FORMAT_OPERATIONS(CString, const CString&)
#undef OSTREL_EMPTY_FORMAT_OPERATIONS

void CEmptyFormat::Serialize(CSerializer& serializer)
{
    // Only the version is serialized; the message is what the helper reports when a stored version
    // cannot be read.
    FormatSupport::SerializeVersion(serializer, GetSerializeVertion(),
                                    "CEmptyFormat doesn't support current version and can't be deserialized.");
}

}  // namespace Ostrel::Common
