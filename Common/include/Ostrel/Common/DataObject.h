#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/Common/ValueType.h>

#include <afx.h>

#include <set>
#include <utility>

namespace Ostrel::Common {

class CField;
class CFieldMap;
class CFormat;
class CSerializer;

// The base of every row object. A derived class keeps its field values itself, describes its fields
// once in a CFieldMap (id, name, type, format, getter and setter) and returns that map from
// GetFieldMap; this class then reads and writes every field by its id: as its own type, as a CValue
// or as text through a format.
//
// Every access operation finds its field through the virtual GetField alone and then calls the
// field's getter or setter on the owner that GetField named, so a class that overrides GetField
// redirects them all. There is no conversion between types: a typed access of another type than the
// field's finds nothing. The access operations take no lock; the owner's accessors guard its state.
//
// Nothing is notified by the access operations: whoever changes the state (typically the host's
// setter) calls NotifyUpdate. Sinks are called on the notifying thread, outside the object's lock, on
// a copy of the sink list (see NotifyUpdate).
//
// The order of the virtual operations is part of the interface; derived classes add theirs after
// Serialize. A derived class calls NotifyDelete first thing in its own destructor, so that sinks hear
// of the deletion while the derived state still exists.
class OSTREL_API CDataObject
{
public:
    // An observer of data objects. It may be called on any thread, also by two threads at once, and
    // must therefore be safe to call from anywhere at any time.
    class OSTREL_API ISink
    {
    public:
        ISink() = default;
        ISink(const ISink&) = default;
        ISink& operator=(const ISink&) = default;

        // Several fields of object changed. The default calls the single-field form once per id, in
        // ascending order.
        virtual void OnUpdate(const std::set<long>& fids, const CDataObject* object);
        // One field of object changed; fid may be FidAll.
        virtual void OnUpdate(long fid, const CDataObject* object) = 0;
        // object is being destroyed; it is still valid during the call. Must not throw.
        virtual void OnDelete(const CDataObject* object);

    protected:
        // Sinks are never deleted through this interface.
        ~ISink() = default;
    };

    // A field's descriptor and the object whose accessors serve it (the owner). Either may be null.
    typedef std::pair<CField*, CDataObject*> FieldEntry;
    typedef std::set<FieldEntry> FieldEntries;

    virtual ~CDataObject();

    // Finding fields.
    virtual FieldEntry GetField(long fid) const;
    // Both add to what the set holds: every field of the class's map and of each parent map.
    virtual void GetAllFields(FieldEntries& fields) const;
    virtual void GetAllFids(std::set<long>& fids) const;
    virtual const CFieldMap* GetFieldMap() const = 0;

    // Questions about a field's descriptor.
    virtual bool HasGetMethod(long fid) const;
    virtual bool HasSetMethod(long fid) const;
    virtual EnType GetFieldType(long fid) const;
    virtual StlString GetFieldName(long fid) const;
    // The field's own format, never a default one; null for none.
    virtual const CFormat* GetFormat(long fid) const;

    // Typed reads: the getter's result when the field has that type and a getter, else zero, false,
    // null or an empty string.
    virtual CString GetMfcString(long fid) const;
    virtual StlString GetStlString(long fid) const;
    virtual char GetChar(long fid) const;
    virtual unsigned char GetUChar(long fid) const;
    virtual short GetShort(long fid) const;
    virtual unsigned short GetUShort(long fid) const;
    virtual long GetLong(long fid) const;
    virtual unsigned long GetULong(long fid) const;
    virtual __int64 GetInt64(long fid) const;
    virtual bool GetBool(long fid) const;
    virtual float GetFloat(long fid) const;
    virtual double GetDouble(long fid) const;
    virtual CDataObject* GetObjectPtr(long fid) const;
    // The value tagged with the field's type (the zero of that type when the field has no getter);
    // empty for an unknown field.
    virtual CValue GetValue(long fid) const;

    // Typed writes: true when the field has that type and a setter, which was called.
    virtual bool SetMfcString(long fid, const CString& value);
    virtual bool SetStlString(long fid, const StlString& value);
    virtual bool SetChar(long fid, char value);
    virtual bool SetUChar(long fid, unsigned char value);
    virtual bool SetShort(long fid, short value);
    virtual bool SetUShort(long fid, unsigned short value);
    virtual bool SetLong(long fid, long value);
    virtual bool SetULong(long fid, unsigned long value);
    virtual bool SetInt64(long fid, __int64 value);
    virtual bool SetBool(long fid, bool value);
    virtual bool SetFloat(long fid, float value);
    virtual bool SetDouble(long fid, double value);
    virtual bool SetObjectPtr(long fid, CDataObject* value);
    // Reads value strictly as the field's type (another type reads as zero) and calls the setter.
    virtual bool SetValue(long fid, const CValue& value);

    // Text through format, else the field's own format, else the default format of the field's type;
    // the owner is the format's context. A string field whose text does not parse receives the text
    // itself; any other field is left unchanged by a text that does not parse.
    virtual CString GetFormattedMfcString(long fid, const CFormat* format) const;
    virtual bool SetFormattedMfcString(long fid, const CString& text, const CFormat* format);
    virtual StlString GetFormattedStlString(long fid, const CFormat* format) const;
    virtual bool SetFormattedStlString(long fid, const StlString& text, const CFormat* format);

    // The name under which the class is registered with the type factory; empty in the base.
    virtual const StlString& GetSerializationName() const;
    virtual bool IsSerializableType() const;
    // Stream layout: int32 version, int32 count, then per field in ascending id an int32 id and the
    // CValue stream of its value. Restoring hands every pair to SetValue and ignores its answer.
    virtual void Serialize(CSerializer& serializer);

    static int GetSerializeVertion();

    // The sink list: no null, no duplicate, in the order added. The object does not own its sinks; a
    // sink stays valid until it is removed or has been told OnDelete. A sink removed while another
    // thread is notifying may still be called once from that notification.
    void AddSink(ISink* sink);
    void RemoveSink(ISink* sink);

    // Calls every sink on the calling thread. The list is copied under the lock and the sinks are
    // called outside it, so a sink may add or remove sinks or notify again.
    void NotifyUpdate(long fid);
    void NotifyUpdate(const std::set<long>& fids);

protected:
    CDataObject();

    // Empties the sink list and tells each sink OnDelete, once: a second call finds no sinks.
    void NotifyDelete();

private:
    // A copy starts with no sinks; assignment changes nothing.
    CDataObject(const CDataObject& other);
    CDataObject& operator=(const CDataObject& other);

    struct Impl;
    Impl* m_pImpl;
};

}  // namespace Ostrel::Common
