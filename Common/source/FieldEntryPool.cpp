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

constexpr size_t kLimit = 256;

struct Pool
{
    Pool() { nodes.reserve(kLimit); }

    CSyncObject lock;
    std::vector<Node> nodes;           // under lock; never past kLimit, so never reallocated
    std::atomic<size_t> available{0};  // nodes.size(), read without the lock to skip an empty pool
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

}  // namespace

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

void CSpares::Insert(CDataObject::FieldEntries& fields, const CDataObject::FieldEntry& entry)
{
    if (m_count == 0) {
        fields.insert(entry);
        return;
    }
    Node& node = m_nodes[m_count - 1];
    node.value() = entry;
    CDataObject::FieldEntries::insert_return_type result = fields.insert(std::move(node));
    if (result.inserted)
        --m_count;
    else
        node = std::move(result.node);   // a duplicate: the spare stays spare
}

void Recycle(CDataObject::FieldEntries& fields)
{
    if (fields.empty())
        return;
    Pool& pool = ThePool();
    CLock guard(pool.lock);
    while (!fields.empty() && pool.nodes.size() < kLimit)
        pool.nodes.push_back(fields.extract(fields.begin()));
    pool.available.store(pool.nodes.size(), std::memory_order_relaxed);
}

}  // namespace Ostrel::Common::FieldEntryPool
