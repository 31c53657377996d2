#pragma once

#include "GridImpl.h"
#include "Rows/RowHost.h"

namespace Ostrel::GUI {

// What the row model asks of the grid window, answered by the grid's implementation: notifications
// through its notifier, the focus through its selection component, the first visible row, relayouts
// and repaints through its layout and painting, and the settings it keeps.
class CGridRowHost final : public IRowHost
{
public:
    explicit CGridRowHost(CGrid::CGridImpl& grid) : m_grid(grid) {}

    void NotifyItemAdded(CGridItem* item) override;
    void NotifyItemDeleting(CGridItem* item) override;
    void NotifyItemMoved(CGridItem* item) override;
    void NotifyItemAttached(CGridItem* item) override;
    void NotifyItemDetached(CGridItem* item) override;
    void NotifySelectionChanged(CGridItem* item) override;
    void NotifyExpandChanged(CGridItem* item) override;
    void NotifyFilterChanged(CGridItem* item) override;
    void NotifyVisibilityChanged(CGridItem* item) override;
    void NotifyItemUpdated(CGridItem* item) override;

    int GetFocusedRow() override;
    ContextType GetFocusedContext() override;
    bool MoveFocus(int row, ContextType context, bool repaint) override;
    void FollowFocusedRow(int row) override;
    int GetFirstVisibleRow() override;
    void SetFirstVisibleRow(int row, bool scroll) override;
    int GetLastVisibleRow(ContextType context) override;
    void OnRowsChanged(CGridContext* context, int fromRow, bool keepLastPage) override;
    void RequestRelayout() override;
    void StartScrollBarTimer() override;
    void InvalidateRowOrCell(CGridItem* item, long fid) override;
    void InvalidateRows(CGridContext* context, int firstRow, int lastRow, bool widen) override;
    void InvalidateContext(ContextType context) override;
    void OnSubtreeDetached(CGridItem* top) override;
    void OnSubtreeGoing(CGridItem* top) override;

    CGrid* GetGrid() override;
    CHeader* GetHeader() override;
    Threading::Mode GetThreadingMode() override;
    ContextType GetSortedContext() override;
    bool IsFiltered(CGridItem* item) override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
