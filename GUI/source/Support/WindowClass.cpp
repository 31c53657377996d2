#include "Support/WindowClass.h"

namespace Ostrel::GUI {

bool RegisterLibraryWindowClass(LPCTSTR name, UINT style, HCURSOR cursor, HBRUSH background)
{
    WNDCLASS existing;
    if (::GetClassInfo(AfxGetInstanceHandle(), name, &existing))
        return true;
    WNDCLASS wc = {};
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return AfxRegisterClass(&wc) != FALSE;
}

}  // namespace Ostrel::GUI
