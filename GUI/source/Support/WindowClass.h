#pragma once

#include <afxwin.h>

namespace Ostrel::GUI {

// Registers a window class of the library for the framework's current instance, with DefWindowProc as
// its procedure (the framework subclasses every window it creates), unless a class of that name is
// registered there already. True when the class exists afterwards.
bool RegisterLibraryWindowClass(LPCTSTR name, UINT style, HCURSOR cursor, HBRUSH background);

}  // namespace Ostrel::GUI
