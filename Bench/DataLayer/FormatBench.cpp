// The default formats of the number types: formatting and parsing one million values of each type,
// against the run-time calls that do the plain job (printf-style formatting into a buffer, strtol-,
// strtoll- and strtod-style parsing of the plain texts of the same values).
#include "Benchmark.h"
#include "RepeatableSequence.h"

#include <Ostrel/Common/Format.h>

#include <stdio.h>
#include <stdlib.h>
#include <tchar.h>

#include <string>
#include <vector>

using Ostrel::Common::CFormat;
using Ostrel::Common::EnType;
using Ostrel::Common::StlString;

namespace FormatBench {

// Each number type gets this many values and one text per value for each parse benchmark.
constexpr int kValues = 1000000;

// Each loop ends by storing its total here, and because the variable is volatile the loop cannot
// be optimised away.
volatile unsigned long long g_sink;

// Values spread over the magnitudes of each type, the same in every run.
template <typename T>
const std::vector<T>& Values()
{
    // There is one vector per T, built on the first call from a fresh sequence.
    static const std::vector<T> values = [] {
        std::vector<T> made;
        made.reserve(kValues);
        OstrelBench::CRepeatableSequence sequence;
        for (int i = 0; i < kValues; ++i) {
            const unsigned long long state = sequence.Next();
            // The shift is from 0 to 47, and shifting right by 16 plus the shift leaves at most 48
            // minus shift significant bits; a shift of 40, for example, leaves 8 bits, so 0 to
            // 255, which spreads the magnitudes from one bit to 48 bits.
            const int shift = static_cast<int>(state % 48);
            // The lowest bit of the state picks the sign.
            const long long raw = static_cast<long long>(state >> (16 + shift)) * ((state & 1) ? -1 : 1);
            // Floating values are divided by 1000 so they carry three decimals, the same number
            // "%.3f" prints.
            if constexpr (std::is_floating_point_v<T>)
                made.push_back(static_cast<T>(raw) / static_cast<T>(1000));
            else
                made.push_back(static_cast<T>(raw));
        }
        return made;
    }();
    return values;
}

// The printf conversion of one value, as the plain baseline writes it.
template <typename T>
const TCHAR* PrintfFormat()
{
    // float is promoted to double when passed to printf, so both types share "%.3f"; unsigned
    // short is printed through "%lu" after Print widens it.
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>)
        return _T("%.3f");
    else if constexpr (std::is_same_v<T, __int64>)
        return _T("%I64d");
    else if constexpr (std::is_same_v<T, unsigned long> || std::is_same_v<T, unsigned short>)
        return _T("%lu");
    else
        return _T("%ld");
}

// Each branch casts the value to exactly the type its conversion expects, because variadic
// arguments are not converted to match; for example, a short goes through "%ld" as a long. It
// returns _sntprintf's count, which is negative when the output does not fit in 64 characters.
template <typename T>
int Print(TCHAR* buffer, T value)
{
    if constexpr (std::is_floating_point_v<T>)
        return _sntprintf(buffer, 64, PrintfFormat<T>(), static_cast<double>(value));
    else if constexpr (std::is_same_v<T, __int64>)
        return _sntprintf(buffer, 64, PrintfFormat<T>(), value);
    else if constexpr (std::is_same_v<T, unsigned long> || std::is_same_v<T, unsigned short>)
        return _sntprintf(buffer, 64, PrintfFormat<T>(), static_cast<unsigned long>(value));
    else
        return _sntprintf(buffer, 64, PrintfFormat<T>(), static_cast<long>(value));
}

template <typename T>
void FormatBaseline()
{
    TCHAR buffer[64];
    unsigned long long sum = 0;
    for (T value : Values<T>())
        sum += static_cast<unsigned long long>(Print(buffer, value));
    g_sink = sum;
}

// The default format for the type is looked up once, outside the loop, so only FormatStl is timed.
template <typename T, EnType type>
void FormatSubject()
{
    const CFormat& format = CFormat::GetDefaultFormat(type);
    unsigned long long sum = 0;
    for (T value : Values<T>())
        sum += format.FormatStl(value, nullptr).size();
    g_sink = sum;
}

// The texts to parse: the plain printf texts for the baseline, the format's own texts for the subject.
template <typename T>
const std::vector<StlString>& PlainTexts()
{
    static const std::vector<StlString> texts = [] {
        std::vector<StlString> made;
        made.reserve(kValues);
        TCHAR buffer[64];
        for (T value : Values<T>()) {
            const int length = Print(buffer, value);
            // A negative length from Print becomes an empty text rather than a bad size.
            made.emplace_back(buffer, static_cast<size_t>(length > 0 ? length : 0));
        }
        return made;
    }();
    return texts;
}

template <typename T, EnType type>
const std::vector<StlString>& FormattedTexts()
{
    // This is kept apart from PlainTexts because the format's own text may differ from printf's,
    // and the subject must parse what it wrote.
    static const std::vector<StlString> texts = [] {
        std::vector<StlString> made;
        made.reserve(kValues);
        for (T value : Values<T>())
            made.push_back(CFormat::GetDefaultFormat(type).FormatStl(value, nullptr));
        return made;
    }();
    return texts;
}

template <typename T>
void ParseBaseline()
{
    unsigned long long sum = 0;
    for (const StlString& text : PlainTexts<T>()) {
        // Every integer type narrower than __int64 is parsed with _tcstol and then cast to T;
        // float is parsed as a double and then narrowed.
        if constexpr (std::is_floating_point_v<T>)
            sum += static_cast<unsigned long long>(static_cast<T>(_tcstod(text.c_str(), nullptr)));
        else if constexpr (std::is_same_v<T, __int64>)
            sum += static_cast<unsigned long long>(_tcstoi64(text.c_str(), nullptr, 10));
        else
            sum += static_cast<unsigned long long>(static_cast<T>(_tcstol(text.c_str(), nullptr, 10)));
    }
    g_sink = sum;
}

template <typename T, EnType type>
void ParseSubject()
{
    const CFormat& format = CFormat::GetDefaultFormat(type);
    unsigned long long sum = 0;
    for (const StlString& text : FormattedTexts<T, type>()) {
        // The value starts at 0 for each text.
        T value = 0;
        format.ParseStl(text, value, nullptr);
        sum += static_cast<unsigned long long>(value);
    }
    g_sink = sum;
}

// Each use makes two registrations named by token pasting; for example, (long, TypeLong, "long")
// gives formatTypeLong, labelled "Format long: 1M default", which compares FormatBaseline<long>
// with FormatSubject<long, TypeLong>, and parseTypeLong.
#define OSTREL_NUMBER_BENCH(Type, Tag, Label)                                                                 \
    const OstrelBench::Registration format##Tag({"Format " Label ": 1M default", &FormatBaseline<Type>,      \
                                                 &FormatSubject<Type, Ostrel::Common::Tag>, 1.5});           \
    const OstrelBench::Registration parse##Tag({"Parse " Label ": 1M default", &ParseBaseline<Type>,         \
                                                &ParseSubject<Type, Ostrel::Common::Tag>, 1.5});

// Seven types, giving fourteen registrations in all.
OSTREL_NUMBER_BENCH(short, TypeShort, "short")
OSTREL_NUMBER_BENCH(unsigned short, TypeUShort, "unsigned short")
OSTREL_NUMBER_BENCH(long, TypeLong, "long")
OSTREL_NUMBER_BENCH(unsigned long, TypeULong, "unsigned long")
OSTREL_NUMBER_BENCH(__int64, TypeInt64, "__int64")
OSTREL_NUMBER_BENCH(float, TypeFloat, "float")
OSTREL_NUMBER_BENCH(double, TypeDouble, "double")
#undef OSTREL_NUMBER_BENCH

}  // namespace FormatBench
