#pragma once

// What the eleven edit-box value editors share: one edit of a cell in an edit box laid over it. Each
// editor class keeps one CEditBox as its private record and describes its differences in a profile:
// which formats it accepts, what replaces a null format, which box it makes, where it reads the cell's
// text and how it cleans that text before the box shows it.
#include "Edit/EditedControl.h"

#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/NumericEdit.h>

namespace Ostrel::GUI {

struct CEditBoxProfile
{
    enum TextSource
    {
        FromDataObject,   // the data object's formatted text of the field
        FromGrid          // the grid's, which in the snapshot threading mode is the memorized text
    };

    bool (*match)(const Common::CFormat* format);
    // What stands in for a null format; null when a null format is refused.
    const Common::CFormat* (*fallback)(const CEditInPlaceContext& context);
    // False: a plain edit box without character filter.
    bool numeric;
    CNumericEdit::Type (*typeOf)(const Common::CFormat* format);
    TextSource source;
    // The loaded text as the box is to show it.
    Common::StlString (*clean)(const Common::StlString& text, const Common::CFormat* format, CNumericEdit::Type type);
};

// The edit box of the running edit, the grid it runs on and the text the box opened with; the box and
// the grid are null between edits. The box is made and destroyed here; the record never destroys it
// on its own destruction.
//
// What a box opens with: a numeric box holds the cell's text cleaned by the profile when its filter
// lets that text stand and the format reads it back to the cell's text. Any other cell (a NaN, whose
// letters cleaning would drop, a duration with suffixes, a host's number with separators or hex
// letters the filter refuses) opens in a plain box with its text as the cell shows it, so that no
// value is lost from sight; the format decides when the edit is applied, as for any other text. An
// edit whose text is still the one the box opened with writes nothing.
class CEditBox
{
public:
    explicit CEditBox(const CEditBoxProfile& profile) : m_profile(profile) {}

    bool Match(const Common::CFormat* format) const { return m_profile.match(format); }
    bool CreateAndAttach(CEditInPlaceContext& context, const Common::CFormat* format);
    bool CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const;
    bool Apply(CEditInPlaceContext& context, const Common::CFormat* format);
    bool DetachAndDestroy(CGrid& grid, CGridItem* item, const CColumn* column);
    CWnd* GetControl() const { return m_box.Get(); }

private:
    // Destroys the box window when there is one and deletes the box, forgetting the text it opened
    // with; answers whether a window went.
    bool DestroyBox();

    const CEditBoxProfile& m_profile;
    CEditedControl<CEdit> m_box;
    Common::StlString m_opened;
};

}  // namespace Ostrel::GUI
