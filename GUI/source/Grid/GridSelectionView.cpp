/*
 * Answers the selection component's requests with parts of the grid's implementation. Selection
 * and focus changes go out as item notices through the notifier. Row and context rectangles and
 * the separator height come from the geometry. Repaints go to the painting component or straight
 * to the window.
 */
#include "GridSelectionView.h"

namespace Ostrel::GUI {

void CGridSelectionView::NotifySelectionChanged(CGridItem* item) { m_grid.Notifier().NotifyItem(GridNotification::NotifySelectionChanged, item); }
void CGridSelectionView::NotifyFocusChanged(CGridItem* item) { m_grid.Notifier().NotifyItem(GridNotification::NotifyFocusChanged, item); }
CRect CGridSelectionView::GetRowRect(ContextType context, int row) { return m_grid.Geometry().GetRowRect(context, row); }
CRect CGridSelectionView::GetContextRect(ContextType context) { return m_grid.Geometry().GetContextRect(context); }
// The separator height is the height of the separator rectangle taken from the geometry.
int CGridSelectionView::GetSeparatorHeight() { return m_grid.Geometry().GetSeparatorRect().Height(); }
// InvalidateAll repaints through the painting component, while Invalidate below goes to the window
// itself.
void CGridSelectionView::InvalidateAll() { m_grid.Painting().Repaint(); }

void CGridSelectionView::Invalidate(const CRect& rect)
{
    // Nothing is invalidated when there is no window or the rectangle is empty. FALSE asks Windows
    // not to erase the background of the area.
    if (m_grid.GetWindow() && !rect.IsRectEmpty())
        m_grid.GetGrid()->InvalidateRect(&rect, FALSE);
}

}  // namespace Ostrel::GUI
