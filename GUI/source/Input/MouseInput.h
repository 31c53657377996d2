#pragma once

// The grid's mouse: what a press, a move, a release and a double click do on the header strip and on
// the rows. A press in the header strip resizes a column at its divider or, once it moves, moves the
// column; released where it was pressed it sorts (CColumnOperation). A press on the rows toggles an
// expand box, starts a drag of rows, or selects by click and starts a rubber band, which the pressed
// mouse drags over the rows and beyond them, scrolling (CTrackSelection).
//
// It owns both parts and reaches the grid through IMouseHost; where rows lie it asks the layout
// (IGridGeometry), which rows there are the row model, and every change of selection and focus goes
// through the selection component. The grid's implementation receives the window's messages
// (CUserInputHelper) and hands each to a handler here, after what other concerns do first: a press
// or a double click that starts editing goes no further, and every move is shown to the tooltips.
//
// Map of a left press (OnLButtonDown):
//   header strip    -> divider: resize; box: press                            (CColumnOperation)
//   not on rows     -> nothing
//   expand box      -> the row toggles, the focus stays on its row or goes
//   drag handle     -> the row is selected, the drag runs; a drag that dropped nothing without Shift
//                      and Ctrl leaves the row focused and alone selected
//   otherwise       -> a band begins (CTrackSelection); the click selects: alone, a range from the
//                      focus (Shift) or toggled (Ctrl), the last two switching the band off
// Each notice of these steps runs the parent's handler inside the press: a step after it takes the
// pressed row again by its handle (CWatchedRow) and ends once the row went; a Shift range selects
// the rows that were in it and are still there.
#include "Input/ColumnOperation.h"
#include "Input/TrackSelection.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CGridItem;
class CGridLayout;
class CHeaderBinding;
class CRowModel;
class CRowSelection;
class CSortControl;
class IGridGeometry;
class IMouseHost;

class OSTREL_API CMouseInput final
{
public:
    // The host, the layout, the rows and their selection must outlive the mouse.
    CMouseInput(IMouseHost& host, IGridView& view, CGridLayout& layout, CHeaderBinding& header, CSortControl& sorting,
                CRowModel& rows, CRowSelection& selection);

    // --- the handlers of the window's messages ---
    // A left press that started no edit.
    void OnLButtonDown(UINT flags, CPoint point);
    // A move, after the tooltips saw it.
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    // A left double click that started no edit.
    void OnLButtonDblClk(CPoint point);
    void OnRButtonUp();
    void OnCaptureChanged();

    // --- what the rest of the grid sets off ---
    // Escape, or the window goes: any operation on the header strip ends.
    void EndColumnOperation() { m_columns.EndColumnOperation(); }
    // The automatic scroll's timer fired.
    void AutoScrollStep() { m_track.AutoScrollStep(); }
    // An OLE drag over the window scrolls as the pressed mouse does: its entry starts the automatic
    // scroll, its drop stops it (the scroll owns the timer and knows whether it runs).
    void StartAutoScroll() { m_track.StartAutoScroll(); }
    void StopAutoScroll() { m_track.StopAutoScroll(); }
    // The wheel scrolled the view: a band being dragged follows the rows.
    void FollowScrolledRows(int before, int after, CPoint cursor) { m_track.FollowScrolledRows(before, after, cursor); }
    // The grid loaded its settings: a band being drawn ends, and its scroll with it.
    void CancelTrackSelection();

    // --- what the paint pass and the layout read ---
    bool IsTracking() const { return m_track.IsActive(); }
    CRect GetTrackRect() { return m_track.GetTrackRect(); }
    long GetOperationColumn() const { return m_columns.GetOperationColumn(); }
    bool IsMovingColumn() const { return m_columns.IsMovingColumn(); }
    CPoint GetColumnDragPoint() const { return m_columns.GetColumnDragPoint(); }
    bool IsShowingColumnImage() const { return m_columns.IsShowingColumnImage(); }

private:
    CMouseInput(const CMouseInput&) = delete;
    CMouseInput& operator=(const CMouseInput&) = delete;

    bool ToggleExpandBox(CGridItem* item, CPoint point);
    bool StartRowDrag(CGridItem* item, ContextType context, CPoint point, bool shift, bool ctrl);
    void SelectByClick(CGridItem* item, bool shift, bool ctrl);
    // The row toggles between expanded and collapsed, not recursively.
    void ToggleRow(CGridItem* item);

    IMouseHost& m_host;
    IGridView& m_view;
    IGridGeometry& m_geometry;
    CHeaderBinding& m_header;
    CRowModel& m_rows;
    CRowSelection& m_selection;
    CColumnOperation m_columns;
    CTrackSelection m_track;
};

}  // namespace Ostrel::GUI
