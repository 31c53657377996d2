// CWnd's message dispatch: cracking window messages for their handlers, routing commands and
// notifications, reflecting a child's notifications back to the child, and the default handlers.
#include <afxwin.h>

#include <windowsx.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

// CWnd's own entries: the unmapping at WM_NCDESTROY, and the reflection of owner-drawn controls.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

namespace {

// Converts the entry's stored pfn back to the member-function pointer type TPmf. The caller picks
// TPmf from the entry's signature, so the two must match or the handler is called through the
// wrong type.
template <class TPmf>
TPmf Handler(const AFX_MSGMAP_ENTRY* pEntry)
{
    return AfxFromPmsg<TPmf>(pEntry->pfn);
}

// GET_X_LPARAM and GET_Y_LPARAM sign-extend each word, unlike LOWORD and HIWORD. For example,
// lParam 0x0005FFFF gives (-1, 5). This keeps points left of or above the origin negative.
CPoint PointOf(LPARAM lParam)
{
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

// The object of a window named by a message parameter: a temporary one for a window no CWnd owns.
CWnd* WndOf(WPARAM wParam)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
}

// Hands one of a child's notifications to the child's own object, if it has one on this thread.
BOOL ReflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // FromHandlePermanent rather than FromHandle: a child with no CWnd of its own gets no
    // reflection, and the caller then handles the notification itself.
    CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
    return pChild != NULL && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

}  // namespace

// Calls the handler of a window-message entry with the message's parameters cracked; answers the
// message's result.
static LRESULT DispatchWndMsg(CWnd* pWnd, const AFX_MSGMAP_ENTRY* pEntry, WPARAM wParam, LPARAM lParam)
{
    // A registered message's entry keeps the address of its id where the others keep their signature.
    UINT_PTR nSig = pEntry->nMessage == AFX_REGISTERED_MESSAGE_MARKER ? static_cast<UINT_PTR>(AfxSig_l_w_l) : pEntry->nSig;
    // Each case splits wParam and lParam the way its handler signature expects, and decides what
    // the message answers. Void handlers answer 0.
    switch (nSig)
    {
    case AfxSig_b_D_v:
        return (pWnd->*Handler<BOOL (CWnd::*)(CDC*)>(pEntry))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    // For example, WM_SETCURSOR: wParam names the window under the cursor, the low word of lParam
    // is the hit-test code, and the high word is the mouse message.
    case AfxSig_b_W_u_u:
        return (pWnd->*Handler<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pEntry))(WndOf(wParam), LOWORD(lParam),
                                                                          HIWORD(lParam));
    // The wheel delta in the high word is cast to short, so 0xFF88 reaches the handler as -120
    // rather than 65416.
    case AfxSig_b_u_s_p:
        return (pWnd->*Handler<BOOL (CWnd::*)(UINT, short, CPoint)>(pEntry))(
            LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointOf(lParam));
    // The int answer becomes the message result, so -1 from a WM_CREATE handler aborts the
    // window's creation.
    case AfxSig_i_P:
        return (pWnd->*Handler<int (CWnd::*)(LPCREATESTRUCT)>(pEntry))(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case AfxSig_l_p:
        return (pWnd->*Handler<LRESULT (CWnd::*)(CPoint)>(pEntry))(PointOf(lParam));
    // Also reached by every registered message, whose entries are forced to this signature above.
    case AfxSig_l_w_l:
        return (pWnd->*Handler<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pEntry))(wParam, lParam);
    case AfxSig_u_v:
        return (pWnd->*Handler<UINT (CWnd::*)()>(pEntry))();
    case AfxSig_v_v:
        (pWnd->*Handler<void (CWnd::*)()>(pEntry))();
        return 0;
    case AfxSig_v_b_u:
        (pWnd->*Handler<void (CWnd::*)(BOOL, UINT)>(pEntry))(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return 0;
    // Signed coordinates, so a window moved left of its parent's origin reports a negative x.
    case AfxSig_v_i_i:
        (pWnd->*Handler<void (CWnd::*)(int, int)>(pEntry))(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case AfxSig_v_i_DIS:
        (pWnd->*Handler<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pEntry))(static_cast<int>(wParam),
                                                                       reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        // TRUE is the result a WM_DRAWITEM sender expects from a window that drew the item.
        return TRUE;
    case AfxSig_v_POS:
        (pWnd->*Handler<void (CWnd::*)(WINDOWPOS*)>(pEntry))(reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    // The size words are unsigned, so width and height arrive in the range 0 to 65535.
    case AfxSig_v_u_i_i:
        (pWnd->*Handler<void (CWnd::*)(UINT, int, int)>(pEntry))(static_cast<UINT>(wParam), LOWORD(lParam),
                                                                HIWORD(lParam));
        return 0;
    case AfxSig_v_u_p:
        (pWnd->*Handler<void (CWnd::*)(UINT, CPoint)>(pEntry))(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    // Key messages: wParam is the key code, the low word of lParam is the repeat count, and the
    // high word holds the key flags.
    case AfxSig_v_u_u_u:
        (pWnd->*Handler<void (CWnd::*)(UINT, UINT, UINT)>(pEntry))(static_cast<UINT>(wParam), LOWORD(lParam),
                                                                  HIWORD(lParam));
        return 0;
    case AfxSig_v_u_u_W:
    {
        // The scroll bar control that sent the message, as its CWnd (CScrollBar adds no data).
        CScrollBar* pScrollBar =
            lParam != 0 ? reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))) : NULL;
        (pWnd->*Handler<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pEntry))(LOWORD(wParam), HIWORD(wParam),
                                                                         pScrollBar);
        return 0;
    }
    case AfxSig_v_up:
        (pWnd->*Handler<void (CWnd::*)(UINT_PTR)>(pEntry))(static_cast<UINT_PTR>(wParam));
        return 0;
    case AfxSig_v_W:
        (pWnd->*Handler<void (CWnd::*)(CWnd*)>(pEntry))(WndOf(wParam));
        return 0;
    // Only signatures for window messages are cracked here. Commands and notifications are routed
    // through OnCommand and OnNotify instead.
    default:
        ASSERT(!"a command entry among the window messages");
        return 0;
    }
}

// Answers FALSE for an unhandled message so that the caller can fall back to default processing.
// *pResult is written only when the message was handled, and only if pResult is not NULL.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    }
    else if (message == WM_NOTIFY)
    {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        // The short-circuit order matters: OnNotify reads the header without checking it, so a
        // null header or sender is turned away here as unhandled.
        if (pNMHDR == NULL || pNMHDR->hwndFrom == NULL || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    }
    else
    {
        const AFX_MSGMAP_ENTRY* pEntry = NULL;
        // The walk goes from this class's map through each base map. The first matching entry
        // wins, so a derived class's entry hides a base class's entry for the same message.
        for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL && pEntry == NULL;
             pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
            pEntry = AfxFindMessageEntry(pMap->lpEntries, message, 0, 0);
        if (pEntry == NULL)
            return FALSE;
        lResult = DispatchWndMsg(this, pEntry, wParam, lParam);
    }
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // wParam packs the command or control id in its low word and the notification code in its high
    // word. lParam is the sending control, or NULL.
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == NULL)
        nCode = CN_COMMAND;  // a menu item or an accelerator
    else if (ReflectToChild(hWndCtrl, WM_COMMAND, wParam, lParam, NULL))
        return TRUE;  // the control handled its own notification
    // A control's unreflected notification keeps its own code. For example, a click on button 1001
    // routes as OnCmdMsg(1001, BN_CLICKED).
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    ASSERT(pResult != NULL);
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // The sending control is offered the notification first; the parent routes it only if the
    // control declines.
    if (ReflectToChild(pNMHDR->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // MAKELONG keeps only the low 16 bits of the code, with WM_NOTIFY in the high word, so
    // NM_CLICK (-2) becomes 0xFFFE. AFX_NOTIFY hands the handler both the header and the result
    // slot.
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, NULL);
}

// ---------------------------------------------------------------------------------------------------
// Reflection

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Overrides can intercept a reflected message before the standard reflection below runs.
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Handlers write their result through the pointer; give them somewhere to write.
    LRESULT lIgnored = 0;
    if (pResult == NULL)
        pResult = &lIgnored;
    // Only these three messages are reflected. Any other message answers FALSE, leaving it to the
    // parent.
    switch (message)
    {
    case WM_COMMAND:
        // Routed through CCmdTarget's maps only: reflection never reaches command routing.
        if (!CCmdTarget::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), NULL, NULL))
            return FALSE;
        *pResult = 1;
        return TRUE;
    case WM_NOTIFY:
    {
        AFX_NOTIFY notify;
        notify.pResult = pResult;
        notify.pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // A handler writes its result through notify.pResult, which points at lIgnored when the
        // caller passed no result.
        return CCmdTarget::OnCmdMsg(0, MAKELONG(notify.pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }
    case WM_DRAWITEM:
        // Re-enters this child's own message-map walk under the reflected message number, so an
        // entry for WM_REFLECT_BASE + WM_DRAWITEM is found and cracked like any window message.
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    default:
        return FALSE;
    }
}

// Reflects whatever the thread state's m_lastSentMsg holds. It gives the right message only while
// that field still holds the message the parent is handling.
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
    return pChild != NULL && pChild->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

void CWnd::OnDrawItem(int /*nIDCtl*/, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Menu items are skipped because for ODT_MENU hwndItem holds a menu handle, not a control
    // window.
    if (lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

// ---------------------------------------------------------------------------------------------------
// Default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// Each default handler ignores its cracked arguments and calls Default. Handlers with a result
// cast Default's LRESULT to their return type, so -1 stays -1 as an int.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
