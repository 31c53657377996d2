/*
 * Answers the grid lookups through the implementation's map of grids: a null address finds no
 * grid, and the printing is taken from the implementation found.
 */
#include "GridLookup.h"

#include "GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

bool IsKnownGrid(const CGrid* grid) { return grid != nullptr && Impl::FindImpl(grid) != nullptr; }

CGridPrinting* FindGridPrinting(const CGrid* grid)
{
    Impl* impl = grid != nullptr ? Impl::FindImpl(grid) : nullptr;
    return impl != nullptr ? &impl->Printing() : nullptr;
}

}  // namespace Ostrel::GUI
