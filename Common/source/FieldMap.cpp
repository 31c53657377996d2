#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>

#include <map>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

typedef std::map<long, CField*> FieldTable;

CField* Find(const FieldTable& table, long fid)
{
    FieldTable::const_iterator found = table.find(fid);
    return found == table.end() ? nullptr : found->second;
}

}  // namespace

struct CFieldMap::Impl
{
    FieldTable fields;            // owns the fields
    CFieldMap* parent = nullptr;  // not owned
    // Built by InitHash: bucket i holds the fields whose non-negative id modulo the count is i. The
    // buckets refer to the fields of `fields` and own nothing.
    std::vector<FieldTable>* buckets = nullptr;
    int bucketCount = 0;
};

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
    for (FieldTable::value_type& entry : m_pImpl->fields)
        delete entry.second;
    delete m_pImpl->buckets;
    delete m_pImpl;
}

bool CFieldMap::InternalAddField(long fid, CField* field)
{
    const bool accepted = field && m_pImpl->fields.emplace(fid, field).second;
    ASSERT(accepted);
    return accepted;
}

CField* CFieldMap::GetField(long fid) const
{
    CField* field;
    if (m_pImpl->buckets && m_pImpl->bucketCount != 0 && fid >= 0)
        field = Find((*m_pImpl->buckets)[static_cast<size_t>(fid % m_pImpl->bucketCount)], fid);
    else
        field = Find(m_pImpl->fields, fid);
    if (!field && m_pImpl->parent)
        return m_pImpl->parent->GetField(fid);
    return field;
}

void CFieldMap::GetAllFields(std::set<CField*>& fields) const
{
    for (const FieldTable::value_type& entry : m_pImpl->fields)
        fields.insert(entry.second);
}

void CFieldMap::InitHash()
{
    if (m_pImpl->buckets) {
        ASSERT(!"the field map is hashed already");
        return;
    }
    const int count = static_cast<int>(m_pImpl->fields.size());
    if (count == 0)
        return;
    m_pImpl->buckets = new std::vector<FieldTable>(static_cast<size_t>(count));
    m_pImpl->bucketCount = count;
    for (const FieldTable::value_type& entry : m_pImpl->fields) {
        if (entry.first >= 0)
            (*m_pImpl->buckets)[static_cast<size_t>(entry.first % count)].emplace(entry.first, entry.second);
    }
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
