#pragma once

// The pieces the key manager's moves share: a row named by its index and context, and the last step
// of a move without Shift.
#include <Ostrel/GUI/ContextType.h>

namespace Ostrel::GUI {

class CGrid;

namespace KeyTargets {

struct CRowPlace
{
    CRowPlace(int index, ContextType type) : row(index), context(type) {}
    bool operator==(const CRowPlace& other) const { return row == other.row && context == other.context; }

    int row;
    ContextType context;
};

// No row: nowhere to go.
const CRowPlace kNoRow(-1, NoContext);

// A row of a context that the keys may reach.
bool IsNavigable(CGrid& grid, const CRowPlace& place);
// The focus moves to the row (a scrollable one brought into view first when scroll is set), which
// becomes the only selected row; nothing when the focus cannot go there, and nothing more once the
// host's code took the row away.
void FocusAndSelect(CGrid& grid, const CRowPlace& place, bool scroll);

}  // namespace KeyTargets
}  // namespace Ostrel::GUI
