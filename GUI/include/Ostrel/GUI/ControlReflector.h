#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/EditInPlace.h>

class CWnd;

namespace Ostrel::GUI {

// A value editor: moves one cell value between the grid and one kind of control. It tells whether it
// edits values of a format, creates its control over the cell with the value loaded, may veto a stop,
// writes the value back, destroys the control, and may draw a thumb in editable cells.
//
// The library's reflectors are owned by the factory's list and shared by every grid of the process:
// each holds the control of one running edit at a time.
//
// The order of the virtual operations is part of the interface.
class OSTREL_API IControlReflector
{
public:
    IControlReflector() {}
    IControlReflector(const IControlReflector&) {}
    IControlReflector& operator=(const IControlReflector&) { return *this; }
    virtual ~IControlReflector();

    // Whether this reflector edits values of that format (which may be null).
    virtual bool Match(const Common::CFormat* format) const = 0;
    // Creates the control over the context's cell with the value loaded and attaches it to the cell;
    // true when the cell now has its control (or, without a control, when the work is done).
    virtual bool CreateAndAttachControl(CEditInPlaceContext& context, const Common::CFormat* format,
                                        IEditInPlace::StartReason reason) = 0;
    virtual void ShowControl() = 0;
    // False vetoes a stop before the protocol's own rules.
    virtual bool CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const = 0;
    // Writes the control's value back into the cell; true when the setter reported success.
    virtual bool Apply(CEditInPlaceContext& context, const Common::CFormat* format) = 0;
    // Releases the control; true when there was a control window to destroy.
    virtual bool DetachAndDestroyControl(CGrid& grid, CGridItem* item, const CColumn* column) = 0;
    // Whether PostPaintCell is to draw in this cell now.
    virtual bool CanDrawControl(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) = 0;
    // The paint-filter flags to paint the cell with; unchanged here.
    virtual unsigned int PrePaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) const;
    // Draws the reflector's thumb over the painted cell.
    virtual void PostPaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags) = 0;
    // Whether the mouse cursor is on the cell's thumb now, so that a click there may start editing.
    virtual bool CanActivateOnThumbClick(const CEditInPlaceContext& context, const Common::CFormat* format) const = 0;
    // The control of the running edit, or null.
    virtual CWnd* GetControl() = 0;
};

}  // namespace Ostrel::GUI
