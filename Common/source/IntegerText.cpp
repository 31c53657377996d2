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

__int64 ParseLenient(const StlString& text)
{
    // The kept characters are digits and "-": the number starts at the first kept character.
    StlString::size_type i = text.find_first_of(_T("0123456789-"));
    if (i == StlString::npos)
        return 0;
    const StlString::size_type end = text.size();
    auto isKept = [](TCHAR c) { return (c >= _T('0') && c <= _T('9')) || c == _T('-'); };
    auto nextKept = [&](StlString::size_type from) {
        while (from < end && !isKept(text[from]))
            ++from;
        return from;
    };

    bool negative = false;
    if (text[i] == _T('-')) {
        negative = true;
        i = nextKept(i + 1);
    }
    const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
    std::uint64_t magnitude = 0;
    for (; i < end && text[i] >= _T('0') && text[i] <= _T('9'); i = nextKept(i + 1)) {
        const unsigned digit = static_cast<unsigned>(text[i] - _T('0'));
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    return negative ? static_cast<__int64>(0 - magnitude) : static_cast<__int64>(magnitude);
}

}  // namespace Ostrel::Common::IntegerText
