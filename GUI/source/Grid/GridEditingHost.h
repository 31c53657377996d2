#pragma once

#include "GridImpl.h"
#include "Edit/EditingHost.h"

namespace Ostrel::GUI {

// What editing in the grid asks of the grid, answered by the grid's implementation: the grid's step
// while a cell's control reports, the layout's row and column scrolls, the placing of controls and
// repaints (the paint), the posted stop (through the call bridge) and the notifier.
class CGridEditingHost final : public IEditingHost
{
public:
    explicit CGridEditingHost(CGrid::CGridImpl& grid) : m_grid(grid) {}

    bool EnterStep() override { return m_grid.EnterStep(); }
    void LeaveStep() override { m_grid.LeaveStep(true); }
    void EnsureRowVisible(CGridItem* row) override;
    void EnsureColumnVisible(long fid) override;
    void PlaceRowControls(CGridItem* row) override;
    void InvalidateRowOrCell(CGridItem* item, long fid) override;
    void RepaintAll() override;
    void PostStop(CGridItem* row, const CColumn* column, IEditInPlace::StopReason reason,
                  unsigned long serial) override;
    void NotifyEdit(GridNotification code, CGridItem* item, const CColumn* column, CEmbeddedControlAdapter* adapter,
                    IEditInPlace::StartReason start, IEditInPlace::StopReason stop) override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
