#pragma once

// The map of grids as the rest of the library may ask it, without the grid's implementation: whether
// an address is one of this process's live grids, and what of a live grid other folders work with.
// A grid is live from its construction to its destruction; the map's lock is held only inside each
// call, so an answer holds while the caller's thread keeps the grid alive (its own thread does).
#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/Grid.h>

namespace Ostrel::GUI {

class CGridPrinting;

// Whether the grid at that address is one of this process's live grids. The address is only
// compared with the map, never followed.
OSTREL_API bool IsKnownGrid(const CGrid* grid);

// The printing of a live grid; NULL for anything else.
OSTREL_API CGridPrinting* FindGridPrinting(const CGrid* grid);

}  // namespace Ostrel::GUI
