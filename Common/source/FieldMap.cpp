#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>

#include <map>
#include <utility>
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

// The buckets built by InitHash, flattened: bucket b holds entries[first[b]] up to entries[first[b + 1]],
// the fields whose non-negative id modulo the bucket count is b. They refer to the fields of the map
// and own nothing. One contiguous table keeps a lookup to two array reads and a short scan.
struct Buckets
{
    std::vector<std::pair<long, CField*>> entries;
    std::vector<int> first;   // bucket count + 1 offsets
};

}  // namespace

struct CFieldMap::Impl
{
    FieldTable fields;            // owns the fields
    CFieldMap* parent = nullptr;  // not owned
    Buckets* buckets = nullptr;   // null until InitHash finds fields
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
    CField* field = nullptr;
    if (m_pImpl->buckets && fid >= 0) {
        const Buckets& buckets = *m_pImpl->buckets;
        const size_t bucket = static_cast<size_t>(fid % m_pImpl->bucketCount);
        const int end = buckets.first[bucket + 1];
        for (int i = buckets.first[bucket]; i < end; ++i) {
            if (buckets.entries[static_cast<size_t>(i)].first == fid) {
                field = buckets.entries[static_cast<size_t>(i)].second;
                break;
            }
        }
    } else {
        field = Find(m_pImpl->fields, fid);
    }
    if (!field && m_pImpl->parent)
        return m_pImpl->parent->GetField(fid);
    return field;
}

void CFieldMap::GetAllFields(std::set<CField*>& fields) const
{
    for (const FieldTable::value_type& entry : m_pImpl->fields)
        fields.insert(entry.second);
}

const std::map<long, CField*>& CFieldMap::GetOwnFields() const
{
    return m_pImpl->fields;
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
    Buckets* buckets = new Buckets;
    buckets->first.assign(static_cast<size_t>(count) + 1, 0);
    // Count the entries of each bucket, turn the counts into offsets, then place the entries.
    for (const FieldTable::value_type& entry : m_pImpl->fields) {
        if (entry.first >= 0)
            ++buckets->first[static_cast<size_t>(entry.first % count) + 1];
    }
    for (size_t b = 1; b < buckets->first.size(); ++b)
        buckets->first[b] += buckets->first[b - 1];
    buckets->entries.resize(static_cast<size_t>(buckets->first.back()));
    std::vector<int> next(buckets->first.begin(), buckets->first.end() - 1);
    for (const FieldTable::value_type& entry : m_pImpl->fields) {
        if (entry.first >= 0)
            buckets->entries[static_cast<size_t>(next[static_cast<size_t>(entry.first % count)]++)] = entry;
    }
    m_pImpl->buckets = buckets;
    m_pImpl->bucketCount = count;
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
