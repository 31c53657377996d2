#pragma once

#include <Ostrel/GUI/Grid.h>

namespace Ostrel::GUI {

// The four pseudo handles stand for places, never for rows: they are compared as whole pointers and
// never dereferenced. On 64-bit builds the page at their address is reserved when the library loads,
// so no real handle can be allocated there; on 32-bit builds it lies outside the process's space.
inline bool IsPseudoHandle(const CGridItem* item)
{
    return item == ScrollableRootHandle || item == FixedRootHandle || item == FirstPositionHandle ||
           item == LastPositionHandle;
}

}  // namespace Ostrel::GUI
