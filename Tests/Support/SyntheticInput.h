#pragma once

// Synthetic mouse and keyboard input through SendInput, for tests in SERIAL programs only (the
// cursor, the foreground window and the keyboard state belong to the whole desktop).
//
// The window-level helpers bring the window's top-level window to the foreground and, for keys,
// give the window the focus; they send the input and then pump the calling thread until the input
// has been handled. Points are in the window's client coordinates. The low-level functions only
// send: a test that must stay inside a modal loop (a drag) sends from a second thread with them.
#include <windows.h>

namespace OstrelTest {
namespace Input {

enum Button
{
    Left,
    Right,
    Middle
};

// --- window level ------------------------------------------------------------------------------------
void Click(HWND hWnd, POINT ptClient, Button button = Left);
void DoubleClick(HWND hWnd, POINT ptClient);
// Press at ptFrom, move to ptTo in nSteps even steps, release.
void Drag(HWND hWnd, POINT ptFrom, POINT ptTo, int nSteps = 5, Button button = Left);
// Moves the cursor over the point, then turns the wheel by nDelta (WHEEL_DELTA is one notch, positive
// away from the user).
void Wheel(HWND hWnd, POINT ptClient, int nDelta);
void MoveTo(HWND hWnd, POINT ptClient);
// One key pressed and released, with the modifiers held around it (VK_CONTROL, VK_SHIFT, VK_MENU as
// flags below).
enum Modifier
{
    NoModifier = 0,
    Shift = 1,
    Control = 2,
    Alt = 4
};
void KeyPress(HWND hWnd, WORD wVk, int nModifiers = NoModifier);
// Types the text as Unicode characters (WM_CHAR per character, no virtual keys).
void Type(HWND hWnd, LPCWSTR lpszText);

// Foreground for the window's top level, focus for the window.
void Activate(HWND hWnd);

// --- low level: send only --------------------------------------------------------------------------------
void SendMoveTo(POINT ptScreen);
void SendButton(Button button, bool bDown);
void SendWheel(int nDelta);
void SendKey(WORD wVk, bool bDown);

}  // namespace Input
}  // namespace OstrelTest
