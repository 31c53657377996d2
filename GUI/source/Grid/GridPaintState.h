#pragma once

#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/BackgroundImage.h>
#include <Ostrel/GUI/PaintFilter.h>

#include <afxwin.h>

#include <memory>
#include <set>
#include <vector>

class CImageList;

namespace Ostrel::GUI {

class CGridItem;

// What the grid paints with: colours, background, back buffer, font, cell images and the paint
// filter.
struct CGridPaintState
{
    explicit CGridPaintState(const CAppearance& defaults) : appearance(defaults) {}

    CAppearance appearance;                      // a copy of the preferences' default
    CBackgroundImage backgroundImage;            // the bitmap is the host's
    std::unique_ptr<CBitmap> preparedBackground; // the image rendered at the client size
    CRect backgroundRect{0, 0, 0, 0};
    std::unique_ptr<CBitmap> backBuffer;         // while flicker-free drawing is on or an image is set
    unsigned int paintFilter = PaintAll;
    bool flickerFree = true;
    std::unique_ptr<CFont> gridFont;             // made from each WM_SETFONT; null: the preferences' font
    CImageList* imageList = nullptr;             // the host's
    bool stretchImageInCell = false;
    std::vector<CRect> updateRects;              // the update region of the running paint
    bool wholeWindowInvalid = false;             // invalidated whole and not painted since
    std::set<CGridItem*> placedRows;             // rows whose embedded controls a paint placed
    bool drawContextSeparator = true;
    int contextSeparatorHeight = 2;
    // The mouse cursor in client coordinates as the running paint sees it: read at the first cell
    // that asks and kept to the paint's end. One paint draws one moment, and a read for each cell
    // would ask the window system a thousand times a page.
    bool painting = false;
    bool cursorRead = false;
    CPoint cursor{0, 0};
};

}  // namespace Ostrel::GUI
