/*
 * Dispatches a window message to one virtual handler per mouse, keyboard, sizing or scroll
 * message, unpacking wParam and lParam into that handler's arguments. Every handler here does
 * nothing and answers false, so a derived class overrides only those it needs, and ProcessMessage
 * answers whatever the chosen handler returns.
 */
#include "Input/UserInputHelper.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// Virtual, so a helper deleted through this class runs the derived destructor.
CUserInputHelper::~CUserInputHelper() {}

bool CUserInputHelper::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // flags and key are the same wParam, named for the mouse and for the key messages.
    const UINT flags = static_cast<UINT>(wParam);
    const UINT key = static_cast<UINT>(wParam);
    // For key messages the low word of lParam is the repeat count and the high word holds the scan
    // code and key flags.
    const UINT repeat = LOWORD(lParam);
    const UINT keyFlags = HIWORD(lParam);
    switch (message) {
    // LOWORD alone would turn x = -5 into 65531; MousePoint reads each word as a short.
    case WM_MOUSEMOVE: return OnMouseMove(flags, MousePoint(lParam), result);
    case WM_LBUTTONDOWN: return OnLButtonDown(flags, MousePoint(lParam), result);
    case WM_LBUTTONUP: return OnLButtonUp(flags, MousePoint(lParam), result);
    case WM_LBUTTONDBLCLK: return OnLButtonDblClk(flags, MousePoint(lParam), result);
    case WM_RBUTTONDOWN: return OnRButtonDown(flags, MousePoint(lParam), result);
    case WM_RBUTTONUP: return OnRButtonUp(flags, MousePoint(lParam), result);
    case WM_RBUTTONDBLCLK: return OnRButtonDblClk(flags, MousePoint(lParam), result);
    case WM_MBUTTONDOWN: return OnMButtonDown(flags, MousePoint(lParam), result);
    case WM_MBUTTONUP: return OnMButtonUp(flags, MousePoint(lParam), result);
    case WM_MBUTTONDBLCLK: return OnMButtonDblClk(flags, MousePoint(lParam), result);
    // lParam is the window gaining the capture; FromHandle may give a temporary MFC wrapper, valid
    // only while the message is handled.
    case WM_CAPTURECHANGED: return OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), result);
    case WM_SETCURSOR:
        // wParam is the window under the cursor, the low word of lParam the hit-test code, the
        // high word the mouse message.
        return OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam), result);
    case WM_MOUSELEAVE: return OnMouseLeave(result);
    case WM_MOUSEHOVER: return OnMouseHover(result);
    case WM_KEYDOWN: return OnKeyDown(key, repeat, keyFlags, result);
    case WM_KEYUP: return OnKeyUp(key, repeat, keyFlags, result);
    case WM_CHAR: return OnChar(key, repeat, keyFlags, result);
    case WM_DEADCHAR: return OnDeadChar(key, repeat, keyFlags, result);
    case WM_SYSKEYDOWN: return OnSysKeyDown(key, repeat, keyFlags, result);
    case WM_SYSKEYUP: return OnSysKeyUp(key, repeat, keyFlags, result);
    case WM_SYSCHAR: return OnSysChar(key, repeat, keyFlags, result);
    case WM_SYSDEADCHAR: return OnSysDeadChar(key, repeat, keyFlags, result);
    // wParam is the sizing type; lParam holds the new client width (low word) and height (high
    // word).
    case WM_SIZE: return OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam), result);
    case WM_HSCROLL:
        // The low word of wParam is the scroll code, the high word a 16-bit thumb position; lParam
        // is the scroll-bar control, or null for the window's own bar.
        return OnHScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), result);
    case WM_VSCROLL:
        return OnVScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), result);
    // Messages without a handler are answered false.
    default: return false;
    }
}

// Each default ignores its arguments and leaves *result untouched.
bool CUserInputHelper::OnMouseMove(UINT, CPoint, LRESULT*) { return false; }
bool CUserInputHelper::OnLButtonDown(UINT, CPoint, LRESULT*) { return false; }
bool CUserInputHelper::OnLButtonUp(UINT, CPoint, LRESULT*) { return false; }
bool CUserInputHelper::OnLButtonDblClk(UINT, CPoint, LRESULT*) { return false; }
bool CUserInputHelper::OnRButtonDown(UINT, CPoint, LRESULT*) { return false; }
bool CUserInputHelper::OnRButtonUp(UINT, CPoint, LRESULT*) { return false; }
bool CUserInputHelper::OnRButtonDblClk(UINT, CPoint, LRESULT*) { return false; }
bool CUserInputHelper::OnMButtonDown(UINT, CPoint, LRESULT*) { return false; }
bool CUserInputHelper::OnMButtonUp(UINT, CPoint, LRESULT*) { return false; }
bool CUserInputHelper::OnMButtonDblClk(UINT, CPoint, LRESULT*) { return false; }
bool CUserInputHelper::OnCaptureChanged(CWnd*, LRESULT*) { return false; }
bool CUserInputHelper::OnSetCursor(CWnd*, UINT, UINT, LRESULT*) { return false; }
bool CUserInputHelper::OnMouseLeave(LRESULT*) { return false; }
bool CUserInputHelper::OnMouseHover(LRESULT*) { return false; }
bool CUserInputHelper::OnKeyDown(UINT, UINT, UINT, LRESULT*) { return false; }
bool CUserInputHelper::OnKeyUp(UINT, UINT, UINT, LRESULT*) { return false; }
bool CUserInputHelper::OnChar(UINT, UINT, UINT, LRESULT*) { return false; }
bool CUserInputHelper::OnDeadChar(UINT, UINT, UINT, LRESULT*) { return false; }
bool CUserInputHelper::OnSysKeyDown(UINT, UINT, UINT, LRESULT*) { return false; }
bool CUserInputHelper::OnSysKeyUp(UINT, UINT, UINT, LRESULT*) { return false; }
bool CUserInputHelper::OnSysChar(UINT, UINT, UINT, LRESULT*) { return false; }
bool CUserInputHelper::OnSysDeadChar(UINT, UINT, UINT, LRESULT*) { return false; }
bool CUserInputHelper::OnSize(UINT, int, int, LRESULT*) { return false; }
bool CUserInputHelper::OnHScroll(UINT, UINT, CWnd*, LRESULT*) { return false; }
bool CUserInputHelper::OnVScroll(UINT, UINT, CWnd*, LRESULT*) { return false; }

}  // namespace Ostrel::GUI
