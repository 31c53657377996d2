// The window procedure: the thread state's last sent message is the message being handled and
// comes back after a nested send; Default() and GetCurrentMessage answer for it; messages sent from
// another thread run on the window's thread, nested sends across threads included; a framework
// exception thrown by a handler stops at the window procedure; a notification no map takes reaches
// the procedure the window was subclassed from.
#include <afxpriv.h>

#include "WindowTest.h"

#include <atomic>
#include <thread>

namespace {

const UINT WM_OUTER = WM_USER + 1;
const UINT WM_INNER = WM_USER + 2;
const UINT WM_WHERE = WM_USER + 3;
const UINT WM_BOUNCE = WM_USER + 4;
const UINT WM_THROW = WM_USER + 5;

class CProcWnd : public CWnd
{
public:
    CWnd* m_pOther = NULL;
    MSG m_seenBefore = {};
    MSG m_seenAfter = {};
    MSG m_seenInner = {};
    MSG m_current = {};
    HWND m_hWndBounceTo = NULL;
    bool m_bThrowInCreate = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        if (m_bThrowInCreate)
            AfxThrowNotSupportedException();
        return 0;
    }
    afx_msg LRESULT OnOuter(WPARAM, LPARAM)
    {
        m_seenBefore = AfxGetThreadState()->m_lastSentMsg;
        m_pOther->SendMessage(WM_INNER, 21, 22);
        m_seenAfter = AfxGetThreadState()->m_lastSentMsg;
        m_current = *GetCurrentMessage();
        return 0;
    }
    afx_msg LRESULT OnInner(WPARAM, LPARAM)
    {
        m_seenInner = AfxGetThreadState()->m_lastSentMsg;
        return 0;
    }
    afx_msg LRESULT OnWhere(WPARAM wParam, LPARAM)
    {
        return static_cast<LRESULT>(::GetCurrentThreadId()) * 10 + static_cast<LRESULT>(wParam);
    }
    // Sends back to a window of the calling thread while that thread waits for this message.
    afx_msg LRESULT OnBounce(WPARAM wParam, LPARAM)
    {
        return ::SendMessage(m_hWndBounceTo, WM_WHERE, wParam, 0);
    }
    afx_msg LRESULT OnThrow(WPARAM, LPARAM)
    {
        AfxThrowResourceException();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProcWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_OUTER, &ThisClass::OnOuter)
    ON_MESSAGE(WM_INNER, &ThisClass::OnInner)
    ON_MESSAGE(WM_WHERE, &ThisClass::OnWhere)
    ON_MESSAGE(WM_BOUNCE, &ThisClass::OnBounce)
    ON_MESSAGE(WM_THROW, &ThisClass::OnThrow)
END_MESSAGE_MAP()

// A class procedure of its own, which answers the notifications it is given.
int g_notificationsSeen = 0;

LRESULT CALLBACK NotifiedClassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    ++g_notificationsSeen;
    return 42;
}

class WndProcTest : public OstrelTest::WindowTest
{
protected:
    void CreateWnd(CProcWnd& wnd, int nID)
    {
        ASSERT_TRUE(wnd.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 10, 10), Host(), nID));
    }
};

}  // namespace

TEST_F(WndProcTest, TheLastSentMessageIsCurrentInAHandlerAndRestoredAfterANestedSend)
{
    CProcWnd outer, inner;
    CreateWnd(outer, 1);
    CreateWnd(inner, 2);
    outer.m_pOther = &inner;
    MSG before = AfxGetThreadState()->m_lastSentMsg;

    outer.SendMessage(WM_OUTER, 11, 12);

    EXPECT_EQ(outer.m_hWnd, outer.m_seenBefore.hwnd);
    EXPECT_EQ(WM_OUTER, outer.m_seenBefore.message);
    EXPECT_EQ(11u, outer.m_seenBefore.wParam);
    EXPECT_EQ(12, outer.m_seenBefore.lParam);
    EXPECT_EQ(inner.m_hWnd, inner.m_seenInner.hwnd);
    EXPECT_EQ(WM_INNER, inner.m_seenInner.message);
    EXPECT_EQ(21u, inner.m_seenInner.wParam);
    EXPECT_EQ(outer.m_hWnd, outer.m_seenAfter.hwnd);
    EXPECT_EQ(WM_OUTER, outer.m_seenAfter.message);
    EXPECT_EQ(12, outer.m_seenAfter.lParam);
    EXPECT_EQ(WM_OUTER, outer.m_current.message);

    const MSG& after = AfxGetThreadState()->m_lastSentMsg;
    EXPECT_EQ(before.hwnd, after.hwnd);
    EXPECT_EQ(before.message, after.message);
}

TEST_F(WndProcTest, AMessageSentFromAnotherThreadRunsOnTheWindowsThread)
{
    CProcWnd wnd;
    CreateWnd(wnd, 3);
    const LRESULT lExpected = static_cast<LRESULT>(::GetCurrentThreadId()) * 10 + 7;
    std::atomic<bool> bDone(false);
    LRESULT lResult = 0;
    HWND hWnd = wnd.m_hWnd;
    std::thread worker([&] {
        lResult = ::SendMessage(hWnd, WM_WHERE, 7, 0);
        bDone = true;
    });
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return bDone.load(); }));
    worker.join();
    EXPECT_EQ(lExpected, lResult);
}

TEST_F(WndProcTest, NestedSendsAcrossThreadsRunEachHandlerOnItsOwnThread)
{
    // The worker owns a framework window; it sends to ours, whose handler sends back to the worker's
    // window while the worker is blocked in its send.
    CProcWnd wnd;
    CreateWnd(wnd, 4);
    HWND hWnd = wnd.m_hWnd;
    std::atomic<bool> bDone(false);
    LRESULT lResult = 0;
    DWORD dwWorkerId = 0;
    std::thread worker([&] {
        dwWorkerId = ::GetCurrentThreadId();
        CProcWnd own;
        if (!own.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0))
        {
            bDone = true;
            return;
        }
        EXPECT_EQ(&own, CWnd::FromHandlePermanent(own.m_hWnd));
        wnd.m_hWndBounceTo = own.m_hWnd;
        lResult = ::SendMessage(hWnd, WM_BOUNCE, 9, 0);
        own.DestroyWindow();
        bDone = true;
    });
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return bDone.load(); }));
    worker.join();
    EXPECT_EQ(static_cast<LRESULT>(dwWorkerId) * 10 + 9, lResult);
}

TEST_F(WndProcTest, AFrameworkExceptionStopsAtTheWindowProcedure)
{
    CProcWnd wnd;
    CreateWnd(wnd, 5);
    EXPECT_EQ(0, wnd.SendMessage(WM_THROW));
    EXPECT_TRUE(::IsWindow(wnd.m_hWnd));

    // In WM_CREATE it refuses the creation.
    CProcWnd refused;
    refused.m_bThrowInCreate = true;
    EXPECT_FALSE(refused.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 10, 10), Host(), 6));
    EXPECT_EQ(nullptr, refused.m_hWnd);
}

TEST_F(WndProcTest, DefaultAnswersForTheMessageBeingHandled)
{
    struct CCaptionWnd : public CWnd
    {
        // WM_GETTEXTLENGTH through DefWindowProc of the current message.
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_GETTEXTLENGTH)
                return Default() + 100;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    };
    CCaptionWnd wnd;
    ASSERT_TRUE(wnd.Create(NULL, _T("abcd"), WS_CHILD, CRect(0, 0, 10, 10), Host(), 7));
    EXPECT_EQ(104, wnd.GetWindowTextLength());
}

// The system's default procedure ignores notifications, so the framework may answer them itself; a
// window subclassed from a procedure of its own still gets those no map took.
TEST_F(WndProcTest, AnUnhandledNotificationReachesTheProcedureTheWindowWasSubclassedFrom)
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = &NotifiedClassProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = _T("OstrelTestNotifiedClass");
    ::RegisterClass(&wc);
    HWND hWnd = ::CreateWindow(wc.lpszClassName, _T(""), WS_CHILD, 0, 0, 10, 10, Host()->GetSafeHwnd(), NULL,
                               wc.hInstance, NULL);
    ASSERT_TRUE(hWnd != NULL);
    CWnd subclassed;
    ASSERT_TRUE(subclassed.SubclassWindow(hWnd));
    CWnd plain;
    ASSERT_TRUE(plain.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 10, 10), Host(), 8));

    g_notificationsSeen = 0;
    NMHDR header = {hWnd, 1, 5};
    EXPECT_EQ(42, subclassed.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header)));
    EXPECT_EQ(1, g_notificationsSeen);
    header.hwndFrom = plain.GetSafeHwnd();
    EXPECT_EQ(0, plain.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header)));
    EXPECT_EQ(1, g_notificationsSeen);
    subclassed.DestroyWindow();
    plain.DestroyWindow();
}
