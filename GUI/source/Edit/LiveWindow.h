#pragma once

#include <afxwin.h>

namespace Ostrel::GUI {

// Whether a framework window object is there and still has its window.
inline bool IsLiveWindow(const CWnd* window)
{
    return window != nullptr && ::IsWindow(window->GetSafeHwnd());
}

}  // namespace Ostrel::GUI
