#pragma once

// The grid's paint pass: the paint over the window's update region, the surfaces it paints on, and the
// repaint of rows and cells. It owns the back buffer, the update rectangles of the running paint, the
// moment of the running pass, and the placing of the controls embedded in cells (CControlPlacement,
// whose rule every placement follows). It paints with the grid's look (CGridLook: appearance, filter,
// font, images, picture), which it only reads. It is the painters' record of its grid (IPaintPassState,
// through its CPassRecord), which it hands to every paint context it makes; it reads the grid as a
// whole through IGridView and whether highlighting is on of the highlight (CGridHighlight), and asks
// the grid for everything else through IPaintHost.
//
// The grid only decides what is painted where and hands the records to its custom draw; how a header,
// a row or a cell looks is the paint formats' business.
//
// Call flow:
//   WM_PAINT -> CollectUpdateRects (the update region as rectangles) -> OnPaint -> PaintUpdateRects:
//     controls of rows out of view moved away, the pass begins (cursor and sorted columns read once),
//     for each rectangle: picture under it, PaintRect (header strip, fixed rows (each row's controls
//     placed first), separator, scrollable rows (likewise), empty rows; each band only where it meets
//     the rectangle), one blit from the back buffer -> ClearUpdateRects
//   a host's painter that changed the grid (a custom draw, a column's painter, the editing protocol, an
//     embedded control) -> the pass goes on only with what is still there: the rows by index and
//     watched, the header read again; a pass whose window, back buffer or header went ends at once
//     and repaints the whole window (MomentStays); the painters likewise (PaintSubject.h)
//   a vertical scroll -> ScrollAndPaint: the rows moved on a client DC, the uncovered band as the update
//     rectangles -> PaintUpdateRects (or, where it cannot, the caller scrolls the window and invalidates)
//   printing, the drag image -> PaintHeader, PaintLine on a device context of their own (each line a
//     moment of its own, CLineMoment)
//   the look's changes, settings -> Repaint (once until the window paints)
//   size, new picture, flicker-free drawing -> CreateBackBuffer
//   rows, selection, highlight tick -> InvalidateRows / InvalidateRowOrCell / InvalidateContext
//   attach, scroll -> Controls() (ControlPlacement.h)
#include "Paint/BackBuffer.h"
#include "Paint/CellRecords.h"
#include "Paint/ControlPlacement.h"
#include "Paint/GridHighlight.h"
#include "Paint/GridLook.h"
#include "Paint/PaintHost.h"
#include "Paint/PaintMoment.h"
#include "Paint/PaintPassState.h"
#include "Rows/RowWatch.h"
#include "Support/GridView.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintInfo.h>

#include <afxwin.h>

#include <functional>
#include <optional>
#include <vector>

namespace Ostrel::GUI {

class CColumn;
class CGridContext;
class CGridItem;
class CHeader;

class OSTREL_API CGridPaint final
{
public:
    // The setting a grid stores in its archive besides its look.
    struct CSettings
    {
        bool flickerFree = true;
    };

    // Paints with the look and reads the highlight, which must outlive it, as the host and the view
    // must; the highlight may still be unmade here.
    CGridPaint(IPaintHost& host, IGridView& view, const CGridLook& look, CGridHighlight& highlight);

    // --- settings ------------------------------------------------------------------------------------
    // Rebuilds the back buffer; repaints nothing.
    void SetFlickerFreeDrawing(bool on);
    bool GetFlickerFreeDrawing() const { return m_flickerFree; }
    CSettings GetSettings() const { return CSettings{m_flickerFree}; }
    // Takes the setting over as it is (a loaded archive); the back buffer follows with the picture.
    void TakeSettings(const CSettings& settings) { m_flickerFree = settings.flickerFree; }

    // The painters' record of the grid, which every context made here carries, and which a context
    // that a host makes for the grid finds through the grid.
    const IPaintPassState& Record() const { return m_record; }

    // --- the paint pass ------------------------------------------------------------------------------
    // Around WM_PAINT: the window's update region as a list of rectangles, emptied after the paint.
    void CollectUpdateRects();
    void ClearUpdateRects() { m_updateRects.clear(); }
    void OnPaint();
    // Moves what the window shows in the scroll rectangle by dy pixels (clipped to clip when given) and
    // paints the band the move uncovered, the cut-off rectangle (empty: none), and whatever the move
    // could not bring along, at once through the pass: true when done so and nothing is left to paint.
    // False, with nothing moved, where the move must go through the window system (the editor,
    // embedded controls or the column image on the rows, an update region waiting, a batch of updates
    // running, a pass running).
    bool ScrollAndPaint(int dy, const CRect& scroll, const CRect* clip, const CRect& uncovered, const CRect& cutOff);
    // One header strip and one row (a header given replaces the grid's own for the line), also on the
    // device contexts of printing and of the drag image.
    void PaintHeader(CHeader* header, const CRect& area, const CRect& update, CDC& dc, unsigned int filter);
    void PaintLine(int row, CGridItem* item, const CRect& clip, const CRect& visible, const CRect& virtualRect,
                   CDC& dc, ContextType context, unsigned int filter, const CHeader* header = nullptr);
    // The records as the painters get them: the pass's shared record with that clip and rubber band
    // (carrying the painters' record of the grid), and the records of a row and its cells.
    CPaintContext MakePaintContext(CDC& dc, const CRect& clip, const CRect& trackSelection,
                                   const CHeader* header = nullptr);
    const CCellRecords& Cells() const { return m_cells; }
    // The rows of FixedContext or ScrollableContext.
    CGridContext& Rows(ContextType context);

    // --- the surfaces --------------------------------------------------------------------------------
    // At the client size, while flicker-free drawing is on or a picture is set; else none.
    void CreateBackBuffer();
    // The window went: the back buffer goes with it.
    void OnWindowDestroyed()
    {
        ++m_surfaceGeneration;
        m_backBuffer.Release();
    }

    // --- repaints ------------------------------------------------------------------------------------
    // Invalidates the whole window, when there is one.
    void Repaint(bool erase = false);
    // A row's visible band, with widen one pixel more where a neighbour row exists; a row's cell (the
    // whole row for FidAll and FidNone); some cells of a row; a context's area.
    // The rows firstRow to lastRow as one rectangle (one repaint request of the system however many
    // rows it spans); widened, a pixel into the row before and the row after, where they exist.
    void InvalidateRows(CGridContext* rows, int firstRow, int lastRow, bool widen);
    void InvalidateRowOrCell(CGridItem* item, long fid);
    void InvalidateCells(CGridItem* item, const std::vector<long>& fids);
    void InvalidateContext(ContextType context);

    // --- embedded controls ---------------------------------------------------------------------------
    // Where the controls embedded in cells stand: the one place of the rule, which the pass follows for
    // every row it paints, and an attach and a scroll ask of it.
    CControlPlacement& Controls() { return m_controls; }
    // A row that goes is no longer one whose controls were placed, nor one the painters asked to
    // repaint later (their requests wait for the pass's end, and a host's painter may delete a row in
    // the middle of the pass).
    void ForgetPlacedRow(CGridItem* item);
    // A column leaves the header, still intact, or the header is replaced: painters that hold a column
    // across a host's code let go of it.
    void OnColumnLeaving() { ++m_columnGeneration; }
    // A subtree that left the grid: its placed rows leave the set, and their controls are moved out
    // of sight as when their rows leave the view; its rows' waiting requests go. The paint never
    // touches them again.
    void ForgetPlacedRows(CGridItem* top);

private:
    void InvalidateCells(CWnd& window, CGridItem* item, const long* fids, size_t count);

    // What the painters read of the grid (IPaintPassState): the look, the moment of the running pass,
    // and the rest asked of the host.
    class CPassRecord final : public IPaintPassState
    {
    public:
        explicit CPassRecord(CGridPaint& paint) : m_paint(paint) {}

        const CAppearance& GetAppearance() const override;
        BYTE GetBackgroundOpacity() const override;
        bool CanHighlight() const override;
        bool IsSortedColumn(long fid) const override;
        int GetTimeSinceUpdate(const CGridLine& line, long fid) const override;
        CPoint GetCursor() const override;
        CRect GetCellVisibleRect(CGridItem* item, long fid) const override;
        long GetHierarchicalFid(const CGrid& grid) const override;
        unsigned GetColumnGeneration() const override;
        bool IsMomentOver() const override;
        const CEditInPlaceSettings& GetEditSettings() const override;
        IEditInPlace* GetEditInPlace() const override;
        bool IsEditRunning() const override;
        void RequestRepaint(CGridItem* item, long fid, int ms) const override;
        void BeginLineMoment() const override;
        void EndLineMoment() const override;

    private:
        CGridPaint& m_paint;
    };

    // The moment of the running paint pass: one paint draws one moment, and a read for each cell would
    // ask the window system (or the header) a thousand times a page. Read at the first cell that asks
    // and kept to the pass's end, as what outlives a change of the grid by a host's painter (a field
    // id, not a column); the painters' repaint requests wait for the end, too, each until its row goes.
    // And what the moment paints with, which such a change may take away: the header and its columns,
    // and for the grid's own pass its window and its back buffer; once one of them went, the moment is
    // over. Told by the grid as they go (counted), so that asking costs no call of the system.
    struct CPassMoment
    {
        struct CRequest
        {
            CGridItem* item;
            long fid;
            int ms;
        };

        bool painting = false;
        bool pass = false;            // the grid's own pass (else a line moment)
        bool over = false;
        const CHeader* header = nullptr;
        unsigned columns = 0;         // m_columnGeneration when it began
        unsigned surfaces = 0;        // m_surfaceGeneration when it began
        bool cursorRead = false;
        CPoint cursor{0, 0};
        bool sortRead = false;
        std::vector<long> sortedFids;
        bool hierarchicalRead = false;
        long hierarchicalFid = 0;
        std::vector<CRequest> requests;
    };
    class CPassScope;

    CGridPaint(const CGridPaint&) = delete;
    CGridPaint& operator=(const CGridPaint&) = delete;

    CRect GetClientArea();
    CPoint ReadCursor();
    bool IsSortedColumn(long fid);
    long ReadHierarchicalFid(const CGrid& grid);
    // A moment begins: what it paints with, as it is now.
    void BeginMoment(bool pass);
    void BeginLineMoment();
    void EndLineMoment();
    void RequestRepaint(CGridItem* item, long fid, int ms);
    // The waiting requests of the rows for which gone answers true go.
    void ForgetRequests(const std::function<bool(const CGridItem*)>& gone);
    // Whether the running moment still paints with what it began with (its header and columns, and for
    // a pass its window and back buffer), after code of the host's ran.
    bool MomentHolds() const;
    // The same, for the pass itself: the first time it does not hold, the moment is over for good, and
    // a pass asks for a repaint of the whole window.
    bool MomentStays();
    // The running moment ends here: a pass asks for a repaint of the whole window.
    void EndMoment();
    // The rectangles of a region as the update rectangles (its bounds, for a region of many).
    void TakeRegionRects(HRGN region);
    void PaintUpdateRects(CDC& dc);
    bool CanScrollAndPaint(CWnd& window);
    // The pass over one update rectangle, band by band; the rows of a context that meet it, each in its
    // band; the separator; the empty rows below the last scrollable row.
    void PaintRect(const CRect& area, const CRect& update, CDC& dc, unsigned int filter);
    void PaintRows(ContextType context, const CRect& update, CDC& dc, unsigned int filter);
    void PaintSeparator(const CRect& band, const CRect& update, CDC& dc);
    void PaintEmptyRows(const CRect& update, CDC& dc, unsigned int filter);
    bool IsSelectedAt(ContextType context, int row);

    IPaintHost& m_host;
    IGridView& m_view;
    const CGridLook& m_look;
    CGridHighlight& m_highlight;
    const CCellRecords m_cells;
    CPassRecord m_record;
    CBackBuffer m_backBuffer;                      // while flicker-free drawing is on or a picture is set
    bool m_flickerFree;
    std::vector<CRect> m_updateRects;              // the update region of the running paint
    bool m_wholeWindowInvalid;                     // invalidated whole and not painted since
    CControlPlacement m_controls;                  // where the embedded controls stand
    CPassMoment m_moment;
    CPassScope* m_innermostScope;                  // the running passes, innermost first
    unsigned m_columnGeneration;                   // columns that left, headers replaced
    unsigned m_surfaceGeneration;                  // back buffers made or released, windows gone
    // Line moments begun and not ended, and whether the outermost one made the moment (none runs
    // inside a pass).
    int m_lineMoments;
    bool m_lineMade;
    // What the line moment this paint made reads once from outside.
    std::optional<CPaintMoment> m_lineMoment;
};

}  // namespace Ostrel::GUI
