#pragma once

#include <afxwin.h>

namespace Ostrel::GUI {

// Registers a window class of the library for a module instance, with DefWindowProc as its procedure
// (the framework subclasses every window it creates), unless GetClassInfo finds a class of that name
// for that instance already; a class that another thread or module registers meanwhile counts as
// registered. True when the class exists afterwards. A NULL instance registers the class for the
// process's executable, where GetClassInfo with NULL also finds it.
bool RegisterLibraryWindowClass(HINSTANCE instance, LPCTSTR name, UINT style, HCURSOR cursor, HBRUSH background);

// The same for the framework's current instance.
bool RegisterLibraryWindowClass(LPCTSTR name, UINT style, HCURSOR cursor, HBRUSH background);

}  // namespace Ostrel::GUI
