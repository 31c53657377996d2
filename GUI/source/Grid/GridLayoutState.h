#pragma once

#include "RowArea.h"

namespace Ostrel::GUI {

class CGridContext;
class CGridItem;

// The height of every row and of the empty rows below the last one.
constexpr int kPlainRowHeight = 14;

// The heights of one row context's rows, read from its row list.
class CContextHeights final : public IRowHeights
{
public:
    explicit CContextHeights(CGridContext*& context) : m_context(context) {}

    int GetRowCount() const override;
    int GetRowHeight(int row) const override;

private:
    CGridContext*& m_context;   // the grid's member, which lives as long as the grid
};

// Scrolling and the deferred layout work.
struct CGridLayoutState
{
    CGridLayoutState(CGridContext*& fixed, CGridContext*& scrollable) : fixedRows(fixed), scrollableRows(scrollable) {}

    int pendingRelayouts = 0;      // posted relayouts not handled yet
    int lowestChangedRow = 0;      // the lowest scrollable row moved since the last relayout
    int firstVisibleRow = -1;
    int wheelScrollLines = 3;      // rows per wheel notch; -1: a page per notch
    int deferredEnsureRow = -1;    // a deferred ensure-visible request: a row or a handle
    CGridItem* deferredEnsureItem = nullptr;
    bool ensureVisibleNow = true;
    unsigned armedTimers = 0;      // the deferred steps set and not run yet, one bit per timer id
    CContextHeights fixedRows;
    CContextHeights scrollableRows;
};

}  // namespace Ostrel::GUI
