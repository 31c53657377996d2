#pragma once

// Window invalidations gathered while a batch of live updates is applied, and handed to the system
// once, when the batch ends.
//
// Why: every InvalidateRect is a request to the window system (under Wine a round trip to its
// server), and a flood of live updates asks for one or two per applied field: the changed cell, and
// the rows between a sorted row's old and new place. Nothing is painted while a batch runs on the
// window's thread (painting comes from the message loop, after the batch), so one invalidation of
// their union per window at the batch's end leaves the window needing exactly the same repaint.
//
//   the dispatcher's drain:  CBatch batch;  ... apply updates ...   (batch ends: one InvalidateRgn
//                                                                     per window that gathered any)
//   a grid's paint:          Invalidate(window, rect)  -> gathered into the innermost batch of the
//                                                         calling thread (the first of a window also
//                                                         invalidates one pixel); without one at once
//   the window's WM_PAINT:   HandOver(window)          -> what was gathered joins the update region
//
// Batches nest per thread (a handler that pumps messages may run a nested drain); each hands over
// what was gathered while it was the innermost one. A window that is gone by then is passed over.
// Memory: one rectangle list per window touched in the batch; a rectangle joins the last one
// gathered for the same window when they share their vertical extent (the cells of one row) or
// overlap, so a slice of updates keeps a few rectangles per row shown, not one per update.
//
// A handler that handles messages inside a batch (a notice's handler that runs a message box) should
// see on screen what was applied before its notice: the first rectangle a batch gathers for a window
// invalidates one of its pixels at once, so that the window asks for painting, and the window's paint
// first hands over what the batches gathered for it (HandOver): one request a window a batch, not one
// a notice.
//
// A gathered rectangle names client pixels of the moment it was gathered. A handler that scrolls the
// window meanwhile (a notice's handler that brings a row into view or turns the wheel) moves those
// pixels, and the rectangle would then repaint what moved in under it and leave the changed cell
// stale at its new place. So whatever scrolls a window first hands over what the batches gathered for
// it (HandOver): the window system's scroll moves its update region along with the pixels.
#include <afxwin.h>

#include <vector>

namespace Ostrel::GUI::DeferredInvalidation {

// Invalidates the rectangle of the window (without erasing), now or at the end of the calling
// thread's innermost batch.
void Invalidate(HWND window, const RECT& rect);

// Whether the calling thread is inside a batch.
bool IsBatching();

// Hands what every batch of the calling thread gathered for the window to the window system now; the
// batches go on gathering. Called before the window's pixels are moved, and before it paints.
void HandOver(HWND window);

class CBatch
{
public:
    CBatch();
    // Hands over what was gathered; must end on the thread that began it, innermost first.
    ~CBatch();
    CBatch(const CBatch&) = delete;
    CBatch& operator=(const CBatch&) = delete;

    // The calling thread's innermost batch; null outside one.
    static CBatch* Current();
    void Add(HWND window, const RECT& rect);
    // Hands over everything gathered so far; the batch goes on gathering.
    void Flush();
    // Hands over what was gathered for the window so far.
    void Flush(HWND window);

private:
    friend void HandOver(HWND window);

    struct CWindowRects
    {
        HWND window;
        std::vector<RECT> rects;
    };

    std::vector<CWindowRects> m_windows;
    CBatch* const m_outer;
};

}  // namespace Ostrel::GUI::DeferredInvalidation
