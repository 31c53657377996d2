#pragma once

#include "GridImpl.h"
#include "Layout/LayoutHost.h"

namespace Ostrel::GUI {

// What the layout asks of the grid window, answered by the grid's implementation: the window's client
// area, scroll bars, timers and invalidation, the separator settings, the two contexts' indexes of row
// heights, and what a scroll disturbs (the rubber band, a drag over the grid, the
// picture behind the rows, the embedded controls).
class CGridLayoutHost final : public ILayoutHost
{
public:
    explicit CGridLayoutHost(CGrid::CGridImpl& grid) : m_grid(grid) {}

    CRect GetClientRect() override;
    bool GetScrollInfo(int bar, SCROLLINFO& info) override;
    bool SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw) override;
    void ScrollRows(int dy, const CRect& scroll, const CRect* clip, const CRect& uncovered,
                    const CRect& cutOff) override;
    void Invalidate(const CRect& rect) override;
    void RepaintAll() override;
    void SendScrollMessage(UINT code) override;
    bool PostRelayout() override;
    bool SetStepTimer(DeferredStep step, UINT delay) override;
    void KillStepTimer(DeferredStep step) override;

    bool CanDrawContextSeparator() override;
    int GetContextSeparatorHeight() override;

    const IRowHeights& GetRowHeights(ContextType context) override;
    bool LocateShownRow(CGridItem* item, ContextType& context, int& row) override;

    bool MustRepaintOnScroll() override;
    void OnRowsScrolled() override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
