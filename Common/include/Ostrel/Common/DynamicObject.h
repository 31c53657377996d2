#pragma once

#include <Ostrel/Common/DataObject.h>

namespace Ostrel::Common {

// A data object that holds its values itself, as CValues by field id, instead of in a host class's
// members. Any id but FidAll and FidNone may hold a value of any type, declared or not; a set replaces
// the value together with its type. Fields may be declared at run time (a name, a type and a format,
// no accessors); a declaration and a value are independent of each other, and neither is ever removed.
//
// The typed getters and setters go through GetValue and SetValue, so a derived class that overrides
// those two changes them all. The stream (the inherited Serialize) writes the declared fields only,
// and a restore stores every pair it reads.
//
// Thread rule: one re-entrant lock guards the declarations and the values, held by every operation and
// also while a format converts one of the object's values (a format may call back into the object on
// the same thread). Changes are notified after the lock is released, on the changing thread, and only
// when the object was made with notify set; its deletion is always notified.
class OSTREL_API CDynamicObject : public CDataObject
{
public:
    explicit CDynamicObject(bool notify);
    ~CDynamicObject() override;

    // The declared field, served by this object; (null, this) for an undeclared id.
    FieldEntry GetField(long fid) const override;
    // The declared fields.
    void GetAllFields(FieldEntries& fields) const override;
    // The declared ids and every id that holds a value.
    void GetAllFids(std::set<long>& fids) const override;
    const CFieldMap* GetFieldMap() const override;

    // Whether a value is stored under fid (both alike).
    bool HasGetMethod(long fid) const override;
    bool HasSetMethod(long fid) const override;
    // The stored value's type, not the declared one; TypeEmpty when nothing is stored.
    EnType GetFieldType(long fid) const override;
    StlString GetFieldName(long fid) const override;
    const CFormat* GetFormat(long fid) const override;

    CString GetMfcString(long fid) const override;
    StlString GetStlString(long fid) const override;
    char GetChar(long fid) const override;
    unsigned char GetUChar(long fid) const override;
    short GetShort(long fid) const override;
    unsigned short GetUShort(long fid) const override;
    long GetLong(long fid) const override;
    unsigned long GetULong(long fid) const override;
    __int64 GetInt64(long fid) const override;
    bool GetBool(long fid) const override;
    float GetFloat(long fid) const override;
    double GetDouble(long fid) const override;
    CDataObject* GetObjectPtr(long fid) const override;
    CValue GetValue(long fid) const override;

    bool SetMfcString(long fid, const CString& value) override;
    bool SetStlString(long fid, const StlString& value) override;
    bool SetChar(long fid, char value) override;
    bool SetUChar(long fid, unsigned char value) override;
    bool SetShort(long fid, short value) override;
    bool SetUShort(long fid, unsigned short value) override;
    bool SetLong(long fid, long value) override;
    bool SetULong(long fid, unsigned long value) override;
    bool SetInt64(long fid, __int64 value) override;
    bool SetBool(long fid, bool value) override;
    bool SetFloat(long fid, float value) override;
    bool SetDouble(long fid, double value) override;
    bool SetObjectPtr(long fid, CDataObject* value) override;
    // Stores a copy of value, type included; notifies when the stored value was empty or differed.
    bool SetValue(long fid, const CValue& value) override;

    // Formats the stored value (empty text for none) with format, else the declared field's format,
    // else the default format of the value's own type.
    CString GetFormattedMfcString(long fid, const CFormat* format) const override;
    StlString GetFormattedStlString(long fid, const CFormat* format) const override;
    // Only for declared fields: parses into the stored value (the format's type decides the parse; a
    // parsed value of another type than the stored one is not assigned, and the answer is still true),
    // or into a new value that is kept only when the parse succeeds. Format: the argument, else the
    // field's, else the default of the declared type. Notifies every successful call.
    bool SetFormattedMfcString(long fid, const CString& text, const CFormat* format) override;
    bool SetFormattedStlString(long fid, const StlString& text, const CFormat* format) override;

    // Takes field (made without accessors) and files it under its own id. False, the field staying the
    // caller's, for null, FidAll, FidNone or an id declared already.
    virtual bool DeclareField(CField* field);

private:
    CDynamicObject(const CDynamicObject&) = delete;
    CDynamicObject& operator=(const CDynamicObject&) = delete;

    template <typename Text>
    Text FormatValue(long fid, const CFormat* format) const;
    template <typename Text>
    bool ParseValue(long fid, const Text& text, const CFormat* format);

    struct Impl;
    Impl* m_pImpl;
};

}  // namespace Ostrel::Common
