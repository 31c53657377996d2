#pragma once

// A start of an edit under way, and whether the cell it is for still stands after a call out.
//
// A start calls out before its edit runs: the protocol's CanBeginEdit and AttachControl, and through
// AttachControl the shared editing objects, which first stop the edit they still serve on another grid
// (EditOwner.h). That stop tells the other grid's parent, whose handler may delete the row about to be
// edited, delete its data object, detach, collapse or filter it away, or take its column out of the
// header (removed, or the header replaced). After each call out the start, and every shared editing
// object working for it, goes on only while the cell stands; else it ends quietly, answering false.
//
// The cell is watched (Support/CellWatch.h), and its row looked up again in the grid. Starts live on
// the stack of the grid's thread and are kept there per thread, innermost first: a start may run
// inside another grid's stop inside another start.
#include "Paint/CellWatch.h"

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

class CColumn;
class CGrid;
class CGridItem;
class IGridView;

class CEditStart
{
public:
    // The row and the column must be the grid's now.
    CEditStart(IGridView& view, CGridItem* row, const CColumn* column);
    ~CEditStart();

    // The row is alive, the grid's, shown, and shows the same data object; the header holds the column
    // under its field id.
    bool Stands() const;
    // The row while its handle is alive (in the grid or detached from it), else null.
    CGridItem* LiveRow() const { return m_cell.LiveRow(); }
    // The column while the grid's header holds it under its field id, else null.
    const CColumn* LiveColumn() const;

    // The innermost start of that grid under way on this thread, else null.
    static const CEditStart* Of(const CGrid& grid);
    // Whether the innermost start of that grid on this thread still has its cell; true while none
    // runs (a protocol used outside a start of the grid).
    static bool StandsFor(const CGrid& grid);

private:
    CEditStart(const CEditStart&) = delete;
    CEditStart& operator=(const CEditStart&) = delete;

    IGridView& m_view;
    const CGrid* m_grid;
    CGridItem* m_row;
    const Common::CDataObject* m_object;
    CCellWatch m_cell;
    CEditStart* m_outer;
};

}  // namespace Ostrel::GUI
