#pragma once

#include <afx.h>

namespace Ostrel::GUI {

class CGrid;

// The grid at that address when it is one of this process's live grids, else NULL. The address comes
// from a block and is only compared with the live grids (Support/LiveGrids.h), never followed
// otherwise.
const CGrid* FindKnownGrid(UINT_PTR address);

}  // namespace Ostrel::GUI
