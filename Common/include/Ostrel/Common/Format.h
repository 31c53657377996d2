#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>

#include <afx.h>

namespace Ostrel::Common {

class CDataObject;
class CSerializer;
class CValue;

// A value format: turns values of one value type into text and back, in both string kinds of the
// build, and writes its settings into a byte stream so that it can be stored with a column.
//
// The base answers every typed conversion with the empty text or false (debug builds report that a
// format was used with a type it does not convert). A concrete format overrides the four operations
// of its own type: the standard-string pair converts and the CString pair forwards to it through the
// virtual table, so a host class that overrides only the standard-string pair changes both kinds.
// The CValue operations dispatch: formatting by the value's tag, parsing by the format's type.
//
// The context is the data object whose field is converted, or NULL; the base passes it on.
//
// The order of the virtual operations is part of the interface: new operations of derived classes
// come after Serialize. A derived class that overrides some overloads should bring the others into
// scope (using CFormat::FormatStl; and so on) so that they are not hidden.
//
// Stream rule of every concrete format: the version (int, the class's GetSerializeVertion()) and then
// its settings; nothing marks the class or the end. On restore a newer version throws
// CSerializer::BadVersionException, a version below 1 ends the call with the settings unchanged.
//
// Conversions are const and read only the settings: one format may serve several threads at once.
// A restore or a setter must not overlap its use.
class OSTREL_API CFormat
{
public:
    virtual ~CFormat();

    virtual CString FormatMfc(const CValue& value, const CDataObject* pObject) const;
    virtual CString FormatMfc(CDataObject* value, const CDataObject* pObject) const;
    virtual CString FormatMfc(double value, const CDataObject* pObject) const;
    virtual CString FormatMfc(float value, const CDataObject* pObject) const;
    virtual CString FormatMfc(bool value, const CDataObject* pObject) const;
    virtual CString FormatMfc(__int64 value, const CDataObject* pObject) const;
    virtual CString FormatMfc(unsigned long value, const CDataObject* pObject) const;
    virtual CString FormatMfc(long value, const CDataObject* pObject) const;
    virtual CString FormatMfc(unsigned short value, const CDataObject* pObject) const;
    virtual CString FormatMfc(short value, const CDataObject* pObject) const;
    virtual CString FormatMfc(unsigned char value, const CDataObject* pObject) const;
    virtual CString FormatMfc(char value, const CDataObject* pObject) const;
    virtual CString FormatMfc(const StlString& value, const CDataObject* pObject) const;
    virtual CString FormatMfc(const CString& value, const CDataObject* pObject) const;

    virtual bool ParseMfc(const CString& text, CValue& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, double& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, CDataObject*& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, float& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, bool& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, __int64& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, unsigned long& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, long& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, unsigned short& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, short& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, unsigned char& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, char& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, StlString& value, const CDataObject* pObject) const;
    virtual bool ParseMfc(const CString& text, CString& value, const CDataObject* pObject) const;

    virtual StlString FormatStl(const CValue& value, const CDataObject* pObject) const;
    virtual StlString FormatStl(CDataObject* value, const CDataObject* pObject) const;
    virtual StlString FormatStl(double value, const CDataObject* pObject) const;
    virtual StlString FormatStl(float value, const CDataObject* pObject) const;
    virtual StlString FormatStl(bool value, const CDataObject* pObject) const;
    virtual StlString FormatStl(__int64 value, const CDataObject* pObject) const;
    virtual StlString FormatStl(unsigned long value, const CDataObject* pObject) const;
    virtual StlString FormatStl(long value, const CDataObject* pObject) const;
    virtual StlString FormatStl(unsigned short value, const CDataObject* pObject) const;
    virtual StlString FormatStl(short value, const CDataObject* pObject) const;
    virtual StlString FormatStl(unsigned char value, const CDataObject* pObject) const;
    virtual StlString FormatStl(char value, const CDataObject* pObject) const;
    virtual StlString FormatStl(const StlString& value, const CDataObject* pObject) const;
    virtual StlString FormatStl(const CString& value, const CDataObject* pObject) const;

    virtual bool ParseStl(const StlString& text, CValue& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, double& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, CDataObject*& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, float& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, bool& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, __int64& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, unsigned long& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, long& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, unsigned short& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, short& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, unsigned char& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, char& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, StlString& value, const CDataObject* pObject) const;
    virtual bool ParseStl(const StlString& text, CString& value, const CDataObject* pObject) const;

    // True for the date and duration formats, and for the enumeration format.
    virtual bool IsDate() const;
    virtual bool IsEnum() const;
    // A new heap copy with the same settings, owned by the caller.
    virtual CFormat* Clone() const = 0;
    // The registered name of a concrete format (its GetFormatClassName()); empty in the base.
    virtual StlString GetFormatName() const;
    virtual bool IsSerializableType() const;
    // The base stores the version; on restore it reads one int and checks nothing.
    virtual void Serialize(CSerializer& serializer);

    EnType GetType() const;
    static int GetSerializeVertion();

    // The shared default format of a value type, made on first request and kept until the library
    // unloads; every value outside 1 to 13 shares the one of TypeEmpty. The caller never deletes it,
    // and a change made through the reference changes the default for every user.
    static CFormat& GetDefaultFormat(EnType type);

protected:
    explicit CFormat(EnType type);
    CFormat(const CFormat& other);

private:
    CFormat& operator=(const CFormat&) = delete;

    EnType m_type;
};

}  // namespace Ostrel::Common
