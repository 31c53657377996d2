// The mouse: the handlers that see the grid's input after the framework. A press in the header strip
// resizes a column at its divider or, once it moves, moves the column; released where it was pressed
// it sorts. A press on the rows toggles an expand box, starts a drag of rows, or selects by click and
// starts a rubber band (GridTrackSelection.cpp).
#include "GridImpl.h"
#include "Rows/RowModel.h"
#include "Support/InputState.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ColumnPaintInfo.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/Preferences.h>

#include <algorithm>
#include <cstdlib>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

namespace {

// A press turns into a column move once the mouse is this far from where it went down.
constexpr int kMoveThreshold = 4;
// A divider can be grabbed this close to a column's right edge, and the previous column's divider
// this close right of a column's left edge.
constexpr int kDividerReach = 4;
constexpr int kPreviousDividerReach = 3;
// A column keeps at least this width while the mouse resizes it.
constexpr int kMinimumColumnWidth = 2;
// While a column moves, the header strip is repainted at least this often.
constexpr DWORD kHeaderRepaintPeriod = 200;
constexpr COLORREF kColumnImageBack = RGB(0xED, 0xEE, 0xEA);

// Fixed and scrollable columns each have their own permission to move; the header's view of the
// column's fid decides which one applies.
bool MayMove(const CHeader& header, const CColumn& column)
{
    return header.IsFixed(column.GetFid()) ? header.CanMoveFixedColumns() : header.CanMoveScrollableColumns();
}
}  // namespace

// Every input message goes to ProcessMessage unchanged, with the same result pointer.
void Impl::ProcessInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    ProcessMessage(message, wParam, lParam, result);
}

ContextType Impl::ContextFromPoint(CPoint point) { return Geometry().GetContextAt(point); }

// GetRowAt fills in the context along with the row; a negative row, a point on no row, gives null
// without an item lookup.
CGridItem* Impl::RowFromPoint(CPoint point)
{
    ContextType context = NoContext;
    const int row = Geometry().GetRowAt(point, context);
    return row >= 0 ? GetItem(row, context) : nullptr;
}

// Example, with kDividerReach 4 and kPreviousDividerReach 3: for a column spanning 100 to 180, x =
// 102 lies within 3 of its left edge, so the previous visible column is tested, and one ending at
// 100 matches because 96 < 102 < 104. x = 178 stays with this column and matches because 176 < 178
// < 184. The first visible column has no previous one and is tested on its own right edge.
CColumn* Impl::ColumnDividerHitTest(int x, int y)
{
    CHeader* header = m_header.header;
    if (header == nullptr)
        return nullptr;
    CColumn* column = header->HitTest(*m_life.grid, CPoint(x, y));
    if (column == nullptr)
        return nullptr;
    if (x <= header->GetVirtualRect(*m_life.grid, column->GetFid()).left + kPreviousDividerReach) {
        const int index = header->GetVisibleColumnIndex(column->GetFid());
        if (index > 0)
            column = header->GetVisibleColumnByIndex(index - 1);
    }
    const int right = header->GetVirtualRect(*m_life.grid, column->GetFid()).right;
    return right - kDividerReach < x && x < right + kDividerReach ? column : nullptr;
}

// Returns the mouse to idle and ends any column drag image. The press point goes back to (0,0),
// which MoveHeaderOperation reads as no press. The strip is repainted so it is drawn without the
// finished operation.
void Impl::EndColumnOperation()
{
    m_mouse.mouseMode = CGridMouseState::MouseIdle;
    m_mouse.operationColumn = Common::FidNone;
    if (m_mouse.columnDragImage) {
        CImageList::EndDrag();
        m_mouse.columnDragImage.reset();
    }
    m_mouse.pressPoint = CPoint(0, 0);
    RepaintHeaderStrip();
}

void Impl::RepaintHeaderStrip()
{
    // Without a window or a header, or with the header hidden, nothing is invalidated.
    if (!GetWindow() || !m_header.header || !m_header.headerVisible)
        return;
    CRect strip;
    m_life.grid->GetClientRect(&strip);
    // The strip is the top of the client area, one header height tall; it is invalidated without
    // erasing and painted later.
    strip.bottom = strip.top + m_header.header->GetHeaderHeight();
    m_life.grid->InvalidateRect(&strip, FALSE);
}

bool Impl::IsHeaderStrip(CPoint point)
{
    // Only y counts: any point above the header height is in the strip, whatever its x.
    return m_header.header && m_header.headerVisible && point.y < m_header.header->GetHeaderHeight();
}

// The column box drawn by the custom draw, hot, on a colour that the image list masks out.
void Impl::CreateColumnDragImage(const CColumn* column)
{
    // An image left from an earlier move is ended first, so a creation that fails below leaves no
    // image rather than a stale one.
    if (m_mouse.columnDragImage) {
        CImageList::EndDrag();
        m_mouse.columnDragImage.reset();
    }
    CHeader* header = m_header.header;
    if (column == nullptr || header == nullptr || !GetWindow())
        return;
    const CRect box = header->GetVirtualRect(*m_life.grid, column->GetFid());
    const CRect image(0, 0, box.Width(), box.Height());
    // A column of zero width or height gets no image; the move then runs without one, since
    // MoveHeaderOperation checks columnDragImage.
    if (image.IsRectEmpty())
        return;
    CClientDC windowDC(m_life.grid);
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(&windowDC) || !bitmap.CreateCompatibleBitmap(&windowDC, image.Width(), image.Height()))
        return;
    CBitmap* previous = dc.SelectObject(&bitmap);
    dc.FillSolidRect(&image, kColumnImageBack);
    // The grid's own font falls back to the preferences' font, and the header's font falls back to
    // that grid font.
    CFont* gridFont = m_paint.gridFont ? m_paint.gridFont.get() : CPreferences::GetFont();
    CFont* headerFont = header->GetFont() ? header->GetFont() : gridFont;
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    CHeaderPaintInfo headerInfo(nullptr, nullptr, CHeaderPaintInfo::DropNone, false, headerFont, header->GetImageList(), text);
    // The column is drawn at the bitmap's origin, so the image rectangle serves as both of its
    // rectangles.
    CColumnPaintInfo info(headerInfo, column, image, image, 1, gridFont, column->GetColumnImageId(), text);
    const CPaintContext context(*m_life.grid, header, image, dc, CDropPosition(), CRect(0, 0, 0, 0), NoContext, -1,
                                nullptr, false, nullptr, CRect(0, 0, 0, 0));
    ICustomDraw& draw = m_header.customDraw ? *m_header.customDraw : CPreferences::GetDefaultCustomDraw();
    draw.DrawColumn(info, context, m_paint.paintFilter);
    // The bitmap is deselected before the image list takes it, because a bitmap still selected
    // into a DC cannot be added.
    dc.SelectObject(previous);
    std::unique_ptr<CImageList> list(new CImageList);
    // Only a list that was created and took the bitmap, with the back colour as its mask, becomes
    // the drag image; otherwise the list is freed on return.
    if (list->Create(image.Width(), image.Height(), ILC_MASK | ILC_COLOR32, 0, 1) && list->Add(&bitmap, kColumnImageBack) >= 0)
        m_mouse.columnDragImage = std::move(list);
}

// The order decides who takes a press: the in-place editing first, then a divider before the
// column under it, then the rows. A press in the strip on no column falls through to the rows, and
// a press in neither context is not handled.
bool Impl::OnLButtonDown(UINT flags, CPoint point, LRESULT*)
{
    if (m_editing.StartEditAtPoint(point, IEditInPlace::StartOnClick))
        return true;
    if (IsHeaderStrip(point)) {
        CHeader& header = *m_header.header;
        if (CColumn* divider = header.CanResizeColumn() ? ColumnDividerHitTest(point.x, point.y) : nullptr) {
            ::SetCursor(m_mouse.resizeCursor);
            m_mouse.mouseMode = CGridMouseState::MouseColumnResize;
            m_mouse.operationColumn = divider->GetFid();
            return true;
        }
        if (CColumn* column = header.HitTest(*m_life.grid, point)) {
            // The press only records the column and the point; the later mouse moves and the
            // release decide whether it moves the column or sorts.
            m_mouse.mouseMode = CGridMouseState::MouseHeaderPress;
            m_mouse.operationColumn = column->GetFid();
            m_mouse.pressPoint = point;
            return true;
        }
    }
    const ContextType context = ContextFromPoint(point);
    if (context != FixedContext && context != ScrollableContext)
        return false;
    CGridItem* item = RowFromPoint(point);
    if (item != nullptr && ToggleExpandBox(item, point))
        return true;
    const bool shift = (flags & MK_SHIFT) != 0;
    const bool ctrl = (flags & MK_CONTROL) != 0;
    if (item != nullptr && StartRowDrag(item, context, point, shift, ctrl))
        return true;
    // An active rubber band keeps its anchor; a new one starts at the press with no extent.
    if (!m_mouse.trackSelectionActive) {
        m_mouse.trackSelectionActive = true;
        m_mouse.trackContext = context;
        m_mouse.anchorPoint = point;
        m_mouse.currentPoint = point;
    }
    // Auto-scroll left from an earlier drag stops before the click changes the selection.
    StopAutoScroll();
    SelectByClick(item, shift, ctrl);
    return true;
}

// The box sits in the hierarchical column, one row height further right per level.
bool Impl::ToggleExpandBox(CGridItem* item, CPoint point)
{
    const CColumn* column = GetHierarchicalColumn();
    const CColumn* under = GetColumn(point);
    if (column == nullptr || under == nullptr || under->GetFid() != column->GetFid() ||
        (m_paint.paintFilter & PaintHierarchy) == 0 || (!HasChildren(item) && !IsPlusMinusAlwaysVisible()))
        return false;
    // Example: with a row height of 16 and level 2, in a column whose left is 40, the box spans x
    // 72 to 88.
    const CRect band = Geometry().GetLineVisibleRect(item);
    const int height = band.Height();
    const int left = m_header.header->GetVirtualRect(*m_life.grid, column->GetFid()).left + item->GetHierarchicalLevel() * height;
    const CRect expandBox(left, band.top, left + height, band.bottom);
    // The column's boxes lie in the header strip: only their horizontal extent counts here.
    const CRect visible = m_header.header->GetVisibleRect(*m_life.grid, column->GetFid());
    if (!expandBox.PtInRect(point) || point.x < visible.left || point.x >= visible.right)
        return false;
    // The focused item is taken before Expand changes the rows. Afterwards focus goes to its new
    // row if it is still visible in a context that can take focus, and is cleared otherwise.
    CGridItem* focused = GetFocusedItem();
    Expand(item, false, IsExpanded(item));
    if (focused != nullptr && focused->IsVisible() && CanFocusContext(GetContextType(focused)))
        MoveFocus(GetRow(focused), GetContextType(focused), true);
    else
        MoveFocus(-1, NoContext, true);
    return true;
}

// A drag starts on a selected row, or in the first column of a context without selected rows. A
// drag that dropped nothing counts as a click.
bool Impl::StartRowDrag(CGridItem* item, ContextType context, CPoint point, bool shift, bool ctrl)
{
    if (!m_exchange.IsDragAndDropAllowed())
        return false;
    const CDragDropSettings& settings = m_exchange.GetDragDropSettings();
    if (!(context == FixedContext ? settings.CanDragFromFixedContext() : settings.CanDragFromScrollableContext()))
        return false;
    // A selected row is a handle only while the grid is registered as a drop target. An unselected
    // row is one only when its context has no selected rows and the press lies within the first
    // visible column's horizontal extent.
    bool handle = item->IsSelected() && m_life.registeredAsDropTarget;
    if (!handle && m_header.header && GetContext(context)->GetSelectedItems().empty())
        if (const CColumn* first = m_header.header->GetVisibleColumnByIndex(0)) {
            const CRect box = m_header.header->GetVisibleRect(*m_life.grid, first->GetFid());
            handle = box.left <= point.x && point.x < box.right;
        }
    if (!handle)
        return false;
    const int row = GetRow(item);
    // An unselected row is selected and the window painted before the drag, so the row shows as
    // selected while it is dragged.
    if (!item->IsSelected()) {
        SelectRow(row, context, true);
        m_life.grid->UpdateWindow();
    }
    // A drop, or Escape or the right button down once DragRows returns, ends the press here with
    // no click selection.
    if (m_exchange.DragRows(context) != DROPEFFECT_NONE || IsKeyDown(VK_ESCAPE) || IsKeyDown(VK_RBUTTON))
        return true;
    // With Shift or Ctrl the press goes back to OnLButtonDown, which starts the rubber band and
    // calls SelectByClick.
    if (shift || ctrl)
        return false;
    // The rows may have moved during the drag: the row is looked up again.
    const int now = GetRow(item);
    // An item that left the rows during the drag ends the press with nothing focused or selected.
    if (now < 0)
        return true;
    if (CanFocusContext(context))
        MoveFocus(now, context, true);
    ClearSelection();
    if (CanSelectContext(context))
        SelectRow(now, context, true);
    return true;
}

// A plain click replaces the selection with the row, or clears focus when there is no row. Shift
// with a focused row selects the range from the focus, and Ctrl toggles the row. Shift with no
// focused row falls to the Ctrl case, so it does nothing unless Ctrl is held too.
void Impl::SelectByClick(CGridItem* item, bool shift, bool ctrl)
{
    const ContextType context = item != nullptr ? GetContextType(item) : NoContext;
    const int row = item != nullptr ? GetRow(item) : -1;
    if (!shift && !ctrl) {
        ClearSelection();
        if (item == nullptr) {
            MoveFocus(-1, NoContext, true);
            return;
        }
        if (CanSelectContext(context))
            SelectRow(row, context, true);
        if (CanFocusContext(context))
            MoveFocus(row, context, true);
        else
            MoveFocus(-1, NoContext, true);
        return;
    }
    if (shift && GetFocusedItem() != nullptr) {
        if (!CanSelect() || !CanMultiSelect())
            return;
        // Shift and Ctrl clicks end the rubber band that OnLButtonDown just started, so later
        // moves do not redo this selection.
        m_mouse.trackSelectionActive = false;
        // A Shift click below the rows extends to the last scrollable row; with 10 scrollable rows
        // toRow is 9.
        const int toRow = item != nullptr ? row : static_cast<int>(GetRowCount(ScrollableContext)) - 1;
        const ContextType toContext = item != nullptr ? context : ScrollableContext;
        ClearSelection();
        SelectRange(GetFocusedRow(), GetFocusedContext(), toRow, toContext, true);
        return;
    }
    if (!ctrl || item == nullptr)
        return;
    if (CanFocusContext(context))
        MoveFocus(row, context, true);
    // The selection's rule refuses a select while selection is off or another row is selected
    // without multi-selection.
    if (CanSelectContext(context))
        SelectRow(row, context, !item->IsSelected());
    m_mouse.trackSelectionActive = false;
}

bool Impl::OnMouseMove(UINT flags, CPoint point, LRESULT*)
{
    if (!GetWindow())
        return false;
    // The leave notice is asked for on every move, so OnMouseLeave hears of each exit from the
    // client area.
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_life.grid->GetSafeHwnd(), 0};
    ::TrackMouseEvent(&track);
    TrackTooltips(point);
    const bool leftDown = (flags & MK_LBUTTON) != 0;
    // A header operation that takes the move ends the handling. Otherwise a drag outside both
    // contexts starts auto-scroll, and the rubber band follows only where the context under the
    // cursor allows multi-selection.
    if (m_header.header && m_header.headerVisible && MoveHeaderOperation(point, leftDown))
        return true;
    const ContextType context = ContextFromPoint(point);
    if (leftDown && context == NoContext)
        StartAutoScroll();
    m_editing.TrackHotCell(point);
    if (leftDown && m_mouse.trackSelectionActive && CanSelect() && CanMultiSelect() && CanSelectContext(context)) {
        UpdateTrackSelection(point);
        MoveTrackPoint(point);
    }
    return true;
}

// The cases follow each other, so that a press that turns into a move is moved at once. True when a
// resize took the move.
bool Impl::MoveHeaderOperation(CPoint point, bool leftDown)
{
    CHeader& header = *m_header.header;
    // Example: a press at (50,5) becomes a move at (55,5) but not at (54,5); more than 4 pixels on
    // either axis counts. The mode turns idle first, so a press on a column that may not move
    // simply ends.
    if (m_mouse.mouseMode == CGridMouseState::MouseHeaderPress && m_mouse.pressPoint != CPoint(0, 0) &&
        (std::abs(point.x - m_mouse.pressPoint.x) > kMoveThreshold || std::abs(point.y - m_mouse.pressPoint.y) > kMoveThreshold)) {
        m_mouse.mouseMode = CGridMouseState::MouseIdle;
        CColumn* column = header.HitTest(*m_life.grid, point);
        if (column != nullptr && MayMove(header, *column)) {
            m_mouse.mouseMode = CGridMouseState::MouseColumnMove;
            m_mouse.operationColumn = column->GetFid();
            m_mouse.dragPoint = point;
            RepaintHeaderStrip();
            // RepaintHeaderStrip only invalidates; UpdateWindow paints the strip now, before the
            // drag image is made and shown.
            m_life.grid->UpdateWindow();
            CreateColumnDragImage(column);
            if (m_mouse.columnDragImage) {
                const CRect box = header.GetVirtualRect(*m_life.grid, column->GetFid());
                CPoint screen = point;
                m_life.grid->ClientToScreen(&screen);
                // The hot spot is the cursor's offset within the column box, so the image keeps
                // its place under the cursor.
                m_mouse.columnDragImage->BeginDrag(0, point - box.TopLeft());
                // With a null window, DragEnter places the image in screen coordinates, so the
                // point is converted first.
                CImageList::DragEnter(nullptr, screen);
            }
        }
    }
    if (m_mouse.mouseMode == CGridMouseState::MouseColumnResize) {
        CColumn* column = header.GetVisibleColumnByFid(m_mouse.operationColumn);
        // A released button, a column that is gone or resizing being switched off ends the resize
        // and returns false, so OnMouseMove goes on to the row handling.
        if (!leftDown || column == nullptr || !header.CanResizeColumn()) {
            EndColumnOperation();
            return false;
        }
        ::SetCursor(m_mouse.resizeCursor);
        const CRect box = header.GetVirtualRect(*m_life.grid, column->GetFid());
        // Example: the right edge stays at least 2 from the left, so a column with its left at
        // 100, dragged to x 90, gets width 2. Only a changed edge resizes, repaints and relays
        // out.
        const int right = std::max<int>(point.x, box.left + kMinimumColumnWidth);
        if (right != box.right) {
            column->SetWidth(right - box.left);
            Repaint();
            Relayout();
        }
        return true;
    }
    if (m_mouse.mouseMode == CGridMouseState::MouseColumnMove)
        m_mouse.dragPoint = point;
    if (m_mouse.mouseMode == CGridMouseState::MouseColumnMove && m_mouse.columnDragImage) {
        int slot = -1;
        if (CColumn* column = header.HitTest(*m_life.grid, point)) {
            const CRect box = header.GetVisibleRect(*m_life.grid, column->GetFid());
            // The drop slot is the column's index, plus one in its right half: over index 3
            // spanning 200 to 260, x 240 gives slot 4. Off any column the slot is -1.
            slot = header.GetVisibleColumnIndex(column->GetFid()) + (point.x >= box.left + box.Width() / 2 ? 1 : 0);
        }
        if (slot != m_mouse.lastDropSlot)
            RepaintHeaderStrip();
        // Besides each change of slot, the strip is repainted once more than 200 ms have passed
        // since the last timed repaint.
        const DWORD now = ::GetTickCount();
        if (static_cast<DWORD>(std::labs(static_cast<long>(now - m_mouse.lastTimedHeaderRepaint))) > kHeaderRepaintPeriod) {
            RepaintHeaderStrip();
            m_mouse.lastTimedHeaderRepaint = now;
        }
        CPoint screen = point;
        m_life.grid->ClientToScreen(&screen);
        // DragShowNolock shows the image without locking window updates, so the invalidated strip
        // can still paint during the move.
        CImageList::DragShowNolock(TRUE);
        CImageList::DragMove(screen);
        m_mouse.lastDropSlot = slot;
    }
    // An idle mouse with the button up over a divider shows the resize cursor, as a press there
    // would.
    if (m_mouse.mouseMode == CGridMouseState::MouseIdle && IsHeaderStrip(point) && !leftDown && header.CanResizeColumn() &&
        ColumnDividerHitTest(point.x, point.y) != nullptr)
        ::SetCursor(m_mouse.resizeCursor);
    return false;
}

bool Impl::OnLButtonUp(UINT flags, CPoint point, LRESULT*)
{
    // Every release ends the rubber band and auto-scroll, whatever the mouse was doing.
    EndTrackSelection();
    StopAutoScroll();
    if (m_header.header && m_header.headerVisible) {
        CHeader& header = *m_header.header;
        CColumn* column = header.HitTest(*m_life.grid, point);
        // A press that never moved sorts: Shift resets the sort, and Ctrl is passed to ToggleSort
        // as true.
        if (m_mouse.mouseMode == CGridMouseState::MouseHeaderPress && column != nullptr) {
            if ((flags & MK_SHIFT) != 0)
                header.ResetSort();
            else
                ToggleSort(column->GetFid(), (flags & MK_CONTROL) != 0);
        } else if (m_mouse.mouseMode == CGridMouseState::MouseColumnMove && m_mouse.operationColumn != Common::FidNone &&
                   column != nullptr && MayMove(header, *column)) {
            // A move drops before the column under the cursor in its left half and after it
            // otherwise. The column under the release, not the moved one, must be movable.
            const CRect box = header.GetVisibleRect(*m_life.grid, column->GetFid());
            if (point.x < box.left + box.Width() / 2)
                header.MoveBefore(m_mouse.operationColumn, column->GetFid());
            else
                header.MoveAfter(m_mouse.operationColumn, column->GetFid());
            Repaint();
        }
    }
    // The operation ends after any release, even one outside the header or with the header hidden.
    EndColumnOperation();
    m_exchange.ForgetDragOver();
    return true;
}

bool Impl::OnLButtonDblClk(UINT, CPoint point, LRESULT*)
{
    if (m_editing.StartEditAtPoint(point, IEditInPlace::StartOnDoubleClick))
        return true;
    CGridItem* item = RowFromPoint(point);
    // A double click on a divider sets its column to the optimal width over all contexts; a width
    // of 0 or less leaves the column unchanged.
    if (IsHeaderStrip(point) && m_header.header->CanResizeColumn())
        if (CColumn* divider = ColumnDividerHitTest(point.x, point.y)) {
            const int width = GetOptimalCellWidth(-1, AllContexts, divider->GetFid());
            if (width > 0) {
                divider->SetWidth(width);
                Repaint();
            }
        }
    // The row under the point is expanded as at its box, whether or not a divider was handled.
    if (item != nullptr)
        Expand(item, false, IsExpanded(item));
    return true;
}

// A right release ends what the left button began, as a left release does, but sorts or moves
// nothing.
bool Impl::OnRButtonUp(UINT, CPoint, LRESULT*)
{
    EndTrackSelection();
    StopAutoScroll();
    EndColumnOperation();
    m_exchange.ForgetDragOver();
    return true;
}

// Losing the capture ends only the rubber band and auto-scroll; a column operation lasts until a
// button release.
bool Impl::OnCaptureChanged(CWnd*, LRESULT*)
{
    EndTrackSelection();
    StopAutoScroll();
    return true;
}

// The tooltips go when the cursor left the grid's client area. The hot cell follows the cursor
// whether or not tooltips are shown: it is the editing's.
bool Impl::OnMouseLeave(LRESULT*)
{
    if (!GetWindow())
        return false;
    if (IsTooltipEnabled() || IsInPlaceTooltipEnabled())
        OnTooltipLeave();
    m_editing.TrackHotCell(CursorIn(m_life.grid->GetSafeHwnd()));
    return true;
}

// A hover goes to the tooltips whether or not they are enabled, and the hot cell then follows the
// cursor as in OnMouseLeave.
bool Impl::OnMouseHover(LRESULT*)
{
    if (!GetWindow())
        return false;
    OnTooltipHover();
    m_editing.TrackHotCell(CursorIn(m_life.grid->GetSafeHwnd()));
    return true;
}
}  // namespace Ostrel::GUI
