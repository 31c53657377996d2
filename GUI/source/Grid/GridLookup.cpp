#include "GridLookup.h"

#include "GridImpl.h"
#include "Support/InputState.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

bool IsKnownGrid(const CGrid* grid) { return grid != nullptr && Impl::FindImpl(grid) != nullptr; }

CGrid* GridOf(const Impl& impl) { return impl.GetGrid(); }

CGridPrinting* FindGridPrinting(const CGrid* grid)
{
    Impl* impl = grid != nullptr ? Impl::FindImpl(grid) : nullptr;
    return impl != nullptr ? &impl->Printing() : nullptr;
}

CPoint CursorInGridClient(const CGrid& grid)
{
    Impl* impl = Impl::FindImpl(&grid);
    if (impl != nullptr && !impl->IsForeignThread())
        return impl->CursorInClient();
    return CursorIn(grid.GetSafeHwnd());
}

}  // namespace Ostrel::GUI
