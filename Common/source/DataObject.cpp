#include "DataObjectImpl.h"
#include "FieldAccess.h"
#include "FieldEntryPool.h"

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

CDataObject::CDataObject(const CDataObject&)
    : m_pImpl(new Impl)
{
}

CDataObject& CDataObject::operator=(const CDataObject&)
{
    return *this;
}

CDataObject::~CDataObject()
{
    NotifyDelete();
    delete m_pImpl;
}

// GCC guesses the target of a virtual call from the overriders it sees, and the only override of
// GetFieldMap in this library is the dynamic object's: it would test for that one before calling.
// The guess never holds here (the dynamic object answers GetField itself), and the test and the
// registers it needs cost every host object's field access about a tenth of its time.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-devirtualize-speculatively")))
#endif
CDataObject::FieldEntry CDataObject::GetField(long fid) const
{
    const CFieldMap* map = GetFieldMap();
    if (!map)
        return FieldEntry(nullptr, nullptr);
    return FieldEntry(map->GetField(fid), const_cast<CDataObject*>(this));
}

void CDataObject::GetAllFields(FieldEntries& fields) const
{
    CDataObject* self = const_cast<CDataObject*>(this);
    const CFieldMap* first = GetFieldMap();
    if (!first)
        return;
    // Fields are mostly declared, and their descriptors allocated, in ascending id, so that each entry
    // goes in at the set's end.
    FieldEntryPool::CSpareNodes spares;
    for (const CFieldMap* map = first; map; map = map->GetParentMap()) {
        for (const auto& entry : map->GetOwnFields())
            spares.Insert(fields, FieldEntry(entry.second, self));
    }
}

void CDataObject::GetAllFids(std::set<long>& fids) const
{
    for (const CFieldMap* map = GetFieldMap(); map; map = map->GetParentMap()) {
        for (const auto& entry : map->GetOwnFields())
            fids.insert(entry.second->GetFid());
    }
}

bool CDataObject::HasGetMethod(long fid) const
{
    const CField* field = GetField(fid).first;
    return field && field->HasGetMethod();
}

bool CDataObject::HasSetMethod(long fid) const
{
    const CField* field = GetField(fid).first;
    return field && field->HasSetMethod();
}

EnType CDataObject::GetFieldType(long fid) const
{
    const CField* field = GetField(fid).first;
    return field ? field->GetType() : TypeEmpty;
}

StlString CDataObject::GetFieldName(long fid) const
{
    const CField* field = GetField(fid).first;
    return field ? field->GetName() : StlString();
}

const CFormat* CDataObject::GetFormat(long fid) const
{
    const CField* field = GetField(fid).first;
    return field ? field->GetFormat() : nullptr;
}

#define OSTREL_DATA_OBJECT_TYPED(T, Name, Argument)                             \
    T CDataObject::Get##Name(long fid) const { return ReadField<T>(GetField(fid)); } \
    bool CDataObject::Set##Name(long fid, Argument value) { return WriteField<T>(GetField(fid), value); }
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

CValue CDataObject::GetValue(long fid) const
{
    // One named result, built in the caller's place.
    CValue value;
    const FieldEntry entry = GetField(fid);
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

bool CDataObject::SetValue(long fid, const CValue& value)
{
    const FieldEntry entry = GetField(fid);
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
