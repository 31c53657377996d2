#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

// The lookup table built by InitHash. It refers to the fields of the map and owns nothing, and it
// holds the non-negative ids present at InitHash only. When those ids are dense (the usual numbering
// from 0 or 1 upwards) it is one array indexed by the id itself, so that a lookup is a bounds check
// and one read. Otherwise it is a flattened bucket table: bucket b holds entries[first[b]] up to
// entries[first[b + 1]], the fields whose id modulo the bucket count is b.
struct FieldMapBuckets
{
    std::vector<CField*> byId;   // dense form: byId[fid], null for an id not declared
    std::vector<std::pair<long, CField*>> entries;
    std::vector<int> first;      // sparse form: bucket count + 1 offsets
};

namespace {

typedef std::map<long, CField*> FieldTable;

CField* Find(const FieldTable& table, long fid)
{
    FieldTable::const_iterator found = table.find(fid);
    return found == table.end() ? nullptr : found->second;
}

// Ids count as dense when an array up to the largest one costs at most a few slots per field.
bool IsDense(long largest, int count)
{
    return static_cast<__int64>(largest) < 4 * static_cast<__int64>(count) + 16;
}

}  // namespace

struct CFieldMap::Impl
{
    // When the ids hashed by InitHash are dense, the table indexed by the id itself; otherwise null
    // with the size 0. Kept here, first, for the lookup's fast path.
    CField* const* byId = nullptr;
    size_t byIdSize = 0;

    FieldTable fields;                  // owns the fields
    CFieldMap* parent = nullptr;        // not owned
    FieldMapBuckets* buckets = nullptr; // null until InitHash finds fields
    int bucketCount = 0;
    bool dense = false;                 // the buckets are the table byId

    // This map's field for fid when the dense table holds it, else null.
    CField* FindDense(long fid) const
    {
        return static_cast<unsigned long>(fid) < byIdSize ? byId[fid] : nullptr;
    }
    // The lookup once the dense table has missed: this map's other tables, then the parent.
    CField* LookUpAfterDense(long fid) const;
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
    // Every field access of every data object passes here: the dense table answers first.
    if (CField* field = m_pImpl->FindDense(fid))
        return field;
    return m_pImpl->LookUpAfterDense(fid);
}

CField* CFieldMap::Impl::LookUpAfterDense(long fid) const
{
    const Impl& impl = *this;
    CField* field = nullptr;
    if (impl.dense && fid >= 0) {
        // The dense table holds every id that this map hashed, and it has answered already.
    } else if (impl.buckets && fid >= 0) {
        const FieldMapBuckets& buckets = *impl.buckets;
        const size_t bucket = static_cast<size_t>(fid % impl.bucketCount);
        const int end = buckets.first[bucket + 1];
        for (int i = buckets.first[bucket]; i < end; ++i) {
            if (buckets.entries[static_cast<size_t>(i)].first == fid) {
                field = buckets.entries[static_cast<size_t>(i)].second;
                break;
            }
        }
    } else {
        field = Find(impl.fields, fid);
    }
    if (!field && impl.parent)
        return impl.parent->GetField(fid);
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
    FieldMapBuckets* buckets = new FieldMapBuckets;
    long largest = -1;
    for (const FieldTable::value_type& entry : m_pImpl->fields)
        largest = std::max(largest, entry.first);
    if (IsDense(largest, count)) {
        buckets->byId.assign(static_cast<size_t>(largest + 1), nullptr);
        for (const FieldTable::value_type& entry : m_pImpl->fields) {
            if (entry.first >= 0)
                buckets->byId[static_cast<size_t>(entry.first)] = entry.second;
        }
        m_pImpl->buckets = buckets;
        m_pImpl->bucketCount = count;
        m_pImpl->dense = true;
        m_pImpl->byId = buckets->byId.data();
        m_pImpl->byIdSize = buckets->byId.size();   // 0 when every id is negative
        return;
    }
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
