// Message-map entries: the handler signatures and the ON_ macros.
//
// Every macro casts its handler with static_cast to the one member-function type the framework
// defines for that entry, so a handler of any other signature does not compile (an ON_MESSAGE
// handler must be LRESULT (WPARAM, LPARAM), a timer handler takes UINT_PTR, ...). The checked
// pointer is then stored as AFX_PMSG and cast back to the same type when the entry is dispatched.
// Window-message handlers are members of CWnd (or a class derived from it); command, notification and
// reflection handlers are members of any CCmdTarget.
#pragma once

// How an entry's handler is called: its parameters, what it answers, and how the message's
// parameters are cracked. The names read as result_parameters.
enum AfxSig
{
    AfxSig_end = 0,  // the end of a map

    // window messages (CWnd handlers)
    AfxSig_b_D_v,       // BOOL (CDC*)                      WM_ERASEBKGND
    AfxSig_b_W_u_u,     // BOOL (CWnd*, UINT, UINT)         WM_SETCURSOR
    AfxSig_b_u_s_p,     // BOOL (UINT, short, CPoint)       WM_MOUSEWHEEL (point in screen coordinates)
    AfxSig_i_P,         // int (LPCREATESTRUCT)             WM_CREATE
    AfxSig_l_p,         // LRESULT (CPoint)                 WM_NCHITTEST (screen coordinates)
    AfxSig_l_w_l,       // LRESULT (WPARAM, LPARAM)         ON_MESSAGE, ON_REGISTERED_MESSAGE
    AfxSig_u_v,         // UINT ()                          WM_GETDLGCODE
    AfxSig_v_v,         // void ()                          WM_DESTROY, WM_PAINT, WM_CLOSE, ...
    AfxSig_v_b_u,       // void (BOOL, UINT)                WM_SHOWWINDOW
    AfxSig_v_i_i,       // void (int, int)                  WM_MOVE
    AfxSig_v_i_DIS,     // void (int, LPDRAWITEMSTRUCT)     WM_DRAWITEM
    AfxSig_v_POS,       // void (WINDOWPOS*)                WM_WINDOWPOSCHANGED
    AfxSig_v_u_i_i,     // void (UINT, int, int)            WM_SIZE
    AfxSig_v_u_p,       // void (UINT, CPoint)              mouse buttons, WM_MOUSEMOVE, WM_MOUSEHOVER
    AfxSig_v_u_u_u,     // void (UINT, UINT, UINT)          keys: character, repeat count, flags
    AfxSig_v_u_u_W,     // void (UINT, UINT, CScrollBar*)   WM_HSCROLL, WM_VSCROLL
    AfxSig_v_up,        // void (UINT_PTR)                  WM_TIMER
    AfxSig_v_W,         // void (CWnd*)                     WM_SETFOCUS, WM_KILLFOCUS, WM_CAPTURECHANGED

    // commands and notifications (CCmdTarget handlers)
    AfxSigCmd_v,        // void ()                          ON_COMMAND, ON_CONTROL, ON_CONTROL_REFLECT
    AfxSigCmd_b,        // BOOL ()                          ON_CONTROL_REFLECT_EX
    AfxSigCmd_RANGE,    // void (UINT)                      ON_COMMAND_RANGE, ON_CONTROL_RANGE
    AfxSigNotify_v,     // void (NMHDR*, LRESULT*)          ON_NOTIFY, ON_NOTIFY_REFLECT
    AfxSigNotify_b,     // BOOL (NMHDR*, LRESULT*)          ON_NOTIFY_REFLECT_EX
    AfxSigNotify_RANGE, // void (UINT, NMHDR*, LRESULT*)    ON_NOTIFY_RANGE
    AfxSigNotify_EX,    // BOOL (UINT, NMHDR*, LRESULT*)    ON_NOTIFY_EX
};

// The notification code of a plain command (a menu item, an accelerator or ON_COMMAND).
#define CN_COMMAND 0

// The parameters that OnCmdMsg passes to a notification handler (pExtra).
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Reflected messages: a parent hands a child's notification back to the child with this base
// added to the message (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, ...).
#ifndef WM_REFLECT_BASE
#define WM_REFLECT_BASE 0xBC00
#endif

// The marker of an ON_REGISTERED_MESSAGE entry; its nSig holds the address of the message id.
#define AFX_REGISTERED_MESSAGE_MARKER 0xC002

// ---------------------------------------------------------------------------------------------------
// Window messages

#define AFX_WND_ENTRY(msg, sig, type, fn) \
    { msg, 0, 0, 0, sig, ::AfxToPmsg(static_cast<type>(fn)) },

#define ON_WM_CREATE() AFX_WND_ENTRY(WM_CREATE, AfxSig_i_P, int (AFX_MSG_CALL CWnd::*)(LPCREATESTRUCT), &ThisClass::OnCreate)
#define ON_WM_DESTROY() AFX_WND_ENTRY(WM_DESTROY, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), &ThisClass::OnDestroy)
#define ON_WM_NCDESTROY() AFX_WND_ENTRY(WM_NCDESTROY, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), &ThisClass::OnNcDestroy)
#define ON_WM_PAINT() AFX_WND_ENTRY(WM_PAINT, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), &ThisClass::OnPaint)
#define ON_WM_ERASEBKGND() AFX_WND_ENTRY(WM_ERASEBKGND, AfxSig_b_D_v, BOOL (AFX_MSG_CALL CWnd::*)(CDC*), &ThisClass::OnEraseBkgnd)
#define ON_WM_SIZE() AFX_WND_ENTRY(WM_SIZE, AfxSig_v_u_i_i, void (AFX_MSG_CALL CWnd::*)(UINT, int, int), &ThisClass::OnSize)
#define ON_WM_MOVE() AFX_WND_ENTRY(WM_MOVE, AfxSig_v_i_i, void (AFX_MSG_CALL CWnd::*)(int, int), &ThisClass::OnMove)
#define ON_WM_CLOSE() AFX_WND_ENTRY(WM_CLOSE, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), &ThisClass::OnClose)
#define ON_WM_HSCROLL() AFX_WND_ENTRY(WM_HSCROLL, AfxSig_v_u_u_W, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, CScrollBar*), &ThisClass::OnHScroll)
#define ON_WM_VSCROLL() AFX_WND_ENTRY(WM_VSCROLL, AfxSig_v_u_u_W, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, CScrollBar*), &ThisClass::OnVScroll)
#define ON_WM_TIMER() AFX_WND_ENTRY(WM_TIMER, AfxSig_v_up, void (AFX_MSG_CALL CWnd::*)(UINT_PTR), &ThisClass::OnTimer)
#define ON_WM_KEYDOWN() AFX_WND_ENTRY(WM_KEYDOWN, AfxSig_v_u_u_u, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() AFX_WND_ENTRY(WM_KEYUP, AfxSig_v_u_u_u, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), &ThisClass::OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_WND_ENTRY(WM_SYSKEYDOWN, AfxSig_v_u_u_u, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), &ThisClass::OnSysKeyDown)
#define ON_WM_CHAR() AFX_WND_ENTRY(WM_CHAR, AfxSig_v_u_u_u, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), &ThisClass::OnChar)
#define ON_WM_SETFOCUS() AFX_WND_ENTRY(WM_SETFOCUS, AfxSig_v_W, void (AFX_MSG_CALL CWnd::*)(CWnd*), &ThisClass::OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WND_ENTRY(WM_KILLFOCUS, AfxSig_v_W, void (AFX_MSG_CALL CWnd::*)(CWnd*), &ThisClass::OnKillFocus)
#define ON_WM_CAPTURECHANGED() AFX_WND_ENTRY(WM_CAPTURECHANGED, AfxSig_v_W, void (AFX_MSG_CALL CWnd::*)(CWnd*), &ThisClass::OnCaptureChanged)
#define ON_WM_GETDLGCODE() AFX_WND_ENTRY(WM_GETDLGCODE, AfxSig_u_v, UINT (AFX_MSG_CALL CWnd::*)(), &ThisClass::OnGetDlgCode)
#define ON_WM_LBUTTONDOWN() AFX_WND_ENTRY(WM_LBUTTONDOWN, AfxSig_v_u_p, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), &ThisClass::OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WND_ENTRY(WM_LBUTTONUP, AfxSig_v_u_p, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), &ThisClass::OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WND_ENTRY(WM_LBUTTONDBLCLK, AfxSig_v_u_p, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), &ThisClass::OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WND_ENTRY(WM_RBUTTONDOWN, AfxSig_v_u_p, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), &ThisClass::OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WND_ENTRY(WM_RBUTTONUP, AfxSig_v_u_p, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), &ThisClass::OnRButtonUp)
#define ON_WM_MBUTTONDOWN() AFX_WND_ENTRY(WM_MBUTTONDOWN, AfxSig_v_u_p, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), &ThisClass::OnMButtonDown)
#define ON_WM_MOUSEMOVE() AFX_WND_ENTRY(WM_MOUSEMOVE, AfxSig_v_u_p, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), &ThisClass::OnMouseMove)
#define ON_WM_MOUSEHOVER() AFX_WND_ENTRY(WM_MOUSEHOVER, AfxSig_v_u_p, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), &ThisClass::OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_WND_ENTRY(WM_MOUSELEAVE, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), &ThisClass::OnMouseLeave)
#define ON_WM_MOUSEWHEEL() AFX_WND_ENTRY(WM_MOUSEWHEEL, AfxSig_b_u_s_p, BOOL (AFX_MSG_CALL CWnd::*)(UINT, short, CPoint), &ThisClass::OnMouseWheel)
#define ON_WM_SETCURSOR() AFX_WND_ENTRY(WM_SETCURSOR, AfxSig_b_W_u_u, BOOL (AFX_MSG_CALL CWnd::*)(CWnd*, UINT, UINT), &ThisClass::OnSetCursor)
#define ON_WM_CANCELMODE() AFX_WND_ENTRY(WM_CANCELMODE, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), &ThisClass::OnCancelMode)
#define ON_WM_SHOWWINDOW() AFX_WND_ENTRY(WM_SHOWWINDOW, AfxSig_v_b_u, void (AFX_MSG_CALL CWnd::*)(BOOL, UINT), &ThisClass::OnShowWindow)
#define ON_WM_WINDOWPOSCHANGED() AFX_WND_ENTRY(WM_WINDOWPOSCHANGED, AfxSig_v_POS, void (AFX_MSG_CALL CWnd::*)(WINDOWPOS*), &ThisClass::OnWindowPosChanged)
#define ON_WM_NCHITTEST() AFX_WND_ENTRY(WM_NCHITTEST, AfxSig_l_p, LRESULT (AFX_MSG_CALL CWnd::*)(CPoint), &ThisClass::OnNcHitTest)
#define ON_WM_DRAWITEM() AFX_WND_ENTRY(WM_DRAWITEM, AfxSig_v_i_DIS, void (AFX_MSG_CALL CWnd::*)(int, LPDRAWITEMSTRUCT), &ThisClass::OnDrawItem)

// Any message, by number; the handler answers the message's result.
#define ON_MESSAGE(message, memberFxn) \
    AFX_WND_ENTRY(message, AfxSig_l_w_l, LRESULT (AFX_MSG_CALL CWnd::*)(WPARAM, LPARAM), memberFxn)

// A message registered at run time; nMessageVariable is a UINT holding RegisterWindowMessage's id.
// The entry keeps its address, so the variable may be set after the map was first read.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                    \
    { AFX_REGISTERED_MESSAGE_MARKER, 0, 0, 0, reinterpret_cast<UINT_PTR>(&(nMessageVariable)), \
      ::AfxToPmsg(static_cast<LRESULT (AFX_MSG_CALL CWnd::*)(WPARAM, LPARAM)>(memberFxn)) },

// ---------------------------------------------------------------------------------------------------
// Commands and control notifications sent to the parent

#define AFX_CMD_ENTRY(msg, code, id, idLast, sig, type, fn) \
    { msg, static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(static_cast<WORD>(id)), \
      static_cast<UINT>(static_cast<WORD>(idLast)), sig, ::AfxToPmsg(static_cast<type>(fn)) },

#define ON_COMMAND(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSigCmd_v, void (AFX_MSG_CALL CCmdTarget::*)(), memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AfxSigCmd_RANGE, void (AFX_MSG_CALL CCmdTarget::*)(UINT), memberFxn)
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, wNotifyCode, id, id, AfxSigCmd_v, void (AFX_MSG_CALL CCmdTarget::*)(), memberFxn)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, wNotifyCode, id, idLast, AfxSigCmd_RANGE, void (AFX_MSG_CALL CCmdTarget::*)(UINT), memberFxn)
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY, static_cast<int>(wNotifyCode), id, id, AfxSigNotify_v, void (AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY, static_cast<int>(wNotifyCode), id, idLast, AfxSigNotify_RANGE, void (AFX_MSG_CALL CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY, static_cast<int>(wNotifyCode), id, id, AfxSigNotify_EX, BOOL (AFX_MSG_CALL CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)

// ---------------------------------------------------------------------------------------------------
// Reflection: the child's own handlers for the notifications it sends to its parent. A plain
// reflection handler consumes the notification; an _EX handler answers whether it did, and FALSE
// lets the parent's map see the notification as well.

#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, AfxSigCmd_v, void (AFX_MSG_CALL CCmdTarget::*)(), memberFxn)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, AfxSigCmd_b, BOOL (AFX_MSG_CALL CCmdTarget::*)(), memberFxn)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<int>(wNotifyCode), 0, 0, AfxSigNotify_v, void (AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<int>(wNotifyCode), 0, 0, AfxSigNotify_b, BOOL (AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
