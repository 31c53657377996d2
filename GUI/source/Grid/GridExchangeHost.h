#pragma once

#include "GridImpl.h"
#include "Exchange/ExchangeHost.h"

namespace Ostrel::GUI {

// What the exchange side asks of the grid, answered by the grid's implementation: the window's drop
// target (the implementation itself), the paint pass's line painting and invalidation, the mouse's
// automatic scroll and the notifier.
class CGridExchangeHost final : public IExchangeHost
{
public:
    explicit CGridExchangeHost(CGrid::CGridImpl& grid) : m_grid(grid) {}

    COleDropTarget& GetDropTarget() override;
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
