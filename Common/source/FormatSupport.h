#pragma once

// What the library's concrete formats share: the crossing between the two string kinds and the
// version rule of their streams.
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/ValueType.h>

#include <afx.h>

namespace Ostrel::Common::FormatSupport {

// The text up to its first NUL, in the other string kind.
inline CString ToMfc(const StlString& text)
{
    return text.empty() ? CString() : CString(text.c_str());
}

inline StlString ToStl(const CString& text)
{
    return text.IsEmpty() ? StlString() : StlString(text.GetString());
}

// The version a concrete format writes first (the int 1 of every library format).
inline void StoreVersion(CSerializer& serializer, int version)
{
    serializer << version;
}

// Reads the stored version. A newer one than the reader's throws BadVersionException with the
// class's message; true when the settings follow, false (nothing more to read, the settings stay as
// they are) for a version below 1.
inline bool RestoreVersion(CSerializer& serializer, int ownVersion, const char* badVersionMessage)
{
    int version = 0;
    serializer >> version;
    if (version > ownVersion)
        throw CSerializer::BadVersionException(badVersionMessage);
    return version >= 1;
}

// The whole stream of a format without settings: the version alone.
inline void SerializeVersion(CSerializer& serializer, int version, const char* badVersionMessage)
{
    if (serializer.GetMode() == CSerializer::ModeStore)
        StoreVersion(serializer, version);
    else
        RestoreVersion(serializer, version, badVersionMessage);
}

// The stream of the two byte formats after the version: style (int), then three flags.
template <typename Style>
void SerializeStyleAndFlags(CSerializer& serializer, Style& style, bool& first, bool& second, bool& third,
                            int version, const char* badVersionMessage)
{
    if (serializer.GetMode() == CSerializer::ModeStore) {
        StoreVersion(serializer, version);
        serializer << static_cast<int>(style) << first << second << third;
        return;
    }
    if (!RestoreVersion(serializer, version, badVersionMessage))
        return;
    int storedStyle = 0;
    serializer >> storedStyle;
    style = static_cast<Style>(storedStyle);
    serializer >> first >> second >> third;
}

// Whether a prefix, suffix or separator character is written: its code, with the sign of the build's
// character type, lies between the blank and 128 (so 32 to 127 in the 8-bit builds).
inline bool IsPrintable(TCHAR character)
{
    const int code = character;
    return code >= 32 && code <= 128;
}

}  // namespace Ostrel::Common::FormatSupport

// The members every concrete format class defines alike: the registrar that enters the class into
// CFormatFactory while the library loads (one static instance of its Dummy), the creator, the names,
// the version, Clone (a copy on the heap) and IsSerializableType. The class's source file includes
// <Ostrel/Common/FormatFactory.h> and defines the DEBUG_NEW allocator before using it.
#define OSTREL_FORMAT_CLASS_MEMBERS(Class, RegisteredName)                                         \
    namespace {                                                                                    \
    const Class::Dummy g_registrar##Class;                                                         \
    }                                                                                              \
    Class::Dummy::Dummy() { CFormatFactory::RegisterFormat(GetFormatClassName(), &CreateFormat); } \
    CFormat* Class::CreateFormat() { return new Class; }                                           \
    StlString Class::GetFormatClassName() { return _T(RegisteredName); }                          \
    int Class::GetSerializeVertion() { return 1; }                                                 \
    CFormat* Class::Clone() const { return new Class(*this); }                                     \
    StlString Class::GetFormatName() const { return GetFormatClassName(); }                        \
    bool Class::IsSerializableType() const { return true; }

// The members that a class of a format family (the integer, floating-point and date formats) defines
// alike: the copy, the destructor, and Serialize, which runs the family's SerializeSettings with the
// class's version and its own message.
#define OSTREL_FORMAT_FAMILY_MEMBERS(Class)                                                        \
    Class::Class(const Class& other) = default;                                                    \
    Class::~Class() = default;                                                                     \
    void Class::Serialize(CSerializer& serializer)                                                 \
    {                                                                                              \
        SerializeSettings(serializer, GetSerializeVertion(),                                       \
                          #Class " doesn't support current version and can't be deserialized.");  \
    }

// The CString pair of a format's own type, forwarded to the standard-string pair through the virtual
// table, so that a derived class that overrides only the standard-string pair changes both kinds.
// Argument is the type as the format operations take it (a constant reference for strings).
#define OSTREL_FORMAT_MFC_FORWARDING(Class, Type, Argument)                                       \
    CString Class::FormatMfc(Argument value, const CDataObject* pObject) const                    \
    {                                                                                             \
        return FormatSupport::ToMfc(FormatStl(value, pObject));                                   \
    }                                                                                             \
    bool Class::ParseMfc(const CString& text, Type& value, const CDataObject* pObject) const       \
    {                                                                                             \
        return ParseStl(FormatSupport::ToStl(text), value, pObject);                              \
    }
