#pragma once

// A cell that a tooltip goes on with across the host's code: the text provider's CanShow and GetText,
// the editing protocol asked whether a click would edit the cell. Any of them may delete the cell's
// row or its data object, or take its column out of the header (removed, or the header replaced);
// afterwards the tooltip goes on with the cell only while it stands, else it shows nothing.
//
// The row is watched (a handle deleted and a new one made at its address are told apart); the column
// is found again by its field id in the grid's header as it is then and must be the cell's very column.
// A watch lives on the stack of the grid's thread, around the calls out.
#include "Rows/RowWatch.h"

namespace Ostrel::GUI {

class CColumn;
class CGrid;
class CGridCell;

class CCellWatch
{
public:
    CCellWatch(const CGrid& grid, const CGridCell& cell);

    // The cell's row is alive and the grid's header holds its column under its field id.
    bool Stands() const;

private:
    CCellWatch(const CCellWatch&) = delete;
    CCellWatch& operator=(const CCellWatch&) = delete;

    const CGrid& m_grid;
    const CColumn* m_column;
    long m_fid;
    CRowWatch m_watch;
};

}  // namespace Ostrel::GUI
