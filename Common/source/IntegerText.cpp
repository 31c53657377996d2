/*
 * Writes and reads the decimal text of the integer formats. The writer builds the text right to
 * left with optional digit grouping, and the reader makes one lenient pass that saturates at the
 * 64-bit bounds.
 */
#include "FormatSupport.h"
#include "IntegerText.h"

#include <cstdint>

namespace Ostrel::Common::IntegerText {

StlString Decimal(unsigned __int64 magnitude, bool negative, TCHAR separator)
{
    const bool separated = FormatSupport::IsPrintable(separator);
    TCHAR text[32];   // 20 digits, 6 separators and the sign at most
    int start = 32;
    int digits = 0;
    // The do-while writes "0" for 0. A separator goes in before a digit once a multiple of three
    // digits is written, so 1234567 becomes "1,234,567".
    do {
        if (separated && digits > 0 && digits % 3 == 0)
            text[--start] = separator;
        text[--start] = static_cast<TCHAR>(_T('0') + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (negative)
        text[--start] = _T('-');
    return StlString(text + start, text + 32);
}

bool ParseLenient(const StlString& text, __int64& number)
{
    // One pass: the number is read while the text is searched for the hexadecimal mark.
    enum { BeforeNumber, AfterSign, InDigits, Done } state = BeforeNumber;
    bool negative = false;
    std::uint64_t magnitude = 0;
    std::uint64_t limit = (std::uint64_t(1) << 63) - 1;
    TCHAR previous = 0;
    for (const TCHAR c : text) {
        // Only a lowercase "x" directly after "0" counts, and previous tracks dropped characters
        // too: "10x5" fails, while "0 x5" and "0X5" do not.
        if (c == _T('x') && previous == _T('0'))
            return false;
        previous = c;
        const bool digit = c >= _T('0') && c <= _T('9');
        if (!digit && c != _T('-'))
            continue;   // dropped: blanks, separators, points and letters alike
        switch (state) {
        case BeforeNumber:
            if (digit) {
                magnitude = static_cast<unsigned>(c - _T('0'));
                state = InDigits;
            } else {
                negative = true;
                limit = std::uint64_t(1) << 63;
                state = AfterSign;
            }
            break;
        case AfterSign:
        case InDigits:
            if (digit) {
                const unsigned d = static_cast<unsigned>(c - _T('0'));
                // Saturates instead of overflowing, since magnitude*10 + d fits the limit exactly
                // when magnitude <= (limit - d) / 10. The limit is 2^63 - 1, or 2^63 after a "-",
                // so "-9223372036854775808" reads exactly.
                magnitude = magnitude > (limit - d) / 10 ? limit : magnitude * 10 + d;
                state = InDigits;
            } else {
                state = Done;   // a "-" ends the number
            }
            break;
        case Done:
            break;
        }
    }
    // The unsigned negation wraps, so a magnitude of 2^63 becomes the most negative value, and a
    // lone "-" gives 0.
    number = negative ? static_cast<__int64>(0 - magnitude) : static_cast<__int64>(magnitude);
    return true;
}

}  // namespace Ostrel::Common::IntegerText
