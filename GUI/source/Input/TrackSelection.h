#pragma once

// The mouse track selection of a grid: a rubber band from the press point to the cursor selects the
// rows it touches, in the context where it began and across into the other one; held outside the
// rows, the pressed mouse scrolls the view every 100 ms and the band's anchor travels with the rows.
// The automatic scroll serves a drag of rows over the grid as well.
//
// It owns the band (active, context, anchor and current corner) and whether the scroll timer runs.
// The grid's mouse (CMouseInput) drives it; the paint pass reads the band (GetTrackRect); the layout
// asks whether a band is drawn (IsActive), since a scroll must then repaint rather than blit.
//
//   press on rows        -> BeginTrackSelection (unless one runs)
//   move, button down    -> UpdateTrackSelection: ApplyTrackRect per context -> MoveTrackPoint
//   move outside rows    -> StartAutoScroll -> timer -> AutoScrollStep -> rows scrolled ->
//                           FollowScrolledRows (anchor moved by the rows passed) -> Update, Move
//   wheel                -> FollowScrolledRows
//   release, capture lost -> EndTrackSelection, StopAutoScroll
#include "Support/GridView.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class IMouseHost;
class CGridLayout;
class IGridGeometry;
class CRowModel;
class CRowSelection;

class OSTREL_API CTrackSelection final
{
public:
    // The automatic scroll's period, in milliseconds.
    static constexpr UINT kAutoScrollPeriod = 100;

    CTrackSelection(IMouseHost& host, IGridView& view, CGridLayout& layout, CRowModel& rows,
                    CRowSelection& selection);

    // --- the band ---
    bool IsActive() const { return m_active; }
    // A band begins at the press point in that context, unless one runs.
    void BeginTrackSelection(ContextType context, CPoint point);
    // A Shift or Ctrl click selects by itself: the band stops following the mouse. Its corners stay
    // and nothing is repainted.
    void SwitchOff() { m_active = false; }
    // The rectangle the paint pass draws, from the anchor to the current corner (an anchor scrolled
    // above the scrollable rows counts as lying on their top edge); empty while no band is drawn.
    CRect GetTrackRect();
    // The rows that the band between the anchor and the cursor touches become the selection.
    void UpdateTrackSelection(CPoint cursor);
    // The cursor, kept inside the client area, becomes the current corner; only the strips between
    // the old and the new corner are repainted.
    void MoveTrackPoint(CPoint cursor);
    // The band's rectangle is repainted, and no band is left.
    void EndTrackSelection();
    // The view scrolled from one first visible row to another: a band being dragged keeps its anchor
    // on the row it began at and takes the rows now between the anchor and the cursor.
    void FollowScrolledRows(int before, int after, CPoint cursor);

    // --- the automatic scroll ---
    void StartAutoScroll();
    void StopAutoScroll();
    // A tick of the timer: scrolls by as many rows as the cursor lies beyond the scrollable area.
    void AutoScrollStep();

private:
    CTrackSelection(const CTrackSelection&) = delete;
    CTrackSelection& operator=(const CTrackSelection&) = delete;

    void ApplyTrackRect(ContextType context, const CRect& rect);
    // The anchor as the band is drawn: one scrolled above the scrollable rows lies on their top edge.
    CPoint DrawnAnchor();

    IMouseHost& m_host;
    IGridView& m_view;
    IGridGeometry& m_geometry;
    CGridLayout& m_layout;
    CRowModel& m_rows;
    CRowSelection& m_selection;
    bool m_active = false;
    ContextType m_context = NoContext;   // where the band began
    // The fixed and the moving corner, client coordinates: (-1, 1) and (-1, -1) at first, both
    // (-1, -1) after each end.
    CPoint m_anchor{-1, 1};
    CPoint m_current{-1, -1};
    bool m_autoScrollRunning = false;
};

}  // namespace Ostrel::GUI
