#pragma once

// The control that a value editor lays over the cell of its running edit, and the grid that edit runs
// on; both null between edits. Every value editor is shared by all grids (EditOwner.h), so the same
// questions come before each step of an edit: is the control still there, does the edit run on the
// asking grid, and what becomes of a control that an earlier edit left. The editor makes the control
// and hands it over with Take; it goes with Destroy, never with the record's own destruction.
#include "Edit/EditOwner.h"
#include "Edit/LiveWindow.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/Grid.h>

namespace Ostrel::GUI {

template <class TControl> class CEditedControl
{
public:
    TControl* Get() const { return m_control; }
    TControl* operator->() const { return m_control; }
    // Whether an edit holds the record on a grid other than this one.
    bool ServesOtherGrid(const CGrid& grid) const { return m_grid != nullptr && m_grid != &grid; }
    // Whether the control still has its window and its edit runs on this grid.
    bool RunsOn(const CGrid& grid) const { return IsLiveWindow(m_control) && !ServesOtherGrid(grid); }
    // Whether the control's value may be written into the context's cell: it runs on the context's
    // grid, and the cell still has its data object and its column.
    bool MayApply(const CEditInPlaceContext& context) const
    {
        return RunsOn(context.GetGrid()) && context.GetDataObject() != nullptr && context.GetColumn() != nullptr;
    }

    // Before a start on the grid: a control still held belongs to another grid's edit, which is
    // stopped there first (StartGivesWay), or is left over from an edit of this grid (or of a grid
    // that is gone) that was never ended here, which destroy (the editor's step that ends with
    // Destroy) removes. False when the start cannot go on: the other grid's edit still holds the
    // control, or that grid's stop took this start's cell away.
    template <class TDestroy> bool MakeFree(const CGrid& grid, TDestroy destroy)
    {
        if (m_control == nullptr)
            return true;
        if (StartGivesWay(m_grid, grid, [this] { return m_control != nullptr; }))
            return false;
        destroy();
        return true;
    }
    bool MakeFree(const CGrid& grid)
    {
        return MakeFree(grid, [this] { Destroy(); });
    }
    // The control just made for an edit on the grid.
    void Take(TControl* control, CGrid& grid)
    {
        m_control = control;
        m_grid = &grid;
    }
    // A stop's end of the edit: the cell lets the control go and destroy removes it. Another grid's
    // control is never destroyed from here. Answers destroy's answer, false for another grid's.
    template <class TDestroy>
    bool DetachAndDestroy(CGrid& grid, CGridItem* item, const CColumn* column, TDestroy destroy)
    {
        if (ServesOtherGrid(grid))
            return false;
        if (column != nullptr)
            grid.DetachControl(item, column->GetFid(), false);
        return destroy();
    }
    bool DetachAndDestroy(CGrid& grid, CGridItem* item, const CColumn* column)
    {
        return DetachAndDestroy(grid, item, column, [this] { return Destroy(); });
    }
    // Destroys the control's window when there is one and deletes the control; answers whether a
    // window went.
    bool Destroy()
    {
        const bool window = IsLiveWindow(m_control);
        if (window)
            m_control->DestroyWindow();
        delete m_control;
        m_control = nullptr;
        m_grid = nullptr;
        return window;
    }

private:
    TControl* m_control = nullptr;
    CGrid* m_grid = nullptr;
};

}  // namespace Ostrel::GUI
