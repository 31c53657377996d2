// CWnd's wrappers over user32: each asserts the window and makes one call. Windows named by handle
// in a result come back as their CWnd through FromHandle (a temporary one for a window no CWnd owns).
#include <afxwin.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

// --- styles and messages ----------------------------------------------------------------------------

DWORD CWnd::GetStyle() const
{
    ASSERT(::IsWindow(m_hWnd));
    // Styles are 32 bits, so the LONG_PTR from GetWindowLongPtr is cut down to a DWORD.
    return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    ASSERT(::IsWindow(m_hWnd));
    return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE));
}

namespace {

// Bits in dwAdd win over dwRemove. For example, a style of 0x10 with 0x10 both removed and added
// stays 0x10, and the answer is FALSE with nothing written. TRUE means the style changed.
BOOL ModifyLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtr(hWnd, nIndex));
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtr(hWnd, nIndex, static_cast<LONG_PTR>(static_cast<LONG>(dwNewStyle)));
    // SetWindowPos is called only when the caller asks for extra flags, such as SWP_FRAMECHANGED.
    // The NO flags keep the window's position, size, Z order and activation.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    ASSERT(::IsWindow(m_hWnd));
    return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    ASSERT(::IsWindow(m_hWnd));
    return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    ASSERT(::IsWindow(m_hWnd));
    // Waits until the window has processed the message and answers its result. PostMessage only
    // queues the message and answers whether the queueing succeeded.
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    ASSERT(::IsWindow(m_hWnd));
    // Waits only when the window belongs to the calling thread; for another thread's window it
    // returns at once.
    return ::SendNotifyMessage(m_hWnd, message, wParam, lParam);
}

// --- text ---------------------------------------------------------------------------------------------

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ASSERT(::IsWindow(m_hWnd));
    ::SetWindowText(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    ASSERT(::IsWindow(m_hWnd));
    // The length is read first to size the buffer. nLength + 1 leaves room for the terminator that
    // GetWindowText counts against nMaxCount; without it the last character would be dropped.
    int nLength = ::GetWindowTextLength(m_hWnd);
    int nCopied = ::GetWindowText(m_hWnd, rString.GetBufferSetLength(nLength), nLength + 1);
    // The buffer is trimmed to the count actually copied, so text that shrank between the two
    // calls, or a failed copy (0), leaves no stale characters.
    rString.ReleaseBuffer(nCopied);
}

int CWnd::GetWindowTextLength() const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::GetWindowTextLength(m_hWnd);
}

// --- rectangles and coordinates -------------------------------------------------------------------------

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ASSERT(::IsWindow(m_hWnd));
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ASSERT(::IsWindow(m_hWnd));
    ::GetClientRect(m_hWnd, lpRect);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    ASSERT(::IsWindow(m_hWnd));
    // GetWindowPlacement fails unless length is set, so it is filled in here. SetWindowPlacement
    // expects the caller's structure to carry it already.
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    ASSERT(::IsWindow(m_hWnd));
    return ::SetWindowPlacement(m_hWnd, lpwndpl);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ASSERT(::IsWindow(m_hWnd));
    ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ASSERT(::IsWindow(m_hWnd));
    ::MapWindowPoints(m_hWnd, NULL, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ASSERT(::IsWindow(m_hWnd));
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ASSERT(::IsWindow(m_hWnd));
    ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ASSERT(::IsWindow(m_hWnd));
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ASSERT(::IsWindow(m_hWnd));
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), reinterpret_cast<LPPOINT>(lpRect), 2);
}

// --- position and visibility ------------------------------------------------------------------------------

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ASSERT(::IsWindow(m_hWnd));
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    ASSERT(::IsWindow(m_hWnd));
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                 bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    ASSERT(::IsWindow(m_hWnd));
    return ::SetWindowPos(m_hWnd, pWndInsertAfter->GetSafeHwnd(), x, y, cx, cy, nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    ASSERT(::IsWindow(m_hWnd));
    // Answers whether the window was visible before the call, not whether the call succeeded.
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsIconic() const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::IsZoomed(m_hWnd);
}

void CWnd::BringWindowToTop()
{
    ASSERT(::IsWindow(m_hWnd));
    ::BringWindowToTop(m_hWnd);
}

// --- painting ---------------------------------------------------------------------------------------------

void CWnd::UpdateWindow()
{
    ASSERT(::IsWindow(m_hWnd));
    ::UpdateWindow(m_hWnd);
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    ASSERT(::IsWindow(m_hWnd));
    ::SendMessage(m_hWnd, WM_SETREDRAW, static_cast<WPARAM>(bRedraw), 0);
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase)
{
    ASSERT(::IsWindow(m_hWnd));
    return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}

void CWnd::Invalidate(BOOL bErase)
{
    ASSERT(::IsWindow(m_hWnd));
    ::InvalidateRect(m_hWnd, NULL, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ASSERT(::IsWindow(m_hWnd));
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    ASSERT(::IsWindow(m_hWnd));
    ::ValidateRect(m_hWnd, lpRect);
}

BOOL CWnd::LockWindowUpdate()
{
    ASSERT(::IsWindow(m_hWnd));
    // Only one window can be locked at a time; UnlockWindowUpdate passes NULL, which releases
    // whichever window is locked.
    return ::LockWindowUpdate(m_hWnd);
}

void CWnd::UnlockWindowUpdate()
{
    ASSERT(::IsWindow(m_hWnd));
    ::LockWindowUpdate(NULL);
}

// --- timers -----------------------------------------------------------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD))
{
    ASSERT(::IsWindow(m_hWnd));
    // With a NULL lpfnTimer, each expiry posts WM_TIMER to this window, which reaches OnTimer
    // through the AfxSig_v_up case of the dispatch.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    ASSERT(::IsWindow(m_hWnd));
    return ::KillTimer(m_hWnd, nIDEvent);
}

// --- enabling, activation, capture, focus -------------------------------------------------------------------

BOOL CWnd::IsWindowEnabled() const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    ASSERT(::IsWindow(m_hWnd));
    // Answers nonzero if the window was disabled before the call.
    return ::EnableWindow(m_hWnd, bEnable);
}

CWnd* PASCAL CWnd::GetActiveWindow()
{
    return CWnd::FromHandle(::GetActiveWindow());
}

CWnd* CWnd::SetActiveWindow()
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* PASCAL CWnd::GetForegroundWindow()
{
    return CWnd::FromHandle(::GetForegroundWindow());
}

BOOL CWnd::SetForegroundWindow()
{
    ASSERT(::IsWindow(m_hWnd));
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* PASCAL CWnd::GetCapture()
{
    return CWnd::FromHandle(::GetCapture());
}

CWnd* CWnd::SetCapture()
{
    ASSERT(::IsWindow(m_hWnd));
    // Answers the window that held the capture before, which may be a temporary object; keep its
    // handle rather than the pointer past the current message.
    return CWnd::FromHandle(::SetCapture(m_hWnd));
}

CWnd* PASCAL CWnd::GetFocus()
{
    return CWnd::FromHandle(::GetFocus());
}

CWnd* CWnd::SetFocus()
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::FromHandle(::SetFocus(m_hWnd));
}

CWnd* PASCAL CWnd::GetDesktopWindow()
{
    return CWnd::FromHandle(::GetDesktopWindow());
}

// --- scrolling --------------------------------------------------------------------------------------------

int CWnd::GetScrollPos(int nBar) const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::GetScrollPos(m_hWnd, nBar);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    ASSERT(::IsWindow(m_hWnd));
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    ASSERT(::IsWindow(m_hWnd));
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ASSERT(::IsWindow(m_hWnd));
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    ASSERT(::IsWindow(m_hWnd));
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // GetScrollInfo fills only the fields named in nMask.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    ASSERT(::IsWindow(m_hWnd));
    // The caller's fMask chooses which fields are set. ::SetScrollInfo answers the new position,
    // not success, so this wrapper answers TRUE regardless.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    ASSERT(::IsWindow(m_hWnd));
    ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    ASSERT(::IsWindow(m_hWnd));
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    ASSERT(::IsWindow(m_hWnd));
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

// --- relatives --------------------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd()));
}

CWnd* CWnd::GetOwner() const
{
    ASSERT(::IsWindow(m_hWnd));
    // An owner recorded by SetOwner takes precedence; otherwise the parent stands in as the owner.
    return m_hWndOwner != NULL ? CWnd::FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    // The owner is stored on this object only. The system's owner of the window is unchanged, so
    // GetWindow with GW_OWNER does not see it.
    m_hWndOwner = pOwnerWnd->GetSafeHwnd();
}

namespace {

// A child's parent, else a top-level window's owner.
HWND ParentOrOwner(HWND hWnd)
{
    if ((::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

HWND TopLevelOf(HWND hWnd)
{
    // Climbs only through WS_CHILD windows, stopping at the first window that is not a child or
    // that has no parent; it never follows owners.
    while ((::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD) != 0)
    {
        HWND hWndParent = ::GetParent(hWnd);
        if (hWndParent == NULL)
            break;
        hWnd = hWndParent;
    }
    return hWnd;
}

}  // namespace

CWnd* CWnd::GetTopLevelParent() const
{
    ASSERT(::IsWindow(m_hWnd));
    HWND hWndTop = m_hWnd;
    // Follows parents for child windows and owners for top-level windows until neither exists. For
    // example, a button in a dialog owned by the main frame leads to the main frame.
    for (HWND hWnd = ParentOrOwner(hWndTop); hWnd != NULL; hWnd = ParentOrOwner(hWnd))
        hWndTop = hWnd;
    return CWnd::FromHandle(hWndTop);
}

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND hWnd = pParent->GetSafeHwnd();
    // The fallbacks are the given parent, then the main window, then the active window. Whichever
    // is found is raised to its top-level window through parents only, and NULL when none exists.
    if (hWnd == NULL)
        hWnd = AfxGetMainWnd()->GetSafeHwnd();
    if (hWnd == NULL)
        hWnd = ::GetActiveWindow();
    if (hWnd != NULL)
        hWnd = TopLevelOf(hWnd);
    if (pWndTop != NULL)
        *pWndTop = hWnd;
    return hWnd != NULL ? CWnd::FromHandle(hWnd) : NULL;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::IsChild(m_hWnd, pWnd->GetSafeHwnd());
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetTopWindow() const
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::FromHandle(::GetTopWindow(m_hWnd));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const
{
    ASSERT(::IsWindow(m_hWnd));
    // nFlag goes straight to GetWindow, so GW_HWNDNEXT or GW_HWNDPREV step through the Z order.
    return CWnd::FromHandle(::GetWindow(m_hWnd, nFlag));
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    ASSERT(::IsWindow(m_hWnd));
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

int CWnd::GetDlgCtrlID() const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    ASSERT(::IsWindow(m_hWnd));
    // Answers the previous id, since SetWindowLongPtr returns the old value.
    return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, nID));
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}

CWnd* PASCAL CWnd::WindowFromPoint(POINT point)
{
    return CWnd::FromHandle(::WindowFromPoint(point));
}

// --- dialog items -----------------------------------------------------------------------------------------

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    ASSERT(::IsWindow(m_hWnd));
    ::SetDlgItemText(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    ASSERT(::IsWindow(m_hWnd));
    return static_cast<int>(::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    ASSERT(::IsWindow(m_hWnd));
    // The string is emptied first, so a missing item yields an empty string and 0.
    rString.Empty();
    HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
    if (hWndItem == NULL)
        return 0;
    int nLength = ::GetWindowTextLength(hWndItem);
    int nCopied = ::GetWindowText(hWndItem, rString.GetBufferSetLength(nLength), nLength + 1);
    rString.ReleaseBuffer(nCopied);
    // Answers the length actually copied, which can be less than the length read beforehand.
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    ASSERT(::IsWindow(m_hWnd));
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    ASSERT(::IsWindow(m_hWnd));
    // lpTrans, when given, receives whether the text parsed as a number; a failed parse answers 0.
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    ASSERT(::IsWindow(m_hWnd));
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}

// --- the rest ----------------------------------------------------------------------------------------------

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    ASSERT(::IsWindow(m_hWnd));
    // Answers the icon previously set at that size, or NULL.
    return reinterpret_cast<HICON>(
        ::SendMessage(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    ASSERT(::IsWindow(m_hWnd));
    return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

BOOL CWnd::OpenClipboard()
{
    ASSERT(::IsWindow(m_hWnd));
    // The clipboard stays open for this window until CloseClipboard; while it is open, another
    // window's OpenClipboard fails.
    return ::OpenClipboard(m_hWnd);
}
