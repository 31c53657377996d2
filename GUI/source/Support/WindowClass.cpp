/*
 * Registers a window class once per module instance, reusing a class GetClassInfo already finds;
 * the second overload uses the framework's current instance.
 */
#include "Support/WindowClass.h"

namespace Ostrel::GUI {

bool RegisterLibraryWindowClass(HINSTANCE instance, LPCTSTR name, UINT style, HCURSOR cursor, HBRUSH background)
{
    WNDCLASS existing;
    if (::GetClassInfo(instance, name, &existing))
        return true;
    WNDCLASS wc = {};
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = instance;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    // If another registration wins a race, this call fails with ERROR_CLASS_ALREADY_EXISTS, but
    // the class exists, so that counts as success.
    return AfxRegisterClass(&wc) != FALSE || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool RegisterLibraryWindowClass(LPCTSTR name, UINT style, HCURSOR cursor, HBRUSH background)
{
    return RegisterLibraryWindowClass(AfxGetInstanceHandle(), name, style, cursor, background);
}

}  // namespace Ostrel::GUI
