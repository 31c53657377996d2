#pragma once

#include <Ostrel/Common/Format.h>

namespace Ostrel::Common {

// The default formats of the two string types: the text passes unchanged. Each converts only its own
// string kind (a CString value given to CDefaultStlStringFormat formats as the empty text). No
// settings: the stream holds the version alone.

// Standard strings. The CString pair forwards to the standard-string pair.
class OSTREL_API CDefaultStlStringFormat : public CFormat
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    CDefaultStlStringFormat();
    CDefaultStlStringFormat(const CDefaultStlStringFormat& other);
    ~CDefaultStlStringFormat() override;

    using CFormat::FormatMfc;
    using CFormat::FormatStl;
    using CFormat::ParseMfc;
    using CFormat::ParseStl;
    CString FormatMfc(const StlString& value, const CDataObject* pObject) const override;
    bool ParseMfc(const CString& text, StlString& value, const CDataObject* pObject) const override;
    StlString FormatStl(const StlString& value, const CDataObject* pObject) const override;
    bool ParseStl(const StlString& text, StlString& value, const CDataObject* pObject) const override;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CDefaultStlStringFormat"
    static int GetSerializeVertion();
};

// Framework strings. Here the forwarding runs the other way: the standard-string pair forwards to the
// CString pair.
class OSTREL_API CDefaultMfcStringFormat : public CFormat
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    CDefaultMfcStringFormat();
    CDefaultMfcStringFormat(const CDefaultMfcStringFormat& other);
    ~CDefaultMfcStringFormat() override;

    using CFormat::FormatMfc;
    using CFormat::FormatStl;
    using CFormat::ParseMfc;
    using CFormat::ParseStl;
    CString FormatMfc(const CString& value, const CDataObject* pObject) const override;
    bool ParseMfc(const CString& text, CString& value, const CDataObject* pObject) const override;
    StlString FormatStl(const CString& value, const CDataObject* pObject) const override;
    bool ParseStl(const StlString& text, CString& value, const CDataObject* pObject) const override;

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();
    static StlString GetFormatClassName();   // "Common::CDefaultMfcStringFormat"
    static int GetSerializeVertion();
};

}  // namespace Ostrel::Common
