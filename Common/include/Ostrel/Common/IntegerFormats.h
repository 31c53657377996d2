#pragma once

#include <Ostrel/Common/Format.h>

namespace Ostrel::Common {

// The integer formats of 16 to 64 bits: one design at five widths.
//
// Formatting: with the show-zero flag false, 0 is the empty text in every style. A style other than
// StyleDecimal writes upper-case hexadecimal digits of the value's bit pattern at the type's width
// (padded with zeros to the full width when asked, "0x" in front with the prefix flag; no sign, no
// separator). StyleDecimal writes an optional "-" and the digits, with the separator between groups
// of three when its code lies between 32 and 128 (so 32 to 127 in the 8-bit builds).
//
// Parsing: StyleHex, or a text that holds "0x" anywhere, reads hexadecimal (CHexFormatter::ToHex;
// fails for a pattern wider than the type). Otherwise every character but digits and "-" is dropped
// (so "12.5" reads 125 and "abc" 0) and the number at the start is read; that never fails, except
// that the 16-bit formats refuse a number above 65535 and store the low 16 bits of any other (40000
// enters a CShortFormat as -25536). The 32-bit formats hold a number beyond their range at its bound;
// CULongFormat takes -2147483648 to 4294967295 as 32-bit patterns (-1 gives 4294967295).
//
// Stream after the version: style (int), show-zero flag, separator (the raw character, 1 or 2 bytes
// by build), prefix flag, full-width flag: 12 bytes in the 8-bit builds, 13 in the UTF-16 builds.

// What the five share: the style with its accessors, the settings, the four conversions of the type
// and the stream after the version. Each class adds the constructor with its defaults, its value type
// and registered name, and the members that every registered format has (Clone, the names, Serialize
// with its own version message). The library exports the five instantiations; a host uses the classes
// below, never this template on another type.
template <typename T>
class CIntegerFormat : public CFormat
{
public:
    // One type per class: CLongFormat::Style and CShortFormat::Style do not mix.
    enum Style
    {
        StyleDecimal = 0,
        StyleHex = 1
    };

    Style GetStyle();
    void SetStyle(Style style);
    TCHAR GetSeparator() const;
    void SetSeparator(TCHAR separator);

    using CFormat::FormatMfc;
    using CFormat::FormatStl;
    using CFormat::ParseMfc;
    using CFormat::ParseStl;
    CString FormatMfc(T value, const CDataObject* pObject) const override;
    bool ParseMfc(const CString& text, T& value, const CDataObject* pObject) const override;
    StlString FormatStl(T value, const CDataObject* pObject) const override;
    bool ParseStl(const StlString& text, T& value, const CDataObject* pObject) const override;

protected:
    CIntegerFormat(EnType type, Style style, bool showZero, TCHAR separator, bool prefix, bool fullWidth);
    CIntegerFormat(const CIntegerFormat& other);
    ~CIntegerFormat() override;

    // The whole stream: the version, then the settings. A newer stored version throws with the
    // class's message.
    void SerializeSettings(CSerializer& serializer, int version, const char* badVersionMessage);

private:
    Style m_style;
    bool m_bShowZero;
    TCHAR m_separator;
    bool m_bPrefix;
    bool m_bFullWidth;
};

extern template class OSTREL_API CIntegerFormat<__int64>;
extern template class OSTREL_API CIntegerFormat<long>;
extern template class OSTREL_API CIntegerFormat<unsigned long>;
extern template class OSTREL_API CIntegerFormat<short>;
extern template class OSTREL_API CIntegerFormat<unsigned short>;

// CInt64Format: signed 64-bit, hexadecimal text of 16 digits at full width. Defaults: decimal, show zero, blank
// separator, prefix, not full width.
class OSTREL_API CInt64Format : public CIntegerFormat<__int64>
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    CInt64Format(Style style = StyleDecimal, bool showZero = true, TCHAR separator = _T(' '), bool prefix = true,
                 bool fullWidth = false);
    CInt64Format(const CInt64Format& other);
    ~CInt64Format() override;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CInt64Format"
    static int GetSerializeVertion();
};

// CLongFormat: signed 32-bit, hexadecimal text of 8 digits at full width. Defaults: decimal, show zero, blank
// separator, prefix, not full width.
class OSTREL_API CLongFormat : public CIntegerFormat<long>
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    CLongFormat(Style style = StyleDecimal, bool showZero = true, TCHAR separator = _T(' '), bool prefix = true,
                bool fullWidth = false);
    CLongFormat(const CLongFormat& other);
    ~CLongFormat() override;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CLongFormat"
    static int GetSerializeVertion();
};

// CULongFormat: unsigned 32-bit, hexadecimal text of 8 digits at full width. Defaults: decimal, show zero, blank
// separator, prefix, not full width.
class OSTREL_API CULongFormat : public CIntegerFormat<unsigned long>
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    CULongFormat(Style style = StyleDecimal, bool showZero = true, TCHAR separator = _T(' '), bool prefix = true,
                 bool fullWidth = false);
    CULongFormat(const CULongFormat& other);
    ~CULongFormat() override;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CULongFormat"
    static int GetSerializeVertion();
};

// CShortFormat: signed 16-bit, hexadecimal text of 4 digits at full width. Defaults: decimal, show zero, blank
// separator, prefix, full width.
class OSTREL_API CShortFormat : public CIntegerFormat<short>
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    CShortFormat(Style style = StyleDecimal, bool showZero = true, TCHAR separator = _T(' '), bool prefix = true,
                 bool fullWidth = true);
    CShortFormat(const CShortFormat& other);
    ~CShortFormat() override;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CShortFormat"
    static int GetSerializeVertion();
};

// CUShortFormat: unsigned 16-bit, hexadecimal text of 4 digits at full width. Defaults: decimal, show zero, blank
// separator, prefix, full width.
class OSTREL_API CUShortFormat : public CIntegerFormat<unsigned short>
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    CUShortFormat(Style style = StyleDecimal, bool showZero = true, TCHAR separator = _T(' '), bool prefix = true,
                  bool fullWidth = true);
    CUShortFormat(const CUShortFormat& other);
    ~CUShortFormat() override;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CUShortFormat"
    static int GetSerializeVertion();
};

}  // namespace Ostrel::Common
