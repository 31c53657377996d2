// Editing in place and embedded controls: the public methods and the steps.
//
//   StartEditInPlace -> CanBeginEdit -> column scrolled into view -> AttachControl (the value editor
//     makes its control and hands it to AttachControl of the grid) -> the grid's sink on the adapter
//     -> edited cell and number remembered -> OnBeginEdit -> NotifyEditStarted
//   a control's message (sink, command check) -> stop reason -> CanStopEdit -> a stop posted to the
//     grid itself (code 187) with the cell and the edit's number -> DeferredStopEditInPlace
//   StopEditInPlace -> edited cell cleared -> NotifyEditStopped (the control still exists) -> sink
//     off, adapter out of the row and deleted (the window stays) -> OnEndEdit (the value editor writes
//     back and destroys its control) -> Navigate for the arrow, Tab, Home, End and wheel reasons
//
// The grid decides nothing about values: every start, stop, write-back and next cell is asked of its
// editing protocol. The mouse handlers, the size and scroll handlers and the paint pass reach editing
// through StartEditAtPoint, TrackHotCell, FocusEditControl and PlaceRowControls.
#include "GridImpl.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/Preferences.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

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

// --- the public methods -------------------------------------------------------------------------------

CEmbeddedControlAdapter* CGrid::AttachControl(CWnd* control, CGridItem* row, long fid, const CEmbeddedControlParams& params) { return m_pImpl->Ask(Impl::TSAttachControl, nullptr, &Impl::AttachControl, control, row, fid, params); }
bool CGrid::HasControl(CGridItem* row, long fid) const { return m_pImpl->Ask(Impl::TSHasControl, false, &Impl::HasControl, CRowLocator(row), fid); }
bool CGrid::HasControl(int row, ContextType context, long fid) const { return m_pImpl->Ask(Impl::TSHasControl, false, &Impl::HasControl, CRowLocator(row, context), fid); }
IEditInPlace* CGrid::SetEditInPlace(IEditInPlace* editInPlace) { return m_pImpl->Ask(Impl::TSSetEditInPlace, nullptr, &Impl::SetEditInPlace, editInPlace); }
IEditInPlace* CGrid::GetEditInPlace() const { return m_pImpl->Ask(Impl::TSGetEditInPlace, nullptr, &Impl::GetEditInPlace); }
bool CGrid::CanStartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason) const { return m_pImpl->Ask(Impl::TSCanStartEditInPlace, false, &Impl::CanStartEditInPlace, row, fid, reason); }
bool CGrid::StartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason) { return m_pImpl->Ask(Impl::TSStartEditInPlace, false, &Impl::StartEditInPlace, row, fid, reason); }
bool CGrid::StopEditInPlace(IEditInPlace::StopReason reason, bool async) { return async ? m_pImpl->Defer(Impl::TSStopEditInPlace, &Impl::StopEditInPlace, reason) : m_pImpl->Ask(Impl::TSStopEditInPlace, false, &Impl::StopEditInPlace, reason); }
CWnd* CGrid::GetEditInPlaceControl() const { return m_pImpl->Ask(Impl::TSGetEditInPlaceControl, nullptr, &Impl::GetEditInPlaceControl); }
const CEditInPlaceSettings& CGrid::GetEditInPlaceSettings() const { return m_pImpl->Reach(Impl::TSGetEditInPlaceSettings, &Impl::GetEditInPlaceSettings); }
CEditInPlaceSettings& CGrid::GetEditInPlaceSettings() { return m_pImpl->Reach(Impl::TSGetEditInPlaceSettings, &Impl::GetEditInPlaceSettings); }
void CGrid::SetEditInPlaceSettings(const CEditInPlaceSettings& settings) { m_pImpl->Tell(Impl::TSSetEditInPlaceSettings, &Impl::SetEditInPlaceSettings, settings); }

// A control leaves its cell when its edit stops or its row goes; the value editors call the second
// form after the grid has already taken the adapter away.
bool CGrid::DetachControl(CWnd*) { return false; }
bool CGrid::DetachControl(CGridItem*, long, bool) { return false; }

// --- the steps ----------------------------------------------------------------------------------------

IEditInPlace& Impl::ActiveEditInPlace()
{
    return m_editing.editInPlace != nullptr ? *m_editing.editInPlace : CPreferences::GetDefaultEditInPlace();
}

bool Impl::HasControl(const CRowLocator& locator, long fid)
{
    CGridItem* item = ResolveRow(locator);
    return item != nullptr && item->HasControl(fid);
}

IEditInPlace* Impl::SetEditInPlace(IEditInPlace* editInPlace) { return std::exchange(m_editing.editInPlace, editInPlace); }

IEditInPlace* Impl::GetEditInPlace() { return m_editing.editInPlace; }
CEditInPlaceSettings& Impl::GetEditInPlaceSettings() { return m_editing.settings; }

void Impl::SetEditInPlaceSettings(const CEditInPlaceSettings& settings)
{
    m_editing.settings = settings;
    Repaint();
}

CEmbeddedControlAdapter* Impl::AttachControl(CWnd* control, CGridItem* row, long fid, const CEmbeddedControlParams& params)
{
    if (control == nullptr || !::IsWindow(control->GetSafeHwnd()) || fid == Common::FidAll || fid == Common::FidNone ||
        !Exists(row) || row->HasControl(fid))
        return nullptr;
    CEmbeddedControlAdapter* adapter = new CEmbeddedControlAdapter(control, params);
    row->SetControl(fid, adapter);
    PlaceRowControls(row);
    InvalidateRowOrCell(row, fid);
    return adapter;
}

// As the paint pass places them: in their cells while the row is on screen, else out of sight.
void Impl::PlaceRowControls(CGridItem* row)
{
    const std::map<long, CEmbeddedControlAdapter*>* controls = row->GetControls();
    if (controls == nullptr)
        return;
    const bool onScreen = !Geometry().GetLineVisibleRect(row).IsRectEmpty();
    for (const auto& control : *controls) {
        const CRect cell = onScreen ? GetCellVisibleRect(row, control.first) : CRect();
        if (cell.IsRectEmpty())
            control.second->MoveAway();
        else
            control.second->MoveControl(cell);
    }
}

bool Impl::DetachOwnControl(CGridItem* row, long fid)
{
    if (!Exists(row))
        return false;
    CEmbeddedControlAdapter* adapter = row->GetControl(fid);
    if (adapter == nullptr)
        return false;
    row->RemoveControl(fid);
    if (adapter->AutoDelete())
        delete adapter;
    return true;
}

bool Impl::CanStartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason)
{
    const CColumn* column = m_header.header != nullptr ? m_header.header->GetColumnByFid(fid) : nullptr;
    if (!Exists(row) || column == nullptr || !column->IsVisible())
        return false;
    return ActiveEditInPlace().CanBeginEdit(CEditInPlaceContext(*m_life.grid, row, row->GetDataObject(), column),
                                            reason);
}

bool Impl::StartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason)
{
    const CColumn* column = m_header.header != nullptr ? m_header.header->GetColumnByFid(fid) : nullptr;
    if (column == nullptr || !Exists(row))
        return false;
    IEditInPlace& editor = ActiveEditInPlace();
    if (GetRow(row) < 0 || !m_editing.settings.IsEnabled() || m_editing.editedRow != nullptr ||
        m_editing.editedColumn != nullptr || row->HasControl(fid))
        return false;
    CEditInPlaceContext context(*m_life.grid, row, row->GetDataObject(), column);
    if (!editor.CanBeginEdit(context, reason))
        return false;
    EnsureColumnVisible(fid);
    if (!editor.AttachControl(context, reason, nullptr))
        return false;
    CEmbeddedControlAdapter* adapter = row->GetControl(fid);
    if (adapter != nullptr)
        adapter->AddSink(this);
    m_editing.editedRow = row;
    m_editing.editedColumn = column;
    m_editing.startReason = reason;
    ++m_editing.editSerial;
    editor.OnBeginEdit(context, adapter != nullptr ? adapter->GetControl() : nullptr);
    NotifyEdit(NotifyEditStarted, row, column, adapter, reason, static_cast<IEditInPlace::StopReason>(0));
    return true;
}

bool Impl::StopEditInPlace(IEditInPlace::StopReason reason)
{
    IEditInPlace& editor = ActiveEditInPlace();
    CGridItem* row = std::exchange(m_editing.editedRow, nullptr);
    const CColumn* column = std::exchange(m_editing.editedColumn, nullptr);
    if (row == nullptr || column == nullptr)
        return false;
    const long fid = column->GetFid();
    // The notification's handler may delete the row: OnRowDeleting then clears the stopping row, and
    // the row is not used again.
    const CGridItem* const outerStopping = std::exchange(m_editing.stoppingRow, row);
    CEmbeddedControlAdapter* adapter = row->GetControl(fid);
    NotifyEdit(NotifyEditStopped, row, column, adapter, m_editing.startReason, reason);
    bool detached = false;
    CWnd* control = nullptr;
    if (m_editing.stoppingRow == row) {
        adapter = row->GetControl(fid);
        if (adapter != nullptr) {
            adapter->RemoveSink(this);
            control = adapter->GetControl();
            detached = DetachOwnControl(row, fid);
        }
    } else {
        // The row went with its adapter; its control is only released, nothing is written.
        row = nullptr;
        reason = static_cast<IEditInPlace::StopReason>(0);
    }
    CEditInPlaceContext context(*m_life.grid, row, row != nullptr ? row->GetDataObject() : nullptr, column);
    editor.OnEndEdit(context, reason, control, nullptr);
    const bool rowLives = row != nullptr && m_editing.stoppingRow == row;
    m_editing.stoppingRow = const_cast<CGridItem*>(outerStopping);
    if (rowLives && Navigates(reason) && m_editing.settings.CanUseNavigation()) {
        CEditInPlaceContext fresh(*m_life.grid, row, row->GetDataObject(), column);
        ActiveEditInPlace().Navigate(fresh, reason);
    }
    return detached;
}

void Impl::DeferredStopEditInPlace(CGridItem* row, const CColumn* column, IEditInPlace::StopReason reason,
                                   unsigned long serial)
{
    if (row != nullptr && row == m_editing.editedRow && column == m_editing.editedColumn &&
        serial == m_editing.editSerial)
        StopEditInPlace(reason);
}

CWnd* Impl::GetEditInPlaceControl()
{
    if (m_editing.editedRow == nullptr || m_editing.editedColumn == nullptr)
        return nullptr;
    CEmbeddedControlAdapter* adapter = m_editing.editedRow->GetControl(m_editing.editedColumn->GetFid());
    return adapter != nullptr ? adapter->GetControl() : nullptr;
}

void Impl::RequestStop(IEditInPlace::StopReason reason)
{
    CGridItem* row = m_editing.editedRow;
    const CColumn* column = m_editing.editedColumn;
    if (reason == 0 || row == nullptr || column == nullptr)
        return;
    const CEditInPlaceContext context(*m_life.grid, row, row->GetDataObject(), column);
    if (ActiveEditInPlace().CanStopEdit(context, reason))
        Defer(TSDeferredStopEditInPlace, &Impl::DeferredStopEditInPlace, row, column, reason, m_editing.editSerial);
}

void Impl::OnEmbeddedControlMessage(CEmbeddedControlAdapter*, UINT message, WPARAM wParam, LPARAM)
{
    RequestStop(MessageStopReason(message, wParam));
}

void Impl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CWnd* control = GetEditInPlaceControl();
    const HWND window = control != nullptr ? control->GetSafeHwnd() : NULL;
    if (window == NULL || !::IsWindow(window) || reinterpret_cast<HWND>(lParam) != window)
        return;
    RequestStop(CommandStopReason(window, HIWORD(wParam)));
}

void Impl::OnRowDetaching(CGridItem* item)
{
    for (CGridItem* row = m_editing.editedRow; row != nullptr; row = row->GetParent()) {
        if (row == item) {
            StopEditInPlace(static_cast<IEditInPlace::StopReason>(0));
            return;
        }
    }
}

void Impl::OnRowDeleting(CGridItem* item)
{
    if (item == m_editing.stoppingRow)
        m_editing.stoppingRow = nullptr;
    if (item != nullptr && item == m_editing.editedRow)
        StopEditInPlace(static_cast<IEditInPlace::StopReason>(0));
    if (item != nullptr && item == m_editing.hotRow) {
        m_editing.hotRow = nullptr;
        m_editing.hotFid = Common::FidNone;
    }
}

bool Impl::StartEditAtPoint(CPoint point, IEditInPlace::StartReason reason)
{
    StopEditInPlace(IEditInPlace::StopOnKillFocus);
    CGridItem* row = GetItemByPoint(point);
    const CColumn* column = row != nullptr && m_header.header != nullptr ? m_header.header->HitTest(*m_life.grid, point)
                                                                         : nullptr;
    return column != nullptr && StartEditInPlace(row, column->GetFid(), reason);
}

void Impl::TrackHotCell(CPoint point)
{
    CGridItem* row = nullptr;
    long fid = Common::FidNone;
    const CEditInPlaceSettings& settings = m_editing.settings;
    CRect client;
    if (GetWindow() != NULL)
        ::GetClientRect(GetWindow(), &client);
    if (settings.IsEnabled() && (settings.CanDrawHotFrame() || settings.CanDrawHotThumb()) && client.PtInRect(point)) {
        row = GetItemByPoint(point);
        const CColumn* column =
            row != nullptr && m_header.header != nullptr ? m_header.header->HitTest(*m_life.grid, point) : nullptr;
        if (column != nullptr)
            fid = column->GetFid();
        else
            row = nullptr;
    }
    if (row == m_editing.hotRow && fid == m_editing.hotFid)
        return;
    if (m_editing.hotRow != nullptr && Exists(m_editing.hotRow) && GetRow(m_editing.hotRow) >= 0)
        InvalidateRowOrCell(m_editing.hotRow, m_editing.hotFid);
    if (row != nullptr)
        InvalidateRowOrCell(row, fid);
    m_editing.hotRow = row;
    m_editing.hotFid = fid;
}

void Impl::FocusEditControl(bool gridWithoutControl)
{
    CWnd* control = GetEditInPlaceControl();
    if (control != nullptr && ::IsWindow(control->GetSafeHwnd()))
        control->SetFocus();
    else if (gridWithoutControl && GetWindow() != NULL)
        ::SetFocus(GetWindow());
}

}  // namespace Ostrel::GUI
