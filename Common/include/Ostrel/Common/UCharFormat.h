#pragma once

#include <Ostrel/Common/Format.h>

namespace Ostrel::Common {

// The format of unsigned chars: a decimal number (0 to 255), hexadecimal digits, or the character
// itself (the default). Any other style formats as the empty text and refuses to parse.
//
// Decimal parsing drops leading zeros, refuses a "-" among them, then takes only digits, at most
// three and at most 255 (so 256, -1, "1 2" and 1000 fail; the empty text is 0). Character parsing
// takes the first character (its low eight bits), 0 for the empty text. In the UTF-16 builds the
// character is shown through the current locale (CWideStringHelper::ToWChar).
//
// Stream after the version: style (int), the unread flag, prefix flag, full-width flag: 11 bytes.
class OSTREL_API CUCharFormat : public CFormat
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
    CUCharFormat(Style style = StyleCharacter, bool showZero = true, bool prefix = true, bool fullWidth = true);
    CUCharFormat(const CUCharFormat& other);
    ~CUCharFormat() override;

    Style GetStyle();
    void SetStyle(Style style);

    using CFormat::FormatMfc;
    using CFormat::FormatStl;
    using CFormat::ParseMfc;
    using CFormat::ParseStl;
    CString FormatMfc(unsigned char value, const CDataObject* pObject) const override;
    bool ParseMfc(const CString& text, unsigned char& value, const CDataObject* pObject) const override;
    StlString FormatStl(unsigned char value, const CDataObject* pObject) const override;
    bool ParseStl(const StlString& text, unsigned char& value, const CDataObject* pObject) const override;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CUCharFormat"
    static int GetSerializeVertion();

private:
    Style m_style;
    bool m_bShowZero;
    bool m_bPrefix;
    bool m_bFullWidth;
};

}  // namespace Ostrel::Common
