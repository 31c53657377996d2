#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>

#include "FieldMapImpl.h"

#include <map>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

CFieldMap::CFieldMap()
    : m_pImpl(new Impl)
{
}

CFieldMap::CFieldMap(CFieldMap* parent)
    : m_pImpl(new Impl)
{
    m_pImpl->parent = parent;
}

CFieldMap::~CFieldMap()
{
    for (const auto& entry : m_pImpl->fields)
        delete entry.second;
    delete m_pImpl;
}

bool CFieldMap::InternalAddField(long fid, CField* field)
{
    const bool accepted = field && m_pImpl->fields.emplace(fid, field).second;
    ASSERT(accepted);
    if (accepted && (!m_pImpl->hashed || fid < 0))
        m_pImpl->index.Insert(fid, field);
    return accepted;
}

CField* CFieldMap::GetField(long fid) const
{
    // Every field access of every data object passes here. Most find their field in its home slot of
    // the object's own map, a test small enough for the callers to inline.
    if (CField* field = m_pImpl->index.FindAtHome(fid))
        return field;
    return m_pImpl->FindFurther(fid);
}

CField* CFieldMap::Impl::FindFurther(long fid) const
{
    if (CField* field = index.Find(fid))
        return field;
    for (const CFieldMap* map = parent; map; map = map->m_pImpl->parent) {
        if (CField* field = map->m_pImpl->index.Find(fid))
            return field;
    }
    return nullptr;
}

void CFieldMap::GetAllFields(std::set<CField*>& fields) const
{
    for (const auto& entry : m_pImpl->fields)
        fields.insert(entry.second);
}

const std::map<long, CField*>& CFieldMap::GetOwnFields() const
{
    return m_pImpl->fields;
}

void CFieldMap::InitHash()
{
    if (m_pImpl->hashed) {
        ASSERT(!"the field map is hashed already");
        return;
    }
    // The index holds every field already; hashing only stops later ones with non-negative ids from
    // joining it. An empty map stays unhashed, so that a later InitHash counts.
    m_pImpl->hashed = !m_pImpl->fields.empty();
}

CFieldMap* CFieldMap::GetParentMap()
{
    return m_pImpl->parent;
}

const CFieldMap* CFieldMap::GetParentMap() const
{
    return m_pImpl->parent;
}

}  // namespace Ostrel::Common
