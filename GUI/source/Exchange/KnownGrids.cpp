/*
 * Turns a block's grid address into a grid only when IsLiveGrid recognizes it.
 */
#include "KnownGrids.h"

#include "Support/LiveGrids.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

const CGrid* FindKnownGrid(UINT_PTR address)
{
    const CGrid* grid = reinterpret_cast<const CGrid*>(address);
    return IsLiveGrid(grid) ? grid : nullptr;
}

}  // namespace Ostrel::GUI
