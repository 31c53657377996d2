#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ControlReflector.h>

namespace Ostrel::GUI {

struct CDropDownProfile;
class CDropDown;

// The value editors that edit a cell by a choice from a flat drop-down list (a CEmbeddedCombo) laid
// over the cell. A choice stops the edit and writes the value; closing the list without one stops it
// without writing; plain Up and Down move the selection, with Ctrl or Shift they move on to the next
// row. Both draw a drop-down thumb at the right end of editable cells (under the mouse, or in every
// editable cell when the settings ask for it), and a click on it can start editing.
//
// CDropDownReflector holds what the family shares; each member below only names what it edits. Each
// object keeps the combo box of its running edit in a private record and is used through pointers,
// never copied. Before it takes an edit on a grid while it still holds a control of another grid's
// edit, it stops that edit there at once (as a focus loss).
class OSTREL_API CDropDownReflector : public IControlReflector
{
public:
    // Frees the private record; a control still in it is not destroyed.
    ~CDropDownReflector() override;

    bool Match(const Common::CFormat* format) const override;
    bool CreateAndAttachControl(CEditInPlaceContext& context, const Common::CFormat* format,
                                IEditInPlace::StartReason reason) override;
    void ShowControl() override;
    bool CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const override;
    bool Apply(CEditInPlaceContext& context, const Common::CFormat* format) override;
    bool DetachAndDestroyControl(CGrid& grid, CGridItem* item, const CColumn* column) override;
    bool CanDrawControl(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) override;
    void PostPaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) override;
    bool CanActivateOnThumbClick(const CEditInPlaceContext& context, const Common::CFormat* format) const override;
    CWnd* GetControl() override;

protected:
    // The profile, the library's own, says what the member edits and which items it offers.
    explicit CDropDownReflector(const CDropDownProfile& profile);

private:
    CDropDownReflector(const CDropDownReflector&) = delete;
    CDropDownReflector& operator=(const CDropDownReflector&) = delete;

    CDropDown* m_data;
};

// TypeBool: the format's texts of true and of false, in that order; the entry whose text equals the
// text of the current value is selected. A null format stands for the default bool format. Not in the
// factory's default list (bool cells are check boxes there); a host places it ahead of the check box.
class OSTREL_API CBoolReflector : public CDropDownReflector { public: CBoolReflector(); };
// TypeLong enumerations: the items of the library's enumeration format in their order (a host's
// enumeration format under another name offers none); the last item whose value equals the current
// one is selected, none when no item does, and then nothing is written.
class OSTREL_API CLongEnumReflector : public CDropDownReflector { public: CLongEnumReflector(); };

}  // namespace Ostrel::GUI
