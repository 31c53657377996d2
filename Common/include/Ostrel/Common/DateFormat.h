#pragma once

#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/Preferences.h>

namespace Ostrel::Common {

// What the two date formats share, CInt64DateFormat of file times and CLongDateFormat of C time
// values: the DateTimeStyle, fixed at construction; IsDate; the conversions of the value type, which
// run the class's static FormatStl and ParseStl with this format's style and the date order that the
// preferences hold at the call; and the stream after the version, the style as 32-bit unsigned.
//
// Derived is the date format itself (it supplies the static conversions), T its value type. The
// library exports the two instantiations; a host uses the two classes, never this template.
template <class Derived, typename T>
class CDateFormat : public CFormat
{
public:
    using CFormat::FormatMfc;
    using CFormat::FormatStl;
    using CFormat::ParseMfc;
    using CFormat::ParseStl;
    CString FormatMfc(T value, const CDataObject* pObject) const override;
    bool ParseMfc(const CString& text, T& value, const CDataObject* pObject) const override;
    // With this format's style and the date order that the preferences hold at this call.
    StlString FormatStl(T value, const CDataObject* pObject) const override;
    bool ParseStl(const StlString& text, T& value, const CDataObject* pObject) const override;

    bool IsDate() const override;

protected:
    // The style is stored unchecked.
    CDateFormat(EnType type, unsigned long style);
    CDateFormat(const CDateFormat& other);
    ~CDateFormat() override;

    unsigned long Style() const;
    // The whole stream: the version, then the style. A newer stored version throws with the class's
    // message.
    void SerializeSettings(CSerializer& serializer, int version, const char* badVersionMessage);

private:
    unsigned long m_style;
};

class CInt64DateFormat;
class CLongDateFormat;
extern template class OSTREL_API CDateFormat<CInt64DateFormat, __int64>;
extern template class OSTREL_API CDateFormat<CLongDateFormat, long>;

}  // namespace Ostrel::Common
