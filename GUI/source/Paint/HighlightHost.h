#pragma once

#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CGridItem;

// What the grid's highlight component (CGridHighlight) asks of the grid: its window's highlight timer,
// the rows in view, and a repaint of the whole window. The grid's implementation answers
// (CGridPaintHost); the component's tests answer with a recording fake. Every member is called on the
// grid's thread only.
class IHighlightHost
{
public:
    // Without a window nothing is scheduled and no tick runs.
    virtual bool HasWindow() = 0;
    // (Re)sets the window's one-shot highlight timer to the period, whose firing runs
    // CGridHighlight::OnTimer; kills it.
    virtual void SetHighlightTimer(UINT period) = 0;
    virtual void KillHighlightTimer() = 0;
    // The rows of FixedContext or ScrollableContext in view: from the first shown row to the last one
    // at least partly in view (-1 and -1 without rows); and the row at an index, null for none.
    virtual void GetRowsInView(ContextType context, int& first, int& last) = 0;
    virtual CGridItem* GetItem(int row, ContextType context) = 0;
    // Invalidates the whole window without erasing.
    virtual void RepaintAll() = 0;

protected:
    ~IHighlightHost() = default;
};

}  // namespace Ostrel::GUI
