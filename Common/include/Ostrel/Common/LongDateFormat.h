#pragma once

#include <Ostrel/Common/DateFormat.h>
#include <Ostrel/Common/DateTimeStyle.h>
#include <Ostrel/Common/Preferences.h>

namespace Ostrel::Common {

// The date format of TypeLong values that hold a C time value: signed seconds since 1970-01-01 00:00
// UTC, written and read in the local time zone of the process.
//
// The sibling of CInt64DateFormat with the same styles and date layout, but without milliseconds (the
// bit is ignored) and with the time fields separated by the time separator of CPreferences. Values the
// C library cannot convert, negative ones among them, give the empty text. Parsing fails for the empty
// text, for moments before 1970 and for moments after 2038-01-19 03:14:07 UTC, which a long cannot
// hold.
//
// Stream after the version: the style, unsigned 32-bit.
class OSTREL_API CLongDateFormat : public CDateFormat<CLongDateFormat, long>
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    // The style is stored unchecked.
    explicit CLongDateFormat(unsigned long style);
    CLongDateFormat(const CLongDateFormat& other);
    ~CLongDateFormat() override;

    // The conversions of the value type; the static pair below is this class's own.
    using CDateFormat::FormatStl;
    using CDateFormat::ParseStl;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    // Not virtual, unlike CInt64DateFormat's.
    unsigned long GetStyle() const;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CLongDateFormat"
    static int GetSerializeVertion();

    // The current time as seconds since 1970 UTC.
    static long Now();

    // The text of a value with the given style and order; the data object is not used.
    static StlString FormatStl(long value, const CDataObject* pObject, unsigned long style,
                               CPreferences::DateType order);
    // Reads a text with the given style and order; on failure the value keeps what it held.
    static bool ParseStl(const StlString& text, long& value, const CDataObject* pObject, unsigned long style,
                         CPreferences::DateType order);

private:
    // Style 14: day, month, two-digit year.
    CLongDateFormat();
};

}  // namespace Ostrel::Common
