#pragma once

#include <Ostrel/Common/DateFormat.h>
#include <Ostrel/Common/DateTimeStyle.h>
#include <Ostrel/Common/Preferences.h>

namespace Ostrel::Common {

// The date format of TypeInt64 values that hold a moment as a file time: 100-nanosecond ticks since
// 1601-01-01 00:00, taken as local time (no time-zone conversion either way). The low 32 bits of the
// value are the FILETIME's low word, the high 32 bits its high word.
//
// The text holds the fields that the DateTimeStyle selects: the date in the order and with the date
// separator of CPreferences, then a blank and the time, always written "hh:mm:ss.mmm" with a colon and
// a point whatever the preferences say. Negative values give the empty text. Parsing is lenient: it
// picks the numbers out of the text and gives missing fields start values (2000-01-01 01:00:00.000);
// it fails only when the fields do not form a calendar moment.
//
// Stream after the version: the style, unsigned 32-bit.
class OSTREL_API CInt64DateFormat : public CDateFormat<CInt64DateFormat, __int64>
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    // The style is stored unchecked.
    explicit CInt64DateFormat(unsigned long style);
    CInt64DateFormat(const CInt64DateFormat& other);
    ~CInt64DateFormat() override;

    // The conversions of the value type; the static pair below is this class's own.
    using CDateFormat::FormatStl;
    using CDateFormat::ParseStl;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    virtual unsigned long GetStyle() const;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CInt64DateFormat"
    static int GetSerializeVertion();

    // The current local wall-clock time, and the current UTC time, as file-time ticks; 0 when the
    // system cannot convert them.
    static __int64 Now();
    static __int64 UtcNow();
    static __int64 FileTimeToInt64(FILETIME fileTime);
    static FILETIME Int64ToFileTime(__int64 value);

    // The text of a value with the given style and order; the data object is not used.
    static StlString FormatStl(__int64 value, const CDataObject* pObject, unsigned long style,
                               CPreferences::DateType order);
    // Reads a text with the given style and order; on failure the value keeps what it held.
    static bool ParseStl(const StlString& text, __int64& value, const CDataObject* pObject, unsigned long style,
                         CPreferences::DateType order);

private:
    // Style 14: day, month, two-digit year.
    CInt64DateFormat();
};

}  // namespace Ostrel::Common
