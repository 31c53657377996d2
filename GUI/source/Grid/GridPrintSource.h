#pragma once

#include "GridImpl.h"
#include "Print/PrintSource.h"

namespace Ostrel::GUI {

// What printing asks of the grid, answered by the grid's implementation: a step of the grid, its paint
// filter, the horizontal scroll position, and the paint pass's painting of the header and of one row.
class CGridPrintSource final : public IPrintSource
{
public:
    explicit CGridPrintSource(CGrid::CGridImpl& grid) : m_grid(grid) {}

    // A step of an entry point from outside the window procedure and the call bridge.
    bool EnterStep() override { return m_grid.EnterStep(); }
    void LeaveStep() override { m_grid.LeaveStep(true); }
    unsigned int GetPaintFilter() override;
    int GetHorizontalPosition() override;
    void SetHorizontalPosition(int position) override;
    void PaintHeader(CHeader* header, const CRect& area, CDC& dc, unsigned int filter) override;
    void PaintLine(int row, CGridItem* item, ContextType context, const CRect& area, CDC& dc,
                   unsigned int filter) override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
