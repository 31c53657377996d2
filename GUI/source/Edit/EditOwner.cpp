/*
 * Ends the in-place edit of another live grid, as a focus loss would, before a shared editing
 * object takes a new grid's edit.
 */
#include "Edit/EditOwner.h"

#include "Support/LiveGrids.h"

#include <Ostrel/GUI/Grid.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

bool StopEditOfOtherGrid(CGrid* owner, const CGrid& grid)
{
    if (owner == nullptr || owner == &grid || !IsLiveGrid(owner))
        return false;
    owner->StopEditInPlace(IEditInPlace::StopOnKillFocus, false);
    return true;
}

}  // namespace Ostrel::GUI
