#pragma once

// Data objects, sinks and a format for the tests of the data-object classes.
#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>
#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/SyncObject.h>

#include <set>
#include <utility>
#include <vector>

namespace OstrelTest {

using Ostrel::Common::CDataObject;
using Ostrel::Common::CField;
using Ostrel::Common::CFieldMap;
using Ostrel::Common::CFormat;
using Ostrel::Common::StlString;

// A format of longs written in brackets, "[42]"; it parses only such texts.
class CBracketFormat : public CFormat
{
public:
    CBracketFormat()
        : CFormat(Ostrel::Common::TypeLong)
    {
    }
    using CFormat::FormatMfc;
    using CFormat::FormatStl;
    using CFormat::ParseMfc;
    using CFormat::ParseStl;
    StlString FormatStl(long value, const CDataObject*) const override
    {
        CString text;
        text.Format(_T("[%ld]"), value);
        return StlString(text.GetString());
    }
    CString FormatMfc(long value, const CDataObject* object) const override
    {
        return CString(FormatStl(value, object).c_str());
    }
    bool ParseStl(const StlString& text, long& value, const CDataObject*) const override
    {
        if (text.size() < 3 || text.front() != _T('[') || text.back() != _T(']'))
            return false;
        value = _tcstol(text.c_str() + 1, nullptr, 10);
        return true;
    }
    bool ParseMfc(const CString& text, long& value, const CDataObject* object) const override
    {
        return ParseStl(StlString(text.GetString()), value, object);
    }
    CFormat* Clone() const override { return new CBracketFormat(*this); }
};

// A data object with one read-write field of every value type (ids 1 to 13, the type code), a long
// without setter (20), a long without getter (21), a long declared with the bracket format (22) and a
// field of no type (23).
class CSample : public CDataObject
{
public:
    enum
    {
        FidMfc = 1, FidStl, FidChar, FidUChar, FidShort, FidUShort, FidLong, FidULong, FidInt64, FidBool,
        FidFloat, FidDouble, FidObject,
        FidReadOnly = 20, FidWriteOnly = 21, FidBracket = 22, FidNoType = 23
    };

    static CFieldMap& Map();
    const CFieldMap* GetFieldMap() const override { return &Map(); }

    CString GetMfc() const { return m_mfc; }
    void SetMfc(const CString& v) { m_mfc = v; ++m_sets; }
    StlString GetStl() const { return m_stl; }
    void SetStl(const StlString& v) { m_stl = v; ++m_sets; }
    char GetCh() const { return m_char; }
    void SetCh(char v) { m_char = v; ++m_sets; }
    unsigned char GetUCh() const { return m_uchar; }
    void SetUCh(unsigned char v) { m_uchar = v; ++m_sets; }
    short GetSh() const { return m_short; }
    void SetSh(short v) { m_short = v; ++m_sets; }
    unsigned short GetUSh() const { return m_ushort; }
    void SetUSh(unsigned short v) { m_ushort = v; ++m_sets; }
    long GetL() const { return m_long; }
    void SetL(long v) { m_long = v; ++m_sets; }
    unsigned long GetUL() const { return m_ulong; }
    void SetUL(unsigned long v) { m_ulong = v; ++m_sets; }
    __int64 GetI64() const { return m_int64; }
    void SetI64(__int64 v) { m_int64 = v; ++m_sets; }
    bool GetB() const { return m_bool; }
    void SetB(bool v) { m_bool = v; ++m_sets; }
    float GetF() const { return m_float; }
    void SetF(float v) { m_float = v; ++m_sets; }
    double GetD() const { return m_double; }
    void SetD(double v) { m_double = v; ++m_sets; }
    CDataObject* GetObj() const { return m_object; }
    void SetObj(CDataObject* v) { m_object = v; ++m_sets; }
    long GetBracket() const { return m_bracket; }
    void SetBracket(long v) { m_bracket = v; ++m_sets; }

    CString m_mfc;
    StlString m_stl;
    char m_char = 0;
    unsigned char m_uchar = 0;
    short m_short = 0;
    unsigned short m_ushort = 0;
    long m_long = 0;
    unsigned long m_ulong = 0;
    __int64 m_int64 = 0;
    bool m_bool = false;
    float m_float = 0;
    double m_double = 0;
    CDataObject* m_object = nullptr;
    long m_bracket = 0;
    int m_sets = 0;   // setter calls
};

// A class derived from CSample: redeclares FidLong as a string field, adds 30.
class CDerivedSample : public CSample
{
public:
    enum { FidExtra = 30 };
    static CFieldMap& Map();
    const CFieldMap* GetFieldMap() const override { return &Map(); }

    StlString GetText() const { return m_text; }
    void SetText(const StlString& v) { m_text = v; }
    long GetExtra() const { return m_extra; }
    void SetExtra(long v) { m_extra = v; }

    StlString m_text;
    long m_extra = 0;
};

// A data object without fields of its own kind of map: GetFieldMap answers null.
class CMapless : public CDataObject
{
public:
    const CFieldMap* GetFieldMap() const override { return nullptr; }
};

// Records what it is told, from any thread.
class CRecordingSink : public CDataObject::ISink
{
public:
    struct Notice
    {
        long fid;
        const CDataObject* object;
        bool operator==(const Notice& other) const { return fid == other.fid && object == other.object; }
    };

    void OnUpdate(long fid, const CDataObject* object) override
    {
        Ostrel::Common::CLock guard(m_lock);
        m_updates.push_back({fid, object});
    }
    void OnDelete(const CDataObject* object) override
    {
        Ostrel::Common::CLock guard(m_lock);
        m_deletes.push_back(object);
    }

    std::vector<Notice> Updates() const
    {
        Ostrel::Common::CLock guard(m_lock);
        return m_updates;
    }
    std::vector<const CDataObject*> Deletes() const
    {
        Ostrel::Common::CLock guard(m_lock);
        return m_deletes;
    }
    void Clear()
    {
        Ostrel::Common::CLock guard(m_lock);
        m_updates.clear();
        m_deletes.clear();
    }

private:
    mutable Ostrel::Common::CSyncObject m_lock;
    std::vector<Notice> m_updates;
    std::vector<const CDataObject*> m_deletes;
};

// Also records the sets of the set slot as they come, without splitting them.
class CSetRecordingSink : public CRecordingSink
{
public:
    using CRecordingSink::OnUpdate;
    void OnUpdate(const std::set<long>& fids, const CDataObject*) override { m_sets.push_back(fids); }
    std::vector<std::set<long>> m_sets;
};

}  // namespace OstrelTest
