#include "FieldEntryPool.h"

#include <Ostrel/Common/SyncObject.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common::FieldEntryPool {

namespace {

constexpr size_t kLimit = 256;   // spare nodes
constexpr size_t kPlaces = 8;    // parked sets

typedef CDataObject::FieldEntries FieldEntries;

struct Pool
{
    Pool() { nodes.reserve(kLimit); }

    CSyncObject lock;
    std::vector<Node> nodes;           // under lock; never past kLimit, so never reallocated
    std::atomic<size_t> available{0};  // nodes.size(), read without the lock to skip an empty pool
    FieldEntries parked[kPlaces];      // under lock; an empty set is a free place
    std::atomic<size_t> parkedCount{0};// non-empty places, read without the lock likewise
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

}  // namespace

bool FillParked(FieldEntries& fields, const CDataObject::FieldEntry* ordered, size_t count)
{
    ASSERT(fields.empty());
    Pool& pool = ThePool();
    if (count == 0 || pool.parkedCount.load(std::memory_order_relaxed) == 0)
        return false;
    {
        CLock guard(pool.lock);
        FieldEntries* match = nullptr;
        for (FieldEntries& place : pool.parked) {
            if (place.size() == count) {
                match = &place;
                break;
            }
        }
        if (!match)
            return false;
        fields.swap(*match);
        pool.parkedCount.fetch_sub(1, std::memory_order_relaxed);
    }
    // A tree's links and colours do not depend on the values its nodes hold; only its in-order
    // sequence must ascend. So writing a strictly ascending sequence of the same length into the
    // nodes in order leaves a sound set, whatever shape the parked set had. The nodes hold modifiable
    // objects (as a node handle's value() shows); the set only hands them out as constant.
    ASSERT(std::is_sorted(ordered, ordered + count, fields.value_comp()));
    size_t i = 0;
    for (const CDataObject::FieldEntry& slot : fields)
        const_cast<CDataObject::FieldEntry&>(slot) = ordered[i++];
    ASSERT(i == count);
    return true;
}

CSpares::CSpares(size_t wanted)
{
    Pool& pool = ThePool();
    if (wanted == 0 || pool.available.load(std::memory_order_relaxed) == 0)
        return;
    CLock guard(pool.lock);
    const size_t take = std::min({wanted, kMost, pool.nodes.size()});
    for (; m_count < take; ++m_count) {
        m_nodes[m_count] = std::move(pool.nodes.back());
        pool.nodes.pop_back();
    }
    pool.available.store(pool.nodes.size(), std::memory_order_relaxed);
}

CSpares::~CSpares()
{
    if (m_count == 0)
        return;
    Pool& pool = ThePool();
    CLock guard(pool.lock);
    for (; m_count > 0 && pool.nodes.size() < kLimit; --m_count)
        pool.nodes.push_back(std::move(m_nodes[m_count - 1]));
    pool.available.store(pool.nodes.size(), std::memory_order_relaxed);
    // Nodes the pool has no room for are released with m_nodes.
}

void CSpares::Insert(FieldEntries& fields, const CDataObject::FieldEntry& entry)
{
    if (m_count == 0) {
        fields.insert(fields.end(), entry);
        return;
    }
    Node& node = m_nodes[m_count - 1];
    node.value() = entry;
    // The hinted insertion leaves the node with the handle when the entry is there already.
    fields.insert(fields.end(), std::move(node));
    if (node.empty())
        --m_count;
}

void Recycle(FieldEntries& fields)
{
    if (fields.empty())
        return;
    Pool& pool = ThePool();
    CLock guard(pool.lock);
    if (fields.size() <= kMostParked) {
        for (FieldEntries& place : pool.parked) {
            if (place.empty()) {
                place.swap(fields);
                pool.parkedCount.fetch_add(1, std::memory_order_relaxed);
                return;
            }
        }
    }
    while (!fields.empty() && pool.nodes.size() < kLimit)
        pool.nodes.push_back(fields.extract(fields.begin()));
    pool.available.store(pool.nodes.size(), std::memory_order_relaxed);
}

}  // namespace Ostrel::Common::FieldEntryPool
