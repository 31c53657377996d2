#pragma once

// What the two drop-down value editors share: one edit of a cell by a choice from a flat drop-down
// list laid over the cell, and the drop-down thumb drawn into editable cells. Each editor class keeps
// one CDropDown as its private record and describes its differences in a profile: which formats it
// accepts, what replaces a null format, which items it offers and which it selects first, the value a
// selection stands for, and which cells show its thumb.
#include "Edit/EditedControl.h"

#include <Ostrel/Common/Value.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/EmbeddedCombo.h>

namespace Ostrel::GUI {

struct CDropDownProfile
{
    bool (*match)(const Common::CFormat* format);
    // What stands in for a null format; null when a null format is refused.
    const Common::CFormat* (*fallback)();
    // Adds the items for the field's current value and makes the first selection.
    void (*fill)(CComboBox& combo, const Common::CFormat& format, const Common::CDataObject& object, long fid);
    // The value the current selection stands for; false when it stands for none.
    bool (*valueOf)(const CComboBox& combo, Common::CValue& value);
    // Whether the painted cell is one of the editor's (the thumb's type test).
    bool (*owns)(const CGridCell& cell);
};

// The combo box of the running edit and the grid it runs on; both null between edits. The box is
// made and destroyed here; the record never destroys it on its own destruction.
class CDropDown
{
public:
    explicit CDropDown(const CDropDownProfile& profile) : m_profile(profile) {}

    bool Match(const Common::CFormat* format) const { return m_profile.match(format); }
    bool CreateAndAttach(CEditInPlaceContext& context, const Common::CFormat* format);
    void Show();
    bool CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const;
    bool Apply(CEditInPlaceContext& context);
    bool DetachAndDestroy(CGrid& grid, CGridItem* item, const CColumn* column);
    bool CanDrawControl(const CGridCell& cell, const CPaintContext& paintContext) const;
    CWnd* GetControl() const { return m_combo.Get(); }

    // The thumb: a scroll-bar arrow pointing down at the right end of the cell.
    static void DrawThumb(const CGridCell& cell, const CPaintContext& paintContext);
    // Whether the cursor is on the thumb of the context's cell while thumbs are drawn.
    static bool IsOnThumb(const CEditInPlaceContext& context);

private:
    const CDropDownProfile& m_profile;
    CEditedControl<CEmbeddedCombo> m_combo;
};

}  // namespace Ostrel::GUI
