#pragma once

// The grid's painting: the paint pass over the window's update region, the settings it paints with,
// the surfaces it paints on, and the repaint of rows and cells. It owns the appearance, the paint
// filter, the grid font, the cell images, the context separator's settings, the background picture
// with its prepared copy, the back buffer, the update rectangles of the running paint, and the rows
// whose embedded controls a paint placed. It is the painters' constant record of its grid
// (IPaintPassState, through its CPassRecord), and asks the grid for everything else through IPaintHost.
//
// The grid only decides what is painted where and hands the records to its custom draw; how a header,
// a row or a cell looks is the paint formats' business.
//
// Call flow:
//   WM_PAINT -> CollectUpdateRects (the update region as rectangles) -> OnPaint -> PaintUpdateRects:
//     controls of rows out of view moved away, the pass begins (cursor and sorted columns read once),
//     for each rectangle: picture under it, PaintRect (header strip, fixed rows, separator, scrollable
//     rows, empty rows; each band only where it meets the rectangle), one blit from the back buffer;
//     the pass ends and hands the painters' repaint requests to the grid -> ClearUpdateRects
//   a vertical scroll -> ScrollAndPaint: the rows moved on a client DC, the uncovered band as the update
//     rectangles -> PaintUpdateRects (or, where it cannot, the caller scrolls the window and invalidates)
//   printing, the drag image -> PaintHeader, PaintLine on a device context of their own (each line a
//     moment of its own, CLineMoment)
//   settings -> Repaint (once until the window paints) or RepaintOnChange
//   size, new picture -> PrepareBackground (picture at the client size, back buffer, repaint)
//   rows, selection, highlight tick -> InvalidateRows / InvalidateRowOrCell / InvalidateContext
//   scroll, re-sort, re-filter -> UpdateEmbeddedControls
#include "Paint/BackBuffer.h"
#include "Paint/PaintHost.h"
#include "Paint/PaintPassState.h"
#include "Support/PaintMoment.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/BackgroundImage.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/PaintInfo.h>

#include <afxwin.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

class CImageList;

namespace Ostrel::GUI {

class CColumn;
class CGridContext;
class CGridItem;
class CHeader;

class OSTREL_API CGridPaint final
{
public:
    // The settings a grid stores in its archive. The font is kept as its description; none when the
    // grid paints with the preferences' font.
    struct CSettings
    {
        CAppearance appearance;
        unsigned int paintFilter = PaintAll;
        bool flickerFree = true;
        bool hasFont = false;
        LOGFONT font = {};
        bool stretchImageInCell = false;
        bool drawContextSeparator = true;
        int contextSeparatorHeight = 2;
    };

    // Paints with a copy of the default appearance; registers as the painters' record of the host's
    // grid until it goes. The host must outlive it.
    CGridPaint(IPaintHost& host, const CAppearance& defaults);
    ~CGridPaint();

    // --- settings ------------------------------------------------------------------------------------
    // Each setter that changes the look repaints the whole window.
    CAppearance& GetAppearance() { return m_appearance; }
    void SetAppearance(const CAppearance& appearance);
    const CBackgroundImage& GetBackgroundImage() const { return m_backgroundImage; }
    // The prepared picture follows on a later message, once the caller's work is done.
    void SetBackgroundImage(const CBackgroundImage& image);
    void SetPaintFilter(unsigned int filter);
    unsigned int GetPaintFilter() const { return m_paintFilter; }
    // Rebuilds the back buffer; repaints nothing.
    void SetFlickerFreeDrawing(bool on);
    bool GetFlickerFreeDrawing() const { return m_flickerFree; }
    // Answers the previous list; the list is the host's.
    CImageList* SetImageList(CImageList* imageList, bool stretch);
    CImageList* GetImageList() const { return m_imageList; }
    void AllowStretchImageInCell(bool allow) { RepaintOnChange(m_stretchImageInCell, allow); }
    bool CanStretchImageInCell() const { return m_stretchImageInCell; }
    void AllowDrawContextSeparator(bool allow) { RepaintOnChange(m_drawContextSeparator, allow); }
    bool CanDrawContextSeparator() const { return m_drawContextSeparator; }
    void SetContextSeparatorHeight(int height) { RepaintOnChange(m_contextSeparatorHeight, height); }
    int GetContextSeparatorHeight() const { return m_contextSeparatorHeight; }
    // The grid font, made from each WM_SETFONT; without one the preferences' font is painted with.
    void SetGridFont(std::unique_ptr<CFont> font) { m_gridFont = std::move(font); }
    CFont* GetGridFont() const;
    // The grid's own font, NULL without one.
    HFONT GetFontHandle() const;
    CSettings GetSettings() const;
    // Takes the settings over as they are (a loaded archive): nothing a setter does besides storing
    // happens; a font that cannot be made leaves the grid without one.
    void TakeSettings(const CSettings& settings);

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
    // The records as the painters get them: the pass's shared record with that clip and rubber band,
    // and the colours of a row (shown or empty) by its index.
    CPaintContext MakePaintContext(CDC& dc, const CRect& clip, const CRect& trackSelection,
                                   const CHeader* header = nullptr);
    CPaintInfo MakeRowPaintInfo(int row, const CRect& visible, const CRect& virtualRect, const CRect& clip);

    // --- the surfaces --------------------------------------------------------------------------------
    // The host's picture drawn once at the client size, the back buffer rebuilt, the window repainted.
    void PrepareBackground();
    void CreateBackBuffer();
    bool HasPreparedBackground() const { return m_preparedBackground != nullptr; }
    // The window went: both surfaces go with it.
    void OnWindowDestroyed();

    // --- repaints ------------------------------------------------------------------------------------
    // Invalidates the whole window, when there is one.
    void Repaint(bool erase = false);
    // Stores a setting; only a change repaints the whole window.
    template <typename T>
    void RepaintOnChange(T& setting, T value, bool erase = false)
    {
        if (setting == value)
            return;
        setting = value;
        Repaint(erase);
    }
    // A row's visible band, with widen one pixel more where a neighbour row exists; a row's cell (the
    // whole row for FidAll and FidNone); some cells of a row; a context's area.
    // The rows firstRow to lastRow as one rectangle (one repaint request of the system however many
    // rows it spans); widened, a pixel into the row before and the row after, where they exist.
    void InvalidateRows(CGridContext* rows, int firstRow, int lastRow, bool widen);
    void InvalidateRowOrCell(CGridItem* item, long fid);
    void InvalidateCells(CGridItem* item, const std::vector<long>& fids);
    void InvalidateContext(ContextType context);

    // --- embedded controls ---------------------------------------------------------------------------
    // After a scroll, a re-sort or a re-filter: rows still shown are painted again (placing their
    // controls anew); the controls of rows no longer shown are hidden.
    void UpdateEmbeddedControls();
    // A row that goes is no longer one whose controls were placed.
    void ForgetPlacedRow(CGridItem* item) { m_placedRows.erase(item); }
    // A subtree that left the grid: its placed rows leave the set, and their controls are moved out
    // of sight as when their rows leave the view. The paint never touches them again.
    void ForgetPlacedRows(CGridItem* top);

private:
    void InvalidateCells(CWnd& window, CGridItem* item, const long* fids, size_t count);

    // What the painters read of the grid (IPaintPassState): the component's settings, the moment of
    // the running pass, and the rest asked of the host.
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
        const CColumn* GetHierarchicalColumn(const CGrid& grid) const override;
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
    // and kept to the pass's end; the painters' repaint requests wait for the end, too.
    struct CPassMoment
    {
        struct CRequest
        {
            CGridItem* item;
            long fid;
            int ms;
        };

        bool painting = false;
        bool cursorRead = false;
        CPoint cursor{0, 0};
        bool sortRead = false;
        std::vector<long> sortedFids;
        bool hierarchicalRead = false;
        const CColumn* hierarchical = nullptr;
        std::vector<CRequest> requests;
    };
    class CPassScope;

    CGridPaint(const CGridPaint&) = delete;
    CGridPaint& operator=(const CGridPaint&) = delete;

    CRect GetClientArea();
    CPoint ReadCursor();
    bool IsSortedColumn(long fid);
    const CColumn* ReadHierarchicalColumn(const CGrid& grid);
    void BeginLineMoment();
    void EndLineMoment();
    void RequestRepaint(CGridItem* item, long fid, int ms);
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
    // Moves the row's embedded controls into its cells of the band and keeps the row's painting off
    // their windows; the controls of placed scrollable rows that left the view go out of sight.
    void PlaceEmbeddedControls(CGridItem* item, const CRect& band, CDC& dc);
    void MoveAwayControlsOutOfView();
    void MoveAwayControls(CGridItem& item);
    bool IsGridRow(const CGridItem* item);
    void ReleaseBackground();

    IPaintHost& m_host;
    CPassRecord m_record;
    CAppearance m_appearance;                      // a copy of the preferences' default at first
    CBackgroundImage m_backgroundImage;            // the bitmap is the host's
    std::unique_ptr<CBitmap> m_preparedBackground; // the picture rendered at the client size
    CRect m_backgroundRect;                        // where it lies, client coordinates
    CBackBuffer m_backBuffer;                      // while flicker-free drawing is on or a picture is set
    unsigned int m_paintFilter;
    bool m_flickerFree;
    std::unique_ptr<CFont> m_gridFont;             // null: the preferences' font
    CImageList* m_imageList;                       // the host's
    bool m_stretchImageInCell;
    bool m_drawContextSeparator;
    int m_contextSeparatorHeight;
    std::vector<CRect> m_updateRects;              // the update region of the running paint
    bool m_wholeWindowInvalid;                     // invalidated whole and not painted since
    std::set<CGridItem*> m_placedRows;             // rows whose embedded controls a paint placed
    CPassMoment m_moment;
    // Line moments begun and not ended, and whether the outermost one made the moment (none runs
    // inside a pass).
    int m_lineMoments;
    bool m_lineMade;
    // What the line moment this paint made reads once from outside.
    std::optional<CPaintMoment> m_lineMoment;
};

}  // namespace Ostrel::GUI
