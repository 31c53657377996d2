// The few wrappers that do more than forward one call: style changes, owners and top-level parents,
// NULL-safe handles, the insert-after markers, and text into a CString.
#include <afxwin.h>

#include "WindowTest.h"

namespace {

class WndWrapperTest : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        ASSERT_TRUE(m_child.Create(NULL, _T("child text"), WS_CHILD, CRect(10, 20, 110, 70), Host(), 1));
    }
    CWnd m_child;
};

}  // namespace

TEST_F(WndWrapperTest, ModifyStyleAnswersWhetherAnythingChanged)
{
    EXPECT_TRUE(m_child.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED));
    EXPECT_NE(0u, m_child.GetStyle() & WS_BORDER);
    EXPECT_FALSE(m_child.ModifyStyle(0, WS_BORDER));
    EXPECT_TRUE(m_child.ModifyStyle(WS_BORDER, 0));
    EXPECT_EQ(0u, m_child.GetStyle() & WS_BORDER);
    EXPECT_TRUE(m_child.ModifyStyleEx(0, WS_EX_CLIENTEDGE));
    EXPECT_NE(0u, m_child.GetExStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(WndWrapperTest, TheOwnerIsTheParentUnlessSetAndTheTopLevelParentFollowsOwners)
{
    EXPECT_EQ(Host(), m_child.GetOwner());
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 10, 10), Host(), 0));
    m_child.SetOwner(&popup);
    EXPECT_EQ(&popup, m_child.GetOwner());
    EXPECT_EQ(Host(), m_child.GetParent());

    CWnd grandchild;
    ASSERT_TRUE(grandchild.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 5, 5), &popup, 2));
    EXPECT_EQ(Host(), grandchild.GetTopLevelParent());  // child -> owned popup -> its owner
    EXPECT_EQ(Host(), Host()->GetTopLevelParent());
    EXPECT_EQ(&popup, CWnd::GetSafeOwner(&grandchild));  // the first ancestor that is not a child
    HWND hWndTop = NULL;
    EXPECT_EQ(Host(), CWnd::GetSafeOwner(&m_child, &hWndTop));
    EXPECT_EQ(HostHwnd(), hWndTop);
}

TEST_F(WndWrapperTest, HandlesAreSafeThroughNullPointers)
{
    CWnd* volatile pNone = NULL;  // volatile: the compiler must not see the NULL and warn
    EXPECT_EQ(nullptr, pNone->GetSafeHwnd());
    EXPECT_EQ(nullptr, static_cast<HWND>(*pNone));
    EXPECT_EQ(m_child.m_hWnd, m_child.GetSafeHwnd());
    // NULL and the markers are accepted where an insert-after window is expected.
    CWnd other;
    ASSERT_TRUE(other.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 5, 5), Host(), 2));
    EXPECT_TRUE(m_child.SetWindowPos(NULL, 1, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    EXPECT_TRUE(m_child.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE));
    HWND hWndFirst = ::GetWindow(HostHwnd(), GW_CHILD);
    EXPECT_EQ(m_child.m_hWnd, ::GetWindow(hWndFirst, GW_HWNDLAST));
    EXPECT_TRUE(m_child.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE));
    EXPECT_EQ(m_child.m_hWnd, ::GetWindow(HostHwnd(), GW_CHILD));
}

TEST_F(WndWrapperTest, TextAndCoordinates)
{
    CString strText;
    m_child.GetWindowText(strText);
    EXPECT_EQ(CString(_T("child text")), strText);
    EXPECT_EQ(10, m_child.GetWindowTextLength());
    EXPECT_EQ(10, Host()->GetDlgItemText(1, strText));
    EXPECT_EQ(CString(_T("child text")), strText);

    CRect rc(0, 0, 100, 50);
    m_child.ClientToScreen(&rc);
    CRect rcWindow;
    m_child.GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow, rc);
    m_child.ScreenToClient(&rc);
    EXPECT_EQ(CRect(0, 0, 100, 50), rc);
}
