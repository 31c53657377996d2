#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>

namespace Ostrel::Common {

// Upper-case hexadecimal text of integers and its reading back, for the hexadecimal styles of the
// integer formats.
class OSTREL_API CHexFormatter
{
public:
    // The digits of the value's bit pattern at its type's width (2, 4, 8 or 16 digits at most): all
    // of them, leading zeros included, with fullWidth, else up to the highest non-zero digit; "0"
    // for zero.
    static StlString ToString(char value, bool fullWidth);
    static StlString ToString(unsigned char value, bool fullWidth);
    static StlString ToString(short value, bool fullWidth);
    static StlString ToString(unsigned short value, bool fullWidth);
    static StlString ToString(long value, bool fullWidth);
    static StlString ToString(unsigned long value, bool fullWidth);
    static StlString ToString(__int64 value, bool fullWidth);
    // At most digits digits (clamped to 0..16), the lowest ones. A negative value keeps its sign bits
    // while it is shifted, so it always fills the digit count.
    static StlString ToString(__int64 value, int digits, bool fullWidth);

    // Reads the hexadecimal digits of a text: everything before the first non-zero digit (zeros,
    // blanks, a sign, a "0x" prefix) and after the last digit is ignored; a text without a non-zero
    // digit reads as 0. Fails for another character between the digits, for more than 16 digits and
    // for a pattern wider than the target; the target changes only on success. The pattern is stored
    // as is, so FF read into a char gives -1.
    static bool ToHex(const StlString& text, char& value);
    static bool ToHex(const StlString& text, unsigned char& value);
    static bool ToHex(const StlString& text, short& value);
    static bool ToHex(const StlString& text, unsigned short& value);
    static bool ToHex(const StlString& text, long& value);
    static bool ToHex(const StlString& text, unsigned long& value);
    static bool ToHex(const StlString& text, __int64& value);
};

}  // namespace Ostrel::Common
