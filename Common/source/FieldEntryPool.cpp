/*
 * Keeps the single pool of spare set nodes, created on first use, and ties the pool's lock to the
 * lifetime of each CSpareNodes.
 */
#include "FieldEntryPool.h"

#include <Ostrel/Common/SyncObject.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common::FieldEntryPool {

namespace {

struct Pool
{
    Pool() { nodes.reserve(CSpareNodes::kLimit); }

    CSyncObject lock;
    std::vector<Node> nodes;   // under lock
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

}  // namespace

CSpareNodes::CSpareNodes()
    : m_nodes(ThePool().nodes)
{
    // The lock stays held until the destructor, so every insert and keep made through one
    // CSpareNodes runs in one locked stretch.
    ThePool().lock.Lock();
}

CSpareNodes::~CSpareNodes()
{
    ThePool().lock.UnLock();
}

}  // namespace Ostrel::Common::FieldEntryPool
