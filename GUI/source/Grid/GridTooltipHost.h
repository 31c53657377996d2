#pragma once

#include "GridImpl.h"
#include "Tooltip/CellTooltipHost.h"

namespace Ostrel::GUI {

// What the tooltips ask of the grid, answered by the grid's implementation: the cell under the
// cursor built as the grid paints it, where a cell lies in the layout, the editing's view of a click on it, the window's mouse
// tracking and the hide timer.
class CGridTooltipHost final : public ICellTooltipHost
{
public:
    explicit CGridTooltipHost(CGrid::CGridImpl& grid) : m_grid(grid) {}

    bool MakeCell(CPoint point, std::unique_ptr<CGridLine>& line, std::unique_ptr<CGridCell>& cell) override;
    CCellPlace GetCellPlace(CGridItem* item, long fid) override;
    bool IsClickEditable(CGridItem* item, long fid) override;
    bool IsMouseCaptured() override;
    void TrackMouse(DWORD flags, DWORD hoverTime) override;
    void SetHideTimer(UINT elapse) override;
    void KillHideTimer() override;
    CPoint GetCursor() override;
    bool IsOverGrid(CPoint cursor) override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
