#pragma once

// What the two date value editors share: one edit of a cell in a date-and-time control laid over it.
// Each editor class keeps one CDateEditor as its private record and describes its differences in a
// profile: the value type, its date format class, the bits of the format's style the control gets,
// and how the value moves between the data object, the control and the grid.
#include "Edit/EditedControl.h"

#include <Ostrel/Common/Value.h>
#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/EditInPlace.h>

namespace Ostrel::GUI {

class CEmbeddedDateTimeCtrl;

struct CDateEditorProfile
{
    Common::EnType type;
    // The style of the format when it is of the editor's own date format class; false otherwise.
    bool (*styleOf)(const Common::CFormat* format, unsigned long& style);
    // The bits of that style the control is made with.
    unsigned long controlBits;
    // Reads the field from the data object into the control; answers the value read.
    __int64 (*load)(const Common::CDataObject& object, long fid, CEmbeddedDateTimeCtrl& control);
    // The value to write back, built from the control over the value the edit started with; false when
    // the control's fields make no value.
    bool (*read)(const CEmbeddedDateTimeCtrl& control, __int64 start, Common::CValue& value);
};

// The control of the running edit, the grid it runs on and the value it started with; the control is
// made and destroyed here, never by the record's destruction.
class CDateEditor
{
public:
    explicit CDateEditor(const CDateEditorProfile& profile) : m_profile(profile) {}

    bool Match(const Common::CFormat* format) const;
    bool CreateAndAttach(CEditInPlaceContext& context, const Common::CFormat* format, IEditInPlace::StartReason reason);
    bool CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const;
    bool Apply(CEditInPlaceContext& context);
    bool DetachAndDestroy(CGrid& grid, CGridItem* item, const CColumn* column);
    bool CanDraw(CGridCell& cell, const CPaintContext& paintContext) const;
    void PostPaint(CGridCell& cell, const CPaintContext& paintContext) const;
    bool CanActivateOnThumbClick(const CEditInPlaceContext& context, const Common::CFormat* format) const;
    CWnd* GetControl() const;

private:
    // The style of the cell's format when it is a date format of this editor; false otherwise.
    bool CellStyle(const CGridCell& cell, unsigned long& style) const;

    const CDateEditorProfile& m_profile;
    CEditedControl<CEmbeddedDateTimeCtrl> m_control;
    __int64 m_start = 0;
};

}  // namespace Ostrel::GUI
