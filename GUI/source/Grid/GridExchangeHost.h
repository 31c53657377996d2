#pragma once

#include "GridImpl.h"
#include "Exchange/ExchangeHost.h"

namespace Ostrel::GUI {

// What the exchange side asks of the grid, answered by the grid's implementation: the window and its
// drop target (the implementation itself), the layout, rows and selection components, the header, the
// paint pass's line painting and invalidation, the mouse's automatic scroll and the notifier.
class CGridExchangeHost final : public IExchangeHost
{
public:
    explicit CGridExchangeHost(CGrid::CGridImpl& grid) : m_grid(grid) {}

    CGrid& GetGrid() override;
    HWND GetWindow() override;
    COleDropTarget& GetDropTarget() override;
    IGridGeometry& GetGeometry() override;
    CRowModel& GetRows() override;
    CRowSelection& GetSelection() override;
    CHeader* GetHeader() override;
    CFont* GetGridFont() override;
    void PaintLine(int row, CGridItem* item, const CRect& band, CDC& dc, ContextType context, unsigned int filter,
                   const CHeader* header) override;
    void InvalidateRow(ContextType context, int row) override;
    void StartAutoScroll() override;
    void StopAutoScroll() override;
    void NotifyDragDrop(GridNotification code, CDragSource* source, CDropTarget* target, DWORD effect) override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
