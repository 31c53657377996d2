#include "Edit/EditOwner.h"

#include "Grid/GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

bool StopEditOfOtherGrid(CGrid* owner, const CGrid& grid)
{
    if (owner == nullptr || owner == &grid || CGrid::CGridImpl::FindImpl(owner) == nullptr)
        return false;
    owner->StopEditInPlace(IEditInPlace::StopOnKillFocus, false);
    return true;
}

}  // namespace Ostrel::GUI
