#pragma once

// Where the controls embedded in cells stand, and the rows whose controls were placed: one rule for
// every way a control gets placed (the paint of its row, an attach of the host's or of an edit's start,
// a scroll either way, a re-sort, a re-filter, a resize, a change of the columns or of the header), kept
// here and nowhere else.
//
//   - A control stands on its cell while the cell is in view: its row in view and its column shown,
//     and a scrollable column's box clear of the fixed columns. Else it is out of sight; it never
//     stands over another row's or another column's cell.
//   - Its cell is its column's box between its row's top and bottom. A scrollable column's box slides
//     under the fixed columns as the grid scrolls sideways: while any of it lies under them, the
//     control is out of sight, and it stands on its cell again once the whole cell shows. A box cut
//     off at the grid's right edge keeps its control, which the grid's edge clips.
//   - A control whose field names no shown column (none of the header has it, or it is hidden, or the
//     grid has no header) has no cell: it goes out of sight, and stands on its cell at the column's
//     place once a column of its field is shown.
//   - A control goes out of sight once: a paint that finds it outside the grid's client area leaves it
//     there.
//   - A row is a placed row from the first placement of its controls (into their cells or, their
//     columns not shown, out of sight) until it leaves the view.
//   - As it leaves, each of its controls is moved out of sight, once.
//   - A control attached to a row that is not in view is out of sight until the row is painted.
//
// A row is in view while it is shown and, in the scrollable context, lies between the first visible row
// and the last row at least partly in view. A placed row is found out of view at the start of every
// paint (a scroll, a re-sort, a re-filter, a resize all repaint) and by a placement at once; a row that
// leaves the grid (detached) leaves the placed rows with its controls moved out of sight, and one that
// is deleted simply goes. A row that leaves the row list hides its controls itself, and shows them
// again as it comes back (Rows/RowNode.h).
//
// Why a placement at once joins the placed rows as a paint does: the control covers its cell, and the
// paint of the cell that the attach asks for finds nothing to paint under it (the window system clips
// the grid's children away), so that no paint might ever place the row. A row that left the view
// unnoticed would leave its control over whatever row comes to lie there. For the same reason a change
// of the columns places the placed rows at once: a row whose controls cover its whole band in view is
// never painted, and its controls would stay over the columns that slid into their place.
//
// Why a control whose cell shows in part goes out of sight rather than being cut to the part that shows
// (a window region): system controls such as the edit box, the library's editors among them, draw on
// their parent's device context (CS_PARENTDC), which their window region does not clip: a cut edit box
// still paints its text over the fixed columns.
//
// Call flow:
//   the paint pass -> MoveAwayOutOfView at its start -> PlaceInBand for each row it paints
//   AttachControl (the host's, or a value editor's at an edit's start) -> PlaceAtOnce
//   a vertical scroll -> OnRowsScrolled (placed rows still shown painted again, the controls of those
//     no longer shown hidden)
//   a sideways scroll -> the paint pass
//   a column added, removed, shown, hidden, moved or resized, the fixed columns, the header's height,
//     the header replaced -> PlaceAnew, then the paint pass
//   a row deleted -> Forget; a subtree detached or going -> ForgetSubtree
//
// The controls' adapters are the host's, and each move tells the control's window: a handler there may
// delete rows (each leaves the set as it goes), detach controls, change the columns or scroll. Every
// step that moves controls takes its rows first, watches them, and finds each control again by its
// field id and the header again after each move.
//
// What it costs a paint: a row without controls is passed over at once; the set of placed rows is
// walked at the start of a paint and at a change of the columns only.
#include "Paint/PaintHost.h"
#include "Support/GridView.h"

#include <afxwin.h>

#include <set>
#include <vector>

namespace Ostrel::GUI {

class CGridItem;
class CRowWatch;

class CControlPlacement final
{
public:
    // Asks the host where a row is shown and reads the grid through the view; both must outlive it.
    CControlPlacement(IPaintHost& host, IGridView& view) : m_host(host), m_view(view) {}

    // The paint pass paints the row (watched by the caller) in its band: its controls are moved into
    // their cells of the band, and the row's painting on dc is kept off their windows.
    void PlaceInBand(CGridItem* item, const CRowWatch& row, const CRect& band, CDC& dc);
    // A control was attached to the row: while the row is in view its controls are moved into their
    // cells as a paint moves them, else they are out of sight (and the row, when it was placed, leaves).
    void PlaceAtOnce(CGridItem* item);
    // The columns or the header changed: each placed row's controls are placed at once as an attach
    // places them, at their columns' new places or out of sight.
    void PlaceAnew();
    // At the start of every paint: each placed row that is no longer in view leaves.
    void MoveAwayOutOfView();
    // After a vertical scroll: placed rows still shown are painted again (the paint then moves away the
    // controls of those now out of view and places the others anew); the controls of placed rows no
    // longer shown are hidden.
    void OnRowsScrolled();
    // A row is deleted: it is no longer a placed row (its controls go with it).
    void Forget(CGridItem* item) { m_placedRows.erase(item); }
    // A subtree left the grid: its placed rows leave, their controls out of sight. The paint never
    // touches them again.
    void ForgetSubtree(CGridItem* top);
    // Whether any row's controls stand in their cells (a scroll then goes through the window system).
    bool HasPlacedRows() const { return !m_placedRows.empty(); }

private:
    CControlPlacement(const CControlPlacement&) = delete;
    CControlPlacement& operator=(const CControlPlacement&) = delete;

    // The rule's "in view".
    bool IsInView(CGridItem* item);
    // The controls of the row (watched by the caller) moved into their cells of the band, or out of
    // sight for want of a cell that shows whole; with a paint's dc, the row's painting is kept off
    // them.
    void Place(CGridItem* item, const CRowWatch& row, const CRect& band, CDC* dc);
    // The rows leave the placed rows, all of them before the first control moves; then each of their
    // controls goes out of sight.
    void Leave(const std::vector<CGridItem*>& rows);
    bool IsGridRow(const CGridItem* item);

    IPaintHost& m_host;
    IGridView& m_view;
    std::set<CGridItem*> m_placedRows;
};

}  // namespace Ostrel::GUI
