#pragma once

#include "Support/StepOwner.h"

#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/GridNotification.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CColumn;
class CEmbeddedControlAdapter;
class CGridItem;

// What editing in the grid (CGridEditing) asks of the grid, in roles, beyond what it reads through the
// grid's view (Support/GridView.h): the grid that the editing protocol's contexts name, its window,
// where rows and cells lie, the rows and the header. The grid's implementation answers them
// (CGridEditingHost). Every member is called on the grid's thread only. The grid's step
// (IStepOwner) is held while a cell's control tells editing of its messages.
class IEditingHost : public IStepOwner
{
public:
    // --- the layout ---
    // Scrolls at once so that a shown scrollable row lies wholly in view (where it fits); a fixed row
    // always is. The scroll repaints and moves the controls in cells, which may reach the host's code.
    virtual void EnsureRowVisible(CGridItem* row) = 0;
    // Scrolls the scrollable columns so that the column is in view.
    virtual void EnsureColumnVisible(long fid) = 0;

    // --- the controls in the cells ---
    // A control was attached to the row: the row's controls are placed by the grid's one rule for them
    // (Paint/ControlPlacement.h), in their cells while the row is in view, else out of sight. Moving a
    // control runs its window's handler, which may delete the row.
    virtual void PlaceRowControls(CGridItem* row) = 0;

    // --- repaints ---
    // A row's cell (the whole row for FidAll and FidNone).
    virtual void InvalidateRowOrCell(CGridItem* item, long fid) = 0;
    virtual void RepaintAll() = 0;

    // --- the stop a control's message asks for ---
    // Posts the stop to the grid's own window, which later hands it to
    // CGridEditing::DeferredStopEditInPlace with the same arguments.
    virtual void PostStop(CGridItem* row, const CColumn* column, IEditInPlace::StopReason reason,
                          unsigned long serial) = 0;

    // --- the parent window ---
    virtual void NotifyEdit(GridNotification code, CGridItem* item, const CColumn* column,
                            CEmbeddedControlAdapter* adapter, IEditInPlace::StartReason start,
                            IEditInPlace::StopReason stop) = 0;

protected:
    ~IEditingHost() = default;
};

}  // namespace Ostrel::GUI
