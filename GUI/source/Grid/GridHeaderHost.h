#pragma once

#include "GridImpl.h"
#include "Header/HeaderBindingHost.h"

namespace Ostrel::GUI {

// What the header binding asks of the grid, answered by the grid's implementation: the repaints, the
// layout, the sizes measured as the grid paints, the re-sort and the notifications.
class CGridHeaderHost final : public IHeaderBindingHost
{
public:
    explicit CGridHeaderHost(CGrid::CGridImpl& grid) : m_grid(grid) {}

    void Repaint(bool erase) override;
    void RecalcLayout() override;
    void RelayoutLater() override;
    int GetOptimalHeaderHeight() override;
    int GetOptimalColumnWidth(long fid) override;
    void ApplyDefaultRowHeights() override;
    void UpdateSort() override;
    void NotifyColumn(GridNotification code, CHeader* header, CColumn* column) override;
    void NotifySort(CHeader* header) override;
    void ReleaseColumn(const CColumn* column) override;
    void PlaceControls() override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
