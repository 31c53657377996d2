#pragma once

namespace Ostrel::GUI {

class CGridItem;

// Scrolling and the deferred layout work.
struct CGridLayoutState
{
    int pendingRelayouts = 0;      // posted relayouts not handled yet
    int lowestChangedRow = 0;      // the lowest scrollable row moved since the last relayout
    int firstVisibleRow = -1;
    int wheelScrollLines = 3;      // rows per wheel notch
    int deferredEnsureRow = -1;    // a deferred ensure-visible request: a row or a handle
    CGridItem* deferredEnsureItem = nullptr;
    bool ensureVisibleNow = true;
};

}  // namespace Ostrel::GUI
