#pragma once

#include <string>
#include <tchar.h>

namespace Ostrel::Common {

// The value-type code shared by values, fields, formats and editors. 32 bits in memory, one byte in
// byte streams; the numbers are part of every stored stream and must never change.
enum EnType
{
    TypeEmpty = 0,
    TypeMfcString = 1,   // CString
    TypeStlString = 2,   // StlString
    TypeChar = 3,        // signed 8-bit
    TypeUChar = 4,
    TypeShort = 5,       // 16-bit
    TypeUShort = 6,
    TypeLong = 7,        // 32-bit
    TypeULong = 8,
    TypeInt64 = 9,
    TypeBool = 10,
    TypeFloat = 11,
    TypeDouble = 12,
    TypeObjectPtr = 13   // CDataObject*, never owned
};

// The standard string of the build's character type: 8-bit in the 8-bit builds, UTF-16 in the UTF-16
// builds, as is CString.
typedef std::basic_string<TCHAR> StlString;

}  // namespace Ostrel::Common
