#include "KnownGrids.h"

#include "Grid/GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

const CGrid* FindKnownGrid(UINT_PTR address)
{
    CGrid* grid = reinterpret_cast<CGrid*>(address);
    return grid != nullptr && CGrid::CGridImpl::FindImpl(grid) != nullptr ? grid : nullptr;
}

}  // namespace Ostrel::GUI
