#pragma once

#include "GridImpl.h"
#include "Paint/HighlightHost.h"
#include "Paint/LookHost.h"
#include "Paint/PaintHost.h"

namespace Ostrel::GUI {

// What the look, painting and the highlight ask of the grid window, answered by the grid's
// implementation: the window, its timer and its posted rebuild of the picture; a shown row found by
// its handle; what the paint records carry of the drop position, the mouse's rubber band and header
// operation, and editing; the repaints, and the back buffer that follows the picture; and the
// painters' requests for a later repaint, which become the highlight's deadlines. What painting reads
// of the grid as a whole comes from the grid's view (GridImplView.h).
class CGridPaintHost final : public IPaintHost, public IHighlightHost, public ILookHost
{
public:
    explicit CGridPaintHost(CGrid::CGridImpl& grid) : m_grid(grid) {}

    // --- ILookHost ---
    CWnd* GetWindow() override;
    int GetHeaderStripHeight() override;
    void PostBackgroundRebuild() override;
    void OnBackgroundPrepared() override;

    // --- IPaintHost ---
    bool LocateShownRow(CGridItem* item, ContextType& context, int& row) override;
    const CDropPosition& GetDropPosition() override;
    CRect GetTrackSelection() override;
    long GetOperationColumn() override;
    bool GetColumnMove(CPoint& point) override;
    bool IsShowingColumnImage() override;
    const CEditInPlaceSettings& GetEditSettings() override;
    IEditInPlace* GetEditInPlace() override;
    bool IsEditRunning() override;
    void RequestRepaint(CGridItem* item, long fid, int ms) override;

    // --- IHighlightHost and ILookHost ---
    void RepaintAll() override;

    // --- IHighlightHost ---
    bool HasWindow() override;
    void SetHighlightTimer(UINT period) override;
    void KillHighlightTimer() override;
    void GetRowsInView(ContextType context, int& first, int& last) override;
    CGridItem* GetItem(int row, ContextType context) override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
