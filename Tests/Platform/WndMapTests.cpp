// Window objects and handles: the permanent object answers for its window, a foreign window gets a
// temporary object until idle time, attaching binds without subclassing, and subclassing routes a
// live window through the map and gives its old procedure back.
#include <afxwin.h>

#include "AssertionCheck.h"
#include "WindowTest.h"

#include <string>
#include <thread>
#include <vector>

namespace {

// Records when PreSubclassWindow runs relative to the procedure swap, and each WM_CHAR it
// receives.
class CSubclassWnd : public CWnd
{
public:
    std::vector<std::string> m_calls;

protected:
    void PreSubclassWindow() override
    {
        // The handle is set and the old procedure still in place.
        bool bStillOld = ::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&AfxWndProc);
        m_calls.push_back(bStillOld ? "PreSubclassWindow" : "PreSubclassWindow too late");
    }
    afx_msg void OnChar(UINT nChar, UINT, UINT)
    {
        m_calls.push_back(std::string("Char ") + static_cast<char>(nChar));
        Default();  // the edit control still inserts the character
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclassWnd, CWnd)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class WndMapTest : public OstrelTest::WindowTest
{
protected:
    // Makes a raw Edit child of the host, outside the framework. For a child window, the menu
    // argument carries its control ID.
    HWND CreateEdit(int nID)
    {
        return ::CreateWindowEx(0, _T("Edit"), _T(""), WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, HostHwnd(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID)), NULL, NULL);
    }

    static CString TextOf(HWND hWnd)
    {
        // Holds at most 63 characters plus the terminator, enough for these short texts.
        TCHAR sz[64] = {};
        ::GetWindowText(hWnd, sz, _countof(sz));
        return sz;
    }
};

}  // namespace

TEST_F(WndMapTest, ForeignWindowsGetTemporaryObjectsUntilIdleTime)
{
    HWND hWndEdit = CreateEdit(1);
    ASSERT_NE(nullptr, hWndEdit);
    // A window made outside the framework has no permanent object.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndEdit));
    CWnd* pTemp = CWnd::FromHandle(hWndEdit);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hWndEdit, pTemp->m_hWnd);
    // Repeated lookups return the same temporary object until it is freed.
    EXPECT_EQ(pTemp, CWnd::FromHandle(hWndEdit));
    EXPECT_EQ(pTemp, Host()->GetDlgItem(1));
    EXPECT_EQ(nullptr, CWnd::FromHandle(NULL));

    // The idle-time work of the message loop deletes it, and leaves the window alone.
    CWinThread thread;
    // OnIdle(0) still asks for more work. OnIdle(1) reports none, and by then the temporary
    // objects are freed.
    EXPECT_TRUE(thread.OnIdle(0));
    EXPECT_FALSE(thread.OnIdle(1));
    EXPECT_TRUE(::IsWindow(hWndEdit));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndEdit));
    // The window survived, and a fresh lookup makes a new temporary object for it.
    EXPECT_EQ(hWndEdit, CWnd::FromHandle(hWndEdit)->m_hWnd);
}

TEST_F(WndMapTest, ThePermanentObjectAnswersForItsWindow)
{
    // For a window with a permanent object, FromHandle returns that object rather than a temporary
    // one.
    EXPECT_EQ(Host(), CWnd::FromHandle(HostHwnd()));
    EXPECT_EQ(Host(), CWnd::FromHandlePermanent(HostHwnd()));
    CWnd child;
    ASSERT_TRUE(child.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 10, 10), Host(), 2));
    EXPECT_EQ(&child, Host()->GetDlgItem(2));
    EXPECT_EQ(Host(), child.GetParent());
}

TEST_F(WndMapTest, AttachBindsWithoutSubclassingAndDetachReleases)
{
    HWND hWndEdit = CreateEdit(3);
    LONG_PTR pfnEdit = ::GetWindowLongPtr(hWndEdit, GWLP_WNDPROC);
    CWnd wnd;
    // Attach maps the handle to the object but leaves the edit control's procedure unchanged.
    ASSERT_TRUE(wnd.Attach(hWndEdit));
    EXPECT_EQ(&wnd, CWnd::FromHandle(hWndEdit));
    EXPECT_EQ(pfnEdit, ::GetWindowLongPtr(hWndEdit, GWLP_WNDPROC));

    {
        // A second owner is refused: the first keeps the window.
        OstrelTest::ExpectAssertions expected(1);
        CWnd other;
        EXPECT_FALSE(other.Attach(hWndEdit));
        EXPECT_EQ(nullptr, other.m_hWnd);
    }
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(hWndEdit));

    // Detach returns the handle and unmaps it, without destroying the window.
    EXPECT_EQ(hWndEdit, wnd.Detach());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndEdit));
    EXPECT_TRUE(::IsWindow(hWndEdit));
}

TEST_F(WndMapTest, DestroyingAnAttachedWindowReleasesTheObject)
{
    HWND hWndEdit = CreateEdit(4);
    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(hWndEdit));
    // Destroying an attached window still clears m_hWnd and the map, although its procedure was
    // never AfxWndProc.
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndEdit));
}

TEST_F(WndMapTest, SubclassingRoutesALiveWindowAndUnsubclassingRestoresIt)
{
    HWND hWndEdit = CreateEdit(5);
    LONG_PTR pfnEdit = ::GetWindowLongPtr(hWndEdit, GWLP_WNDPROC);
    CSubclassWnd wnd;
    // PreSubclassWindow ran before the swap, and afterwards the window's procedure is AfxWndProc.
    ASSERT_TRUE(wnd.SubclassWindow(hWndEdit));
    EXPECT_EQ((std::vector<std::string>{ "PreSubclassWindow" }), wnd.m_calls);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&AfxWndProc), ::GetWindowLongPtr(hWndEdit, GWLP_WNDPROC));

    ::SendMessage(hWndEdit, WM_CHAR, 'q', 1);
    EXPECT_EQ("Char q", wnd.m_calls.back());
    EXPECT_EQ(CString(_T("q")), TextOf(hWndEdit));  // the edit control's own procedure still ran

    EXPECT_EQ(hWndEdit, wnd.UnsubclassWindow());
    // UnsubclassWindow puts back the procedure that was in place before and unmaps the object.
    EXPECT_EQ(pfnEdit, ::GetWindowLongPtr(hWndEdit, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndEdit));
    wnd.m_calls.clear();
    ::SendMessage(hWndEdit, WM_CHAR, 'r', 1);
    // After unsubclassing, the object sees nothing, while the edit control still appends 'r'.
    EXPECT_TRUE(wnd.m_calls.empty());
    EXPECT_EQ(CString(_T("qr")), TextOf(hWndEdit));
}

TEST_F(WndMapTest, SubclassDlgItemFindsTheControlById)
{
    HWND hWndEdit = CreateEdit(6);
    CSubclassWnd wnd;
    // The host has no control with ID 99, so subclassing fails.
    EXPECT_FALSE(wnd.SubclassDlgItem(99, Host()));
    ASSERT_TRUE(wnd.SubclassDlgItem(6, Host()));
    EXPECT_EQ(hWndEdit, wnd.m_hWnd);
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(hWndEdit));
}

TEST_F(WndMapTest, ASubclassedWindowIsGivenBackWhenItDies)
{
    HWND hWndEdit = CreateEdit(7);
    CSubclassWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWndEdit));
    ::DestroyWindow(hWndEdit);
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndEdit));
}

TEST_F(WndMapTest, EachThreadSeesOnlyItsOwnObjects)
{
    // A non-null sentinel, so a null result proves the worker looked and found nothing.
    CWnd* pSeen = reinterpret_cast<CWnd*>(1);
    CWnd* pTemp = NULL;
    HWND hWndHost = HostHwnd();
    std::thread worker([&] {
        pSeen = CWnd::FromHandlePermanent(hWndHost);
        // The worker has no permanent object for the host, so FromHandle makes a temporary one in
        // that thread.
        pTemp = CWnd::FromHandle(hWndHost);
        EXPECT_EQ(hWndHost, pTemp->m_hWnd);
    });
    worker.join();
    EXPECT_EQ(nullptr, pSeen);
    // The worker's temporary object differs from this thread's permanent host object.
    EXPECT_NE(Host(), pTemp);
}
