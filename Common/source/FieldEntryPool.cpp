#include "FieldEntryPool.h"

#include <Ostrel/Common/SyncObject.h>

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
    std::vector<Node> nodes;   // under lock; never past kLimit, so never reallocated
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

}  // namespace

CSpareNodes::CSpareNodes()
{
    ThePool().lock.Lock();
}

CSpareNodes::~CSpareNodes()
{
    ThePool().lock.UnLock();
}

void CSpareNodes::Insert(CDataObject::FieldEntries& fields, const CDataObject::FieldEntry& entry)
{
    std::vector<Node>& nodes = ThePool().nodes;
    if (nodes.empty()) {
        fields.insert(fields.end(), entry);
        return;
    }
    Node& node = nodes.back();
    // A node handle's value may be changed while the node belongs to no set.
    node.value() = entry;
    // The hinted insertion leaves the node with the handle when the entry is there already.
    fields.insert(fields.end(), std::move(node));
    if (node.empty())
        nodes.pop_back();
}

void CSpareNodes::Keep(Node&& node)
{
    std::vector<Node>& nodes = ThePool().nodes;
    if (nodes.size() < kLimit)
        nodes.push_back(std::move(node));
}

}  // namespace Ostrel::Common::FieldEntryPool
