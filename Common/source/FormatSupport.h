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

// Whether a prefix, suffix or separator character is written: its code, with the sign of the build's
// character type, lies between the blank and 128 (so 32 to 127 in the 8-bit builds).
inline bool IsPrintable(TCHAR character)
{
    const int code = character;
    return code >= 32 && code <= 128;
}

}  // namespace Ostrel::Common::FormatSupport
