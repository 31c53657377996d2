#include "FormatSupport.h"
#include "IntegerText.h"
#include "NumberText.h"

#include <Ostrel/Common/FloatingFormats.h>
#include <Ostrel/Common/FormatFactory.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

using NumberText::IsDigit;

// The constants of one type. Thresholds are powers of ten, named by their exponent: a magnitude
// below 10^zeroBelow is 0; from 10^scientificFrom, and below 10^scientificBelow, the text is in
// scientific notation.
template <typename F>
struct Limits;

template <>
struct Limits<double>
{
    static constexpr int maxMantissaLen = 9;
    static constexpr int zeroBelow = -10;
    static constexpr int scientificFrom = 13;
    static constexpr int scientificBelow = -9;
};

template <>
struct Limits<float>
{
    static constexpr int maxMantissaLen = 6;
    static constexpr int zeroBelow = -7;
    static constexpr int scientificFrom = 10;
    static constexpr int scientificBelow = -6;
};

template <typename F>
char PrecisionInRange(char precision)
{
    return static_cast<char>(precision < 0 ? 0 : precision > Limits<F>::maxMantissaLen ? Limits<F>::maxMantissaLen
                                                                                       : precision);
}

// A precision handed to a constructor is a programming choice: out of range, it is reported and
// brought into range. One read from a stream is outside input and only brought into range.
template <typename F>
char CorrectPrecision(char precision)
{
    ASSERT(precision >= 0 && precision <= Limits<F>::maxMantissaLen);
    return PrecisionInRange<F>(precision);
}

// A decimal number without its sign: the significant digits digits[0..count) (the first and the last
// not 0) with the first digit standing for 10^exponent. Zero has no digits.
struct Decimal
{
    char digits[24];
    int count = 0;
    int exponent = 0;
};

// The shortest decimal that reads back as the magnitude of x (x finite).
template <typename F>
Decimal Shortest(F x)
{
    char text[48];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof(text), std::fabs(x), std::chars_format::scientific);
    Decimal decimal;
    const char* p = text;
    for (; p != written.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            decimal.digits[decimal.count++] = *p;
    }
    if (p != written.ptr)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, decimal.exponent);
    while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '0')
        --decimal.count;
    return decimal;
}

// The value of the type F nearest to the decimal, as parsing reads it.
template <typename F>
F ValueOf(const Decimal& decimal, bool negative)
{
    if (decimal.count == 0)
        return negative ? -F(0) : F(0);
    char text[48];
    char* p = text;
    if (negative)
        *p++ = '-';
    *p++ = decimal.digits[0];
    *p++ = '.';
    for (int i = 1; i < decimal.count; ++i)
        *p++ = decimal.digits[i];
    *p++ = 'e';
    p = std::to_chars(p, text + sizeof(text), decimal.exponent).ptr;
    F value = 0;
    std::from_chars(text, p, value);
    return value;
}

// Keeps the first keep digits, rounding half away from zero; true when digits were dropped.
bool RoundTo(Decimal& decimal, int keep)
{
    if (keep >= decimal.count)
        return false;
    const bool up = keep >= 0 && decimal.digits[keep] >= '5';
    decimal.count = keep > 0 ? keep : 0;
    if (up) {
        int last = keep - 1;
        while (last >= 0 && decimal.digits[last] == '9')
            --last;
        if (last < 0) {
            decimal.digits[0] = '1';
            decimal.count = 1;
            ++decimal.exponent;
        } else {
            ++decimal.digits[last];
            decimal.count = last + 1;
        }
    }
    while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '0')
        --decimal.count;
    return true;
}

enum class Notation
{
    Zero,
    Fixed,
    Scientific
};

// The notation of a magnitude, told by its decimal exponent. The shortest decimal of a value lies on
// the same side of a power of ten as the value does of that power's nearest F, so this is the
// comparison with the thresholds as the type holds them.
template <typename F>
Notation NotationOf(const Decimal& decimal)
{
    using L = Limits<F>;
    if (decimal.count == 0 || decimal.exponent < L::zeroBelow)
        return Notation::Zero;
    if (decimal.exponent >= L::scientificFrom || decimal.exponent < L::scientificBelow)
        return Notation::Scientific;
    return Notation::Fixed;
}

// The decimal a value is written as: its shortest decimal, rounded once to the precision of its
// notation (decimals in fixed notation, digits after the first in scientific notation). A rounded
// decimal reads back as another value, and that value must be written as the same decimal, or a text
// read and written again would drift: the rounded decimal is kept when it is sure to be that value's
// own shortest decimal in the same notation (few enough digits that every such decimal reads back as a
// value of its own), and otherwise the value it reads back as is written instead, which its text then
// reads back as exactly. A decimal rounded to no digits in fixed notation stays as the fixed zero.
template <typename F>
Decimal Written(F x, int precision, Notation& notation)
{
    const bool negative = x < 0;
    Decimal decimal = Shortest(x);
    for (int pass = 0; pass < 3; ++pass) {
        notation = NotationOf<F>(decimal);
        if (notation == Notation::Zero)
            return decimal;
        const int keep = notation == Notation::Fixed ? decimal.exponent + 1 + precision : precision + 1;
        if (!RoundTo(decimal, keep) || decimal.count == 0)
            return decimal;
        if (decimal.count <= std::numeric_limits<F>::digits10 && NotationOf<F>(decimal) == notation)
            return decimal;
        decimal = Shortest(ValueOf<F>(decimal, negative));
    }
    notation = NotationOf<F>(decimal);
    return decimal;
}

// The run-time's scientific notation ("%.<p>e", three exponent digits), then the zeros in front of the
// "e" that stand behind the decimal point, then a point left directly in front of the "e".
StlString Scientific(double value, int precision)
{
    TCHAR text[64];
#ifdef _UNICODE
    const wchar_t format[] = {L'%', L'.', static_cast<wchar_t>(L'0' + precision), L'e', 0};
    const int length = _snwprintf(text, 63, format, value);
#else
    const char format[] = {'%', '.', static_cast<char>('0' + precision), 'e', 0};
    const int length = _snprintf(text, 63, format, value);
#endif
    if (length <= 0 || length > 63)
        return StlString();
    StlString result(text, static_cast<size_t>(length));
    const StlString::size_type exponent = result.find_first_of(_T("eE"));
    const StlString::size_type point = result.find_first_of(_T(".,"));
    if (exponent == StlString::npos || point == StlString::npos || point > exponent)
        return result;
    StlString::size_type end = exponent;
    while (end > point + 1 && result[end - 1] == _T('0'))
        --end;
    if (end == point + 1)
        end = point;
    return result.erase(end, exponent - end);
}

template <typename F>
StlString FormatFloating(F x, int precision, bool keepZeros, bool showZero, TCHAR prefix, TCHAR suffix,
                         TCHAR separator)
{
    if (std::isnan(x))
        return _T("nan");
    if (std::isinf(x))
        return x < 0 ? _T("-inf") : _T("inf");

    const bool negative = x < 0;
    Notation notation = Notation::Zero;
    const Decimal decimal = Written(x, precision, notation);
    if (notation == Notation::Scientific) {
        // The decimal has at most precision + 1 digits, so the double nearest to it prints as it.
        return Scientific(ValueOf<double>(decimal, negative), precision);
    }

    StlString text;
    if (FormatSupport::IsPrintable(prefix))
        text += prefix;
    if (notation == Notation::Zero) {
        if (!showZero)
            return StlString();
        text += _T('0');
    } else {
        if (negative)
            text += _T('-');
        // The digit standing for 10^power, 0 outside the significant digits.
        auto digitAt = [&](int power) {
            const int index = decimal.exponent - power;
            return index >= 0 && index < decimal.count ? decimal.digits[index] - '0' : 0;
        };
        unsigned __int64 integer = 0;
        for (int power = decimal.exponent; power >= 0; --power)
            integer = integer * 10 + static_cast<unsigned>(digitAt(power));
        text += IntegerText::Decimal(integer, false, separator);
        TCHAR decimals[Limits<double>::maxMantissaLen];
        int count = 0;
        for (int power = -1; power >= -precision; --power)
            decimals[count++] = static_cast<TCHAR>(_T('0') + digitAt(power));
        while (!keepZeros && count > 0 && decimals[count - 1] == _T('0'))
            --count;
        if (count > 0) {
            text += _T(',');
            text.append(decimals, static_cast<size_t>(count));
        }
    }
    if (FormatSupport::IsPrintable(suffix))
        text += suffix;
    return text;
}

// The C rules for numbers whatever locale the host has set: the text reaching the run-time has been
// normalised to a decimal point already. Used only for numbers beyond the range of the type, which
// it reads as an infinity or as zero with their sign.
class CClassicLocale
{
public:
    CClassicLocale()
        : m_locale(_create_locale(LC_ALL, "C"))
    {
    }
    ~CClassicLocale()
    {
        if (m_locale)
            _free_locale(m_locale);
    }
    CClassicLocale(const CClassicLocale&) = delete;
    CClassicLocale& operator=(const CClassicLocale&) = delete;

    double ToDouble(const char* text) const { return m_locale ? _atof_l(text, m_locale) : atof(text); }

private:
    _locale_t m_locale;
};

const CClassicLocale& ClassicLocale()
{
    static const CClassicLocale locale;
    return locale;
}

// The texts written for infinities and NaN, whatever their case and with blanks around them.
template <typename F>
bool ReadSpecial(const StlString& text, F& value)
{
    StlString::size_type first = text.find_first_not_of(_T(" \t\r\n"));
    if (first == StlString::npos)
        return false;
    const StlString::size_type last = text.find_last_not_of(_T(" \t\r\n"));
    bool negative = false;
    if (text[first] == _T('-')) {
        negative = true;
        ++first;
    }
    // The word in lower case, against the text in any case.
    auto is = [&](const char* word) {
        size_t i = 0;
        for (; word[i]; ++i) {
            const size_t at = first + i;
            if (at > last || (text[at] | 0x20) != static_cast<TCHAR>(word[i]))
                return false;
        }
        return first + i == last + 1;
    };
    if (is("inf")) {
        value = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    if (!negative && is("nan")) {
        value = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    return false;
}

// Takes the number out of a text: from the first digit or "-" (a text opening with "." or "," gets a
// "0" in front) to the last digit, keeping only digits, "-", "+", "d", "e", "D", "E", "." and ","
// and dropping the thousands separator; the first comma becomes the decimal point. The longest number
// at the start is then read ("d" counting as an exponent mark), correctly rounded to the type, 0 when
// there is none. The first comma becomes the point before separators are dropped, so that with ","
// as separator a text such as 1,5 still reads 1.5; a point made from that comma is kept also when "."
// is the separator, so that a text written with "." as separator reads back as written. The texts of
// infinities and NaN read back as those values.
template <typename F>
F ParseFloating(const StlString& text, TCHAR separator)
{
    F special = 0;
    if (ReadSpecial(text, special))
        return special;

    char local[64];
    std::string heap;
    char* out = local;
    if (text.size() + 2 > sizeof(local)) {
        heap.resize(text.size() + 2);
        out = &heap[0];
    }
    size_t length = 0;

    StlString::size_type first;
    if (!text.empty() && (text[0] == _T('.') || text[0] == _T(','))) {
        out[length++] = '0';
        first = 0;
    } else {
        first = text.find_first_of(_T("0123456789-"));
    }
    const StlString::size_type last = text.find_last_of(_T("0123456789"));
    if (first == StlString::npos || last == StlString::npos || last < first)
        return 0;

    const bool dropSeparator = FormatSupport::IsPrintable(separator);
    bool pointDone = false, eDone = false, dDone = false;
    for (StlString::size_type i = first; i <= last; ++i) {
        TCHAR c = text[i];
        const bool kept = IsDigit(c) || c == _T('-') || c == _T('+') || c == _T('.') || c == _T(',') ||
                          c == _T('d') || c == _T('e') || c == _T('D') || c == _T('E');
        if (!kept)
            continue;
        const TCHAR original = c;
        if (c == _T(',') && !pointDone) {
            c = _T('.');
            pointDone = true;
        } else if (c == _T('E') && !eDone) {
            c = _T('e');
            eDone = true;
        } else if (c == _T('D') && !dDone) {
            c = _T('d');
            dDone = true;
        }
        // A character just turned into the point or an exponent mark is not dropped as separator.
        if (dropSeparator && c == original && c == separator)
            continue;
        // Every exponent mark is read alike.
        if (c == _T('d') || c == _T('D') || c == _T('E'))
            c = _T('e');
        out[length++] = static_cast<char>(c);   // only ASCII characters are kept
    }
    out[length] = 0;
    F value = 0;
    const std::from_chars_result read = std::from_chars(out, out + length, value);
    if (read.ec == std::errc::result_out_of_range)
        return static_cast<F>(ClassicLocale().ToDouble(out));
    return read.ec == std::errc() ? value : 0;
}

}  // namespace

template <typename F>
CFloatingFormat<F>::CFloatingFormat(EnType type, char precision, bool keepZeros, bool showZero, TCHAR prefix,
                                    TCHAR suffix, TCHAR separator)
    : CFormat(type), m_precision(CorrectPrecision<F>(precision)), m_bKeepZeros(keepZeros), m_bShowZero(showZero),
      m_prefix(prefix), m_suffix(suffix), m_separator(separator)
{
}

// The precision is in range already, so a copy has nothing to correct.
template <typename F>
CFloatingFormat<F>::CFloatingFormat(const CFloatingFormat& other) = default;
template <typename F>
CFloatingFormat<F>::~CFloatingFormat() = default;

// The CString pair forwards to the standard-string pair through the virtual table.
template <typename F>
CString CFloatingFormat<F>::FormatMfc(F value, const CDataObject* pObject) const
{
    return FormatSupport::ToMfc(FormatStl(value, pObject));
}

template <typename F>
bool CFloatingFormat<F>::ParseMfc(const CString& text, F& value, const CDataObject* pObject) const
{
    return ParseStl(FormatSupport::ToStl(text), value, pObject);
}

template <typename F>
StlString CFloatingFormat<F>::FormatStl(F value, const CDataObject*) const
{
    return FormatFloating(value, m_precision, m_bKeepZeros, m_bShowZero, m_prefix, m_suffix, m_separator);
}

template <typename F>
bool CFloatingFormat<F>::ParseStl(const StlString& text, F& value, const CDataObject*) const
{
    value = ParseFloating<F>(text, m_separator);
    return true;
}

// A precision read from the stream is brought into range, as a copy of the format would bring it.
template <typename F>
void CFloatingFormat<F>::SerializeSettings(CSerializer& serializer, int version, const char* badVersionMessage)
{
    if (serializer.GetMode() == CSerializer::ModeStore) {
        FormatSupport::StoreVersion(serializer, version);
        serializer << m_precision << m_bShowZero << m_bKeepZeros;
        serializer.Write(&m_prefix, sizeof(TCHAR));
        serializer.Write(&m_suffix, sizeof(TCHAR));
        serializer.Write(&m_separator, sizeof(TCHAR));
        return;
    }
    if (!FormatSupport::RestoreVersion(serializer, version, badVersionMessage))
        return;
    serializer >> m_precision;
    m_precision = PrecisionInRange<F>(m_precision);
    serializer >> m_bShowZero >> m_bKeepZeros;
    serializer.Read(&m_prefix, sizeof(TCHAR));
    serializer.Read(&m_suffix, sizeof(TCHAR));
    serializer.Read(&m_separator, sizeof(TCHAR));
}

template class CFloatingFormat<double>;
template class CFloatingFormat<float>;

// What each class adds: its value type, its registration and names, and its version message.
#define OSTREL_FLOATING_FORMAT(Class, Tag)                                                                   \
    OSTREL_FORMAT_CLASS_MEMBERS(Class, "Common::" #Class)                                                    \
    OSTREL_FORMAT_FAMILY_MEMBERS(Class)                                                                      \
    Class::Class(char precision, bool keepZeros, bool showZero, TCHAR prefix, TCHAR suffix, TCHAR separator) \
        : CFloatingFormat(Tag, precision, keepZeros, showZero, prefix, suffix, separator)                    \
    {                                                                                                        \
    }

OSTREL_FLOATING_FORMAT(CDoubleFormat, TypeDouble)
OSTREL_FLOATING_FORMAT(CFloatFormat, TypeFloat)
#undef OSTREL_FLOATING_FORMAT

}  // namespace Ostrel::Common
