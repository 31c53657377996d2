#pragma once

// Where the print preview puts its pages: the view modes (one, two or three pages fitted side by side,
// or one page magnified), the page boxes in the view area, the part of a box that the printed area
// takes, and the scroll ranges. Plain geometry of the preview's numbers, apart from any window.
//
// A page box stands for the printable area of the paper: printing maps the printable area in screen
// pixels onto the printer's dots, so the box shows exactly what one printed page holds.
#include <Ostrel/Common/Export.h>

#include <afxwin.h>

#include <vector>

namespace Ostrel::GUI {

class OSTREL_API CPreviewLayout
{
public:
    // The view modes, in the order of the page zoom list.
    enum ViewMode
    {
        OnePage = 0,
        TwoPages = 1,
        ThreePages = 2,
        Zoom33 = 3,
        Zoom50 = 4,
        Zoom75 = 5,
        Zoom100 = 6,
        Zoom200 = 7,
        Zoom400 = 8,
        ViewModeCount = 9
    };
    // The space around a page box, in pixels.
    static const int kGap = 20;

    static bool IsFitted(int mode) { return mode >= OnePage && mode <= ThreePages; }
    // 1.0 for the fitted modes, the magnification otherwise.
    static double Scale(int mode);

    // The preview's state: the mode, the physical page count, the printable size in screen pixels and
    // the view area (the client area below the bar).
    CPreviewLayout(int mode, int pageCount, CSize printable, const CRect& view);

    // The pages side by side: 0 without pages, up to three in the fitted modes, 1 when magnified.
    int GetPagesOnView() const;
    // The first page on view for the vertical scroll position.
    int GetFirstPage(int verticalPosition) const;
    // The page boxes of the pages on view, left to right, for the scroll positions.
    std::vector<CRect> GetPageBoxes(int verticalPosition, int horizontalPosition) const;
    // The printed area within a page box: the area inside the margins of the printable page, at the
    // box's scale. inside is that area in screen pixels of the printable page.
    CRect GetPrintedRect(const CRect& box, const CRect& inside) const;

    // The magnified modes scroll a page's height in this many positions (1 when it fits), and the
    // page's width likewise.
    int GetVerticalStride() const;
    int GetHorizontalStride() const;
    // The scroll bars' ranges (max 0: no scroll bar); the fitted modes step one view at a time.
    int GetVerticalMax() const;
    int GetHorizontalMax() const;

private:
    int m_mode;
    int m_pageCount;
    CSize m_printable;
    CRect m_view;
};

}  // namespace Ostrel::GUI
