/*
 * Turns window-level test actions into SendInput events and waits for their effects. Each helper
 * raises the target's top-level window, converts client points to screen points, sends events one
 * at a time, and then pumps pending messages through PumpPending. The Send functions only queue
 * input and check that each event was taken. This lets a second thread drive a modal loop while
 * the window's thread stays inside it. Keys carry their scan codes; typed text goes as Unicode
 * packets without virtual keys.
 */
#include "SyntheticInput.h"

#include "WindowTest.h"

namespace OstrelTest {
namespace Input {

namespace {

void Send(INPUT& input)
{
    // Sends one event per call, so a refused event is reported at the call that sent it.
    UINT nSent = ::SendInput(1, &input, sizeof(INPUT));
    EXPECT_EQ(1u, nSent) << "SendInput refused the event";
}

POINT ToScreen(HWND hWnd, POINT pt)
{
    ::ClientToScreen(hWnd, &pt);
    return pt;
}

// Absolute input is in 1/65536 of the primary screen. Rounded up, it maps back to the same pixel
// whether the system truncates or rounds the product.
LONG Normalise(LONG nPixel, int nExtent)
{
    // The 64-bit product avoids overflow from pixel 32768 on. For example, pixel 100 on 1920:
    // (6553600 + 1919) / 1920 = 3414, and 3414 × 1920 / 65536 = 100.02, which is pixel 100 either
    // way.
    return static_cast<LONG>((static_cast<LONGLONG>(nPixel) * 65536 + nExtent - 1) / nExtent);
}

DWORD ButtonFlag(Button button, bool bDown)
{
    switch (button)
    {
    case Right:
        return bDown ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    case Middle:
        return bDown ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
    // Any other value, Left included, means the left button.
    default:
        return bDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
}

// Input reaches the thread's queue before SendInput returns; handle it and what it causes.
void Settle()
{
    PumpPending();
}

// Modifiers go down as Control, Shift, Alt and come up in that same order.
void SendModifiers(int nModifiers, bool bDown)
{
    if (nModifiers & Control)
        SendKey(VK_CONTROL, bDown);
    if (nModifiers & Shift)
        SendKey(VK_SHIFT, bDown);
    if (nModifiers & Alt)
        SendKey(VK_MENU, bDown);
}

}  // namespace

void SendMoveTo(POINT ptScreen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = Normalise(ptScreen.x, ::GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Normalise(ptScreen.y, ::GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send(input);
}

void SendButton(Button button, bool bDown)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = ButtonFlag(button, bDown);
    Send(input);
}

void SendWheel(int nDelta)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(nDelta);
    Send(input);
}

void SendKey(WORD wVk, bool bDown)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = wVk;
    // The scan code is filled as well, so the key message's lParam carries one as a real key's
    // does.
    input.ki.wScan = static_cast<WORD>(::MapVirtualKey(wVk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = bDown ? 0 : KEYEVENTF_KEYUP;
    Send(input);
}

void Activate(HWND hWnd)
{
    HWND hWndTop = ::GetAncestor(hWnd, GA_ROOT);
    ::SetForegroundWindow(hWndTop);
    ::SetActiveWindow(hWndTop);
    ::SetFocus(hWnd);
    Settle();
}

void MoveTo(HWND hWnd, POINT ptClient)
{
    SendMoveTo(ToScreen(hWnd, ptClient));
    Settle();
}

// Brings the top level to the foreground but moves no focus; the press itself goes wherever the
// cursor is.
void Click(HWND hWnd, POINT ptClient, Button button)
{
    ::SetForegroundWindow(::GetAncestor(hWnd, GA_ROOT));
    SendMoveTo(ToScreen(hWnd, ptClient));
    SendButton(button, true);
    SendButton(button, false);
    Settle();
}

void DoubleClick(HWND hWnd, POINT ptClient)
{
    ::SetForegroundWindow(::GetAncestor(hWnd, GA_ROOT));
    SendMoveTo(ToScreen(hWnd, ptClient));
    // Two clicks at one point with no pause between them, so they fall within the system's
    // double-click time and rectangle.
    for (int i = 0; i < 2; ++i)
    {
        SendButton(Left, true);
        SendButton(Left, false);
    }
    Settle();
}

void Drag(HWND hWnd, POINT ptFrom, POINT ptTo, int nSteps, Button button)
{
    ::SetForegroundWindow(::GetAncestor(hWnd, GA_ROOT));
    SendMoveTo(ToScreen(hWnd, ptFrom));
    SendButton(button, true);
    // The press is handled before the first move.
    Settle();
    // Zero or negative steps become a single move straight to ptTo.
    if (nSteps < 1)
        nSteps = 1;
    for (int i = 1; i <= nSteps; ++i)
    {
        // Integer steps from ptFrom. For example, x from 0 to 10 in 3 steps gives 3, 6, 10, so the
        // last step lands exactly on ptTo.
        POINT pt = { ptFrom.x + (ptTo.x - ptFrom.x) * i / nSteps, ptFrom.y + (ptTo.y - ptFrom.y) * i / nSteps };
        SendMoveTo(ToScreen(hWnd, pt));
        Settle();
    }
    SendButton(button, false);
    Settle();
}

void Wheel(HWND hWnd, POINT ptClient, int nDelta)
{
    // Activated first, since wheel messages go to the focus window.
    Activate(hWnd);
    SendMoveTo(ToScreen(hWnd, ptClient));
    SendWheel(nDelta);
    Settle();
}

void KeyPress(HWND hWnd, WORD wVk, int nModifiers)
{
    Activate(hWnd);
    SendModifiers(nModifiers, true);
    SendKey(wVk, true);
    SendKey(wVk, false);
    SendModifiers(nModifiers, false);
    Settle();
}

void Type(HWND hWnd, LPCWSTR lpszText)
{
    Activate(hWnd);
    for (LPCWSTR p = lpszText; *p != 0; ++p)
    {
        // nUp 0 sends the key-down and 1 the key-up of the same character.
        for (int nUp = 0; nUp < 2; ++nUp)
        {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = *p;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (nUp ? KEYEVENTF_KEYUP : 0);
            Send(input);
        }
    }
    Settle();
}

}  // namespace Input
}  // namespace OstrelTest
