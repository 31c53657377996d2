/*
 * Calls uxtheme.dll's theme functions through pointers bound at run time, so drawing code can ask
 * for themes on systems that lack them. CThemeProvider::Instance returns one function-local
 * provider. Its Binding loads the library only on systems newer than Windows 2000 and keeps either
 * all five functions or none of them. Each wrapper checks IsAvailable first. When themes are
 * missing, a wrapper answers NULL or kNoThemes instead of calling through.
 */
#include <Ostrel/GUI/ThemeProvider.h>

#include <afx.h>

#include "Support/ProcAddress.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

typedef HTHEME(WINAPI* OpenThemeDataFunction)(HWND, LPCWSTR);
typedef HRESULT(WINAPI* CloseThemeDataFunction)(HTHEME);
typedef HRESULT(WINAPI* DrawThemeBackgroundFunction)(HTHEME, HDC, int, int, const RECT*, const RECT*);
typedef HRESULT(WINAPI* DrawThemeTextFunction)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*);
typedef HRESULT(WINAPI* EnableThemingFunction)(BOOL);

// What a wrapper answers when themes are not available.
const HRESULT kNoThemes = 1;

// Visual styles came after Windows 2000 (5.0).
bool SystemHasThemes()
{
    OSVERSIONINFOEX extended = {};
    extended.dwOSVersionInfoSize = sizeof extended;
    OSVERSIONINFO basic = {};
    basic.dwOSVersionInfoSize = sizeof basic;
    DWORD major = 0, minor = 0;
    // The extended structure is tried first, and the basic one only if the system rejects that
    // size.
    if (::GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(&extended))) {
        major = extended.dwMajorVersion;
        minor = extended.dwMinorVersion;
    } else if (::GetVersionEx(&basic)) {
        major = basic.dwMajorVersion;
        minor = basic.dwMinorVersion;
    } else {
        return false;
    }
    // For example, 5.1 and 6.0 give true, while 5.0 and 4.x give false. A version query that fails
    // counts as no themes.
    return major > 5 || (major == 5 && minor > 0);
}

}  // namespace

// All five functions bound, or all null.
struct CThemeProvider::Binding
{
    HMODULE module = NULL;
    OpenThemeDataFunction openThemeData = NULL;
    CloseThemeDataFunction closeThemeData = NULL;
    DrawThemeBackgroundFunction drawThemeBackground = NULL;
    DrawThemeTextFunction drawThemeText = NULL;
    EnableThemingFunction enableTheming = NULL;

    Binding()
    {
        if (!SystemHasThemes())
            return;
        module = ::LoadLibrary(_T("uxtheme.dll"));
        if (module == NULL)
            return;
        openThemeData = BindProc<OpenThemeDataFunction>(module, "OpenThemeData");
        closeThemeData = BindProc<CloseThemeDataFunction>(module, "CloseThemeData");
        drawThemeBackground = BindProc<DrawThemeBackgroundFunction>(module, "DrawThemeBackground");
        drawThemeText = BindProc<DrawThemeTextFunction>(module, "DrawThemeText");
        enableTheming = BindProc<EnableThemingFunction>(module, "EnableTheming");
        // One missing export drops the whole binding and frees the library, so IsComplete alone
        // tells whether every wrapper can call through.
        if (!IsComplete())
            Clear();
    }
    ~Binding() { Clear(); }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    bool IsComplete() const
    {
        return openThemeData != NULL && closeThemeData != NULL && drawThemeBackground != NULL &&
               drawThemeText != NULL && enableTheming != NULL;
    }

    void Clear()
    {
        openThemeData = NULL;
        closeThemeData = NULL;
        drawThemeBackground = NULL;
        drawThemeText = NULL;
        enableTheming = NULL;
        // Both the constructor and the destructor call Clear. Setting module back to NULL keeps
        // the second call from freeing the library twice.
        if (module != NULL)
            ::FreeLibrary(module);
        module = NULL;
    }
};

CThemeProvider& CThemeProvider::Instance()
{
    // Made on first use. The Binding, and with it the loaded library, lives until static
    // destruction.
    static CThemeProvider provider;
    return provider;
}

// m_binding is never null after construction, and every member dereferences it without a check.
CThemeProvider::CThemeProvider() : m_binding(new Binding) {}

CThemeProvider::~CThemeProvider()
{
    delete m_binding;
}

bool CThemeProvider::IsAvailable() const
{
    // True only when all five pointers are bound, since the constructor clears any partial
    // binding.
    return m_binding->IsComplete();
}

HTHEME CThemeProvider::OpenThemeData(HWND hwnd, LPCWSTR classList)
{
    // NULL is also what OpenThemeData answers when it fails, so one NULL check covers both a
    // missing library and a theme that would not open.
    if (!IsAvailable())
        return NULL;
    return m_binding->openThemeData(hwnd, classList);
}

HRESULT CThemeProvider::CloseThemeData(HTHEME theme)
{
    // kNoThemes is positive, so SUCCEEDED is true for it. A caller that needs to tell a missing
    // theme from real work compares against it directly.
    if (!IsAvailable())
        return kNoThemes;
    return m_binding->closeThemeData(theme);
}

HRESULT CThemeProvider::DrawThemeBackground(HTHEME theme, HDC hdc, int part, int state, const RECT* rect,
                                            const RECT* clip)
{
    if (!IsAvailable())
        return kNoThemes;
    return m_binding->drawThemeBackground(theme, hdc, part, state, rect, clip);
}

HRESULT CThemeProvider::DrawThemeText(HTHEME theme, HDC hdc, int part, int state, LPCWSTR text, int count,
                                      DWORD flags, DWORD flags2, const RECT* rect)
{
    if (!IsAvailable())
        return kNoThemes;
    return m_binding->drawThemeText(theme, hdc, part, state, text, count, flags, flags2, rect);
}

HRESULT CThemeProvider::EnableTheming(BOOL enable)
{
    if (!IsAvailable())
        return kNoThemes;
    return m_binding->enableTheming(enable);
}

}  // namespace Ostrel::GUI
