#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>

#include <afx.h>

namespace Ostrel::Common {

class CDataObject;
class CFormat;
class CSerializer;

// The library-wide empty standard string: it exists from the moment the library is loaded until it
// unloads, so it may be handed out by reference from anywhere.
OSTREL_API const StlString& GetEmptyString();

// The variant value of one field: an 8-byte payload tagged with its EnType. Strictly typed: it never
// converts between types. A read as another type gives 0, false, NULL or a shared empty string; a
// typed assignment of another type is ignored once the value has a type; values of different types
// are neither equal nor ordered. String payloads are heap copies owned by the value; an object
// pointer is never owned.
//
// No lock: a value is not shared between threads while it is modified.
class OSTREL_API CValue
{
public:
    CValue();
    CValue(const CValue& other);
    CValue(const CString& value);
    CValue(const StlString& value);
    CValue(char value);
    CValue(unsigned char value);
    CValue(short value);
    CValue(unsigned short value);
    CValue(long value);
    CValue(unsigned long value);
    CValue(__int64 value);
    CValue(bool value);
    CValue(float value);
    CValue(double value);
    CValue(CDataObject* value);
    // A string literal would otherwise become a bool.
    CValue(const char* value) = delete;
    CValue(const wchar_t* value) = delete;
    ~CValue();

    CValue& operator=(const CValue& other);

    // Typed assignment: replaces the payload of a value of that type, gives an empty value that type,
    // and is ignored by a value of any other type.
    CValue& operator=(const CString& value);
    CValue& operator=(const StlString& value);
    CValue& operator=(char value);
    CValue& operator=(unsigned char value);
    CValue& operator=(short value);
    CValue& operator=(unsigned short value);
    CValue& operator=(long value);
    CValue& operator=(unsigned long value);
    CValue& operator=(__int64 value);
    CValue& operator=(bool value);
    CValue& operator=(float value);
    CValue& operator=(double value);
    CValue& operator=(CDataObject* value);
    CValue& operator=(const char* value) = delete;
    CValue& operator=(const wchar_t* value) = delete;

    // Typed reads: the payload when the value has that type, else zero, false, NULL or the shared
    // empty string.
    operator const CString&() const;
    operator const StlString&() const;
    operator char() const;
    operator unsigned char() const;
    operator short() const;
    operator unsigned short() const;
    operator long() const;
    operator unsigned long() const;
    operator __int64() const;
    operator bool() const;
    operator float() const;
    operator double() const;
    operator CDataObject*() const;

    EnType GetType() const;

    // Comparisons. Two values compare only when their tags agree; two empty values are equal, yet
    // neither <= nor >= holds between them. A value compares with an operand of another kind only when
    // its tag is that operand's type. Strings compare by character codes, integers at their width and
    // signedness, floating values by IEEE rules (a NaN is unequal even to itself), object pointers as
    // unsigned addresses. != is always the negation of ==.
#define OSTREL_VALUE_COMPARISONS(Operand)      \
    bool operator==(Operand operand) const;    \
    bool operator!=(Operand operand) const;    \
    bool operator<(Operand operand) const;     \
    bool operator<=(Operand operand) const;    \
    bool operator>(Operand operand) const;     \
    bool operator>=(Operand operand) const;
    OSTREL_VALUE_COMPARISONS(const CValue&)
    OSTREL_VALUE_COMPARISONS(const CString&)
    OSTREL_VALUE_COMPARISONS(const StlString&)
    OSTREL_VALUE_COMPARISONS(char)
    OSTREL_VALUE_COMPARISONS(unsigned char)
    OSTREL_VALUE_COMPARISONS(short)
    OSTREL_VALUE_COMPARISONS(unsigned short)
    OSTREL_VALUE_COMPARISONS(long)
    OSTREL_VALUE_COMPARISONS(unsigned long)
    OSTREL_VALUE_COMPARISONS(__int64)
    OSTREL_VALUE_COMPARISONS(bool)
    OSTREL_VALUE_COMPARISONS(float)
    OSTREL_VALUE_COMPARISONS(double)
    OSTREL_VALUE_COMPARISONS(CDataObject*)
#undef OSTREL_VALUE_COMPARISONS
    bool operator==(const char*) const = delete;
    bool operator!=(const char*) const = delete;
    bool operator<(const char*) const = delete;
    bool operator<=(const char*) const = delete;
    bool operator>(const char*) const = delete;
    bool operator>=(const char*) const = delete;
    bool operator==(const wchar_t*) const = delete;
    bool operator!=(const wchar_t*) const = delete;
    bool operator<(const wchar_t*) const = delete;
    bool operator<=(const wchar_t*) const = delete;
    bool operator>(const wchar_t*) const = delete;
    bool operator>=(const wchar_t*) const = delete;

    // Text through a format, or through the shared default format of the value's type when format is
    // NULL (strings then pass unchanged). The text is always read as the value's own type: an empty
    // value neither formats nor parses. A rejected text leaves the value as it was.
    StlString FormatStl(const CFormat* format) const;
    CString FormatMfc(const CFormat* format) const;
    bool ParseStl(const CFormat* format, const StlString& text);
    bool ParseMfc(const CFormat* format, const CString& text);

    // Stream layout: version byte (1), tag byte, then the payload at its width (strings in the
    // serializer's string layout; nothing for an empty value or an object pointer, which is never
    // streamed). A restore first empties the value; a version of 0, or a tag outside 1 to 12, leaves
    // it empty.
    void Serialize(CSerializer& serializer);
    static unsigned char GetSerializeVertion();

    static const StlString& GetEmptyStlString();
    static const CString& GetEmptyMfcString();

private:
    // How this value stands to another: one of the order codes of the implementation.
    int OrderWith(const CValue& other) const;
    void SetStlString(const StlString& value);
    void SetMfcString(const CString& value);
    void Reset();
    void CopyFrom(const CValue& other);

    union Payload
    {
        char c;
        unsigned char uc;
        short s;
        unsigned short us;
        long l;
        unsigned long ul;
        __int64 i64;
        bool b;
        float f;
        double d;
        CDataObject* object;
        CString* mfc;
        StlString* stl;
    };

    Payload m_payload;
    EnType m_type;
};

}  // namespace Ostrel::Common
