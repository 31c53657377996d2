// The message pump and the application: PreTranslateMessage sees a message before its window, from
// the window up to the main window; Run ends at WM_QUIT with ExitInstance's answer and does the
// idle-time clean-up; the application object and the Afx globals; registered window classes.
#include <afxwin.h>

#include "WindowTest.h"

#include <string>
#include <thread>
#include <vector>

namespace {

// Shared, ordered log of what every CKeyWnd sees. PumpTest::SetUp clears it, so each test starts
// empty.
std::vector<std::string> g_threadCalls;

// Records what PreTranslateMessage and the window see of WM_KEYDOWN; swallows VK_F2.
class CKeyWnd : public CWnd
{
public:
    // With the default of 0, no ordinary virtual-key code matches, so nothing is swallowed.
    explicit CKeyWnd(const char* pszName, WPARAM vkSwallow = 0) : m_pszName(pszName), m_vkSwallow(vkSwallow) {}

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Only key-downs are logged or swallowed. Every other message is left to go on as usual.
        if (pMsg->message != WM_KEYDOWN)
            return FALSE;
        g_threadCalls.push_back(std::string(m_pszName) + " pre " + std::to_string(pMsg->wParam));
        // Returning TRUE ends the walk up the parent chain and keeps the message from being
        // dispatched.
        return pMsg->wParam == m_vkSwallow;
    }

protected:
    // Logged only when the message reaches this window's map, i.e. when no PreTranslateMessage
    // swallowed it.
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { g_threadCalls.push_back(std::string(m_pszName) + " key " + std::to_string(nChar)); }
    DECLARE_MESSAGE_MAP()

private:
    const char* m_pszName;
    WPARAM m_vkSwallow;
};

BEGIN_MESSAGE_MAP(CKeyWnd, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class CCountingThread : public CWinThread
{
public:
    int m_nIdleCalls = 0;
    int m_nExitCalls = 0;
    BOOL OnIdle(LONG lCount) override
    {
        ++m_nIdleCalls;
        return CWinThread::OnIdle(lCount);
    }
    int ExitInstance() override
    {
        ++m_nExitCalls;
        // Shifts the base answer by 1000, so a Run result of 1005 after a quit code of 5 shows
        // that ExitInstance's answer became Run's.
        return CWinThread::ExitInstance() + 1000;
    }
};

class PumpTest : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        // The log is cleared after the base setup, so setup-time activity cannot show up in the
        // expected sequences.
        g_threadCalls.clear();
    }
};

}  // namespace

TEST_F(PumpTest, PreTranslateMessageWalksFromTheWindowToTheMainWindowBeforeDispatch)
{
    CKeyWnd main("main"), child("child", VK_F2), grandchild("grandchild");
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), NULL, 0));
    ASSERT_TRUE(child.Create(NULL, _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &main, 2));
    ASSERT_TRUE(grandchild.Create(NULL, _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &child, 3));
    // Flushes the messages from window creation, so that each PumpMessage below takes one posted
    // key-down.
    OstrelTest::PumpPending();

    CWinThread thread;
    // The PreTranslateMessage walk climbs from the target window and stops at this main window.
    thread.m_pMainWnd = &main;
    grandchild.PostMessage(WM_KEYDOWN, 'A', 1);
    grandchild.PostMessage(WM_KEYDOWN, VK_F2, 1);
    ASSERT_TRUE(thread.PumpMessage());
    ASSERT_TRUE(thread.PumpMessage());
    // 65 is 'A' and 113 is VK_F2. The F2 walk stops at the child, so main never sees it and the
    // grandchild's OnKeyDown never runs.
    const std::vector<std::string> expected = {
        "grandchild pre 65", "child pre 65", "main pre 65", "grandchild key 65",  // dispatched
        "grandchild pre 113", "child pre 113",                                    // swallowed by the child
    };
    EXPECT_EQ(expected, g_threadCalls);
    // Cleared so the thread holds no pointer to the stack window.
    thread.m_pMainWnd = NULL;
}

TEST_F(PumpTest, AWindowOutsideTheMainWindowStillOffersItsMessagesToTheMainWindow)
{
    CKeyWnd main("main"), other("other");
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    CWinThread thread;
    thread.m_pMainWnd = &main;
    other.PostMessage(WM_KEYDOWN, 'B', 1);
    ASSERT_TRUE(thread.PumpMessage());
    // other is an unrelated popup, not a child of main, yet main is still offered the message
    // after other and before dispatch.
    EXPECT_EQ((std::vector<std::string>{ "other pre 66", "main pre 66", "other key 66" }), g_threadCalls);
    thread.m_pMainWnd = NULL;
}

TEST_F(PumpTest, RunEndsAtQuitWithExitInstanceAndCleansTemporaryObjectsWhenIdle)
{
    // A plain Static window made through the API rather than a CWnd, so FromHandle can only give a
    // temporary object for it.
    HWND hWndForeign = ::CreateWindowEx(0, _T("Static"), _T(""), WS_CHILD, 0, 0, 5, 5, HostHwnd(), NULL, NULL, NULL);
    CCountingThread thread;
    CWnd* pTemp = CWnd::FromHandle(hWndForeign);
    ASSERT_NE(nullptr, pTemp);

    // The queue is empty: Run goes idle first (which deletes the temporary object), then takes the
    // posted message and the quit.
    bool bSeenPosted = false;
    // When the host receives the message posted at idle time, it posts a quit with code 5.
    // Returning false leaves the message to its usual handling.
    SetHostHandler([&](UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_USER + 9)
        {
            bSeenPosted = true;
            ::PostQuitMessage(5);
        }
        return false;
    });
    // Posts one message to the host the first time OnIdle reports no more idle work. It then
    // clears m_hWnd, so it posts only once.
    struct CPoster : public CCountingThread
    {
        HWND m_hWnd = NULL;
        BOOL OnIdle(LONG lCount) override
        {
            BOOL bMore = CCountingThread::OnIdle(lCount);
            if (!bMore && m_hWnd != NULL)
            {
                ::PostMessage(m_hWnd, WM_USER + 9, 0, 0);
                m_hWnd = NULL;
            }
            return bMore;
        }
    } poster;
    poster.m_hWnd = HostHwnd();
    // The quit code of 5 plus the 1000 added by CCountingThread::ExitInstance.
    EXPECT_EQ(1005, poster.Run());
    EXPECT_TRUE(bSeenPosted);
    EXPECT_EQ(1, poster.m_nExitCalls);
    // OnIdle(0) still asks for more work and OnIdle(1) does not, so the first post, and thus the
    // quit, needs at least two idle calls.
    EXPECT_GE(poster.m_nIdleCalls, 2);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndForeign));
    // The temporary object went at idle time: a new one is made now.
    EXPECT_EQ(hWndForeign, CWnd::FromHandle(hWndForeign)->m_hWnd);
}

TEST_F(PumpTest, TheMainWindowsDestructionEndsTheLoop)
{
    CWinThread thread;
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    CWinThread* pOld = pState->m_pCurrentWinThread;
    // Run and AfxGetMainWnd read the current thread from the thread state. The old value is saved
    // here and restored at the end.
    pState->m_pCurrentWinThread = &thread;  // as the thread's own CWinThread would be
    CWnd* pMain = new CWnd;
    ASSERT_TRUE(pMain->CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    thread.m_pMainWnd = pMain;
    EXPECT_EQ(pMain, AfxGetMainWnd());
    pMain->PostMessage(WM_CLOSE);  // DefWindowProc destroys the window
    // With the main window gone, the loop ends with 0, and the thread's m_pMainWnd is cleared.
    EXPECT_EQ(0, thread.Run());
    EXPECT_EQ(nullptr, thread.m_pMainWnd);
    EXPECT_EQ(nullptr, pMain->m_hWnd);
    // Only the window was destroyed. The heap object itself is freed here.
    delete pMain;
    pState->m_pCurrentWinThread = pOld;
}

// ---------------------------------------------------------------------------------------------------

TEST(Application, TheApplicationObjectIsTheProcesssAndItsThreads)
{
    // Before an application object is constructed, no application is registered.
    ASSERT_EQ(nullptr, AfxGetApp());
    {
        CWinApp app(_T("Ostrel test"));
        EXPECT_EQ(&app, AfxGetApp());
        EXPECT_EQ(&app, AfxGetThread());
        EXPECT_STREQ(_T("Ostrel test"), app.m_pszAppName);
        EXPECT_EQ(::GetModuleHandle(NULL), AfxGetInstanceHandle());
        EXPECT_EQ(::GetModuleHandle(NULL), AfxGetResourceHandle());
        EXPECT_EQ(::GetCurrentThreadId(), app.m_nThreadID);
        EXPECT_EQ(nullptr, AfxGetMainWnd());
        EXPECT_TRUE(app.InitInstance());

        // A non-null sentinel, so that a null result proves the worker thread wrote it.
        CWinThread* pOnWorker = reinterpret_cast<CWinThread*>(1);
        std::thread worker([&] { pOnWorker = AfxGetThread(); });
        worker.join();
        // A worker started with std::thread has no CWinThread of its own.
        EXPECT_EQ(nullptr, pOnWorker);
    }
    // Destroying the application unregisters it as both application and thread.
    EXPECT_EQ(nullptr, AfxGetApp());
    EXPECT_EQ(nullptr, AfxGetThread());

    CWinApp unnamed;
    // Without a name, the application takes the executable's name, with no extension, as the Find
    // for '.' shows.
    EXPECT_NE(0, lstrlen(unnamed.m_pszAppName));  // the exe's name
    EXPECT_EQ(-1, CString(unnamed.m_pszAppName).Find(_T('.')));
}

TEST(Application, PrinterDefaultsComeFromTheDefaultPrinterAndStayWithTheApplication)
{
    CWinApp app;
    PRINTDLG pd = {};
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&pd)) << "the test prefix has a default printer";
    ASSERT_NE(nullptr, pd.hDevNames);
    ASSERT_NE(nullptr, pd.hDevMode);
    const DEVNAMES* pNames = static_cast<const DEVNAMES*>(::GlobalLock(pd.hDevNames));
    // DEVNAMES offsets count characters from the start of the structure, hence the arithmetic on
    // an LPCTSTR.
    CString strDevice = reinterpret_cast<LPCTSTR>(pNames) + pNames->wDeviceOffset;
    ::GlobalUnlock(pd.hDevNames);
    EXPECT_EQ(CString(_T("Ostrel Test Printer")), strDevice);

    PRINTDLG again = {};
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&again));
    // The second call returns the same handle, so the application keeps the defaults it obtained
    // the first time.
    EXPECT_EQ(pd.hDevNames, again.hDevNames);
}

TEST(WindowClasses, RegisteredClassesAreNamedByTheirAttributes)
{
    HCURSOR hCursor = ::LoadCursor(NULL, IDC_CROSS);
    // Window-class names follow from the attributes: equal style and cursor give the same name,
    // and a different style or no cursor gives a different one.
    CString strA = AfxRegisterWndClass(CS_DBLCLKS, hCursor);
    CString strB = AfxRegisterWndClass(CS_DBLCLKS, hCursor);
    CString strC = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW, hCursor);
    CString strD = AfxRegisterWndClass(0);
    EXPECT_EQ(0, strA.Find(_T("Afx:")));
    EXPECT_EQ(strA, strB);
    EXPECT_NE(strA, strC);
    EXPECT_NE(strA, strD);

    WNDCLASS wc = {};
    // The class registered for strC really has the requested style and cursor.
    ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), strC, &wc));
    EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW), wc.style);
    EXPECT_EQ(hCursor, wc.hCursor);

    WNDCLASS mine = {};
    mine.lpfnWndProc = &::DefWindowProc;
    mine.hInstance = AfxGetInstanceHandle();
    mine.lpszClassName = _T("Ostrel.Test.Class");
    EXPECT_TRUE(AfxRegisterClass(&mine));
    EXPECT_TRUE(AfxRegisterClass(&mine));  // already there is fine
}
