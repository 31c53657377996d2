#pragma once

#include <Ostrel/Common/Format.h>

namespace Ostrel::Common {

// The floating-point formats: one design at two precisions.
//
// Formatting: a magnitude below the zero threshold is 0, written as the prefix, "0" and the suffix
// (no decimals), or as the empty text without the show-zero flag. Large magnitudes, and non-zero ones
// below the small threshold, are written in scientific notation by the run-time's printf ("%.<p>e",
// three exponent digits: 2.5e+013), with the zeros in front of the "e" and then a bare point removed;
// prefix, suffix and separator play no part there. Any other value is written in fixed notation:
// prefix, "-", the integer digits with the thousands separator between groups of three, a decimal
// comma and the decimals (trailing zeros dropped unless keepZeros), suffix. The prefix, suffix and
// separator are written only when their code lies between 32 and 128 (32 to 127 in the 8-bit
// builds). Infinities are written "inf" and "-inf", a NaN "nan".
//
// The digits are those of the shortest decimal that reads back as the value (a float of 9999998976
// is 9 999 999 000), rounded once, half away from zero, to the precision. A text a format wrote reads
// back as a value that the format writes as the same text, so an edit committed without a change
// keeps its text; the one exception is a value that rounds to zero in fixed notation ("-0", or "0,000"
// with keepZeros), which reads back as zero.
//
// Parsing never fails: the number is taken from the text leniently (leading and trailing words,
// blanks and the thousands separator are dropped, the first comma is the decimal point, "d" counts as
// an exponent mark) and rounded correctly to the type; a text without a number reads as 0, one
// beyond the type's range as an infinity or 0. The texts "inf", "-inf" and "nan" read back as those
// values. Parsing does not depend on the host's C locale.
//
// Stream after the version: precision (1 byte), show-zero flag, keep-zeros flag, prefix, suffix,
// separator (the raw characters): 10 bytes in the 8-bit builds, 13 in the UTF-16 builds. A precision
// read from a stream is brought into range, as a copy would bring it (without an assertion).

// What the two share: the settings, the four conversions of the type and the stream after the
// version. Each class adds the constructor with its defaults and precision bound, its value type and
// registered name, and the members that every registered format has. The library exports the two
// instantiations; a host uses the classes below, never this template on another type.
template <typename F>
class CFloatingFormat : public CFormat
{
public:
    using CFormat::FormatMfc;
    using CFormat::FormatStl;
    using CFormat::ParseMfc;
    using CFormat::ParseStl;
    CString FormatMfc(F value, const CDataObject* pObject) const override;
    bool ParseMfc(const CString& text, F& value, const CDataObject* pObject) const override;
    StlString FormatStl(F value, const CDataObject* pObject) const override;
    bool ParseStl(const StlString& text, F& value, const CDataObject* pObject) const override;

protected:
    // A precision outside 0 to the type's bound is brought to the nearest bound (debug builds assert).
    CFloatingFormat(EnType type, char precision, bool keepZeros, bool showZero, TCHAR prefix, TCHAR suffix,
                    TCHAR separator);
    CFloatingFormat(const CFloatingFormat& other);
    ~CFloatingFormat() override;

    // The whole stream: the version, then the settings. A newer stored version throws with the
    // class's message.
    void SerializeSettings(CSerializer& serializer, int version, const char* badVersionMessage);

private:
    char m_precision;   // always in range
    bool m_bKeepZeros;
    bool m_bShowZero;
    TCHAR m_prefix;
    TCHAR m_suffix;
    TCHAR m_separator;
};

extern template class OSTREL_API CFloatingFormat<double>;
extern template class OSTREL_API CFloatingFormat<float>;

// CDoubleFormat: up to 9 decimals (default 3); zero below 1e-10, scientific from 1e13 and for non-zero
// magnitudes below 1e-9.
class OSTREL_API CDoubleFormat : public CFloatingFormat<double>
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    // A precision outside 0 to 9 is brought to the nearest bound (debug builds assert).
    CDoubleFormat(char precision = 3, bool keepZeros = false, bool showZero = true, TCHAR prefix = 0, TCHAR suffix = 0,
                  TCHAR separator = _T(' '));
    CDoubleFormat(const CDoubleFormat& other);
    ~CDoubleFormat() override;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CDoubleFormat"
    static int GetSerializeVertion();
};

// CFloatFormat: up to 6 decimals (default 2); zero below 1e-7, scientific from 1e10 and for non-zero
// magnitudes below 1e-6.
class OSTREL_API CFloatFormat : public CFloatingFormat<float>
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    // A precision outside 0 to 6 is brought to the nearest bound (debug builds assert).
    CFloatFormat(char precision = 2, bool keepZeros = false, bool showZero = true, TCHAR prefix = 0, TCHAR suffix = 0,
                 TCHAR separator = _T(' '));
    CFloatFormat(const CFloatFormat& other);
    ~CFloatFormat() override;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CFloatFormat"
    static int GetSerializeVertion();
};

}  // namespace Ostrel::Common
