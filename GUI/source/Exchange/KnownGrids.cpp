#include "KnownGrids.h"

#include "Grid/GridLookup.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

const CGrid* FindKnownGrid(UINT_PTR address)
{
    const CGrid* grid = reinterpret_cast<const CGrid*>(address);
    return IsKnownGrid(grid) ? grid : nullptr;
}

}  // namespace Ostrel::GUI
