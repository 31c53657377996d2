#pragma once

#include "Support/StepOwner.h"

#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CGridItem;
class CHeader;

// What printing and the print preview ask of a grid, in roles, beyond what they read through the grid's
// view (Support/GridView.h: the window, the rows and where the layout puts them, the header, the font):
// the parts the grid paints, its horizontal scroll position, and its own painting of a header and of
// a row into any device context. The grid's implementation answers them (CGridPrintSource);
// the print code reaches a live grid's source and view through its printing (CGridPrinting). Every
// member is called on the grid's thread only.
//
// The painting calls the host's painters, which may run a modal loop: the print preview, whose
// messages reach the grid from outside its window procedure and its call bridge, holds a step of the
// grid (IStepOwner) while it draws pages, so that a deletion of the grid from another thread waits for
// the drawing's end.
class IPrintSource : public IStepOwner
{
public:
    // --- the look ---
    // The parts the grid paints (PaintFilter bits).
    virtual unsigned int GetPaintFilter() = 0;
    // The position of the horizontal scroll bar, which places the scrollable columns; set without
    // redrawing, and without touching its range or page.
    virtual int GetHorizontalPosition() = 0;
    virtual void SetHorizontalPosition(int position) = 0;

    // --- painting, as the paint pass paints ---
    // The header into area of dc, with only the parts of filter.
    virtual void PaintHeader(CHeader* header, const CRect& area, CDC& dc, unsigned int filter) = 0;
    // One row of the context into area of dc, with only the parts of filter.
    virtual void PaintLine(int row, CGridItem* item, ContextType context, const CRect& area, CDC& dc,
                           unsigned int filter) = 0;

protected:
    ~IPrintSource() = default;
};

}  // namespace Ostrel::GUI
