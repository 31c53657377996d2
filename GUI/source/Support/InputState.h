#pragma once

#include <afxwin.h>

namespace Ostrel::GUI {

// Whether a key or mouse button was down when the message being handled was posted.
inline bool IsKeyDown(int key)
{
    return ::GetKeyState(key) < 0;
}

// Where the cursor is now, in the client coordinates of a window: for messages that carry no position.
inline CPoint CursorIn(HWND window)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(window, &cursor);
    return cursor;
}

}  // namespace Ostrel::GUI
