/*
 * Keeps the addresses of live grids in one process-wide set behind one lock; each call takes the
 * lock only for its single lookup, insert or erase, and the function-local static set is built by
 * the first call of any of them.
 */
#include "Support/LiveGrids.h"

#include <Ostrel/Common/SyncObject.h>

#include <set>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CLock;

namespace {

// Built on first use, destroyed when the library unloads.
struct LiveGridSet
{
    Common::CSyncObject lock;
    std::set<const CGrid*> grids;
};

LiveGridSet& LiveGrids()
{
    static LiveGridSet set;
    return set;
}

}  // namespace

bool IsLiveGrid(const CGrid* grid)
{
    // Null answers false without taking the lock; Enter and Leave do not screen it.
    if (grid == nullptr)
        return false;
    LiveGridSet& set = LiveGrids();
    CLock lock(set.lock);
    return set.grids.count(grid) == 1;
}

bool EnterLiveGrid(const CGrid* grid)
{
    LiveGridSet& set = LiveGrids();
    CLock lock(set.lock);
    return set.grids.insert(grid).second;
}

bool LeaveLiveGrid(const CGrid* grid)
{
    LiveGridSet& set = LiveGrids();
    CLock lock(set.lock);
    return set.grids.erase(grid) == 1;
}

}  // namespace Ostrel::GUI
