#include "Input/MouseInput.h"

#include "Header/HeaderBinding.h"
#include "Input/MouseHost.h"
#include "Input/WatchedRow.h"
#include "Layout/GridLayout.h"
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

CMouseInput::CMouseInput(IMouseHost& host, IGridView& view, CGridLayout& layout, CHeaderBinding& header,
                         CSortControl& sorting, CRowModel& rows, CRowSelection& selection)
    : m_host(host)
    , m_view(view)
    , m_geometry(layout)
    , m_header(header)
    , m_rows(rows)
    , m_selection(selection)
    , m_columns(host, view, layout, header, sorting)
    , m_track(host, view, layout, rows, selection)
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
    CHeader* header = m_view.GetHeader();
    const CColumn* column = m_header.GetHierarchicalColumn();
    const CColumn* under = header != nullptr ? header->HitTest(m_view.GetGrid(), point) : nullptr;
    if (column == nullptr || under == nullptr || under->GetFid() != column->GetFid() ||
        (m_host.GetPaintFilter() & PaintHierarchy) == 0 || (!m_rows.HasChildren(item) && !m_host.IsPlusMinusAlwaysVisible()))
        return false;
    const CRect band = m_geometry.GetLineVisibleRect(item);
    const int height = band.Height();
    const int left = header->GetVirtualRect(m_view.GetGrid(), column->GetFid()).left + item->GetHierarchicalLevel() * height;
    const CRect expandBox(left, band.top, left + height, band.bottom);
    // The column's boxes lie in the header strip: only their horizontal extent counts here.
    const CRect visible = header->GetVisibleRect(m_view.GetGrid(), column->GetFid());
    if (!expandBox.PtInRect(point) || point.x < visible.left || point.x >= visible.right)
        return false;
    CWatchedRow focused(m_rows, m_selection.GetFocusedItem());
    ToggleRow(item);
    // A focused row that a handler of the notices deleted took the focus with it, and the handler may
    // have given the focus to another row since.
    if (!focused.IsAlive())
        return true;
    if (focused.Find() && m_selection.CanFocusContext(focused.Context()))
        m_selection.MoveFocus(focused.Row(), focused.Context(), true);
    else
        m_selection.MoveFocus(-1, NoContext, true);
    return true;
}

// A drag starts on a selected row, or in the first column of a context without selected rows. A
// drag that dropped nothing counts as a click. The press ends (true) once a handler of the selection's,
// the drag's or the focus's notices deleted the pressed row.
bool CMouseInput::StartRowDrag(CGridItem* item, ContextType context, CPoint point, bool shift, bool ctrl)
{
    if (!m_host.CanDragRows(context))
        return false;
    CHeader* header = m_view.GetHeader();
    bool handle = item->IsSelected() && m_host.IsDropTarget();
    if (!handle && header != nullptr && m_rows.GetContext(context)->GetSelectedItems().empty())
        if (const CColumn* first = header->GetVisibleColumnByIndex(0)) {
            const CRect box = header->GetVisibleRect(m_view.GetGrid(), first->GetFid());
            handle = box.left <= point.x && point.x < box.right;
        }
    if (!handle)
        return false;
    CWatchedRow pressed(m_rows, item);
    if (!item->IsSelected()) {
        m_selection.SelectRow(m_rows.GetRow(item), context, true);
        if (!pressed.IsAlive())
            return true;
        m_host.UpdateWindow();
    }
    if (m_host.DragRows(context) != DROPEFFECT_NONE || IsKeyDown(VK_ESCAPE) || IsKeyDown(VK_RBUTTON) ||
        !pressed.IsAlive())
        return true;
    if (shift || ctrl)
        return false;
    // The rows may have moved during the drag and in each notice: the row is found again each time.
    if (!pressed.Find())
        return true;
    if (m_selection.CanFocusContext(pressed.Context()))
        m_selection.MoveFocus(pressed.Row(), pressed.Context(), true);
    m_selection.ClearSelection();
    if (pressed.Find() && m_selection.CanSelectContext(pressed.Context()))
        m_selection.SelectRow(pressed.Row(), pressed.Context(), true);
    return true;
}

// Each step takes the clicked row again by its handle: the notices of the steps before it may have
// moved it, or deleted it, which ends the click.
void CMouseInput::SelectByClick(CGridItem* item, bool shift, bool ctrl)
{
    CWatchedRow clicked(m_rows, item);
    if (!shift && !ctrl) {
        m_selection.ClearSelection();
        if (item == nullptr) {
            m_selection.MoveFocus(-1, NoContext, true);
            return;
        }
        if (!clicked.Find())
            return;
        if (m_selection.CanSelectContext(clicked.Context()))
            m_selection.SelectRow(clicked.Row(), clicked.Context(), true);
        if (!clicked.Find())
            return;
        if (m_selection.CanFocusContext(clicked.Context()))
            m_selection.MoveFocus(clicked.Row(), clicked.Context(), true);
        else
            m_selection.MoveFocus(-1, NoContext, true);
        return;
    }
    if (shift && m_selection.GetFocusedItem() != nullptr) {
        if (!m_selection.CanSelect() || !m_selection.CanMultiSelect())
            return;
        m_track.SwitchOff();
        const bool onRow = clicked.Find();
        const int toRow = onRow ? clicked.Row() : static_cast<int>(m_rows.GetRowCount(ScrollableContext)) - 1;
        const ContextType toContext = onRow ? clicked.Context() : ScrollableContext;
        m_selection.SelectRangeAlone(m_selection.GetFocusedRow(), m_selection.GetFocusedContext(), toRow, toContext);
        return;
    }
    if (!ctrl || !clicked.Find())
        return;
    m_track.SwitchOff();
    // The click toggles the state the row had when it came.
    const bool select = !item->IsSelected();
    if (m_selection.CanFocusContext(clicked.Context()))
        m_selection.MoveFocus(clicked.Row(), clicked.Context(), true);
    // The selection's rule refuses a select while selection is off or another row is selected
    // without multi-selection.
    if (clicked.Find() && m_selection.CanSelectContext(clicked.Context()))
        m_selection.SelectRow(clicked.Row(), clicked.Context(), select);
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
