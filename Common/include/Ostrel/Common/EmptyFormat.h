#pragma once

#include <Ostrel/Common/Format.h>

namespace Ostrel::Common {

// Formats every value as the empty text and parses nothing (every parse is false, the target
// untouched), whatever the value's type. Its value type is only a label: editors that choose by type
// still see it (a check-box column of bools that shows no text). The default format of empty values
// and of object pointers. The stream holds the version alone; the value type is not stored, so an
// instance made by name has TypeEmpty.
class OSTREL_API CEmptyFormat : public CFormat
{
public:
    // Registers the class with CFormatFactory; one static instance does so when the library loads.
    struct OSTREL_API Dummy
    {
        Dummy();
        Dummy& operator=(const Dummy&) { return *this; }
    };

    explicit CEmptyFormat(EnType type);
    CEmptyFormat(const CEmptyFormat& other);
    ~CEmptyFormat() override;

#define OSTREL_EMPTY_FORMAT_OPERATIONS(Type, Argument)                                           \
    CString FormatMfc(Argument value, const CDataObject* pObject) const override;                \
    bool ParseMfc(const CString& text, Type& value, const CDataObject* pObject) const override;  \
    StlString FormatStl(Argument value, const CDataObject* pObject) const override;              \
    bool ParseStl(const StlString& text, Type& value, const CDataObject* pObject) const override;
    OSTREL_EMPTY_FORMAT_OPERATIONS(CValue, const CValue&)
    OSTREL_EMPTY_FORMAT_OPERATIONS(CDataObject*, CDataObject*)
    OSTREL_EMPTY_FORMAT_OPERATIONS(double, double)
    OSTREL_EMPTY_FORMAT_OPERATIONS(float, float)
    OSTREL_EMPTY_FORMAT_OPERATIONS(bool, bool)
    OSTREL_EMPTY_FORMAT_OPERATIONS(__int64, __int64)
    OSTREL_EMPTY_FORMAT_OPERATIONS(unsigned long, unsigned long)
    OSTREL_EMPTY_FORMAT_OPERATIONS(long, long)
    OSTREL_EMPTY_FORMAT_OPERATIONS(unsigned short, unsigned short)
    OSTREL_EMPTY_FORMAT_OPERATIONS(short, short)
    OSTREL_EMPTY_FORMAT_OPERATIONS(unsigned char, unsigned char)
    OSTREL_EMPTY_FORMAT_OPERATIONS(char, char)
    OSTREL_EMPTY_FORMAT_OPERATIONS(StlString, const StlString&)
    OSTREL_EMPTY_FORMAT_OPERATIONS(CString, const CString&)
#undef OSTREL_EMPTY_FORMAT_OPERATIONS

    CFormat* Clone() const override;
    StlString GetFormatName() const override;
    bool IsSerializableType() const override;
    void Serialize(CSerializer& serializer) override;

    static CFormat* CreateFormat();          // TypeEmpty
    static StlString GetFormatClassName();   // "Common::CEmptyFormat"
    static int GetSerializeVertion();

private:
    CEmptyFormat();
};

}  // namespace Ostrel::Common
