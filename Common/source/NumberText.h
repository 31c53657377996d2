#pragma once

// Reading a decimal number at the start of a piece of text, as the date and duration parsers do: the
// form of the C library's plain conversion to int (leading white space, an optional sign, digits; 0
// when no digit follows). A number beyond the int range reads as the nearest bound.
//
// The UTF-16 builds read numbers from 8-bit text converted through the current C locale
// (CWideStringHelper::ToString). ASCII converts to itself in every locale, so only a piece that holds
// other characters is converted, and one that the locale cannot represent reads as 0.
#include <Ostrel/Common/ValueType.h>
#include <Ostrel/Common/WideStringHelper.h>

#include <climits>

namespace Ostrel::Common::NumberText {

template <typename Char>
int ReadAsciiInt(const Char* begin, const Char* end)
{
    const Char* p = begin;
    while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    long long magnitude = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
        if (magnitude <= INT_MAX)
            magnitude = magnitude * 10 + (*p - '0');
    }
    if (negative)
        return magnitude > -static_cast<long long>(INT_MIN) ? INT_MIN : static_cast<int>(-magnitude);
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

inline int ReadInt(const TCHAR* begin, const TCHAR* end)
{
#ifdef _UNICODE
    for (const TCHAR* p = begin; p != end; ++p) {
        if (static_cast<unsigned>(*p) >= 0x80) {
            const std::string narrow = CWideStringHelper::ToString(std::wstring(begin, end));
            return ReadAsciiInt(narrow.data(), narrow.data() + narrow.size());
        }
    }
#endif
    return ReadAsciiInt(begin, end);
}

inline bool IsDigit(TCHAR character)
{
    return character >= _T('0') && character <= _T('9');
}

// Drops what precedes the first digit and what follows the last one, unless the last digit is the
// first character. False, with the text left as it is, for a text without digits.
inline bool TrimToDigits(StlString& text)
{
    size_t first = 0;
    while (first < text.size() && !IsDigit(text[first]))
        ++first;
    if (first == text.size())
        return false;
    text.erase(0, first);
    size_t last = text.size() - 1;
    while (!IsDigit(text[last]))
        --last;
    if (last > 0)
        text.erase(last + 1);
    return true;
}

}  // namespace Ostrel::Common::NumberText
