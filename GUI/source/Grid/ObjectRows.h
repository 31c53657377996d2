#pragma once

// The public calls by data object act on every row of the object, each through its own call. On the
// grid's thread the parent window hears of each call's work, and its handler may delete the object's
// other rows and make new rows at their addresses: a row that went is passed over (a watch sees the
// deletions of its own thread, and tells a deleted row from a new one at its address).
#include "Rows/RowWatch.h"

#include <Ostrel/GUI/Grid.h>

#include <vector>

namespace Ostrel::GUI {

// The rows the object had when the walk began.
template <typename Act>
std::vector<CGridItem*> ForEachRowOf(CGrid& grid, const Common::CDataObject* object, Act act)
{
    const std::vector<CGridItem*> handles = grid.GetHandles(object, false, AllContexts);
    CRowWatch watch(handles);
    for (CGridItem* handle : handles)
        if (watch.IsAlive(handle))
            act(handle);
    return handles;
}

}  // namespace Ostrel::GUI
