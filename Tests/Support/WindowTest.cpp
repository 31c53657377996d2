#include "WindowTest.h"

#include <ole2.h>

#include <algorithm>

namespace OstrelTest {

namespace {

// Dispatches one message taken from the queue; false when there was none.
bool DispatchOne()
{
    MSG msg;
    if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        return false;
    if (msg.message == WM_QUIT)
    {
        // A test's WM_QUIT is meant for a loop that is not running: put it back for that loop.
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
    return true;
}

BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

}  // namespace

bool PumpUntil(const std::function<bool()>& bDone, DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        while (DispatchOne())
        {
            if (bDone())
                return true;
        }
        if (bDone())
            return true;
        DWORD dwElapsed = ::GetTickCount() - dwStart;
        if (dwElapsed >= dwTimeoutMs)
            return false;
        // Wakes for any message, input included. Sent messages are served inside the wait, which
        // then goes on waiting, and a condition set by another thread wakes nobody: the wait is
        // short, so that such a condition is seen soon after it holds.
        const DWORD kLongestWaitMs = 10;
        ::MsgWaitForMultipleObjectsEx(0, NULL, std::min(kLongestWaitMs, dwTimeoutMs - dwElapsed), QS_ALLINPUT,
                                      MWMO_INPUTAVAILABLE);
    }
}

void PumpPending()
{
    while (DispatchOne())
    {
    }
}

void PumpFor(DWORD dwMs)
{
    PumpUntil([] { return false; }, dwMs);
}

void EnsureOleInitialized()
{
    static thread_local bool s_bDone = false;
    if (!s_bDone)
    {
        HRESULT hr = ::OleInitialize(NULL);
        ASSERT_TRUE(SUCCEEDED(hr)) << "OleInitialize failed: 0x" << std::hex << hr;
        s_bDone = true;
    }
}

// ---------------------------------------------------------------------------------------------------

class WindowTest::HostWnd : public CWnd
{
public:
    std::vector<HostNotification> m_notifications;
    HostHandler m_handler;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && lParam != 0)
            m_notifications.push_back(
                { WM_COMMAND, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam) });
        else if (message == WM_NOTIFY && lParam != 0)
        {
            const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
            m_notifications.push_back({ WM_NOTIFY, static_cast<UINT>(pHdr->idFrom), static_cast<int>(pHdr->code),
                                        pHdr->hwndFrom });
        }
        LRESULT lResult = 0;
        if (m_handler && m_handler(message, wParam, lParam, &lResult))
            return lResult;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

WindowTest::WindowTest() : m_pHost(NULL)
{
}

WindowTest::~WindowTest()
{
    delete m_pHost;
}

void WindowTest::SetUp()
{
    EnsureOleInitialized();
    m_pHost = new HostWnd;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    CRect rcWindow(40, 40, 40 + 640, 40 + 480);
    ::AdjustWindowRectEx(&rcWindow, WS_OVERLAPPEDWINDOW, FALSE, 0);
    ASSERT_TRUE(m_pHost->CreateEx(0, lpszClass, _T("Test host"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                                  rcWindow, NULL, 0));
    m_pHost->UpdateWindow();
    PumpPending();
}

void WindowTest::TearDown()
{
    // The handler may capture the test's locals, which are gone by now.
    if (m_pHost != NULL)
        m_pHost->m_handler = nullptr;
    if (m_pHost != NULL && m_pHost->m_hWnd != NULL)
        m_pHost->DestroyWindow();
    std::vector<HWND> leftovers;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&leftovers));
    for (HWND hWnd : leftovers)
    {
        // The system's helper windows, and the grid library's hidden window that lives as long as the
        // library, stay.
        TCHAR szClass[32] = {};
        ::GetClassName(hWnd, szClass, _countof(szClass));
        if (::IsWindow(hWnd) && lstrcmpi(szClass, _T("IME")) != 0 && lstrcmpi(szClass, _T("MSCTFIME UI")) != 0 &&
            lstrcmp(szClass, _T("Ostrel.Grid.Dispatcher")) != 0)
            ::DestroyWindow(hWnd);
    }
    PumpPending();
    CWnd::DeleteTempMap();
}

CWnd* WindowTest::Host() const
{
    return m_pHost;
}

HWND WindowTest::HostHwnd() const
{
    return m_pHost->GetSafeHwnd();
}

CRect WindowTest::HostClientRect() const
{
    CRect rc;
    ::GetClientRect(HostHwnd(), &rc);
    return rc;
}

const std::vector<HostNotification>& WindowTest::HostNotifications() const
{
    return m_pHost->m_notifications;
}

void WindowTest::ClearHostNotifications()
{
    m_pHost->m_notifications.clear();
}

void WindowTest::SetHostHandler(HostHandler handler)
{
    m_pHost->m_handler = std::move(handler);
}

}  // namespace OstrelTest
