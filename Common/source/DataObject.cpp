/*
 * Gives a data object its field access. A field is found by id through the object's field map,
 * which links to parent maps. The object can list all its fields and ids, and read or write a
 * field's value either typed, through the accessor kept with the field, or as a CValue of the
 * field's own type. Most lookups go through FieldLookup, which may run GetField's body in place.
 * The private part behind m_pImpl is never shared: a copy gets a fresh one, and assignment changes
 * nothing.
 */
#include "DataObjectImpl.h"
#include "FieldAccess.h"
#include "FieldEntryPool.h"
#include "FieldLookup.h"
#include "FieldMapImpl.h"

#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

CDataObject::CDataObject()
    : m_pImpl(new Impl)
{
}

// A copy starts with its own empty sink list and lock; nothing of the source is taken.
CDataObject::CDataObject(const CDataObject&)
    : m_pImpl(new Impl)
{
}

// Assignment leaves both objects as they were, sinks included.
CDataObject& CDataObject::operator=(const CDataObject&)
{
    return *this;
}

CDataObject::~CDataObject()
{
    // Sinks hear of the deletion while the private part still exists.
    NotifyDelete();
    delete m_pImpl;
}

// The access operations below run this body in place where it is the final overrider
// (FieldLookup::Find, Read and Write): a change here is a change there.
OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
CDataObject::FieldEntry CDataObject::GetField(long fid) const
{
    // With no field map, both halves of the entry are null. Otherwise the entry pairs the map's
    // answer for the id, which may be null, with this object.
    const CFieldMap* map = GetFieldMap();
    if (!map)
        return FieldEntry(nullptr, nullptr);
    return FieldEntry(map->GetField(fid), const_cast<CDataObject*>(this));
}

void CDataObject::GetAllFields(FieldEntries& fields) const
{
    // The entries point at this object as non-const, so writes made through them reach it.
    CDataObject* self = const_cast<CDataObject*>(this);
    const CFieldMap* first = GetFieldMap();
    if (!first)
        return;
    // Fields are mostly declared, and their descriptors allocated, in ascending id, so that each entry
    // goes in at the set's end.
    FieldEntryPool::CSpareNodes spares;
    // The walk goes from the object's own map up through each parent map. An id declared in more
    // than one map may give more than one entry.
    for (const CFieldMap* map = first; map; map = map->GetParentMap()) {
        for (const auto& entry : map->GetOwnFields())
            spares.Insert(fields, FieldEntry(entry.second, self));
    }
}

void CDataObject::GetAllFids(std::set<long>& fids) const
{
    // A set of ids keeps an id declared in several maps only once.
    for (const CFieldMap* map = GetFieldMap(); map; map = map->GetParentMap()) {
        for (const auto& entry : map->GetOwnFields())
            fids.insert(entry.second->GetFid());
    }
}

OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
bool CDataObject::HasGetMethod(long fid) const
{
    // A missing field gives false here, and TypeEmpty, an empty name or a null format in the
    // methods below.
    const CField* field = FieldLookup::Find(*this, fid).first;
    return field && field->HasGetMethod();
}

OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
bool CDataObject::HasSetMethod(long fid) const
{
    const CField* field = FieldLookup::Find(*this, fid).first;
    return field && field->HasSetMethod();
}

OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
EnType CDataObject::GetFieldType(long fid) const
{
    const CField* field = FieldLookup::Find(*this, fid).first;
    return field ? field->GetType() : TypeEmpty;
}

OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
StlString CDataObject::GetFieldName(long fid) const
{
    const CField* field = FieldLookup::Find(*this, fid).first;
    return field ? field->GetName() : StlString();
}

OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
const CFormat* CDataObject::GetFormat(long fid) const
{
    const CField* field = FieldLookup::Find(*this, fid).first;
    return field ? field->GetFormat() : nullptr;
}

// The typed accesses look the field up in place when they may (FieldLookup), and then call the
// accessor that the index keeps beside the field. Only a member reaches the map's index.
#define OSTREL_DATA_OBJECT_TYPED(T, Name, Argument)                                                   \
    OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION                                                                \
    T CDataObject::Get##Name(long fid) const                                                              \
    {                                                                                                     \
        if (!FieldLookup::ReachesOwnGetField(*this))                                                      \
            return FieldLookup::ReadThroughGetField<T>(*this, fid);                                       \
        const CFieldMap* map = GetFieldMap();                                                             \
        return FieldLookup::Read<T>(*this, fid, map, map ? &map->m_pImpl->index : nullptr);               \
    }                                                                                                     \
    OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION                                                                \
    bool CDataObject::Set##Name(long fid, Argument value)                                                 \
    {                                                                                                     \
        if (!FieldLookup::ReachesOwnGetField(*this))                                                      \
            return FieldLookup::WriteThroughGetField<T>(*this, fid, value);                               \
        const CFieldMap* map = GetFieldMap();                                                             \
        return FieldLookup::Write<T>(*this, fid, map, map ? &map->m_pImpl->index : nullptr, value);       \
    }
// Each line defines the typed Get and Set for one type. When FieldLookup::ReachesOwnGetField is
// false, the access goes through GetField. Otherwise it uses the map's index directly, with a null
// index when there is no map.
OSTREL_DATA_OBJECT_TYPED(CString, MfcString, const CString&)
OSTREL_DATA_OBJECT_TYPED(StlString, StlString, const StlString&)
OSTREL_DATA_OBJECT_TYPED(char, Char, char)
OSTREL_DATA_OBJECT_TYPED(unsigned char, UChar, unsigned char)
OSTREL_DATA_OBJECT_TYPED(short, Short, short)
OSTREL_DATA_OBJECT_TYPED(unsigned short, UShort, unsigned short)
OSTREL_DATA_OBJECT_TYPED(long, Long, long)
OSTREL_DATA_OBJECT_TYPED(unsigned long, ULong, unsigned long)
OSTREL_DATA_OBJECT_TYPED(__int64, Int64, __int64)
OSTREL_DATA_OBJECT_TYPED(bool, Bool, bool)
OSTREL_DATA_OBJECT_TYPED(float, Float, float)
OSTREL_DATA_OBJECT_TYPED(double, Double, double)
OSTREL_DATA_OBJECT_TYPED(CDataObject*, ObjectPtr, CDataObject*)
#undef OSTREL_DATA_OBJECT_TYPED

OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
CValue CDataObject::GetValue(long fid) const
{
    // One named result, built in the caller's place.
    CValue value;
    // A missing field or object leaves the value empty. VisitType runs the lambda with a tag that
    // carries the field's C++ type.
    const FieldEntry entry = FieldLookup::Find(*this, fid);
    if (entry.first && entry.second) {
        VisitType(
            entry.first->GetType(),
            [&](auto tag) {
                typedef typename decltype(tag)::Type T;
                value = ReadField<T>(entry);   // the typed assignment gives the empty value its type
                return true;
            },
            false);
    }
    return value;
}

OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
bool CDataObject::SetValue(long fid, const CValue& value)
{
    // False on a missing field or object; otherwise the result of the typed write.
    const FieldEntry entry = FieldLookup::Find(*this, fid);
    if (!entry.first || !entry.second)
        return false;
    // The value is read strictly as the field's type: another type reads as that type's zero.
    return VisitType(
        entry.first->GetType(),
        [&](auto tag) {
            typedef typename decltype(tag)::Type T;
            return WriteField<T>(entry, static_cast<const T&>(value));
        },
        false);
}

}  // namespace Ostrel::Common
