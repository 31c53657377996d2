#pragma once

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

}  // namespace Ostrel::GUI
