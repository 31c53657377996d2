#pragma once

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/Common/ValueType.h>

#include <afx.h>

namespace Ostrel::Common {

class CFormat;

// The descriptor of one field of a class of data objects: its id, name and value type, the format it
// owns (or none), and the class's getter and setter held as pointers to members of CDataObject, with
// their names. A host converts its own accessors with static_cast, for example
//     static_cast<CField::GetLongMethod>(&CPerson::GetAge)
//
// Only the typed constructor of a type stores accessors, so a stored getter or setter always has the
// signature of the field's type; the typed accessors below hand one out only when asked for that type.
//
// Texts (the field's name and the names of its accessors) are stored only when given, not empty and
// not starting with the digit 0 (the way a host spells "no name"); otherwise they stay empty.
//
// No lock: a field is built before its map is used and only read afterwards.
class OSTREL_API CField
{
public:
    typedef CString (CDataObject::*GetMfcStringMethod)() const;
    typedef StlString (CDataObject::*GetStlStringMethod)() const;
    typedef char (CDataObject::*GetCharMethod)() const;
    typedef unsigned char (CDataObject::*GetUCharMethod)() const;
    typedef short (CDataObject::*GetShortMethod)() const;
    typedef unsigned short (CDataObject::*GetUShortMethod)() const;
    typedef long (CDataObject::*GetLongMethod)() const;
    typedef unsigned long (CDataObject::*GetULongMethod)() const;
    typedef __int64 (CDataObject::*GetInt64Method)() const;
    typedef bool (CDataObject::*GetBoolMethod)() const;
    typedef float (CDataObject::*GetFloatMethod)() const;
    typedef double (CDataObject::*GetDoubleMethod)() const;
    typedef CDataObject* (CDataObject::*GetObjectPtrMethod)() const;

    typedef void (CDataObject::*SetMfcStringMethod)(const CString&);
    typedef void (CDataObject::*SetStlStringMethod)(const StlString&);
    typedef void (CDataObject::*SetCharMethod)(char);
    typedef void (CDataObject::*SetUCharMethod)(unsigned char);
    typedef void (CDataObject::*SetShortMethod)(short);
    typedef void (CDataObject::*SetUShortMethod)(unsigned short);
    typedef void (CDataObject::*SetLongMethod)(long);
    typedef void (CDataObject::*SetULongMethod)(unsigned long);
    typedef void (CDataObject::*SetInt64Method)(__int64);
    typedef void (CDataObject::*SetBoolMethod)(bool);
    typedef void (CDataObject::*SetFloatMethod)(float);
    typedef void (CDataObject::*SetDoubleMethod)(double);
    typedef void (CDataObject::*SetObjectPtrMethod)(CDataObject*);

    // Id FidNone, TypeEmpty, no texts, format or accessors.
    CField();
    // A copy owns a clone of other's format.
    CField(const CField& other);
    // A field without accessors, of any type (the form of run-time declarations). Takes format.
    CField(long fid, const TCHAR* name, EnType type, CFormat* format);
    // One typed constructor per value type; either accessor may be null. Takes format.
    CField(long fid, const TCHAR* name, GetMfcStringMethod getter, SetMfcStringMethod setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    CField(long fid, const TCHAR* name, GetStlStringMethod getter, SetStlStringMethod setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    CField(long fid, const TCHAR* name, GetCharMethod getter, SetCharMethod setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    CField(long fid, const TCHAR* name, GetUCharMethod getter, SetUCharMethod setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    CField(long fid, const TCHAR* name, GetShortMethod getter, SetShortMethod setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    CField(long fid, const TCHAR* name, GetUShortMethod getter, SetUShortMethod setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    CField(long fid, const TCHAR* name, GetLongMethod getter, SetLongMethod setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    CField(long fid, const TCHAR* name, GetULongMethod getter, SetULongMethod setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    CField(long fid, const TCHAR* name, GetInt64Method getter, SetInt64Method setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    CField(long fid, const TCHAR* name, GetBoolMethod getter, SetBoolMethod setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    CField(long fid, const TCHAR* name, GetFloatMethod getter, SetFloatMethod setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    CField(long fid, const TCHAR* name, GetDoubleMethod getter, SetDoubleMethod setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    CField(long fid, const TCHAR* name, GetObjectPtrMethod getter, SetObjectPtrMethod setter, CFormat* format,
           const TCHAR* getterName, const TCHAR* setterName);
    virtual ~CField();

    // A new heap copy, owned by the caller.
    virtual CField* Clone() const;

    long GetFid() const { return m_fid; }
    EnType GetType() const { return m_type; }
    // The owned format itself (null for none); it stays the field's.
    CFormat* GetFormat() const { return m_pFormat; }
    StlString GetName() const;
    StlString GetPfnGetName() const;
    StlString GetPfnSetName() const;
    bool HasGetMethod() const { return m_hasGetter; }
    bool HasSetMethod() const { return m_hasSetter; }

    // The stored accessor when the field has that type, else null.
#define OSTREL_FIELD_ACCESSORS(Name, Member, Type)                                                            \
    Get##Name##Method PfnGet##Name() const { return m_type == Type && m_hasGetter ? m_getter.Member : nullptr; } \
    Set##Name##Method PfnSet##Name() const { return m_type == Type && m_hasSetter ? m_setter.Member : nullptr; }
    OSTREL_FIELD_ACCESSORS(MfcString, mfcString, TypeMfcString)
    OSTREL_FIELD_ACCESSORS(StlString, stlString, TypeStlString)
    OSTREL_FIELD_ACCESSORS(Char, charValue, TypeChar)
    OSTREL_FIELD_ACCESSORS(UChar, ucharValue, TypeUChar)
    OSTREL_FIELD_ACCESSORS(Short, shortValue, TypeShort)
    OSTREL_FIELD_ACCESSORS(UShort, ushortValue, TypeUShort)
    OSTREL_FIELD_ACCESSORS(Long, longValue, TypeLong)
    OSTREL_FIELD_ACCESSORS(ULong, ulongValue, TypeULong)
    OSTREL_FIELD_ACCESSORS(Int64, int64Value, TypeInt64)
    OSTREL_FIELD_ACCESSORS(Bool, boolValue, TypeBool)
    OSTREL_FIELD_ACCESSORS(Float, floatValue, TypeFloat)
    OSTREL_FIELD_ACCESSORS(Double, doubleValue, TypeDouble)
    OSTREL_FIELD_ACCESSORS(ObjectPtr, objectPtr, TypeObjectPtr)
#undef OSTREL_FIELD_ACCESSORS

private:
    // The body of the copy constructor: replaces everything, the format by a clone of other's.
    CField& operator=(const CField& other);

    void Init(long fid, const TCHAR* name, EnType type, CFormat* format, const TCHAR* getterName,
              const TCHAR* setterName);

    // One slot each for the getter and the setter; the member in use is the one of m_type, and only
    // when the matching flag is set.
    union Getter
    {
        GetMfcStringMethod mfcString;
        GetStlStringMethod stlString;
        GetCharMethod charValue;
        GetUCharMethod ucharValue;
        GetShortMethod shortValue;
        GetUShortMethod ushortValue;
        GetLongMethod longValue;
        GetULongMethod ulongValue;
        GetInt64Method int64Value;
        GetBoolMethod boolValue;
        GetFloatMethod floatValue;
        GetDoubleMethod doubleValue;
        GetObjectPtrMethod objectPtr;
    };
    union Setter
    {
        SetMfcStringMethod mfcString;
        SetStlStringMethod stlString;
        SetCharMethod charValue;
        SetUCharMethod ucharValue;
        SetShortMethod shortValue;
        SetUShortMethod ushortValue;
        SetLongMethod longValue;
        SetULongMethod ulongValue;
        SetInt64Method int64Value;
        SetBoolMethod boolValue;
        SetFloatMethod floatValue;
        SetDoubleMethod doubleValue;
        SetObjectPtrMethod objectPtr;
    };

    long m_fid;
    StlString* m_pName;
    EnType m_type;
    CFormat* m_pFormat;
    StlString* m_pGetName;
    StlString* m_pSetName;
    Getter m_getter;
    Setter m_setter;
    bool m_hasGetter;
    bool m_hasSetter;
};

}  // namespace Ostrel::Common
