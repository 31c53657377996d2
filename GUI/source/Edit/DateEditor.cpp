/*
 * Runs the edit of a date cell through a date-and-time control laid over the cell. The value type,
 * the style and the value transfer come from the CDateEditorProfile given at construction.
 * CreateAndAttach frees any earlier control, builds a new one, loads the field through the profile
 * and hands the control to the grid. Apply reads the control back and writes only a changed value.
 * CanStopEdit keeps the edit open while arrow keys still move between the control's fields or
 * while its calendar has the focus. PostPaint and CanActivateOnThumbClick both lay out thumbs from
 * the cell's right edge: a spin square for time parts, then a drop-down button for date parts.
 */
#include "Edit/DateEditor.h"

#include "Edit/LiveWindow.h"
#include "Edit/ThumbRules.h"
#include "Paint/DefaultFont.h"
#include "Support/InputState.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/EditInPlaceHelper.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/EmbeddedDateTimeCtrl.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintContext.h>

#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CFormat;

namespace {

// The control id of every date-and-time control laid over a cell.
constexpr UINT kDateControlId = 103;
// The thumbs: spin buttons for hours, minutes or seconds, a drop-down button for a date part.
constexpr unsigned long kTimeThumbBits = 0x70;
constexpr unsigned long kDateThumbBits = 0x0F;

// The two halves of a spin square share a row of pixels when its height is odd.
void DrawSpin(CDC& dc, const CRect& square)
{
    // For example, a height of 15 gives halves of 8: the upper half covers rows 0–7 and the lower
    // half rows 7–14.
    const int half = (square.Height() + 1) / 2;
    CRect upper(square.left, square.top, square.right, square.top + half);
    CRect lower(square.left, square.bottom - half, square.right, square.bottom);
    dc.DrawFrameControl(&upper, DFC_SCROLL, DFCS_SCROLLUP);
    dc.DrawFrameControl(&lower, DFC_SCROLL, DFCS_SCROLLDOWN);
}

// The value the edit started with, in the editor's value type.
Common::CValue StartValue(Common::EnType type, __int64 start)
{
    // Apply compares this with the value it reads, so it is built with the same type: a long for
    // TypeLong and an __int64 otherwise.
    return type == Common::TypeLong ? Common::CValue(static_cast<long>(start)) : Common::CValue(start);
}
}  // namespace

bool CDateEditor::Match(const CFormat* format) const
{
    // All three must hold: a format is given, it has the profile's value type, and it is a date
    // format.
    return format != nullptr && format->GetType() == m_profile.type && format->IsDate();
}

bool CDateEditor::CreateAndAttach(CEditInPlaceContext& context, const CFormat* format, IEditInPlace::StartReason reason)
{
    CGrid& grid = context.GetGrid();
    CGridItem* item = context.GetItem();
    const Common::CDataObject* object = context.GetDataObject();
    const CColumn* column = context.GetColumn();
    unsigned long style = 0;
    // styleOf also rejects a format that is not of the profile's own date format class, so such
    // cells are never edited here.
    if (!IsLiveWindow(&grid) || item == nullptr || object == nullptr || column == nullptr || !m_profile.styleOf(format, style))
        return false;
    // The record holds one control at a time; when MakeFree fails, no new control is made.
    if (!m_control.MakeFree(grid))
        return false;

    // The unique_ptr owns the control until Take, so the early return after a failed Create
    // destroys it.
    std::unique_ptr<CEmbeddedDateTimeCtrl> control(
        new CEmbeddedDateTimeCtrl(static_cast<unsigned int>(style & m_profile.controlBits)));
    if (!control->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), &grid, kDateControlId))
        return false;
    const long fid = column->GetFid();
    // m_start keeps the loaded value. Apply compares against it, and the profile's read builds the
    // result over it.
    m_start = m_profile.load(*object, fid, *control);
    CFont* font = grid.GetFont();
    // Falls back to a default font when the grid has none.
    control->SetFont(font != nullptr ? font : DefaultFont::Get(), TRUE);
    control->SetFocus();

    // From here the record owns the control, so a failure below has to go through
    // m_control.Destroy.
    m_control.Take(control.release(), grid);
    if (grid.AttachControl(m_control.Get(), item, fid, CEmbeddedControlParams(15, 0, 0, 0, 0, false)) == nullptr) {
        // A control the grid refuses to take has no edit to live for.
        m_control.Destroy();
        return false;
    }
    // The click that started the edit acts on the control too: it selects the field under it, steps a
    // spin button or opens the calendar. An edit started from the keyboard gets no click.
    if (reason == IEditInPlace::StartOnClick || reason == IEditInPlace::StartOnDoubleClick) {
        const CPoint cursor = CursorIn(m_control->GetSafeHwnd());
        // The key-state flags are 0, so the replayed press carries no modifier keys.
        m_control->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(cursor.x, cursor.y));
    }
    return true;
}

bool CDateEditor::CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const
{
    if (!m_control.RunsOn(context.GetGrid()))
        return true;
    // Arrow keys end the edit only at the ends of the field list. With 3 slots, Left stops only at
    // selection 0 and Right only at selection 2; otherwise they move between fields. With no
    // slots, both keys stop.
    const int count = static_cast<int>(m_control->GetSlots().size());
    const int selection = m_control->GetCurrentSelection();
    switch (reason) {
    case IEditInPlace::StopOnKeyLeft:
        return !(count > 0 && selection > 0);
    case IEditInPlace::StopOnKeyRight:
        return !(count > 0 && selection + 1 < count);
    case IEditInPlace::StopOnKeyUp:
    case IEditInPlace::StopOnKeyDown:
        // Plain Up and Down change the selected field; with Ctrl or Shift held, they leave the
        // cell.
        return IsKeyDown(VK_CONTROL) || IsKeyDown(VK_SHIFT);
    case IEditInPlace::StopOnKillFocus:
        // The calendar popup took the focus.
        return !m_control->HasCalendar();
    case IEditInPlace::StopOnLButtonDblClk: {
        const CPoint cursor = CursorIn(m_control->GetSafeHwnd());
        // A double click on a spin button or on the drop-down button is part of using the control,
        // not a request to stop.
        return !m_control->GetSpinRect().PtInRect(cursor) && !m_control->GetDropDownRect().PtInRect(cursor);
    }
    default:
        return true;
    }
}

bool CDateEditor::Apply(CEditInPlaceContext& context)
{
    // Nothing is written unless MayApply accepts this context for the running control.
    if (!m_control.MayApply(context))
        return false;
    CGrid& grid = context.GetGrid();
    const CColumn* column = context.GetColumn();
    Common::CValue value;
    // false from the profile means the fields make no value, and the cell keeps its own.
    if (!m_profile.read(*m_control.Get(), m_start, value))
        return false;
    // A value the edit started with is no change of the user's, even when the field has moved on since.
    if (value == StartValue(m_profile.type, m_start))
        return false;
    const long fid = column->GetFid();
    // A value equal to the grid's current one is not written again.
    if (grid.GetValue(context.GetItem(), fid) == value)
        return false;
    // The answer is the grid's: true only when it took the value.
    return grid.SetValue(context.GetItem(), fid, value);
}

bool CDateEditor::DetachAndDestroy(CGrid& grid, CGridItem* item, const CColumn* column)
{
    return m_control.DetachAndDestroy(grid, item, column);
}

CWnd* CDateEditor::GetControl() const { return m_control.Get(); }

bool CDateEditor::CellStyle(const CGridCell& cell, unsigned long& style) const
{
    // The format is looked up from the line's data object and the column, not taken from a running
    // edit, so cells can be painted with no edit open.
    const CFormat* format = CEditInPlaceHelper::GetAppropriateFormat(cell.GetGridLine().GetDataObject(), cell.GetColumn());
    return m_profile.styleOf(format, style);
}

bool CDateEditor::CanDraw(CGridCell& cell, const CPaintContext& paintContext) const
{
    // Both the format test and the thumb rules must pass; a date cell whose format is of another
    // class is drawn plain.
    return Match(CEditInPlaceHelper::GetAppropriateFormat(cell.GetGridLine().GetDataObject(), cell.GetColumn())) &&
           MayDrawThumb(cell, paintContext);
}

void CDateEditor::PostPaint(CGridCell& cell, const CPaintContext& paintContext) const
{
    unsigned long style = 0;
    if (!CellStyle(cell, style))
        return;
    // Thumbs are square, with a side equal to the cell's height, and are laid right to left. In a
    // 20-pixel-high cell with both parts, the spin takes the last 20 pixels and the drop-down
    // button the 20 before it.
    CRect rest = cell.GetPaintInfo().GetVirtualRect();
    const int side = rest.Height();
    CDC& dc = paintContext.GetDC();
    if (style & kTimeThumbBits) {
        DrawSpin(dc, CRect(rest.right - side, rest.top, rest.right, rest.bottom));
        rest.right -= side;
    }
    // A date-only style gets the button at the far right, because rest was not narrowed.
    if (style & kDateThumbBits) {
        CRect button(rest.right - side, rest.top, rest.right, rest.bottom);
        dc.DrawFrameControl(&button, DFC_SCROLL, DFCS_SCROLLDOWN);
    }
}

bool CDateEditor::CanActivateOnThumbClick(const CEditInPlaceContext& context, const CFormat* format) const
{
    const CGrid& grid = context.GetGrid();
    const CEditInPlaceSettings& settings = grid.GetEditInPlaceSettings();
    const CColumn* column = context.GetColumn();
    // Thumbs count only when the grid draws them, hot or always; otherwise a click near the right
    // edge is an ordinary click.
    if (format == nullptr || (!settings.CanDrawHotThumb() && !settings.CanDrawThumbsAlways()) || column == nullptr ||
        context.GetItem() == nullptr)
        return false;
    // The hit area covers the thumbs PostPaint draws. It starts empty at the right edge and grows
    // by one cell height for each kind of part present. With neither kind it stays empty, and no
    // click can hit it.
    CRect thumbs = CellInGrid(grid, context.GetItem(), column->GetFid());
    const int side = thumbs.Height();
    thumbs.left = thumbs.right;
    unsigned long style = 0;
    if (m_profile.styleOf(format, style)) {
        if (style & kDateThumbBits)
            thumbs.left -= side;
        if (style & kTimeThumbBits)
            thumbs.left -= side;
    }
    return thumbs.PtInRect(CursorIn(grid.GetSafeHwnd())) != FALSE;
}
}  // namespace Ostrel::GUI
