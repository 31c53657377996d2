#pragma once

#include <Ostrel/Common/Format.h>

namespace Ostrel::Common {

// The units of a duration that CLongMsecTimeFormat shows and reads, as a bit set; bits above 0x10
// select nothing.
enum MsecTimeStyle
{
    MsecTimeStyleDays = 0x01,
    MsecTimeStyleHours = 0x02,
    MsecTimeStyleMinutes = 0x04,
    MsecTimeStyleSeconds = 0x08,
    MsecTimeStyleMilliseconds = 0x10,
};

// The format of TypeLong values that hold a signed duration in milliseconds, written as
// "[-][D ]h:mm:ss.mmm" with the units that the style selects.
//
// The largest unit of the time text is a total (25 h shows as 25:00:00.000 without days), but hours are
// counted modulo 24 when days are shown. Without leading zeros the leading units that are zero are left
// out (1500 shows as 1.500); with them every unit is padded and shown. A day text, when shown, is
// followed by the day suffix and a blank; the time text by the time suffix. The sign is shown only when
// a shown unit is not zero. A style whose time units have a gap shows no time text.
//
// Parsing reads the numbers of the text from the right and hands them to the selected units from the
// smallest up (the rightmost number is always the smallest unit); other characters are dropped, so any
// text is accepted. It fails only for a style whose units are not contiguous. The sum wraps in 32 bits.
//
// Stream after the version: style (unsigned 32-bit), leading-zeros flag (1 byte), day suffix, time
// suffix (the reverse of their order in the constructor).
class OSTREL_API CLongMsecTimeFormat : public CFormat
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    CLongMsecTimeFormat(unsigned long style, bool leadingZeros, const StlString& timeSuffix,
                        const StlString& daySuffix);
    CLongMsecTimeFormat(const CLongMsecTimeFormat& other);
    ~CLongMsecTimeFormat() override;

    using CFormat::FormatMfc;
    using CFormat::FormatStl;
    using CFormat::ParseMfc;
    using CFormat::ParseStl;
    CString FormatMfc(long value, const CDataObject* pObject) const override;
    bool ParseMfc(const CString& text, long& value, const CDataObject* pObject) const override;
    StlString FormatStl(long value, const CDataObject* pObject) const override;
    bool ParseStl(const StlString& text, long& value, const CDataObject* pObject) const override;

    bool IsDate() const override;
    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    virtual unsigned long GetStyle() const;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CLongMsecTimeFormat"
    static int GetSerializeVertion();

protected:
    // Style 30 (hours to milliseconds), no leading zeros, no suffixes.
    CLongMsecTimeFormat();

private:
    unsigned long m_style;
    bool m_bLeadingZeros;
    StlString m_daySuffix;
    StlString m_timeSuffix;
};

}  // namespace Ostrel::Common
