/*
 * Passes each request from the editing layer to the part of the grid's implementation that handles
 * it. Row and column scrolls go to the layout, and control placement, invalidation and repaint go
 * to the painting. Stop requests become a deferred call to the editing's deferred stop step, and
 * edit notices go to the notifier.
 */
#include "GridEditingHost.h"

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

void CGridEditingHost::EnsureRowVisible(CGridItem* row) { m_grid.Layout().EnsureItemVisibleNow(row); }
void CGridEditingHost::EnsureColumnVisible(long fid) { m_grid.Layout().EnsureColumnVisible(fid); }
void CGridEditingHost::PlaceRowControls(CGridItem* row) { m_grid.Painting().Controls().PlaceAtOnce(row); }
void CGridEditingHost::InvalidateRowOrCell(CGridItem* item, long fid) { m_grid.Painting().InvalidateRowOrCell(item, fid); }
void CGridEditingHost::RepaintAll() { m_grid.Painting().Repaint(); }

// Always posted, also on the grid's thread: the control's message is still being handled.
void CGridEditingHost::PostStop(CGridItem* row, const CColumn* column, IEditInPlace::StopReason reason,
                                unsigned long serial)
{
    // The row, column, reason and serial are handed to the deferred step, so the stop runs after
    // the control's current message instead of inside it.
    m_grid.Defer(Impl::TSDeferredStopEditInPlace, &CGridEditing::DeferredStopEditInPlace, row, column, reason, serial);
}

void CGridEditingHost::NotifyEdit(GridNotification code, CGridItem* item, const CColumn* column,
                                  CEmbeddedControlAdapter* adapter, IEditInPlace::StartReason start,
                                  IEditInPlace::StopReason stop)
{
    m_grid.Notifier().NotifyEdit(code, item, column, adapter, start, stop);
}

}  // namespace Ostrel::GUI
