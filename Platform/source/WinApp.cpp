// CWinApp, the one application object, and the globals that answer from it.
#include <afxwin.h>

#include <stdio.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

// This is set by the first CWinApp constructor and cleared by that object's destructor. AfxGetApp
// and AfxGetInstanceHandle read it, and both see NULL before construction and after destruction.
CWinApp* volatile g_pApp = NULL;
// This stays NULL until AfxSetResourceHandle is called, and AfxGetResourceHandle then falls back
// to the instance handle.
HINSTANCE volatile g_hInstResource = NULL;

}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(NULL), m_pszExeName(NULL), m_hInstance(::GetModuleHandle(NULL)), m_lpCmdLine(NULL),
      m_nCmdShow(SW_SHOWNORMAL), m_hDevMode(NULL), m_hDevNames(NULL)
{
    // A second application object fails the assertion and is not registered, so the globals keep
    // answering from the first.
    ASSERT(g_pApp == NULL);  // one per process
    if (g_pApp == NULL)
        g_pApp = this;

    // The thread that constructs the application object becomes the one whose current thread
    // object is the application. m_hThread is the pseudo-handle, which is valid only inside that
    // thread.
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    pState->m_pCurrentWinThread = this;
    m_hThread = ::GetCurrentThread();
    m_nThreadID = ::GetCurrentThreadId();

    TCHAR szModule[MAX_PATH];
    DWORD nLength = ::GetModuleFileName(NULL, szModule, _countof(szModule));
    // When the path fills the buffer, the length equals the buffer size, so the last character is
    // overwritten with the terminator instead.
    szModule[nLength < _countof(szModule) ? nLength : _countof(szModule) - 1] = 0;
    m_strExeName = szModule;
    // The directory and the extension are stripped: "dir\app.exe" becomes "app".
    int nSlash = m_strExeName.ReverseFind(_T('\\'));
    if (nSlash >= 0)
        m_strExeName = m_strExeName.Mid(nSlash + 1);
    int nDot = m_strExeName.ReverseFind(_T('.'));
    if (nDot >= 0)
        m_strExeName = m_strExeName.Left(nDot);
    m_strAppName = lpszAppName != NULL ? CString(lpszAppName) : m_strExeName;
    // These pointers point into the CString members and stay valid only while those strings are
    // not reassigned.
    m_pszAppName = m_strAppName;
    m_pszExeName = m_strExeName;
    m_lpCmdLine = ::GetCommandLine();
}

CWinApp::~CWinApp()
{
    if (m_hDevMode != NULL)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames != NULL)
        ::GlobalFree(m_hDevNames);
    if (g_pApp == this)
        g_pApp = NULL;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return CWinThread::ExitInstance();
}

int CWinApp::Run()
{
    // Without a main window nothing could ever end the loop.
    if (m_pMainWnd == NULL)
        AfxPostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    ASSERT(pPrintDlg != NULL);
    // The default printer is fetched once and cached. The handles belong to the application, which
    // frees them in its destructor, so callers must not free them.
    if (m_hDevNames == NULL)
    {
        PRINTDLG pd;
        ZeroMemory(&pd, sizeof pd);
        pd.lStructSize = sizeof pd;
        pd.Flags = PD_RETURNDEFAULT;
        if (!::PrintDlg(&pd))
            return FALSE;  // no printer
        m_hDevMode = pd.hDevMode;
        m_hDevNames = pd.hDevNames;
    }
    pPrintDlg->hDevMode = m_hDevMode;
    pPrintDlg->hDevNames = m_hDevNames;
    return TRUE;
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    // The cursor is searched for as RT_GROUP_CURSOR because a cursor resource is located by its
    // group entry.
    return ::LoadCursor(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursor(MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return ::LoadCursor(NULL, lpszCursorName);
}

// ---------------------------------------------------------------------------------------------------

CWinApp* AFXAPI AfxGetApp()
{
    return g_pApp;
}

CWinThread* AFXAPI AfxGetThread()
{
    return AfxGetThreadState()->m_pCurrentWinThread;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != NULL ? pThread->GetMainWnd() : NULL;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    CWinApp* pApp = g_pApp;
    // With no application object, or one without an instance, the executable's module handle is
    // returned.
    return pApp != NULL && pApp->m_hInstance != NULL ? pApp->m_hInstance : ::GetModuleHandle(NULL);
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    HINSTANCE hInst = g_hInstResource;
    return hInst != NULL ? hInst : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_hInstResource = hInstResource;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    // The search tries the resource module first, then the instance. If neither holds the
    // resource, the resource module is returned, so the caller's load fails there.
    HINSTANCE hInst = AfxGetResourceHandle();
    if (::FindResource(hInst, lpszName, lpszType) != NULL)
        return hInst;
    HINSTANCE hInstApp = AfxGetInstanceHandle();
    if (hInstApp != hInst && ::FindResource(hInstApp, lpszName, lpszType) != NULL)
        return hInstApp;
    return hInst;
}

void AFXAPI AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass)
{
    ASSERT(lpWndClass != NULL && lpWndClass->lpszClassName != NULL);
    WNDCLASS wcExisting;
    // A class already registered for this instance counts as success, and its existing attributes
    // stay as they are.
    if (::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &wcExisting))
        return TRUE;
    // Another thread may have registered it since the look-up.
    return ::RegisterClass(lpWndClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The name is built in a per-thread buffer, so the next call on the same thread overwrites the
    // returned string. Equal arguments give equal names and so reuse one class.
    LPTSTR lpszName = AfxGetThreadState()->m_szTempClassName;
    const size_t nSize = _countof(AfxGetThreadState()->m_szTempClassName);
    HINSTANCE hInst = AfxGetInstanceHandle();
    int n;
    if (hCursor == NULL && hbrBackground == NULL && hIcon == NULL)
        n = _sntprintf(lpszName, nSize - 1, _T("Afx:%p:%x"), static_cast<void*>(hInst), nClassStyle);
    else
        n = _sntprintf(lpszName, nSize - 1, _T("Afx:%p:%x:%p:%p:%p"), static_cast<void*>(hInst), nClassStyle,
                       static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    // A negative count means the output was truncated, so the terminator goes at the buffer's last
    // character.
    lpszName[n < 0 ? nSize - 1 : static_cast<size_t>(n)] = 0;

    WNDCLASS wc;
    ZeroMemory(&wc, sizeof wc);
    wc.style = nClassStyle;
    // DefWindowProc is the class procedure; framework windows get AfxWndProc through subclassing
    // at creation.
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = hInst;
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = lpszName;
    // A registration failure is thrown rather than returned as NULL.
    if (!AfxRegisterClass(&wc))
        AfxThrowResourceException();
    return lpszName;
}
