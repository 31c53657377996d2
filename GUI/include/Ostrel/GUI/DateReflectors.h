#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ControlReflector.h>

namespace Ostrel::GUI {

struct CDateEditorProfile;
class CDateEditor;

// The value editors of dates, which edit a cell in the date-and-time control (CEmbeddedDateTimeCtrl):
// CInt64DateReflector edits file times (TypeInt64 with the file-time date format), CLongDateTimeReflector
// C time values (TypeLong with the time_t date format). Besides moving the value into the control and
// back, they keep Left and Right for moving between the fields and Up and Down for changing them, keep
// the edit running while the calendar popup has the focus, and draw the control's buttons ("thumbs")
// into editable cells, so that a click on a thumb starts editing and at once acts on the same button
// of the control.
//
// The file-time editor writes back only a changed value and keeps the parts of the value that its
// control does not show (a date shown without its time of day keeps that time); the C time editor
// writes back only a changed value too.
//
// CDateReflector holds what the family shares; each member below only names what it edits. Each
// object keeps the control of its running edit in a private record and is used through pointers, never
// copied. Before it takes an edit on a grid while it still holds a control of another grid's edit, it
// stops that edit there at once (as a focus loss).
class OSTREL_API CDateReflector : public IControlReflector
{
public:
    // Frees the private record; a control still in it is not destroyed.
    ~CDateReflector() override;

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
    // The profile, the library's own, says which value type and date format the member edits.
    explicit CDateReflector(const CDateEditorProfile& profile);

private:
    CDateReflector(const CDateReflector&) = delete;
    CDateReflector& operator=(const CDateReflector&) = delete;

    CDateEditor* m_data;
};

// TypeInt64 dates: file-time ticks, milliseconds included.
class OSTREL_API CInt64DateReflector : public CDateReflector { public: CInt64DateReflector(); };
// TypeLong dates: C time values, without milliseconds.
class OSTREL_API CLongDateTimeReflector : public CDateReflector { public: CLongDateTimeReflector(); };

}  // namespace Ostrel::GUI
