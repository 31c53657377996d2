#pragma once

#include <Ostrel/Common/Format.h>

namespace Ostrel::Common {

// The format of chars: a signed decimal number (-128 to 127), hexadecimal digits of the byte, or the
// character itself (the default). Any other style formats as the empty text and refuses to parse.
//
// Decimal parsing reads leading "-" and "0" characters (-5, 0-5 and -0-5 all give -5), then only
// digits, at most three of them and below 256; the low eight bits are stored, so 200 reads as -56 and
// -200 as 56. Character parsing takes the first character (its low eight bits), 0 for the empty
// text. In the UTF-16 builds a char is shown as the wide character of its value sign-extended to 16
// bits; no code page is involved.
//
// Stream after the version: style (int), the unread flag, prefix flag, full-width flag: 11 bytes.
class OSTREL_API CCharFormat : public CFormat
{
public:
    enum Style
    {
        StyleDecimal = 0,
        StyleHex = 1,
        StyleCharacter = 2
    };

    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    // showZero is kept, copied and streamed but read by no conversion (the wider integer formats keep
    // their show-zero flag in its place). prefix puts "0x" in front of hexadecimal text, fullWidth
    // writes two hexadecimal digits always.
    CCharFormat(Style style = StyleCharacter, bool showZero = true, bool prefix = true, bool fullWidth = true);
    CCharFormat(const CCharFormat& other);
    ~CCharFormat() override;

    Style GetStyle() const;

    using CFormat::FormatMfc;
    using CFormat::FormatStl;
    using CFormat::ParseMfc;
    using CFormat::ParseStl;
    CString FormatMfc(char value, const CDataObject* pObject) const override;
    bool ParseMfc(const CString& text, char& value, const CDataObject* pObject) const override;
    StlString FormatStl(char value, const CDataObject* pObject) const override;
    bool ParseStl(const StlString& text, char& value, const CDataObject* pObject) const override;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CCharFormat"
    static int GetSerializeVertion();

private:
    Style m_style;
    bool m_bShowZero;
    bool m_bPrefix;
    bool m_bFullWidth;
};

}  // namespace Ostrel::Common
