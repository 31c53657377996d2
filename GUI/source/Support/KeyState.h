#pragma once

#include <windows.h>

namespace Ostrel::GUI {

// Whether a key or mouse button was down when the message being handled was posted.
inline bool IsKeyDown(int key)
{
    return ::GetKeyState(key) < 0;
}

}  // namespace Ostrel::GUI
