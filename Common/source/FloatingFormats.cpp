#include "FormatSupport.h"
#include "IntegerText.h"
#include "NumberText.h"

#include <Ostrel/Common/FloatingFormats.h>
#include <Ostrel/Common/FormatFactory.h>

#include <cmath>
#include <iterator>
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

// The constants of one precision. The fixed notation runs in the format's own type: the float format
// rounds the corrected value and the scaled fraction to float before truncating them.
template <typename F>
struct Limits;

template <>
struct Limits<double>
{
    static constexpr int maxMantissaLen = 9;
    static constexpr double zero = 1e-10;          // magnitudes below are 0
    static constexpr double scientificFrom = 1e13;
    static constexpr double scientificBelow = 1e-9;
    static constexpr double roundCorrection[] = {0.5, 0.05, 0.005, 5e-4, 5e-5, 5e-6, 5e-7, 5e-8, 5e-9, 5e-10};
    static constexpr double multiplier[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
};

template <>
struct Limits<float>
{
    static constexpr int maxMantissaLen = 6;
    static constexpr float zero = 1e-7f;
    static constexpr float scientificFrom = 1e10f;
    static constexpr float scientificBelow = 1e-6f;
    static constexpr float roundCorrection[] = {0.5f, 0.05f, 0.005f, 5e-4f, 5e-5f, 5e-6f, 5e-7f};
    static constexpr float multiplier[] = {1, 10, 100, 1e3f, 1e4f, 1e5f, 1e6f};
};

// One table entry per precision.
static_assert(Limits<double>::maxMantissaLen + 1 == std::size(Limits<double>::roundCorrection),
              "maxMantissaLen + 1 == roundcorrection_size");
static_assert(Limits<double>::maxMantissaLen + 1 == std::size(Limits<double>::multiplier),
              "maxMantissaLen + 1 == multiplier_size");
static_assert(Limits<float>::maxMantissaLen + 1 == std::size(Limits<float>::roundCorrection),
              "maxMantissaLen + 1 == roundcorrection_size");
static_assert(Limits<float>::maxMantissaLen + 1 == std::size(Limits<float>::multiplier),
              "maxMantissaLen + 1 == multiplier_size");

// A precision restored from a stream is kept as stored; it is brought into range where it is used.
template <typename F>
int UsablePrecision(char precision)
{
    return precision < 0 ? 0 : precision > Limits<F>::maxMantissaLen ? Limits<F>::maxMantissaLen : precision;
}

// A precision handed to a constructor is brought into range at once.
template <typename F>
char CorrectPrecision(char precision)
{
    ASSERT(precision >= 0 && precision <= Limits<F>::maxMantissaLen);
    return static_cast<char>(UsablePrecision<F>(precision));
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
    using L = Limits<F>;
    if (std::isnan(x))
        return _T("nan");
    if (std::isinf(x))
        return x < 0 ? _T("-inf") : _T("inf");

    F magnitude = std::fabs(x);
    if (magnitude < L::zero) {
        x = 0;
        magnitude = 0;
    }
    if (magnitude >= L::scientificFrom || (x != 0 && magnitude < L::scientificBelow))
        return Scientific(static_cast<double>(x), precision);

    StlString text;
    if (FormatSupport::IsPrintable(prefix))
        text += prefix;
    if (x == 0) {
        if (!showZero)
            return StlString();
        text += _T('0');
    } else {
        if (x < 0) {
            text += _T('-');
            x = -x;
        }
        const F corrected = x + L::roundCorrection[precision];
        unsigned __int64 integer = static_cast<unsigned __int64>(corrected);
        const F scaled = (corrected - static_cast<F>(integer)) * L::multiplier[precision];
        long fraction = static_cast<long>(scaled);
        if (fraction >= static_cast<long>(L::multiplier[precision])) {
            // The scaled fraction of a value just below the next integer can round up to the multiplier.
            ++integer;
            fraction = 0;
        }
        text += IntegerText::Decimal(integer, false, separator);
        if (precision != 0 && (keepZeros || fraction != 0)) {
            TCHAR decimals[Limits<double>::maxMantissaLen];
            for (int i = precision - 1; i >= 0; --i) {
                decimals[i] = static_cast<TCHAR>(_T('0') + fraction % 10);
                fraction /= 10;
            }
            int count = precision;
            while (!keepZeros && count > 0 && decimals[count - 1] == _T('0'))
                --count;
            text += _T(',');
            text.append(decimals, static_cast<size_t>(count));
        }
    }
    if (FormatSupport::IsPrintable(suffix))
        text += suffix;
    return text;
}

// The C rules for numbers whatever locale the host has set: the text reaching the run-time has been
// normalised to a decimal point already.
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

// Takes the number out of a text: from the first digit or "-" (a text opening with "." or "," gets a
// "0" in front) to the last digit, keeping only digits, "-", "+", "d", "e", "D", "E", "." and ","
// and dropping the thousands separator; the first comma becomes the decimal point. The run-time then
// reads the longest number at the start ("d" counting as an exponent mark), 0 when there is none.
// The first comma becomes the point before separators are dropped, so that with "," as separator a
// text such as 1,5 still reads 1.5; a point made from that comma is kept also when "." is the
// separator, so that a text written with "." as separator reads back as written.
double ParseFloating(const StlString& text, TCHAR separator)
{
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
        out[length++] = static_cast<char>(c);   // only ASCII characters are kept
    }
    out[length] = 0;
    return ClassicLocale().ToDouble(out);
}

void SerializeFloating(CSerializer& serializer, char& precision, bool& keepZeros, bool& showZero, TCHAR& prefix,
                       TCHAR& suffix, TCHAR& separator, int version, const char* badVersionMessage)
{
    if (serializer.GetMode() == CSerializer::ModeStore) {
        FormatSupport::StoreVersion(serializer, version);
        serializer << precision << showZero << keepZeros;
        serializer.Write(&prefix, sizeof(TCHAR));
        serializer.Write(&suffix, sizeof(TCHAR));
        serializer.Write(&separator, sizeof(TCHAR));
        return;
    }
    if (!FormatSupport::RestoreVersion(serializer, version, badVersionMessage))
        return;
    serializer >> precision >> showZero >> keepZeros;
    serializer.Read(&prefix, sizeof(TCHAR));
    serializer.Read(&suffix, sizeof(TCHAR));
    serializer.Read(&separator, sizeof(TCHAR));
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// CDoubleFormat

OSTREL_FORMAT_CLASS_MEMBERS(CDoubleFormat, "Common::CDoubleFormat")
OSTREL_FORMAT_MFC_FORWARDING(CDoubleFormat, double, double)

CDoubleFormat::CDoubleFormat(char precision, bool keepZeros, bool showZero, TCHAR prefix, TCHAR suffix,
                             TCHAR separator)
    : CFormat(TypeDouble), m_precision(CorrectPrecision<double>(precision)), m_bKeepZeros(keepZeros),
      m_bShowZero(showZero), m_prefix(prefix), m_suffix(suffix), m_separator(separator)
{
}

CDoubleFormat::CDoubleFormat(const CDoubleFormat& other)
    : CFormat(other), m_precision(CorrectPrecision<double>(other.m_precision)), m_bKeepZeros(other.m_bKeepZeros),
      m_bShowZero(other.m_bShowZero), m_prefix(other.m_prefix), m_suffix(other.m_suffix),
      m_separator(other.m_separator)
{
}

CDoubleFormat::~CDoubleFormat() = default;

StlString CDoubleFormat::FormatStl(double value, const CDataObject*) const
{
    return FormatFloating(value, UsablePrecision<double>(m_precision), m_bKeepZeros, m_bShowZero, m_prefix,
                          m_suffix, m_separator);
}

bool CDoubleFormat::ParseStl(const StlString& text, double& value, const CDataObject*) const
{
    value = ParseFloating(text, m_separator);
    return true;
}

void CDoubleFormat::Serialize(CSerializer& serializer)
{
    SerializeFloating(serializer, m_precision, m_bKeepZeros, m_bShowZero, m_prefix, m_suffix, m_separator,
                      GetSerializeVertion(),
                      "CDoubleFormat doesn't support current version and can't be deserialized.");
}

// ---------------------------------------------------------------------------------------------------
// CFloatFormat

OSTREL_FORMAT_CLASS_MEMBERS(CFloatFormat, "Common::CFloatFormat")
OSTREL_FORMAT_MFC_FORWARDING(CFloatFormat, float, float)

CFloatFormat::CFloatFormat(char precision, bool keepZeros, bool showZero, TCHAR prefix, TCHAR suffix,
                           TCHAR separator)
    : CFormat(TypeFloat), m_precision(CorrectPrecision<float>(precision)), m_bKeepZeros(keepZeros),
      m_bShowZero(showZero), m_prefix(prefix), m_suffix(suffix), m_separator(separator)
{
}

CFloatFormat::CFloatFormat(const CFloatFormat& other) = default;
CFloatFormat::~CFloatFormat() = default;

StlString CFloatFormat::FormatStl(float value, const CDataObject*) const
{
    return FormatFloating(value, UsablePrecision<float>(m_precision), m_bKeepZeros, m_bShowZero, m_prefix,
                          m_suffix, m_separator);
}

bool CFloatFormat::ParseStl(const StlString& text, float& value, const CDataObject*) const
{
    value = static_cast<float>(ParseFloating(text, m_separator));
    return true;
}

void CFloatFormat::Serialize(CSerializer& serializer)
{
    SerializeFloating(serializer, m_precision, m_bKeepZeros, m_bShowZero, m_prefix, m_suffix, m_separator,
                      GetSerializeVertion(),
                      "CFloatFormat doesn't support current version and can't be deserialized.");
}

}  // namespace Ostrel::Common
