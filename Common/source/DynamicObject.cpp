/*
 * Holds a data object's values in a map from field id to CValue, next to a CFieldMap of
 * declarations that name and format fields but carry no accessors. Any id except FidAll and
 * FidNone can take a value through SetValue or the typed setters, declared or not, while parsing
 * text needs a declared field. Every read and write of the map or the declarations runs under one
 * CSyncObject. Update notices, when the object was built to send them, go out after that lock is
 * released.
 */
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>
#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/SyncObject.h>

#include <map>
#include <type_traits>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

// The payload of a value read strictly as T: zero, false, null or empty for a value of another type.
template <typename T>
T ValueAs(const CValue& value)
{
    // Relies on CValue's conversion to T; the typed getters below apply it to the copy that
    // GetValue returns, so no lock is held here.
    return value;
}

bool IsReserved(long fid)
{
    // SetValue, ParseValue and DeclareField all refuse both reserved ids, so neither ever reaches
    // the values or the declarations.
    return fid == FidAll || fid == FidNone;
}

}  // namespace

struct CDynamicObject::Impl
{
    explicit Impl(bool notifyChanges)
        : fields(new CFieldMap),
          notify(notifyChanges)
    {
    }

    CFieldMap* fields;                // the declared fields; no parent, never hashed
    std::map<long, CValue> values;    // never holds FidAll or FidNone
    const bool notify;
    CSyncObject lock;                 // guards fields and values
};

CDynamicObject::CDynamicObject(bool notify)
    : m_pImpl(new Impl(notify))
{
}

CDynamicObject::~CDynamicObject()
{
    // The sinks hear of the deletion while the values still exist.
    NotifyDelete();
    {
        // Freeing under the lock waits for any reader still inside a locked method; fields is null
        // afterwards.
        CLock guard(m_pImpl->lock);
        delete m_pImpl->fields;
        m_pImpl->fields = nullptr;
    }
    delete m_pImpl;
}

CDataObject::FieldEntry CDynamicObject::GetField(long fid) const
{
    CLock guard(m_pImpl->lock);
    // The entry pairs the map's answer for fid with this object; FieldEntry holds a non-const
    // owner, hence the cast.
    return FieldEntry(m_pImpl->fields->GetField(fid), const_cast<CDynamicObject*>(this));
}

void CDynamicObject::GetAllFields(FieldEntries& fields) const
{
    CLock guard(m_pImpl->lock);
    std::set<CField*> declared;
    m_pImpl->fields->GetAllFields(declared);
    for (CField* field : declared)
        fields.insert(FieldEntry(field, const_cast<CDynamicObject*>(this)));
}

// Ids come from both the declarations and the stored values, and the set drops duplicates: a
// declared 7 without a value and a stored 9 without a declaration give {7, 9}. Entries already in
// fids are kept.
void CDynamicObject::GetAllFids(std::set<long>& fids) const
{
    CLock guard(m_pImpl->lock);
    std::set<CField*> declared;
    m_pImpl->fields->GetAllFields(declared);
    for (CField* field : declared)
        fids.insert(field->GetFid());
    for (const auto& entry : m_pImpl->values)
        fids.insert(entry.first);
}

const CFieldMap* CDynamicObject::GetFieldMap() const
{
    CLock guard(m_pImpl->lock);
    return m_pImpl->fields;
}

bool CDynamicObject::HasGetMethod(long fid) const
{
    CLock guard(m_pImpl->lock);
    // True only for an id that holds a value; a declaration alone does not count.
    return m_pImpl->values.count(fid) != 0;
}

bool CDynamicObject::HasSetMethod(long fid) const
{
    // The qualified call skips any override, so this answer always matches this class's own
    // HasGetMethod.
    return CDynamicObject::HasGetMethod(fid);
}

EnType CDynamicObject::GetFieldType(long fid) const
{
    CLock guard(m_pImpl->lock);
    std::map<long, CValue>::const_iterator found = m_pImpl->values.find(fid);
    // Gives the type of the stored value, not the declared type; an id that was never set gives
    // TypeEmpty.
    return found == m_pImpl->values.end() ? TypeEmpty : found->second.GetType();
}

StlString CDynamicObject::GetFieldName(long fid) const
{
    CLock guard(m_pImpl->lock);
    const CField* field = m_pImpl->fields->GetField(fid);
    return field ? field->GetName() : StlString();
}

const CFormat* CDynamicObject::GetFormat(long fid) const
{
    CLock guard(m_pImpl->lock);
    const CField* field = m_pImpl->fields->GetField(fid);
    return field ? field->GetFormat() : nullptr;
}

CValue CDynamicObject::GetValue(long fid) const
{
    CLock guard(m_pImpl->lock);
    std::map<long, CValue>::const_iterator found = m_pImpl->values.find(fid);
    return found == m_pImpl->values.end() ? CValue() : found->second;
}

bool CDynamicObject::SetValue(long fid, const CValue& value)
{
    if (IsReserved(fid))
        return false;
    bool changed;
    {
        CLock guard(m_pImpl->lock);
        // operator[] creates an empty slot on the first write, so a first write always counts as a
        // change.
        CValue& stored = m_pImpl->values[fid];
        changed = stored.GetType() == TypeEmpty || stored != value;
        stored = value;   // a whole copy: the type goes with it
    }
    // Notifies only on a change: setting id 5 twice to the same value sends one notice.
    if (changed && m_pImpl->notify)
        NotifyUpdate(fid);
    return true;
}

// The typed access reads and writes through the value slots. A value of another type reads as zero.
#define OSTREL_DYNAMIC_TYPED(T, Name, Argument)                                                       \
    T CDynamicObject::Get##Name(long fid) const { return ValueAs<T>(GetValue(fid)); }     \
    bool CDynamicObject::Set##Name(long fid, Argument value) { return SetValue(fid, CValue(value)); }
// Each expansion defines a getter that reads through GetValue and ValueAs, and a setter that wraps
// its argument in a CValue for SetValue.
OSTREL_DYNAMIC_TYPED(CString, MfcString, const CString&)
OSTREL_DYNAMIC_TYPED(StlString, StlString, const StlString&)
OSTREL_DYNAMIC_TYPED(char, Char, char)
OSTREL_DYNAMIC_TYPED(unsigned char, UChar, unsigned char)
OSTREL_DYNAMIC_TYPED(short, Short, short)
OSTREL_DYNAMIC_TYPED(unsigned short, UShort, unsigned short)
OSTREL_DYNAMIC_TYPED(long, Long, long)
OSTREL_DYNAMIC_TYPED(unsigned long, ULong, unsigned long)
OSTREL_DYNAMIC_TYPED(__int64, Int64, __int64)
OSTREL_DYNAMIC_TYPED(bool, Bool, bool)
OSTREL_DYNAMIC_TYPED(float, Float, float)
OSTREL_DYNAMIC_TYPED(double, Double, double)
OSTREL_DYNAMIC_TYPED(CDataObject*, ObjectPtr, CDataObject*)
#undef OSTREL_DYNAMIC_TYPED

template <typename Text>
Text CDynamicObject::FormatValue(long fid, const CFormat* format) const
{
    CLock guard(m_pImpl->lock);
    const CValue value = GetValue(fid);
    if (value.GetType() == TypeEmpty)
        return Text();
    if (!format) {
        const CField* field = m_pImpl->fields->GetField(fid);
        // The format falls back from the argument to the field's own format, then to the default
        // for the stored value's type, so an undeclared id with a value still formats.
        format = field && field->GetFormat() ? field->GetFormat() : &CFormat::GetDefaultFormat(value.GetType());
    }
    if constexpr (std::is_same_v<Text, CString>)
        return format->FormatMfc(value, this);
    else
        return format->FormatStl(value, this);
}

template <typename Text>
bool CDynamicObject::ParseValue(long fid, const Text& text, const CFormat* format)
{
    if (IsReserved(fid))
        return false;
    bool result;
    {
        CLock guard(m_pImpl->lock);
        const CField* field = m_pImpl->fields->GetField(fid);
        if (!field)
            return false;
        if (!format)
            format = field->GetFormat() ? field->GetFormat() : &CFormat::GetDefaultFormat(field->GetType());
        auto parse = [&](CValue& value) {
            if constexpr (std::is_same_v<Text, CString>)
                return format->ParseMfc(text, value, this);
            else
                return format->ParseStl(text, value, this);
        };
        // The format assigns only a parsed value, and only one of the stored value's type.
        std::map<long, CValue>::iterator stored = m_pImpl->values.find(fid);
        // An existing slot is parsed in place; a new id gets a slot only when parsing succeeds, so
        // a failed parse adds nothing.
        if (stored != m_pImpl->values.end()) {
            result = parse(stored->second);
        } else {
            CValue fresh;
            result = parse(fresh);
            if (result)
                m_pImpl->values[fid] = fresh;
        }
    }
    // Unlike SetValue, every successful parse notifies, whether or not the value changed.
    if (result && m_pImpl->notify)
        NotifyUpdate(fid);
    return result;
}

CString CDynamicObject::GetFormattedMfcString(long fid, const CFormat* format) const
{
    return FormatValue<CString>(fid, format);
}

StlString CDynamicObject::GetFormattedStlString(long fid, const CFormat* format) const
{
    return FormatValue<StlString>(fid, format);
}

bool CDynamicObject::SetFormattedMfcString(long fid, const CString& text, const CFormat* format)
{
    return ParseValue<CString>(fid, text, format);
}

bool CDynamicObject::SetFormattedStlString(long fid, const StlString& text, const CFormat* format)
{
    return ParseValue<StlString>(fid, text, format);
}

bool CDynamicObject::DeclareField(CField* field)
{
    CLock guard(m_pImpl->lock);
    // A null, reserved or already declared field is refused and leaves the map unchanged.
    if (!field || IsReserved(field->GetFid()) || m_pImpl->fields->GetField(field->GetFid())) {
        ASSERT(!"the field is not declared");
        return false;
    }
    // A declaration must carry no accessors: the values map, not the field, holds the data.
    ASSERT(!field->HasGetMethod() && !field->HasSetMethod());
    return m_pImpl->fields->AddField(field->GetFid(), field);
}

}  // namespace Ostrel::Common
