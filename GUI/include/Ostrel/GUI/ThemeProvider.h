#pragma once

#include <Ostrel/Common/Export.h>

#include <windows.h>
#include <uxtheme.h>

namespace Ostrel::GUI {

// Themed drawing through uxtheme.dll, bound at run time on systems later than 5.0. All five functions
// are bound or none: without them every wrapper answers without calling anything (null or 1).
//
// One process-wide object, made on the first Instance() and destroyed when this library unloads; the
// library itself does not draw with it.
class OSTREL_API CThemeProvider
{
public:
    static CThemeProvider& Instance();

    bool IsAvailable() const;

    HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList);
    HRESULT CloseThemeData(HTHEME theme);
    HRESULT DrawThemeBackground(HTHEME theme, HDC hdc, int part, int state, const RECT* rect, const RECT* clip);
    HRESULT DrawThemeText(HTHEME theme, HDC hdc, int part, int state, LPCWSTR text, int count, DWORD flags,
                          DWORD flags2, const RECT* rect);
    HRESULT EnableTheming(BOOL enable);

    ~CThemeProvider();

private:
    struct Binding;

    CThemeProvider();
    CThemeProvider(const CThemeProvider&) = delete;
    CThemeProvider& operator=(const CThemeProvider&) = delete;

    Binding* m_binding;
};

}  // namespace Ostrel::GUI
