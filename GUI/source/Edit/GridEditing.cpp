// Editing in place in the grid (GridEditing.h).
#include "Edit/GridEditing.h"

#include "Edit/EditDefaults.h"
#include "Edit/EditStart.h"
#include "Layout/GridGeometry.h"
#include "Layout/ItemAtPoint.h"
#include "Paint/CellWatch.h"
#include "Rows/RowModel.h"
#include "Support/PluginRelease.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The stop reason of a key pressed in the control, 0 for a key that asks for none.
IEditInPlace::StopReason KeyStopReason(WPARAM key)
{
    switch (key) {
    case VK_RETURN: return IEditInPlace::StopOnReturn;
    case VK_ESCAPE: return IEditInPlace::StopOnEscape;
    case VK_UP: return IEditInPlace::StopOnKeyUp;
    case VK_DOWN: return IEditInPlace::StopOnKeyDown;
    case VK_LEFT: return IEditInPlace::StopOnKeyLeft;
    case VK_RIGHT: return IEditInPlace::StopOnKeyRight;
    case VK_PRIOR: return IEditInPlace::StopOnPageUp;
    case VK_NEXT: return IEditInPlace::StopOnPageDown;
    case VK_HOME: return IEditInPlace::StopOnHome;
    case VK_END: return IEditInPlace::StopOnEnd;
    case VK_TAB:
        if (::GetKeyState(VK_SHIFT) < 0)
            return IEditInPlace::StopOnShiftTab;
        return ::GetKeyState(VK_CONTROL) < 0 ? IEditInPlace::StopOnCtrlTab : IEditInPlace::StopOnTab;
    default: return static_cast<IEditInPlace::StopReason>(0);
    }
}

// The stop reason of a message of the control, 0 for one that asks for none.
IEditInPlace::StopReason MessageStopReason(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_KEYDOWN: return KeyStopReason(wParam);
    case WM_MOUSEWHEEL: {
        const short delta = static_cast<short>(HIWORD(wParam));
        if (delta == 0)
            return static_cast<IEditInPlace::StopReason>(0);
        return delta > 0 ? IEditInPlace::StopOnWheelUp : IEditInPlace::StopOnWheelDown;
    }
    case WM_RBUTTONDOWN: return IEditInPlace::StopOnRButtonDown;
    case WM_LBUTTONDOWN: return IEditInPlace::StopOnLButtonDown;
    case WM_LBUTTONDBLCLK: return IEditInPlace::StopOnLButtonDblClk;
    case WM_RBUTTONDBLCLK: return IEditInPlace::StopOnRButtonDblClk;
    case WM_KILLFOCUS: return IEditInPlace::StopOnKillFocus;
    default: return static_cast<IEditInPlace::StopReason>(0);
    }
}

// The stop reason of a control's command: a choice made or cancelled in a drop-down.
IEditInPlace::StopReason CommandStopReason(HWND control, UINT code)
{
    TCHAR name[65] = {};
    if (::GetClassName(control, name, 65) == 0)
        return static_cast<IEditInPlace::StopReason>(0);
    if (::lstrcmpi(name, _T("ComboBox")) == 0) {
        if (code == CBN_SELENDOK)
            return IEditInPlace::StopOnSelEndOk;
        if (code == CBN_SELENDCANCEL)
            return IEditInPlace::StopOnSelEndCancel;
    } else if (::lstrcmpi(name, _T("Ostrel.EmbeddedDateTimeCtrl")) == 0 && code == 9) {
        return IEditInPlace::StopOnSelEndOk;   // a day picked in the control's calendar
    }
    return static_cast<IEditInPlace::StopReason>(0);
}

// The reasons after which editing moves on, with navigation on.
bool Navigates(IEditInPlace::StopReason reason)
{
    return (reason >= IEditInPlace::StopOnKeyUp && reason <= IEditInPlace::StopOnEnd) ||
           (reason >= IEditInPlace::StopOnTab && reason <= IEditInPlace::StopOnWheelDown);
}

}  // namespace

// --- the protocol and the settings --------------------------------------------------------------------

IEditInPlace& CGridEditing::ActiveEditInPlace()
{
    return m_editInPlace != nullptr ? *m_editInPlace : EditDefaults::GetEditInPlace();
}

// The protocol that began an edit holds its control and value editor: another one would end it
// without them (writing the control's window text through the format, say).
IEditInPlace* CGridEditing::SetEditInPlace(IEditInPlace* editInPlace)
{
    IEditInPlace& next = editInPlace != nullptr ? *editInPlace : EditDefaults::GetEditInPlace();
    IEditInPlace& current = ActiveEditInPlace();
    if (&next != &current) {
        StopEditInPlace(static_cast<IEditInPlace::StopReason>(0));
        for (CStopFrame* frame = m_stopping; frame != nullptr; frame = frame->outer) {
            if (frame->editor == &current)
                EndStop(*frame, static_cast<IEditInPlace::StopReason>(0));
        }
    }
    return std::exchange(m_editInPlace, editInPlace);
}

void CGridEditing::SetEditInPlaceSettings(const CEditInPlaceSettings& settings)
{
    m_settings = settings;
    m_host.RepaintAll();
}

void CGridEditing::ReleasePlugin()
{
    Ostrel::GUI::ReleasePlugin(m_editInPlace);
}

// --- embedded controls --------------------------------------------------------------------------------

bool CGridEditing::HasControl(CGridItem* row, long fid)
{
    return m_view.Rows().Exists(row) && row->HasControl(fid);
}

bool CGridEditing::HasControlAt(int row, ContextType context, long fid)
{
    CGridItem* item = m_view.Rows().GetItem(row, context);
    return item != nullptr && item->HasControl(fid);
}

CEmbeddedControlAdapter* CGridEditing::AttachControl(CWnd* control, CGridItem* row, long fid,
                                                     const CEmbeddedControlParams& params)
{
    if (control == nullptr || !::IsWindow(control->GetSafeHwnd()) || fid == Common::FidAll || fid == Common::FidNone ||
        !m_view.Rows().Exists(row) || row->HasControl(fid))
        return nullptr;
    CEmbeddedControlAdapter* adapter = new CEmbeddedControlAdapter(control, params);
    m_view.Rows().SetControl(row, fid, adapter);
    // Placing it runs the control's window handler, which may delete the row, and the adapter with it.
    const CCellWatch watch(row, nullptr);
    m_host.PlaceRowControls(row);
    if (watch.LiveRow() == nullptr || !m_view.Rows().Exists(row) || row->GetControl(fid) != adapter)
        return nullptr;
    m_host.InvalidateRowOrCell(row, fid);
    return adapter;
}

bool CGridEditing::DetachControl(CGridItem* row, long fid, bool destroy)
{
    if (!m_view.Rows().Exists(row) || !row->HasControl(fid))
        return false;
    if (row == m_editedRow && m_editedColumn != nullptr && m_editedColumn->GetFid() == fid)
        return StopEditInPlace(static_cast<IEditInPlace::StopReason>(0));
    // A handler of a stop's notice: the stop goes on with the control out of the cell.
    for (CStopFrame* frame = m_stopping; frame != nullptr; frame = frame->outer) {
        if (frame->row == row && frame->fid == fid && frame->inCell) {
            TakeStopControl(*frame);
            return frame->detached;
        }
    }
    CWnd* control = nullptr;
    if (!DetachOwnControl(row, fid, &control))
        return false;
    m_host.InvalidateRowOrCell(row, fid);
    if (destroy && control != nullptr && ::IsWindow(control->GetSafeHwnd()))
        control->DestroyWindow();
    return true;
}

bool CGridEditing::DetachControlWindow(CWnd* control)
{
    if (control == nullptr)
        return false;
    CGridItem* row = nullptr;
    long fid = Common::FidNone;
    m_view.Rows().ForEach(
        [&](CGridItem* item) {
            const std::map<long, CEmbeddedControlAdapter*>* controls = item->GetControls();
            if (controls == nullptr)
                return true;
            for (const auto& cell : *controls) {
                if (cell.second != nullptr && cell.second->GetControl() == control) {
                    row = item;
                    fid = cell.first;
                    return false;
                }
            }
            return true;
        },
        nullptr);
    return row != nullptr && DetachControl(row, fid, false);
}

bool CGridEditing::DetachOwnControl(CGridItem* row, long fid, CWnd** control)
{
    CEmbeddedControlAdapter* adapter = row->GetControl(fid);
    if (adapter == nullptr)
        return false;
    adapter->RemoveSink(this);
    *control = adapter->GetControl();
    m_view.Rows().RemoveControl(row, fid);
    if (adapter->AutoDelete())
        delete adapter;
    return true;
}

// --- editing in place ---------------------------------------------------------------------------------

const CColumn* CGridEditing::ColumnOf(long fid)
{
    CHeader* header = m_view.GetHeader();
    return header != nullptr ? header->GetColumnByFid(fid) : nullptr;
}

bool CGridEditing::CanStartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason)
{
    const CColumn* column = ColumnOf(fid);
    if (!m_view.Rows().Exists(row) || column == nullptr || !column->IsVisible())
        return false;
    return ActiveEditInPlace().CanBeginEdit(CEditInPlaceContext(m_view.GetGrid(), row, row->GetDataObject(), column),
                                            reason);
}

bool CGridEditing::StartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason)
{
    const CColumn* column = ColumnOf(fid);
    CRowModel& rows = m_view.Rows();
    if (column == nullptr || !rows.Exists(row))
        return false;
    IEditInPlace& editor = ActiveEditInPlace();
    // One edit at a time, also while one starts or stops: a handler of a notice of either, or the
    // protocol meanwhile, asking for another would take the protocol and its value editor from it. None
    // while rows are being deleted (CDeletingNotice).
    if (rows.GetRow(row) < 0 || !m_settings.IsEnabled() || m_editedRow != nullptr || m_editedColumn != nullptr ||
        m_stopping != nullptr || CEditStart::Of(m_view.GetGrid()) != nullptr || m_deletingNotices > 0 ||
        row->HasControl(fid))
        return false;
    // The protocol's calls may run the host's code (another grid's stop notice among them): after each,
    // the start goes on only while its cell stands.
    const CEditStart start(m_view, row, column);
    CEditInPlaceContext context(m_view.GetGrid(), row, row->GetDataObject(), column);
    if (!editor.CanBeginEdit(context, reason) || !start.Stands())
        return false;
    // An edit that the keys or the wheel move on follows the user out of the view as the grid's own
    // arrow keys do: its row comes wholly into view first, so that the box stands whole on its cell.
    // A click's cell lies under the pointer already; scrolling the rows away from under it would also
    // take a double click's second click to another cell.
    if (reason == IEditInPlace::StartOnNavigation) {
        m_host.EnsureRowVisible(row);
        if (!start.Stands())
            return false;
    }
    m_host.EnsureColumnVisible(fid);
    if (!start.Stands() || !editor.AttachControl(context, reason, nullptr))
        return false;
    if (!start.Stands() || &ActiveEditInPlace() != &editor) {
        AbandonStart(editor, start, fid);
        return false;
    }
    CEmbeddedControlAdapter* adapter = row->GetControl(fid);
    if (adapter != nullptr)
        adapter->AddSink(this);
    m_editedRow = row;
    m_editedColumn = column;
    m_startReason = reason;
    const unsigned long serial = ++m_editSerial;
    editor.OnBeginEdit(context, adapter != nullptr ? adapter->GetControl() : nullptr);
    // An edit the protocol ended already (its row deleted, say) is not announced: it was not begun.
    if (!Runs(serial))
        return false;
    adapter = row->GetControl(fid);
    m_host.NotifyEdit(NotifyEditStarted, row, column, adapter, reason, static_cast<IEditInPlace::StopReason>(0));
    return Runs(serial);
}

// The protocol attached its control for a cell that went meanwhile: it takes back what it made, with
// nothing written, as at the end of an edit. The control leaves a row that is still alive (the
// protocol destroys it); a deleted row took its adapter with it.
void CGridEditing::AbandonStart(IEditInPlace& editor, const CEditStart& start, long fid)
{
    CGridItem* row = start.LiveRow();
    CWnd* control = nullptr;
    if (row != nullptr && DetachOwnControl(row, fid, &control) && m_view.Rows().Exists(row))
        m_host.InvalidateRowOrCell(row, fid);
    if (row != nullptr && !m_view.Rows().Exists(row))
        row = nullptr;
    CEditInPlaceContext context(m_view.GetGrid(), row, row != nullptr ? row->GetDataObject() : nullptr,
                                start.LiveColumn());
    editor.OnEndEdit(context, static_cast<IEditInPlace::StopReason>(0), control, nullptr);
}

bool CGridEditing::Runs(unsigned long serial) const
{
    return serial == m_editSerial && m_editedRow != nullptr && m_editedColumn != nullptr;
}

bool CGridEditing::StopEditInPlace(IEditInPlace::StopReason reason)
{
    IEditInPlace& editor = ActiveEditInPlace();
    CGridItem* row = std::exchange(m_editedRow, nullptr);
    const CColumn* column = std::exchange(m_editedColumn, nullptr);
    if (row == nullptr || column == nullptr)
        return false;
    // The notification's handler and the protocol may delete or detach the row or remove the column:
    // the frame then forgets it, and it is not used again.
    CStopFrame frame{row, column, column->GetFid(), nullptr, false, row->HasControl(column->GetFid()), &editor,
                     m_stopping};
    m_stopping = &frame;
    m_host.NotifyEdit(NotifyEditStopped, row, column, row->GetControl(frame.fid), m_startReason, reason);
    // Without its row or its column the edit has nothing to write into and goes nowhere; an edit whose
    // protocol another one replaced meanwhile has ended already.
    if (frame.row == nullptr || frame.column == nullptr || frame.editor == nullptr)
        reason = static_cast<IEditInPlace::StopReason>(0);
    EndStop(frame, reason);
    m_stopping = frame.outer;
    if (frame.row != nullptr && frame.column != nullptr && Navigates(reason) && m_settings.CanUseNavigation()) {
        CEditInPlaceContext fresh(m_view.GetGrid(), frame.row, frame.row->GetDataObject(), frame.column);
        ActiveEditInPlace().Navigate(fresh, reason);
    }
    return frame.detached;
}

void CGridEditing::EndStop(CStopFrame& frame, IEditInPlace::StopReason reason)
{
    IEditInPlace* editor = std::exchange(frame.editor, nullptr);
    if (editor == nullptr)
        return;
    if (frame.row != nullptr && frame.inCell)
        TakeStopControl(frame);
    if (frame.row == nullptr || frame.column == nullptr)
        reason = static_cast<IEditInPlace::StopReason>(0);
    CEditInPlaceContext context(m_view.GetGrid(), frame.row, frame.row != nullptr ? frame.row->GetDataObject() : nullptr,
                                frame.column);
    editor->OnEndEdit(context, reason, frame.control, nullptr);
}

void CGridEditing::TakeStopControl(CStopFrame& frame)
{
    ASSERT(frame.row != nullptr && frame.inCell);
    frame.inCell = false;
    frame.detached = DetachOwnControl(frame.row, frame.fid, &frame.control);
}

void CGridEditing::DeferredStopEditInPlace(CGridItem* row, const CColumn* column, IEditInPlace::StopReason reason,
                                           unsigned long serial)
{
    if (row != nullptr && row == m_editedRow && column == m_editedColumn && serial == m_editSerial)
        StopEditInPlace(reason);
}

CWnd* CGridEditing::GetEditInPlaceControl()
{
    if (m_editedRow == nullptr || m_editedColumn == nullptr)
        return nullptr;
    CEmbeddedControlAdapter* adapter = m_editedRow->GetControl(m_editedColumn->GetFid());
    return adapter != nullptr ? adapter->GetControl() : nullptr;
}

// --- what the window's handlers and the rows pass on --------------------------------------------------

void CGridEditing::RequestStop(IEditInPlace::StopReason reason)
{
    CGridItem* row = m_editedRow;
    const CColumn* column = m_editedColumn;
    if (reason == 0 || row == nullptr || column == nullptr)
        return;
    // The protocol's answer may come after it ended the edit itself, or began another one: the stop
    // names the edit it was asked for, and is posted only while that edit runs.
    const unsigned long serial = m_editSerial;
    const CEditInPlaceContext context(m_view.GetGrid(), row, row->GetDataObject(), column);
    if (ActiveEditInPlace().CanStopEdit(context, reason) && Runs(serial))
        m_host.PostStop(row, column, reason, serial);
}

// The control's message comes from outside the grid's window procedure, and the protocol asked may
// handle messages meanwhile: a step of the grid.
void CGridEditing::OnEmbeddedControlMessage(CEmbeddedControlAdapter*, UINT message, WPARAM wParam, LPARAM)
{
    const CHeldStep step(m_host);
    RequestStop(MessageStopReason(message, wParam));
}

void CGridEditing::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CWnd* control = GetEditInPlaceControl();
    const HWND window = control != nullptr ? control->GetSafeHwnd() : NULL;
    if (window == NULL || !::IsWindow(window) || reinterpret_cast<HWND>(lParam) != window)
        return;
    RequestStop(CommandStopReason(window, HIWORD(wParam)));
}

// The row is still the grid's: a stop under way takes the cell's control out of it now, as it would
// have, and goes on without the row.
void CGridEditing::OnRowDetaching(CGridItem* item)
{
    for (CStopFrame* frame = m_stopping; frame != nullptr; frame = frame->outer) {
        if (frame->row != nullptr && frame->row->IsDescendantOf(item)) {
            if (frame->inCell)
                TakeStopControl(*frame);
            frame->row = nullptr;
        }
    }
    if (m_editedRow != nullptr && m_editedRow->IsDescendantOf(item))
        StopEditInPlace(static_cast<IEditInPlace::StopReason>(0));
}

// An edit begun from a handler of the detach notice is ended with the row out of the grid already;
// the grid's own detach still takes its control out of the row.
void CGridEditing::OnSubtreeDetached(CGridItem* top)
{
    if (m_editedRow != nullptr && m_editedRow->IsDescendantOf(top))
        StopEditInPlace(static_cast<IEditInPlace::StopReason>(0));
    if (m_hotRow != nullptr && m_hotRow->IsDescendantOf(top)) {
        m_hotRow = nullptr;
        m_hotFid = Common::FidNone;
    }
}

void CGridEditing::OnRowDeleting(CGridItem* item)
{
    for (CStopFrame* frame = m_stopping; frame != nullptr; frame = frame->outer) {
        if (frame->row == item)
            frame->row = nullptr;   // its adapter goes with it
    }
    if (item != nullptr && item == m_editedRow)
        StopEditInPlace(static_cast<IEditInPlace::StopReason>(0));
    if (item != nullptr && item == m_hotRow) {
        m_hotRow = nullptr;
        m_hotFid = Common::FidNone;
    }
}

void CGridEditing::OnColumnLeaving(const CColumn* column)
{
    for (CStopFrame* frame = m_stopping; frame != nullptr; frame = frame->outer) {
        if (column == nullptr || frame->column == column)
            frame->column = nullptr;
    }
    if (m_editedColumn != nullptr && (column == nullptr || column == m_editedColumn))
        StopEditInPlace(static_cast<IEditInPlace::StopReason>(0));
}

bool CGridEditing::StartEditAtPoint(CPoint point, IEditInPlace::StartReason reason)
{
    StopEditInPlace(IEditInPlace::StopOnKillFocus);
    CGridItem* row = ItemAtPoint(m_view.Geometry(), m_view.Rows(), point);
    CHeader* header = m_view.GetHeader();
    const CColumn* column = row != nullptr && header != nullptr ? header->HitTest(m_view.GetGrid(), point) : nullptr;
    return column != nullptr && StartEditInPlace(row, column->GetFid(), reason);
}

void CGridEditing::TrackHotCell(CPoint point)
{
    CGridItem* row = nullptr;
    long fid = Common::FidNone;
    const CEditInPlaceSettings& settings = m_settings;
    CRect client;
    if (const HWND window = m_view.GetWindowHandle())
        ::GetClientRect(window, &client);
    if (settings.IsEnabled() && (settings.CanDrawHotFrame() || settings.CanDrawHotThumb()) && client.PtInRect(point)) {
        row = ItemAtPoint(m_view.Geometry(), m_view.Rows(), point);
        CHeader* header = m_view.GetHeader();
        const CColumn* column =
            row != nullptr && header != nullptr ? header->HitTest(m_view.GetGrid(), point) : nullptr;
        if (column != nullptr)
            fid = column->GetFid();
        else
            row = nullptr;
    }
    if (row == m_hotRow && fid == m_hotFid)
        return;
    CRowModel& rows = m_view.Rows();
    if (m_hotRow != nullptr && rows.Exists(m_hotRow) && rows.GetRow(m_hotRow) >= 0)
        m_host.InvalidateRowOrCell(m_hotRow, m_hotFid);
    if (row != nullptr)
        m_host.InvalidateRowOrCell(row, fid);
    m_hotRow = row;
    m_hotFid = fid;
}

void CGridEditing::FocusEditControl(bool gridWithoutControl)
{
    CWnd* control = GetEditInPlaceControl();
    if (control != nullptr && ::IsWindow(control->GetSafeHwnd()))
        control->SetFocus();
    else if (gridWithoutControl && m_view.GetWindowHandle() != NULL)
        ::SetFocus(m_view.GetWindowHandle());
}

}  // namespace Ostrel::GUI
