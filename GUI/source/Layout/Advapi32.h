#pragma once

#include <windows.h>

namespace Ostrel::GUI {

// The registry functions the grid uses, bound from advapi32.dll on first use. The library is loaded
// once per process and never freed. Each wrapper forwards to the bound function and answers
// ERROR_INVALID_FUNCTION when the library or the function is missing, so a caller's failure path
// covers a system without them. Names follow the build's character width.
class CAdvapi32
{
public:
    static LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD options, REGSAM access, PHKEY result);
    static LONG RegQueryValueEx(HKEY key, LPCTSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                LPDWORD size);
    static LONG RegCloseKey(HKEY key);

private:
    struct Binding;
    static const Binding& GetBinding();
};

}  // namespace Ostrel::GUI
