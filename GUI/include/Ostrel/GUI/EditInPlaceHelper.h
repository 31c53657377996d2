#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>

class CComboBox;
class CEdit;

namespace Ostrel::GUI {

// What the editing protocol and the value editors share: which format edits a cell, where editing
// goes on after a stop, and how a fresh edit box or combo box is fitted to the grid.
class OSTREL_API CEditInPlaceHelper
{
public:
    // The column's text format, else the data object's format of the field, else the shared default
    // format of the field's value type; null without data object or column.
    static const Common::CFormat* GetAppropriateFormat(const Common::CDataObject* dataObject, const CColumn* column);
    // The next cell to edit after a stop for that reason; none when both members are null.
    static IEditInPlace::NavigationTarget FindNextNavigationTarget(const CEditInPlaceContext& context,
                                                                   IEditInPlace::StopReason reason);
    // The alignment style bits of an edit box for the column.
    static unsigned int AdjustEditBoxStyle(const Common::CFormat* format, const CColumn* column);
    // The grid's font and the keyboard focus, for a box that is a window in a context with a column.
    static void AdjustControl(const CEditInPlaceContext& context, CEdit* edit);
    // The grid's font, the selection field's height and the focus; answers the combo box's placement
    // (left, top and right edges: it keeps its own height, which includes the drop-down list).
    static CEmbeddedControlParams AdjustControl(const CEditInPlaceContext& context, CComboBox* combo);

private:
    CEditInPlaceHelper();
};

}  // namespace Ostrel::GUI
