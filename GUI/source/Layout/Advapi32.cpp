/*
 * Binds three registry functions from advapi32.dll the first time any wrapper is called, and
 * forwards each call to them. The function-local static Binding is built once, with thread-safe
 * initialisation under C++11, and the module handle is kept for the process.
 */
#include "Advapi32.h"

#include "Support/ProcAddress.h"

#include <tchar.h>

namespace Ostrel::GUI {

namespace {

// Pointer types matching the registry functions' signatures; LPCTSTR follows the build's character
// width.
typedef LONG(WINAPI* RegOpenKeyExFunction)(HKEY, LPCTSTR, DWORD, REGSAM, PHKEY);
typedef LONG(WINAPI* RegQueryValueExFunction)(HKEY, LPCTSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD);
typedef LONG(WINAPI* RegCloseKeyFunction)(HKEY);

#ifdef _UNICODE
// GetProcAddress takes narrow names, so the build picks the W or the A export by name.
const char kOpenName[] = "RegOpenKeyExW";
const char kQueryName[] = "RegQueryValueExW";
#else
const char kOpenName[] = "RegOpenKeyExA";
const char kQueryName[] = "RegQueryValueExA";
#endif

}  // namespace

struct CAdvapi32::Binding
{
    RegOpenKeyExFunction open = NULL;
    RegQueryValueExFunction query = NULL;
    RegCloseKeyFunction close = NULL;

    Binding()
    {
        // A failed load leaves all three pointers null, so every wrapper answers
        // ERROR_INVALID_FUNCTION.
        const HMODULE module = ::LoadLibrary(_T("advapi32.dll"));
        if (module == NULL)
            return;
        open = BindProc<RegOpenKeyExFunction>(module, kOpenName);
        query = BindProc<RegQueryValueExFunction>(module, kQueryName);
        // RegCloseKey has one export for both widths.
        close = BindProc<RegCloseKeyFunction>(module, "RegCloseKey");
    }
};

const CAdvapi32::Binding& CAdvapi32::GetBinding()
{
    static const Binding binding;
    return binding;
}

LONG CAdvapi32::RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD options, REGSAM access, PHKEY result)
{
    const Binding& binding = GetBinding();
    // A missing function answers ERROR_INVALID_FUNCTION without writing the out parameter.
    return binding.open ? binding.open(key, subKey, options, access, result) : ERROR_INVALID_FUNCTION;
}

LONG CAdvapi32::RegQueryValueEx(HKEY key, LPCTSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                LPDWORD size)
{
    const Binding& binding = GetBinding();
    return binding.query ? binding.query(key, valueName, reserved, type, data, size) : ERROR_INVALID_FUNCTION;
}

LONG CAdvapi32::RegCloseKey(HKEY key)
{
    const Binding& binding = GetBinding();
    return binding.close ? binding.close(key) : ERROR_INVALID_FUNCTION;
}

}  // namespace Ostrel::GUI
