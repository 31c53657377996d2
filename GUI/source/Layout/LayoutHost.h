#pragma once

#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CGridItem;
class IRowHeights;

// What the grid's layout (CGridLayout) asks of the grid beyond what it reads through the grid's view
// (Support/GridView.h), in roles. The grid's implementation answers them (CGridLayoutHost); the
// layout's tests answer them with a recording fake, so that the layout runs without a window. Every member is called on the grid's thread only.
class ILayoutHost
{
public:
    // The layout's steps that wait for a one-shot timer, so that a burst of requests runs them once.
    enum DeferredStep
    {
        ScrollBarStep,       // the scroll bars after rows were inserted from another thread, and the
                             // vertical bar's redraw after a run of scrolls
        EnsureVisibleStep,   // a request to bring a row into view, made between two paints
        RelayoutStep         // the layout and a repaint after a column's width changed
    };

    // --- the window: without one (IGridView) nothing is changed and the empty answers come back ---
    // The client rectangle; empty without a window.
    virtual CRect GetClientRect() = 0;
    // The bar's information for the mask set in info; false when it cannot be read.
    virtual bool GetScrollInfo(int bar, SCROLLINFO& info) = 0;
    virtual bool SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw) = 0;
    // Moves what the window shows in the scroll rectangle by dy pixels, clipped to clip when given,
    // and has the uncovered band and the cut-off rectangle (empty: none) painted: at once where the
    // window allows, else by the next paint.
    virtual void ScrollRows(int dy, const CRect& scroll, const CRect* clip, const CRect& uncovered,
                            const CRect& cutOff) = 0;
    // Invalidates without erasing: a part of the client area, or all of it.
    virtual void Invalidate(const CRect& rect) = 0;
    virtual void RepaintAll() = 0;
    // Sends a vertical scroll-bar code to the window, so that it takes the scroll bar's path.
    virtual void SendScrollMessage(UINT code) = 0;
    // Posts the gathered relayout request to the window, which answers it with
    // CGridLayout::OnRelayoutHandled; false when it could not be posted.
    virtual bool PostRelayout() = 0;
    // (Re)starts the one-shot timer of a deferred step, which then runs CGridLayout::RunDeferred;
    // false when it could not be set.
    virtual bool SetStepTimer(DeferredStep step, UINT delay) = 0;
    virtual void KillStepTimer(DeferredStep step) = 0;

    // --- what lies beside the rows ---
    // The separator between the fixed and the scrollable rows, as the grid's settings have it.
    virtual bool CanDrawContextSeparator() = 0;
    virtual int GetContextSeparatorHeight() = 0;

    // --- the rows ---
    // The heights of the shown rows of FixedContext or ScrollableContext.
    virtual const IRowHeights& GetRowHeights(ContextType context) = 0;
    // The context and row of a shown row of this grid; false for anything else (a handle of another
    // grid, a hidden or unknown one).
    virtual bool LocateShownRow(CGridItem* item, ContextType& context, int& row) = 0;

    // --- what a vertical scroll disturbs ---
    // True while something on the rows does not move with them (a picture behind them, a rubber band,
    // the feedback of a drag over the grid): a scroll then repaints the whole area instead of
    // blitting.
    virtual bool MustRepaintOnScroll() = 0;
    // The rows moved on screen: the controls embedded in their cells follow.
    virtual void OnRowsScrolled() = 0;

protected:
    ~ILayoutHost() = default;
};

}  // namespace Ostrel::GUI
