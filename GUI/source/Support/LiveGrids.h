#pragma once

// The set of this process's live grids, by address. A grid enters it at the end of its construction and
// leaves it when it goes: where another thread deletes it while its own thread still reaches it (its
// window exists, or a step of that thread is under way), on its own thread before the deleting thread
// may free it; else in its destructor. The set only answers whether an address is one of them: the
// address is compared, never followed, so it may come from outside (the grid a drag's data names, the
// grid that a shared value editor last served, the grid of a page that outlived it). What another
// folder needs of a live grid is handed to it or read through the grid itself, never looked up here.
// The set's lock is held only inside each call, so an answer holds while the caller's thread keeps the
// grid alive (the grid's own thread does).
#include <Ostrel/Common/Export.h>

namespace Ostrel::GUI {

class CGrid;

// Whether the grid at that address is one of this process's live grids; false for NULL.
OSTREL_API bool IsLiveGrid(const CGrid* grid);

// The grid's entry (its constructor) and its leave (its destructor); each false when the set already
// had, or did not have, the address.
bool EnterLiveGrid(const CGrid* grid);
bool LeaveLiveGrid(const CGrid* grid);

}  // namespace Ostrel::GUI
