#include "Input/MouseInput.h"

#include "Input/MouseHost.h"
#include "Layout/GridGeometry.h"
#include "Layout/ItemAtPoint.h"
#include "Rows/RowModel.h"
#include "Rows/RowSelection.h"
#include "Support/InputState.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/PaintFilter.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CMouseInput::CMouseInput(IMouseHost& host, IGridGeometry& geometry, CRowModel& rows, CRowSelection& selection)
    : m_host(host)
    , m_geometry(geometry)
    , m_rows(rows)
    , m_selection(selection)
    , m_columns(host)
    , m_track(host, geometry, rows, selection)
{
}

void CMouseInput::ToggleRow(CGridItem* item)
{
    if (m_rows.IsExpanded(item))
        m_rows.Collapse(item, false);
    else
        m_rows.Expand(item, false);
}

void CMouseInput::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_columns.OnPress(point))
        return;
    const ContextType context = m_geometry.GetContextAt(point);
    if (context != FixedContext && context != ScrollableContext)
        return;
    CGridItem* item = ItemAtPoint(m_geometry, m_rows, point);
    if (item != nullptr && ToggleExpandBox(item, point))
        return;
    const bool shift = (flags & MK_SHIFT) != 0;
    const bool ctrl = (flags & MK_CONTROL) != 0;
    if (item != nullptr && StartRowDrag(item, context, point, shift, ctrl))
        return;
    m_track.BeginTrackSelection(context, point);
    m_track.StopAutoScroll();
    SelectByClick(item, shift, ctrl);
}

// The box sits in the hierarchical column, one row height further right per level.
bool CMouseInput::ToggleExpandBox(CGridItem* item, CPoint point)
{
    CHeader* header = m_host.GetHeader();
    const CColumn* column = m_host.GetHierarchicalColumn();
    const CColumn* under = header != nullptr ? header->HitTest(m_host.GetGrid(), point) : nullptr;
    if (column == nullptr || under == nullptr || under->GetFid() != column->GetFid() ||
        (m_host.GetPaintFilter() & PaintHierarchy) == 0 || (!m_rows.HasChildren(item) && !m_host.IsPlusMinusAlwaysVisible()))
        return false;
    const CRect band = m_geometry.GetLineVisibleRect(item);
    const int height = band.Height();
    const int left = header->GetVirtualRect(m_host.GetGrid(), column->GetFid()).left + item->GetHierarchicalLevel() * height;
    const CRect expandBox(left, band.top, left + height, band.bottom);
    // The column's boxes lie in the header strip: only their horizontal extent counts here.
    const CRect visible = header->GetVisibleRect(m_host.GetGrid(), column->GetFid());
    if (!expandBox.PtInRect(point) || point.x < visible.left || point.x >= visible.right)
        return false;
    CGridItem* focused = m_selection.GetFocusedItem();
    ToggleRow(item);
    if (focused != nullptr && focused->IsVisible() && m_selection.CanFocusContext(m_rows.GetContextType(focused)))
        m_selection.MoveFocus(m_rows.GetRow(focused), m_rows.GetContextType(focused), true);
    else
        m_selection.MoveFocus(-1, NoContext, true);
    return true;
}

// A drag starts on a selected row, or in the first column of a context without selected rows. A
// drag that dropped nothing counts as a click.
bool CMouseInput::StartRowDrag(CGridItem* item, ContextType context, CPoint point, bool shift, bool ctrl)
{
    if (!m_host.CanDragRows(context))
        return false;
    CHeader* header = m_host.GetHeader();
    bool handle = item->IsSelected() && m_host.IsDropTarget();
    if (!handle && header != nullptr && m_rows.GetContext(context)->GetSelectedItems().empty())
        if (const CColumn* first = header->GetVisibleColumnByIndex(0)) {
            const CRect box = header->GetVisibleRect(m_host.GetGrid(), first->GetFid());
            handle = box.left <= point.x && point.x < box.right;
        }
    if (!handle)
        return false;
    const int row = m_rows.GetRow(item);
    if (!item->IsSelected()) {
        m_selection.SelectRow(row, context, true);
        m_host.UpdateWindow();
    }
    if (m_host.DragRows(context) != DROPEFFECT_NONE || IsKeyDown(VK_ESCAPE) || IsKeyDown(VK_RBUTTON))
        return true;
    if (shift || ctrl)
        return false;
    // The rows may have moved during the drag: the row is looked up again.
    const int now = m_rows.GetRow(item);
    if (now < 0)
        return true;
    if (m_selection.CanFocusContext(context))
        m_selection.MoveFocus(now, context, true);
    m_selection.ClearSelection();
    if (m_selection.CanSelectContext(context))
        m_selection.SelectRow(now, context, true);
    return true;
}

void CMouseInput::SelectByClick(CGridItem* item, bool shift, bool ctrl)
{
    const ContextType context = item != nullptr ? m_rows.GetContextType(item) : NoContext;
    const int row = item != nullptr ? m_rows.GetRow(item) : -1;
    if (!shift && !ctrl) {
        m_selection.ClearSelection();
        if (item == nullptr) {
            m_selection.MoveFocus(-1, NoContext, true);
            return;
        }
        if (m_selection.CanSelectContext(context))
            m_selection.SelectRow(row, context, true);
        if (m_selection.CanFocusContext(context))
            m_selection.MoveFocus(row, context, true);
        else
            m_selection.MoveFocus(-1, NoContext, true);
        return;
    }
    if (shift && m_selection.GetFocusedItem() != nullptr) {
        if (!m_selection.CanSelect() || !m_selection.CanMultiSelect())
            return;
        m_track.SwitchOff();
        const int toRow = item != nullptr ? row : static_cast<int>(m_rows.GetRowCount(ScrollableContext)) - 1;
        const ContextType toContext = item != nullptr ? context : ScrollableContext;
        m_selection.ClearSelection();
        m_selection.SelectRange(m_selection.GetFocusedRow(), m_selection.GetFocusedContext(), toRow, toContext, true);
        return;
    }
    if (!ctrl || item == nullptr)
        return;
    if (m_selection.CanFocusContext(context))
        m_selection.MoveFocus(row, context, true);
    // The selection's rule refuses a select while selection is off or another row is selected
    // without multi-selection.
    if (m_selection.CanSelectContext(context))
        m_selection.SelectRow(row, context, !item->IsSelected());
    m_track.SwitchOff();
}

void CMouseInput::OnMouseMove(UINT flags, CPoint point)
{
    const bool leftDown = (flags & MK_LBUTTON) != 0;
    if (m_columns.OnMove(point, leftDown))
        return;
    const ContextType context = m_geometry.GetContextAt(point);
    if (leftDown && context == NoContext)
        m_track.StartAutoScroll();
    m_host.TrackHotCell(point);
    if (leftDown && m_track.IsActive() && m_selection.CanSelect() && m_selection.CanMultiSelect() &&
        m_selection.CanSelectContext(context)) {
        m_track.UpdateTrackSelection(point);
        m_track.MoveTrackPoint(point);
    }
}

void CMouseInput::OnLButtonUp(UINT flags, CPoint point)
{
    m_track.EndTrackSelection();
    m_track.StopAutoScroll();
    m_columns.OnRelease(point, (flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0);
    m_columns.EndColumnOperation();
    m_host.ClearDragOver();
}

void CMouseInput::OnLButtonDblClk(CPoint point)
{
    CGridItem* item = ItemAtPoint(m_geometry, m_rows, point);
    m_columns.OnDoubleClick(point);
    if (item != nullptr)
        ToggleRow(item);
}

void CMouseInput::OnRButtonUp()
{
    m_track.EndTrackSelection();
    m_track.StopAutoScroll();
    m_columns.EndColumnOperation();
    m_host.ClearDragOver();
}

void CMouseInput::OnCaptureChanged()
{
    m_track.EndTrackSelection();
    m_track.StopAutoScroll();
}

void CMouseInput::CancelTrackSelection()
{
    const bool tracking = m_track.IsActive();
    m_track.EndTrackSelection();
    if (tracking)
        m_track.StopAutoScroll();
}

}  // namespace Ostrel::GUI
