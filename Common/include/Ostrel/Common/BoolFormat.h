#pragma once

#include <Ostrel/Common/Format.h>

namespace Ostrel::Common {

// Writes a bool as "true" or "false". Reads leniently and never fails: after A-Z are lowered and
// blanks, tabs and line breaks are removed wherever they stand, the text "true" is true and any other
// text false. No settings: the stream holds the version alone.
class OSTREL_API CBoolFormat : public CFormat
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    CBoolFormat();
    CBoolFormat(const CBoolFormat& other);
    ~CBoolFormat() override;

    using CFormat::FormatMfc;
    using CFormat::FormatStl;
    using CFormat::ParseMfc;
    using CFormat::ParseStl;
    CString FormatMfc(bool value, const CDataObject* pObject) const override;
    bool ParseMfc(const CString& text, bool& value, const CDataObject* pObject) const override;
    StlString FormatStl(bool value, const CDataObject* pObject) const override;
    bool ParseStl(const StlString& text, bool& value, const CDataObject* pObject) const override;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CBoolFormat"
    static int GetSerializeVertion();
};

}  // namespace Ostrel::Common
