#pragma once

#include "GridImpl.h"
#include "Input/KeyboardHost.h"

namespace Ostrel::GUI {

// What the keyboard asks of the grid, answered by the grid's implementation.
class CGridKeyboardHost final : public IKeyboardHost
{
public:
    explicit CGridKeyboardHost(CGrid::CGridImpl& grid) : m_grid(grid) {}

    const CColumn* GetNavigationColumn() override;
    void EnsureVisible(int row) override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
