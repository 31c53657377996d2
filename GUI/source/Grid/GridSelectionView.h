#pragma once

#include "GridImpl.h"
#include "Rows/SelectionView.h"

namespace Ostrel::GUI {

// What the selection component asks of the grid window, answered by the grid's implementation: the
// notices through its notifier, the rows' places through its layout, repaints through the window.
class CGridSelectionView final : public ISelectionView
{
public:
    explicit CGridSelectionView(CGrid::CGridImpl& grid) : m_grid(grid) {}

    void NotifySelectionChanged(CGridItem* item) override;
    void NotifyFocusChanged(CGridItem* item) override;
    CRect GetRowRect(ContextType context, int row) override;
    CRect GetContextRect(ContextType context) override;
    int GetSeparatorHeight() override;
    void Invalidate(const CRect& rect) override;
    void InvalidateAll() override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
