#pragma once

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>

namespace Ostrel::GUI {

class CColumn;
class CGridItem;

// Editing in place and the cells' embedded controls. An edit runs while the edited row or the edited
// column is set; both are cleared before anyone hears of a stop, so that calls made meanwhile see no
// edit.
struct CGridEditState
{
    IEditInPlace* editInPlace = nullptr;   // plug-in; null: the preferences' default
    CGridItem* editedRow = nullptr;
    const CColumn* editedColumn = nullptr;
    IEditInPlace::StartReason startReason = IEditInPlace::StartOnClick;
    // Counts the edits started; a stop posted for one edit names its number, so that it never ends a
    // later edit of the same cell.
    unsigned long editSerial = 0;
    // The row of the edit being stopped, until it is done with; cleared when the row goes meanwhile.
    CGridItem* stoppingRow = nullptr;
    CEditInPlaceSettings settings;
    CGridItem* hotRow = nullptr;           // the editable cell under the mouse
    long hotFid = Common::FidNone;
};

}  // namespace Ostrel::GUI
