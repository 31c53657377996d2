#pragma once

#include "Edit/EditStart.h"

namespace Ostrel::GUI {

class CGrid;

// The editing objects that every grid shares (the default editing protocol, the factory's value
// editors) hold the state of one running edit each. Before such an object takes an edit on a grid
// while it still serves an edit of another grid, that edit is stopped there at once, as a focus loss
// would stop it: the other grid writes its own control's value into its own cell and destroys its own
// control, and a stop of that edit that arrives later finds nothing to do.
//
// The other grid is told only while it is still a live grid (an object whose edit was never ended, for
// example after its protocol was swapped during an edit, may name one that is gone). Answers whether
// the owner is another live grid: then, if the object still serves that edit afterwards, it is not
// free for the new one.
bool StopEditOfOtherGrid(CGrid* owner, const CGrid& grid);

// The step before a start on the grid by such an object that still holds an edit of owner: that edit
// is stopped where it is another live grid's, and the start gives way when the object is still held
// afterwards (stillHeld, asked after the stop: the other grid's edit could not be ended, and what it
// holds stays its own) or when the stop took the start's cell away (a handler of the other grid's
// notice). Answers whether the start gives way; when not, the object is free of any edit of another
// grid, and what it still holds is left over from an edit that was never ended through it.
template <class TStillHeld> bool StartGivesWay(CGrid* owner, const CGrid& grid, TStillHeld stillHeld)
{
    return StopEditOfOtherGrid(owner, grid) && (stillHeld() || !CEditStart::StandsFor(grid));
}

}  // namespace Ostrel::GUI
