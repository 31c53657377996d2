#include "FormatSupport.h"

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

// Hands the payload, read by the value's own tag, to the typed operation of one family.
template <typename Text, typename Format>
Text FormatByTag(const CValue& value, Format format)
{
    switch (value.GetType()) {
    case TypeMfcString: return format(static_cast<const CString&>(value));
    case TypeStlString: return format(static_cast<const StlString&>(value));
    case TypeChar: return format(static_cast<char>(value));
    case TypeUChar: return format(static_cast<unsigned char>(value));
    case TypeShort: return format(static_cast<short>(value));
    case TypeUShort: return format(static_cast<unsigned short>(value));
    case TypeLong: return format(static_cast<long>(value));
    case TypeULong: return format(static_cast<unsigned long>(value));
    case TypeInt64: return format(static_cast<__int64>(value));
    case TypeBool: return format(static_cast<bool>(value));
    case TypeFloat: return format(static_cast<float>(value));
    case TypeDouble: return format(static_cast<double>(value));
    case TypeObjectPtr: return format(static_cast<CDataObject*>(value));
    default: return Text();
    }
}

// Parses into a local of the format's own type and assigns it to the value by the typed assignment,
// which takes effect only when the value is empty or already of that type.
template <typename Parse>
bool ParseByType(EnType formatType, CValue& value, Parse parse)
{
    auto into = [&](auto local) {
        if (!parse(local))
            return false;
        value = local;
        return true;
    };
    switch (formatType) {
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

}  // namespace

CString CFormat::FormatMfc(const CValue& value, const CDataObject* pObject) const
{
    if (!Accepts(m_type, value.GetType()))
        return CString();
    return FormatByTag<CString>(value, [&](const auto& payload) { return FormatMfc(payload, pObject); });
}

StlString CFormat::FormatStl(const CValue& value, const CDataObject* pObject) const
{
    if (!Accepts(m_type, value.GetType()))
        return StlString();
    return FormatByTag<StlString>(value, [&](const auto& payload) { return FormatStl(payload, pObject); });
}

bool CFormat::ParseMfc(const CString& text, CValue& value, const CDataObject* pObject) const
{
    return ParseByType(m_type, value, [&](auto& local) { return ParseMfc(text, local, pObject); });
}

bool CFormat::ParseStl(const StlString& text, CValue& value, const CDataObject* pObject) const
{
    return ParseByType(m_type, value, [&](auto& local) { return ParseStl(text, local, pObject); });
}

// The serializer's pair for formats: both follow the serializer's mode.
CSerializer& CSerializer::operator<<(const CFormat& format)
{
    const_cast<CFormat&>(format).Serialize(*this);
    return *this;
}

CSerializer& CSerializer::operator>>(CFormat& format)
{
    format.Serialize(*this);
    return *this;
}

}  // namespace Ostrel::Common
