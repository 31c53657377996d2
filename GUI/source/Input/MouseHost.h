#pragma once

#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {


// What the grid's mouse (CMouseInput, CColumnOperation, CTrackSelection) asks of the grid, in roles.
// Where the rows lie and the scroll position are the layout's (CGridLayout), what is selected the
// selection's (CRowSelection), whether the header shows and its column of the expand boxes the header
// binding's, and the sort the sort control's; the mouse takes them directly, and reads the grid as a
// whole through the grid's view (Support/GridView.h). Everything else of the window and of the other
// concerns is asked here. The grid's implementation answers (CGridMouseHost); every member is called on
// the grid's thread only.
class IMouseHost
{
public:
    // --- the window: without one (IGridView) nothing is changed and the empty answers come back ---
    // The client rectangle; empty without a window.
    virtual CRect GetClientRect() = 0;
    // Invalidates without erasing: a part of the client area, or all of it.
    virtual void Invalidate(const CRect& rect) = 0;
    virtual void RepaintAll() = 0;
    // Paints what is invalid now, before the call returns.
    virtual void UpdateWindow() = 0;
    virtual CPoint ClientToScreen(CPoint point) = 0;
    // Where the cursor is now, in client coordinates.
    virtual CPoint GetCursor() = 0;
    // The repeating timer of the automatic scroll; false when it could not be set.
    virtual bool SetAutoScrollTimer(UINT period) = 0;
    virtual void KillAutoScrollTimer() = 0;
    // Sends a vertical scroll-bar code to the window, so that the scroll takes the scroll bar's path.
    virtual void SendScrollMessage(UINT code) = 0;

    // --- what the columns are drawn with, beyond the grid's view ---
    virtual unsigned int GetPaintFilter() = 0;
    // The band drawn between the fixed and the scrollable rows.
    virtual int GetContextSeparatorHeight() = 0;
    // Expand boxes are drawn also for rows without children.
    virtual bool IsPlusMinusAlwaysVisible() = 0;

    // --- what the mouse sets off in the other concerns ---
    // The width of the column's widest cell in both contexts; 0 when it cannot be measured.
    virtual int GetOptimalColumnWidth(long fid) = 0;
    // The editable cell under the point becomes the hot cell of the editing.
    virtual void TrackHotCell(CPoint point) = 0;

    // --- dragging rows ---
    // Drags are allowed, from that context, and the window took part in OLE drag and drop.
    virtual bool CanDragRows(ContextType context) = 0;
    virtual bool IsDropTarget() = 0;
    // Runs the modal drag of the context's selected rows; answers its drop effect.
    virtual DWORD DragRows(ContextType context) = 0;
    // A drag of rows is over the grid; the mouse's release ends that state.
    virtual bool IsDragOver() = 0;
    virtual void ClearDragOver() = 0;

protected:
    ~IMouseHost() = default;
};

}  // namespace Ostrel::GUI
