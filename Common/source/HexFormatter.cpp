/*
 * Converts integers to uppercase hexadecimal text and reads such text back. Each narrow formatting
 * overload turns its argument into the bit pattern of its own width, held as a non-negative 64-bit
 * value, and passes it with that width's digit count to the general writer. Each narrow reading
 * overload reads the text into 64 bits first and keeps the result only when no bit lies above the
 * target's width.
 */
#include <Ostrel/Common/HexFormatter.h>

#include <cstdint>

namespace Ostrel::Common {

// Digits go into a 16-character buffer from the right. Without fullWidth the loop stops once the
// remaining value is 0, so 0x1A with 8 digits gives "1A", and with fullWidth it gives "0000001A".
// A negative value never shifts down to 0, so it always fills all digits.
StlString CHexFormatter::ToString(__int64 value, int digits, bool fullWidth)
{
    static const TCHAR kDigits[] = _T("0123456789ABCDEF");
    if (digits < 0)
        digits = 0;
    if (digits > 16)
        digits = 16;
    TCHAR text[16];
    int start = 16;
    for (int written = 0; written < digits && (fullWidth || value != 0); ++written) {
        text[--start] = kDigits[value & 0xF];
        value >>= 4;   // arithmetic: a negative value keeps its sign bits
    }
    // Nothing written (a zero value without fullWidth, or 0 digits) still gives "0".
    if (start == 16)
        return StlString(_T("0"));
    return StlString(text + start, text + 16);
}

namespace {

// Zero-extends through the unsigned type of the target width: a char of -1 becomes 255, so it
// prints as "FF" rather than sixteen digits.
template <typename Unsigned, typename T>
__int64 Pattern(T value)
{
    return static_cast<__int64>(static_cast<Unsigned>(value));
}

}  // namespace

StlString CHexFormatter::ToString(char value, bool fullWidth)
{
    return ToString(Pattern<std::uint8_t>(value), 2, fullWidth);
}

StlString CHexFormatter::ToString(unsigned char value, bool fullWidth)
{
    return ToString(Pattern<std::uint8_t>(value), 2, fullWidth);
}

StlString CHexFormatter::ToString(short value, bool fullWidth)
{
    return ToString(Pattern<std::uint16_t>(value), 4, fullWidth);
}

StlString CHexFormatter::ToString(unsigned short value, bool fullWidth)
{
    return ToString(Pattern<std::uint16_t>(value), 4, fullWidth);
}

StlString CHexFormatter::ToString(long value, bool fullWidth)
{
    return ToString(Pattern<std::uint32_t>(value), 8, fullWidth);
}

StlString CHexFormatter::ToString(unsigned long value, bool fullWidth)
{
    return ToString(Pattern<std::uint32_t>(value), 8, fullWidth);
}

StlString CHexFormatter::ToString(__int64 value, bool fullWidth)
{
    return ToString(value, 16, fullWidth);
}

namespace {

int DigitValue(TCHAR c)
{
    if (c >= _T('0') && c <= _T('9'))
        return c - _T('0');
    if (c >= _T('A') && c <= _T('F'))
        return c - _T('A') + 10;
    if (c >= _T('a') && c <= _T('f'))
        return c - _T('a') + 10;
    return -1;
}

// Reads into 64 bits, then stores the pattern when it fits the target's width.
template <typename T>
bool ToHexOfWidth(const StlString& text, T& value, int bits)
{
    __int64 wide = 0;
    if (!CHexFormatter::ToHex(text, wide))
        return false;
    // Any bit at or above the target width rejects the text. For 8 bits, "1FF" gives 0x1FF >> 8 =
    // 1, so the result is false.
    if (static_cast<std::uint64_t>(wide) >> bits != 0)
        return false;
    value = static_cast<T>(wide);
    return true;
}

}  // namespace

bool CHexFormatter::ToHex(const StlString& text, __int64& value)
{
    // Zeros and anything else before the first nonzero hexadecimal digit are skipped, as is
    // anything after the last digit, so "0x00FF" reads as 0xFF. A text with no nonzero digit reads
    // as 0.
    const StlString::size_type first = text.find_first_of(_T("123456789abcdefABCDEF"));
    if (first == StlString::npos) {
        value = 0;
        return true;
    }
    const StlString::size_type last = text.find_last_of(_T("0123456789abcdefABCDEF"));
    // More than 16 significant digits cannot fit 64 bits; leading zeros do not count toward the
    // 16.
    if (last - first + 1 > 16)
        return false;
    std::uint64_t result = 0;
    for (StlString::size_type i = first; i <= last; ++i) {
        const int digit = DigitValue(text[i]);
        // Between the first and last digit only hexadecimal digits may stand: "1 A" fails on the
        // blank.
        if (digit < 0)
            return false;
        result = result << 4 | static_cast<std::uint64_t>(digit);
    }
    value = static_cast<__int64>(result);
    return true;
}

bool CHexFormatter::ToHex(const StlString& text, char& value) { return ToHexOfWidth(text, value, 8); }
bool CHexFormatter::ToHex(const StlString& text, unsigned char& value) { return ToHexOfWidth(text, value, 8); }
bool CHexFormatter::ToHex(const StlString& text, short& value) { return ToHexOfWidth(text, value, 16); }
bool CHexFormatter::ToHex(const StlString& text, unsigned short& value) { return ToHexOfWidth(text, value, 16); }
bool CHexFormatter::ToHex(const StlString& text, long& value) { return ToHexOfWidth(text, value, 32); }
bool CHexFormatter::ToHex(const StlString& text, unsigned long& value) { return ToHexOfWidth(text, value, 32); }

}  // namespace Ostrel::Common
