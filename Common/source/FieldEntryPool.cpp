#include "FieldEntryPool.h"

#include <Ostrel/Common/SyncObject.h>

#include <atomic>
#include <utility>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common::FieldEntryPool {

namespace {

constexpr size_t kLimit = 256;   // spare nodes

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

void Fill(CDataObject::FieldEntries& fields, const CDataObject::FieldEntry* ordered, size_t count)
{
    size_t i = 0;
    Pool& pool = ThePool();
    if (count > 0 && pool.available.load(std::memory_order_relaxed) > 0) {
        // Inserting a node handle allocates nothing and throws nothing, so the lock is held across
        // the whole filling rather than taken per node.
        CLock guard(pool.lock);
        for (; i < count && !pool.nodes.empty(); ++i) {
            Node& node = pool.nodes.back();
            // A node handle's value may be changed while the node belongs to no set.
            node.value() = ordered[i];
            // The hinted insertion leaves the node with the handle when the entry is there already.
            fields.insert(fields.end(), std::move(node));
            if (node.empty())
                pool.nodes.pop_back();
        }
        pool.available.store(pool.nodes.size(), std::memory_order_relaxed);
    }
    for (; i < count; ++i)
        fields.insert(fields.end(), ordered[i]);
}

CKeeper::CKeeper()
{
    ThePool().lock.Lock();
}

CKeeper::~CKeeper()
{
    Pool& pool = ThePool();
    pool.available.store(pool.nodes.size(), std::memory_order_relaxed);
    pool.lock.UnLock();
}

void CKeeper::Keep(Node&& node)
{
    std::vector<Node>& nodes = ThePool().nodes;
    if (nodes.size() < kLimit)
        nodes.push_back(std::move(node));
}

}  // namespace Ostrel::Common::FieldEntryPool
