#pragma once

// A cell (a row and a column) that a step goes on with across the host's code: a handler of a notice,
// or a plug-in (a text provider, an editing protocol or value editor). Any of them may delete the row
// or its data object, or take the column out of the header (removed, or the header replaced); the step
// asks afterwards what is left and goes on only with that.
//
// The row is watched (a handle deleted and a new one made at its address are told apart, CRowWatch);
// the column is found again by its field id in the header as it is then, and is left only while it is
// that very column (a column of that id in a replaced header belongs to another cell). A watch lives
// on the stack of the thread that changes the grid's rows, around the calls out.
#include "Rows/RowWatch.h"

namespace Ostrel::GUI {

class CColumn;
class CGridItem;
class CHeader;

class CCellWatch
{
public:
    // Either may be null: a cell without row or without column.
    CCellWatch(CGridItem* row, const CColumn* column);

    // The row while its handle is alive (in its grid or detached from it), else null.
    CGridItem* LiveRow() const { return m_watch.IsAlive() ? m_row : nullptr; }
    // The column while the header holds it under its field id, else null.
    const CColumn* LiveColumn(const CHeader* header) const;
    // The row's handle is alive, and the header still holds the column (a cell without column: the row
    // alone).
    bool Stands(const CHeader* header) const;

private:
    CCellWatch(const CCellWatch&) = delete;
    CCellWatch& operator=(const CCellWatch&) = delete;

    CGridItem* m_row;
    const CColumn* m_column;
    long m_fid;
    CRowWatch m_watch;
};

}  // namespace Ostrel::GUI
