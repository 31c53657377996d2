#pragma once

#include "GridImpl.h"
#include "Input/MouseHost.h"

namespace Ostrel::GUI {

// What the mouse asks of the grid, answered by the grid's implementation: the window, what columns
// are drawn with, the column widths, the editing's hot cell and the drag of rows.
class CGridMouseHost final : public IMouseHost
{
public:
    explicit CGridMouseHost(CGrid::CGridImpl& grid) : m_grid(grid) {}

    CRect GetClientRect() override;
    void Invalidate(const CRect& rect) override;
    void RepaintAll() override;
    void UpdateWindow() override;
    CPoint ClientToScreen(CPoint point) override;
    CPoint GetCursor() override;
    bool SetAutoScrollTimer(UINT period) override;
    void KillAutoScrollTimer() override;
    void SendScrollMessage(UINT code) override;

    unsigned int GetPaintFilter() override;
    int GetContextSeparatorHeight() override;
    bool IsPlusMinusAlwaysVisible() override;

    int GetOptimalColumnWidth(long fid) override;
    void TrackHotCell(CPoint point) override;

    bool CanDragRows(ContextType context) override;
    bool IsDropTarget() override;
    DWORD DragRows(ContextType context) override;
    bool IsDragOver() override;
    void ClearDragOver() override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
