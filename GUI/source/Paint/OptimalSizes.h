#pragma once

// The sizes the custom draw measures as the grid paints: the header strip's height, a row's height for
// the grid font, and the width of a field's cells. Each is measured on a device context of the grid's
// window, with the records the paint pass hands the painters (CCellRecords): without a window, or
// without a device context, the answer is 0. It reads the grid through its view, and runs on the
// grid's thread.
#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CGridLook;
class CGridPaint;
class IGridView;

class COptimalSizes final
{
public:
    // The view, the paint pass and the look must outlive it.
    COptimalSizes(IGridView& view, CGridPaint& paint, const CGridLook& look)
        : m_view(view), m_paint(paint), m_look(look)
    {
    }

    // The header strip's height for the header's font (else the grid font); 0 without a header.
    int GetHeaderHeight();
    // A row's height for the grid font, of FixedContext or ScrollableContext (0 for any other).
    int GetRowHeight(ContextType context);
    // The same on a device context of the caller's; 0 without a font.
    int GetRowHeightOn(CDC& dc);
    // The widest cell of the field among the rows of the contexts (a row's index given, row >= 0: that
    // row's cell in each of them), in the grid font.
    int GetCellWidth(int row, ContextType contexts, long fid);

private:
    COptimalSizes(const COptimalSizes&) = delete;
    COptimalSizes& operator=(const COptimalSizes&) = delete;

    // One row's cell of the field, as it would be painted; 0 for no such row.
    int GetCellWidthIn(ContextType context, int row, long fid, CDC& dc);

    IGridView& m_view;
    CGridPaint& m_paint;
    const CGridLook& m_look;
};

}  // namespace Ostrel::GUI
