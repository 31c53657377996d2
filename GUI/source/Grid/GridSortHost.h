#pragma once

#include "GridImpl.h"
#include "Sorting/SortHost.h"

namespace Ostrel::GUI {

// What the sort control asks of the grid, answered by the grid's implementation.
class CGridSortHost final : public ISortHost
{
public:
    explicit CGridSortHost(CGrid::CGridImpl& grid) : m_grid(grid) {}

    void Repaint(bool erase) override;
    void RequestRelayout() override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
