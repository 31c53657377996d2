#pragma once

// What a grid tells the window that owns it (else its parent): one WM_NOTIFY per event, sent on the
// grid's thread with the grid's control id and one of the records below. Every record starts with the
// system's notification header, whose code is the GridNotification, then the code again and the
// sending grid.
//
// Layouts: in 32-bit builds the records are exactly as documented (4-byte fields, no padding; the
// sizes are checked below). 64-bit builds keep the fields, their order and their types, with the
// natural alignment and pointer-sized addresses.
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/EditInPlace.h>

#include <afxwin.h>

#include <cstddef>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

class CColumn;
class CDragSource;
class CDropTarget;
class CGrid;
class CGridItem;
class CHeader;

enum GridNotification
{
    NotifyItemAdded = 0,           // NM_GRIDITEM: a new row was placed
    NotifyItemDeleting = 1,        // NM_GRIDITEM: a row is about to be deleted (each row of a subtree)
    NotifyItemMoved = 2,           // NM_GRIDITEM: an updated row moved to its sorted place
    NotifyItemAttached = 3,        // NM_GRIDITEM: a row was attached or moved in
    NotifyItemDetached = 4,        // NM_GRIDITEM: a row is about to be detached or moved away
    NotifyFocusChanged = 5,        // NM_GRIDITEM: once for the row that lost the focus, once for the new one
    NotifySelectionChanged = 6,    // NM_GRIDITEM
    NotifyExpandChanged = 7,       // NM_GRIDITEM
    NotifyFilterChanged = 8,       // NM_GRIDITEM: the filter showed or hid a row
    NotifyVisibilityChanged = 9,   // NM_GRIDITEM: a row entered or left its context's row list
    NotifyItemUpdated = 10,        // NM_GRIDITEM: a data-object update was applied to a row
    NotifyDragStarted = 11,        // NM_GRIDDRAGDROP
    NotifyDragFinished = 12,       // NM_GRIDDRAGDROP
    NotifyBeforeDrop = 13,         // NM_GRIDDRAGDROP
    NotifyAfterDrop = 14,          // NM_GRIDDRAGDROP
    NotifyEditStarted = 15,        // NM_GRIDEDIT
    NotifyEditStopped = 16,        // NM_GRIDEDIT: sent while the control still exists
    NotifyColumnAdded = 17,        // NM_GRIDCOLUMN
    NotifyColumnRemoved = 18,      // NM_GRIDCOLUMN
    NotifyColumnMoved = 19,        // NM_GRIDCOLUMN
    NotifyColumnResized = 20,      // NM_GRIDCOLUMN
    NotifyColumnChanged = 21,      // NM_GRIDCOLUMN: visibility or properties
    NotifySortChanged = 22         // NM_GRIDSORT
};

// The state bits of NM_GRIDITEM; a null row has state 0.
enum ItemState
{
    ItemSelected = 0x1,
    ItemFocused = 0x2,
    ItemVisible = 0x4,    // in its context's row list
    ItemExpanded = 0x8,
    ItemFiltered = 0x10,  // hidden by the grid's filter
    ItemAttached = 0x20   // in the fixed or the scrollable context
};

struct NM_GRIDITEM
{
    NMHDR hdr;
    int code;
    CGrid* grid;
    unsigned int state;            // ItemState bits
    CGridItem* item;
    Common::CDataObject* object;   // null when the row has none
    ContextType context;
    int row;                       // -1 when not shown
};

struct NM_GRIDDRAGDROP
{
    NMHDR hdr;
    int code;
    CGrid* grid;
    CDragSource* source;   // the drag source of this process, null for a drag from elsewhere
    CDropTarget* target;   // for NotifyBeforeDrop and NotifyAfterDrop, else null
    DWORD effect;          // the drag's effect after it (12), the drop's after it (14, 0 when it failed)
};

struct NM_GRIDEDIT
{
    NMHDR hdr;
    int code;
    CGrid* grid;
    CGridItem* item;
    Common::CDataObject* object;
    ContextType context;
    int row;                               // -1 when not shown
    CColumn* column;
    CWnd* control;                         // the cell's control window, null when none
    IEditInPlace::StartReason startReason;
    IEditInPlace::StopReason stopReason;   // 0 in NotifyEditStarted
};

struct NM_GRIDCOLUMN
{
    NMHDR hdr;
    int code;
    CGrid* grid;
    CHeader* header;
    unsigned int flags;   // 0x1 visible, 0x2 fixed, 0x4 one of the header's sort levels
    CColumn* column;
};

struct NM_GRIDSORT
{
    NMHDR hdr;
    int code;
    CGrid* grid;
    CHeader* header;
};

#ifndef _WIN64
static_assert(sizeof(NMHDR) == 12, "the system's notification header");
static_assert(sizeof(NM_GRIDITEM) == 40 && offsetof(NM_GRIDITEM, code) == 12 && offsetof(NM_GRIDITEM, grid) == 16 &&
                  offsetof(NM_GRIDITEM, state) == 20 && offsetof(NM_GRIDITEM, item) == 24 &&
                  offsetof(NM_GRIDITEM, object) == 28 && offsetof(NM_GRIDITEM, context) == 32 &&
                  offsetof(NM_GRIDITEM, row) == 36,
              "NM_GRIDITEM layout");
static_assert(sizeof(NM_GRIDDRAGDROP) == 32 && offsetof(NM_GRIDDRAGDROP, source) == 20 &&
                  offsetof(NM_GRIDDRAGDROP, target) == 24 && offsetof(NM_GRIDDRAGDROP, effect) == 28,
              "NM_GRIDDRAGDROP layout");
static_assert(sizeof(NM_GRIDEDIT) == 52 && offsetof(NM_GRIDEDIT, item) == 20 && offsetof(NM_GRIDEDIT, object) == 24 &&
                  offsetof(NM_GRIDEDIT, context) == 28 && offsetof(NM_GRIDEDIT, row) == 32 &&
                  offsetof(NM_GRIDEDIT, column) == 36 && offsetof(NM_GRIDEDIT, control) == 40 &&
                  offsetof(NM_GRIDEDIT, startReason) == 44 && offsetof(NM_GRIDEDIT, stopReason) == 48,
              "NM_GRIDEDIT layout");
static_assert(sizeof(NM_GRIDCOLUMN) == 32 && offsetof(NM_GRIDCOLUMN, header) == 20 &&
                  offsetof(NM_GRIDCOLUMN, flags) == 24 && offsetof(NM_GRIDCOLUMN, column) == 28,
              "NM_GRIDCOLUMN layout");
static_assert(sizeof(NM_GRIDSORT) == 24 && offsetof(NM_GRIDSORT, header) == 20, "NM_GRIDSORT layout");
#endif

}  // namespace Ostrel::GUI
