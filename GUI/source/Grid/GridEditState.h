#pragma once

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>

#include <set>

namespace Ostrel::GUI {

class CColumn;
class CGridItem;

// Editing in place and the cells' embedded controls. An edit runs while the edited row or the edited
// column is set.
struct CGridEditState
{
    IEditInPlace* editInPlace = nullptr;   // plug-in; null: the preferences' default
    CGridItem* editedRow = nullptr;
    const CColumn* editedColumn = nullptr;
    IEditInPlace::StartReason startReason = IEditInPlace::StartOnClick;
    CEditInPlaceSettings settings;
    CGridItem* hotRow = nullptr;           // the editable cell under the mouse
    long hotFid = Common::FidNone;
    std::set<CGridItem*> placedRows;       // rows whose controls the paint pass placed
};

}  // namespace Ostrel::GUI
