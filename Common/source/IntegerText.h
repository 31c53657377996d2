#pragma once

// Decimal text of the integer formats.
#include <Ostrel/Common/ValueType.h>

namespace Ostrel::Common::IntegerText {

// An optional "-" and the digits of the magnitude, without leading zeros; the separator, when it is
// printable, goes after every third digit counted from the right (never in front of the first).
StlString Decimal(unsigned __int64 magnitude, bool negative, TCHAR separator);

// The magnitude of a signed value, the most negative one included.
inline unsigned __int64 Magnitude(__int64 value)
{
    return value < 0 ? 0 - static_cast<unsigned __int64>(value) : static_cast<unsigned __int64>(value);
}

// The lenient reading of the decimal styles: every character but digits and "-" is dropped, then an
// optional "-" and the digits that follow it are read from the start; no number reads as 0. A number
// beyond the 64-bit range is held at its bound. False, with the number not read, when the text holds
// "0x" anywhere: such a text is read as hexadecimal instead.
bool ParseLenient(const StlString& text, __int64& number);

}  // namespace Ostrel::Common::IntegerText
