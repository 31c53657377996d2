#include "FormatSupport.h"
#include "ValueDispatch.h"

#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/Value.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

// Reached when a format is asked for a type it does not convert.
StlString Unconverted()
{
    ASSERT(!"the format does not convert this value type");
    return StlString();
}

bool Unparsed()
{
    ASSERT(!"the format does not parse this value type");
    return false;
}

}  // namespace

CFormat::CFormat(EnType type)
    : m_type(type)
{
}

CFormat::CFormat(const CFormat& other)
    : m_type(other.m_type)
{
}

CFormat::~CFormat() = default;

EnType CFormat::GetType() const
{
    return m_type;
}

int CFormat::GetSerializeVertion()
{
    return 1;
}

bool CFormat::IsDate() const { return false; }
bool CFormat::IsEnum() const { return false; }
StlString CFormat::GetFormatName() const { return StlString(); }
bool CFormat::IsSerializableType() const { return false; }

void CFormat::Serialize(CSerializer& serializer)
{
    if (serializer.GetMode() == CSerializer::ModeStore) {
        serializer << GetSerializeVertion();
    } else {
        int version = 0;
        serializer >> version;
    }
}

// The typed operations of the base: the format was used with a type it does not convert.
#define OSTREL_FORMAT_BASE(Type, Argument)                                                                          \
    CString CFormat::FormatMfc(Argument, const CDataObject*) const { return FormatSupport::ToMfc(Unconverted()); } \
    StlString CFormat::FormatStl(Argument, const CDataObject*) const { return Unconverted(); }                      \
    bool CFormat::ParseMfc(const CString&, Type&, const CDataObject*) const { return Unparsed(); }                 \
    bool CFormat::ParseStl(const StlString&, Type&, const CDataObject*) const { return Unparsed(); }

OSTREL_FORMAT_BASE(CDataObject*, CDataObject*)
OSTREL_FORMAT_BASE(double, double)
OSTREL_FORMAT_BASE(float, float)
OSTREL_FORMAT_BASE(bool, bool)
OSTREL_FORMAT_BASE(__int64, __int64)
OSTREL_FORMAT_BASE(unsigned long, unsigned long)
OSTREL_FORMAT_BASE(long, long)
OSTREL_FORMAT_BASE(unsigned short, unsigned short)
OSTREL_FORMAT_BASE(short, short)
OSTREL_FORMAT_BASE(unsigned char, unsigned char)
OSTREL_FORMAT_BASE(char, char)
OSTREL_FORMAT_BASE(StlString, const StlString&)
OSTREL_FORMAT_BASE(CString, const CString&)
#undef OSTREL_FORMAT_BASE

namespace {

// A value is formatted when its tag is the format's type; a string of either kind passes for a
// format of either string kind and then reaches the operation of its own kind.
bool Accepts(EnType formatType, EnType tag)
{
    const bool bothStrings = (tag == TypeMfcString || tag == TypeStlString) &&
                             (formatType == TypeMfcString || formatType == TypeStlString);
    return tag == formatType || bothStrings;
}

}  // namespace

CString CFormat::FormatMfc(const CValue& value, const CDataObject* pObject) const
{
    if (!Accepts(m_type, value.GetType()))
        return CString();
    return ValueDispatch::ByTag<CString>(value, [&](const auto& payload) { return FormatMfc(payload, pObject); });
}

StlString CFormat::FormatStl(const CValue& value, const CDataObject* pObject) const
{
    if (!Accepts(m_type, value.GetType()))
        return StlString();
    return ValueDispatch::ByTag<StlString>(value, [&](const auto& payload) { return FormatStl(payload, pObject); });
}

bool CFormat::ParseMfc(const CString& text, CValue& value, const CDataObject* pObject) const
{
    return ValueDispatch::IntoType(m_type, value, [&](auto& local) { return ParseMfc(text, local, pObject); });
}

bool CFormat::ParseStl(const StlString& text, CValue& value, const CDataObject* pObject) const
{
    return ValueDispatch::IntoType(m_type, value, [&](auto& local) { return ParseStl(text, local, pObject); });
}

// The serializer's pair for formats: both follow the serializer's mode.
// As for values and data objects: a restoring serializer must never read into the constant format.
CSerializer& CSerializer::operator<<(const CFormat& format)
{
    CheckStore();
    const_cast<CFormat&>(format).Serialize(*this);
    return *this;
}

CSerializer& CSerializer::operator>>(CFormat& format)
{
    format.Serialize(*this);
    return *this;
}

}  // namespace Ostrel::Common
