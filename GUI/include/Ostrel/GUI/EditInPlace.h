#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/AutoDelete.h>
#include <Ostrel/GUI/EditInPlaceContext.h>

class CWnd;

namespace Ostrel::Common {
class CDataObject;
class CFormat;
}

namespace Ostrel::GUI {

class CEditInPlaceContext;
class CGrid;
class CGridCell;
class CGridItem;
class CColumn;
class CPaintContext;
class IControlReflector;

// The editing protocol of a grid: whether editing may start on a cell and stop for a reason, the
// control that edits it, where editing goes on afterwards, and the hooks into the cell painter. A grid
// asks the object set on it, else the shared default of the GUI preferences.
//
// The order of the virtual operations is part of the interface.
class OSTREL_API IEditInPlace : public IAutoDelete
{
public:
    // Why editing is to start (32-bit).
    enum StartReason
    {
        StartOnClick = 0,
        StartOnDoubleClick = 1,
        StartOnNavigation = 2
    };

    // Why editing is to stop (32-bit). The grid stops with 0 when its window is destroyed.
    enum StopReason
    {
        StopOnReturn = 1,
        StopOnEscape = 2,
        StopOnKeyUp = 3,
        StopOnKeyDown = 4,
        StopOnKeyLeft = 5,
        StopOnKeyRight = 6,
        StopOnPageUp = 7,
        StopOnPageDown = 8,
        StopOnHome = 9,
        StopOnEnd = 10,
        StopReserved = 11,
        StopOnTab = 12,
        StopOnShiftTab = 13,
        StopOnCtrlTab = 14,
        StopOnWheelUp = 15,
        StopOnWheelDown = 16,
        StopOnRButtonDown = 17,
        StopOnLButtonDown = 18,
        StopOnLButtonDblClk = 19,
        StopOnRButtonDblClk = 20,
        StopOnSelEndOk = 21,
        StopOnSelEndCancel = 22,
        StopOnKillFocus = 23,
        StopOnCommit = 24
    };

    // The cell where editing goes on; a target was found only when both are set.
    struct NavigationTarget
    {
        CGridItem* item;
        const CColumn* column;
    };

    ~IEditInPlace() override;

    virtual bool CanBeginEdit(const CEditInPlaceContext& context, StartReason reason) const = 0;
    // Creates the editing control for the cell and attaches it to the grid; the format may be null.
    virtual bool AttachControl(CEditInPlaceContext& context, StartReason reason, const Common::CFormat* format) = 0;
    virtual bool CanStopEdit(const CEditInPlaceContext& context, StopReason reason) const = 0;
    virtual void OnBeginEdit(const CEditInPlaceContext& context, CWnd* control) = 0;
    virtual void OnEndEdit(CEditInPlaceContext& context, StopReason reason, CWnd* control,
                           const Common::CFormat* format) = 0;
    // Goes on to the next cell; true when editing started there.
    virtual bool Navigate(CEditInPlaceContext& context, StopReason reason) = 0;
    // The paint-filter flags the cell is to be painted with; may change the cell's paint record.
    virtual unsigned int PrePaintCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) = 0;
    // Draws the editing hints (hot frame, the editor's thumb) into the painted cell.
    virtual void PostPaintCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) = 0;
};

// The library's editing protocol. It chooses a value editor for the cell's format (by default from
// the reflector factory) and leaves the control-specific work to it.
//
// One object serves one edit at a time; the default of the GUI preferences is shared by every grid
// without an editing protocol of its own. Before it takes an edit on a grid while it still holds an
// edit of another grid, it stops that edit there at once (as a focus loss), so that a stop of the
// earlier edit arriving later never reaches the new one.
class OSTREL_API CEditInPlace : public IEditInPlace
{
public:
    explicit CEditInPlace(bool autoDelete = false);
    ~CEditInPlace() override;

    bool AutoDelete() const override;
    bool CanBeginEdit(const CEditInPlaceContext& context, StartReason reason) const override;
    bool AttachControl(CEditInPlaceContext& context, StartReason reason, const Common::CFormat* format) override;
    bool CanStopEdit(const CEditInPlaceContext& context, StopReason reason) const override;
    void OnBeginEdit(const CEditInPlaceContext& context, CWnd* control) override;
    void OnEndEdit(CEditInPlaceContext& context, StopReason reason, CWnd* control,
                   const Common::CFormat* format) override;
    bool Navigate(CEditInPlaceContext& context, StopReason reason) override;
    unsigned int PrePaintCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) override;
    void PostPaintCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) override;

    // Whether the edited value is written back when editing stops for that reason.
    virtual bool CanApply(StopReason reason) const;
    // The value editor of a cell; the point where a derived class chooses its own editors.
    virtual IControlReflector* GetReflector(const CGrid& grid, CGridItem* item, const Common::CDataObject* dataObject,
                                            const CColumn* column, const Common::CFormat* format);

private:
    struct Data;

    CEditInPlace(const CEditInPlace&);
    CEditInPlace& operator=(const CEditInPlace&);

    Data* m_data;
};

}  // namespace Ostrel::GUI
