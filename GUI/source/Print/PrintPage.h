#pragma once

// One vertical page of a printed grid: a run of rows under an optional header, over the whole width of
// all columns. The page lays its rows out for a page size given in screen pixels, draws them once into
// an off-screen bitmap at screen resolution, and then stretches column bands of that bitmap onto
// printer pages (or onto the preview's page boxes). Printing and the preview use the same object, so
// that what the preview shows is what printing prints.
//
// Everything runs on the grid's thread. The page holds the grid by pointer and reaches the grid's
// printing through it before each use only while the grid is live (PrintingOf in
// Print/GridPrinting.h), so a page that outlives its grid draws nothing (Print fills its target
// white).
#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>

#include <afxwin.h>

#include <memory>

namespace Ostrel::GUI {

class CPrintSettings;
class IPrintSource;

class OSTREL_API CPrintPage
{
public:
    explicit CPrintPage(CGrid* grid);
    ~CPrintPage();
    CPrintPage(const CPrintPage&) = delete;
    CPrintPage& operator=(const CPrintPage&) = delete;

    // Lays out and draws the page: the header when wanted (and printed at all), then from the first row
    // of the context the rows that fit into the page height, fixed rows going on with the scrollable
    // ones. width and height are the area the page fills, in screen pixels at zoom 1.
    void Prepare(int width, int height, bool headerWanted, int firstRow, ContextType context,
                 const CPrintSettings& settings);
    // The same layout without drawing, for counting pages.
    void Measure(int width, int height, bool headerWanted, int firstRow, ContextType context,
                 const CPrintSettings& settings);
    // Stretches column band `band` of the prepared page onto the target rectangle of the DC, at the
    // scale of the target to the page size.
    void Print(int band, const CRect& target, CDC& dc);

    // The bands the columns need across the page width: 1 without header, 0 without page width.
    int GetHorizontalPageCount() const;
    int GetLastRow() const { return m_layout.lastRow; }
    ContextType GetLastContext() const { return m_layout.lastContext; }
    int GetPrintedHeight() const { return m_layout.printedHeight; }
    bool IsPrepared() const { return m_prepared; }
    // The header's fixed and scrollable column widths, 0 without header.
    int GetGridWidth() const;

    // Back to a new page's state; the bitmap is kept for the next page of the same size.
    void Reset();
    void ReleaseBitmap();

private:
    // Where the rows went: the page size in grid pixels, the last row placed and its context, and the
    // height of header and rows.
    struct Layout
    {
        int width = 0;
        int height = 0;
        int lastRow = -1;
        ContextType lastContext = NoContext;
        int printedHeight = 0;
    };

    // What one placed row or header is painted by; null while measuring.
    class IPlacement;
    class CPainter;

    // Draws the laid-out page into the bitmap; false when it cannot be drawn (no header, no window, no
    // bitmap).
    bool Draw(IPrintSource& source, bool headerWanted, int firstRow, ContextType context,
              const CPrintSettings& settings);
    void Place(bool headerWanted, int firstRow, ContextType context, const CPrintSettings& settings,
               IPlacement* painter);
    // The width of the band and the source x of its first column; false when the band does not exist.
    bool FindBand(int band, int& sourceX, int& width) const;

    CGrid* m_grid;
    Layout m_layout;
    std::unique_ptr<CBitmap> m_bitmap;
    CSize m_bitmapSize{0, 0};
    bool m_prepared = false;
};

}  // namespace Ostrel::GUI
