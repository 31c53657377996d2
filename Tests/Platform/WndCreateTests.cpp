// Creation and destruction: the creation hook binds the object before the window's first message,
// PreCreateWindow shapes the window, a refused creation cleans up, and WM_NCDESTROY unmaps the
// object and ends with PostNcDestroy.
#include <afxwin.h>

#include "WindowTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Logs each creation and destruction step into m_calls, in order. Its flags can add a border,
// refuse PreCreateWindow, or set OnCreate's answer.
class CLifeWnd : public CWnd
{
public:
    std::vector<std::string> m_calls;
    HWND m_hWndSeenAtCreate = NULL;
    LPVOID m_pCreateParam = NULL;
    // Returned from OnCreate once the base succeeds. -1 refuses the creation.
    int m_nCreateAnswer = 0;
    bool m_bAddBorder = false;
    bool m_bRefusePreCreate = false;
    // When set, counts PostNcDestroy calls. It must outlive the window.
    int* m_pPostNcDestroyCount = NULL;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        m_calls.push_back("PreCreateWindow");
        if (m_bAddBorder)
            cs.style |= WS_BORDER;
        // A refusal returns before the base PreCreateWindow runs.
        return !m_bRefusePreCreate && CWnd::PreCreateWindow(cs);
    }
    // Records whether the handle was already bound when the framework offered the window for
    // subclassing.
    void PreSubclassWindow() override { m_calls.push_back(m_hWnd != NULL ? "PreSubclassWindow" : "PreSubclassWindow without handle"); }
    afx_msg LRESULT OnNcCreate(WPARAM, LPARAM)
    {
        m_calls.push_back("NcCreate");
        // Default hands WM_NCCREATE to the class's own procedure, so creation can go on.
        return Default();
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        m_calls.push_back("Create");
        // A failure in the base OnCreate refuses the creation before anything is recorded.
        if (CWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        m_hWndSeenAtCreate = m_hWnd;
        m_pCreateParam = lpCreateStruct->lpCreateParams;
        return m_nCreateAnswer;
    }
    afx_msg void OnDestroy()
    {
        m_calls.push_back("Destroy");
        CWnd::OnDestroy();
    }
    afx_msg void OnNcDestroy()
    {
        // Checked before the base OnNcDestroy, to show the object is still mapped at that point.
        m_calls.push_back(FromHandlePermanent(m_hWnd) == this ? "NcDestroy mapped" : "NcDestroy unmapped");
        CWnd::OnNcDestroy();
    }
    void PostNcDestroy() override
    {
        // By PostNcDestroy, m_hWnd must already be NULL.
        m_calls.push_back(m_hWnd == NULL ? "PostNcDestroy" : "PostNcDestroy with handle");
        if (m_pPostNcDestroyCount != NULL)
            ++*m_pPostNcDestroyCount;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLifeWnd, CWnd)
    ON_MESSAGE(WM_NCCREATE, &ThisClass::OnNcCreate)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

// Deletes itself when its window is gone, as frame windows do.
class CSelfDeletingWnd : public CWnd
{
public:
    explicit CSelfDeletingWnd(bool* pDeleted) : m_pDeleted(pDeleted) {}
    ~CSelfDeletingWnd() override { *m_pDeleted = true; }

protected:
    // Frees the object, so instances must come from new and m_pDeleted must outlive them.
    void PostNcDestroy() override { delete this; }

private:
    bool* m_pDeleted;
};

// Creates a child of its own while its creation is under way.
class COuterWnd : public CWnd
{
public:
    CLifeWnd m_inner;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        // Refuses the outer creation with -1 if the inner child cannot be created.
        return m_inner.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 5, 5), this, 1) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COuterWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class WndCreateTest : public OstrelTest::WindowTest
{
};

}  // namespace

TEST_F(WndCreateTest, TheObjectIsBoundBeforeTheFirstMessageOfADefWindowProcClass)
{
    CLifeWnd wnd;
    int nParam = 0;
    // The address of nParam travels as the creation parameter and must come back in OnCreate's
    // CREATESTRUCT.
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T("w"), WS_CHILD, CRect(0, 0, 20, 20), Host(), 3, &nParam));
    // PreSubclassWindow with a handle, before NcCreate, shows the object was bound before the
    // window's first message.
    const std::vector<std::string> expected = { "PreCreateWindow", "PreSubclassWindow", "NcCreate", "Create" };
    EXPECT_EQ(expected, wnd.m_calls);
    EXPECT_EQ(wnd.m_hWnd, wnd.m_hWndSeenAtCreate);
    EXPECT_EQ(&nParam, wnd.m_pCreateParam);
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    EXPECT_EQ(3, wnd.GetDlgCtrlID());
    // The window's procedure is the framework's AfxWndProc, which routes messages through the map.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&AfxWndProc), ::GetWindowLongPtr(wnd.m_hWnd, GWLP_WNDPROC));
}

TEST_F(WndCreateTest, ControlsOfSystemClassesKeepTheirOwnBehaviour)
{
    // The class's procedure (the edit control's) handles what the map does not.
    CLifeWnd edit;
    // An Edit window still reaches the map's OnCreate.
    ASSERT_TRUE(edit.Create(_T("Edit"), _T("abc"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), Host(), 4));
    EXPECT_NE(edit.m_calls.end(), std::find(edit.m_calls.begin(), edit.m_calls.end(), "Create"));
    // EM_SETSEL and EM_GETSEL are not in the map, so the edit control's own procedure answers
    // them.
    edit.SendMessage(EM_SETSEL, 1, 2);
    DWORD dwStart = 0, dwEnd = 0;
    edit.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    EXPECT_EQ(1u, dwStart);
    EXPECT_EQ(2u, dwEnd);
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_EQ(CString(_T("abc")), strText);
}

TEST_F(WndCreateTest, PreCreateWindowShapesTheWindowAndCanRefuseIt)
{
    CLifeWnd bordered;
    bordered.m_bAddBorder = true;
    ASSERT_TRUE(bordered.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 20, 20), Host(), 5));
    EXPECT_NE(0u, bordered.GetStyle() & WS_BORDER);

    CLifeWnd refused;
    refused.m_bRefusePreCreate = true;
    // A refusal in PreCreateWindow makes no window and sends no messages, yet the object still
    // ends with PostNcDestroy.
    EXPECT_FALSE(refused.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 20, 20), Host(), 6));
    EXPECT_EQ(nullptr, refused.m_hWnd);
    EXPECT_EQ((std::vector<std::string>{ "PreCreateWindow", "PostNcDestroy" }), refused.m_calls);
}

TEST_F(WndCreateTest, ACreationRefusedByOnCreateUnmapsAndEndsWithPostNcDestroy)
{
    CLifeWnd wnd;
    wnd.m_nCreateAnswer = -1;
    int nPostNcDestroy = 0;
    wnd.m_pPostNcDestroyCount = &nPostNcDestroy;
    EXPECT_FALSE(wnd.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 20, 20), Host(), 7));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(1, nPostNcDestroy);
    // The handle seen in OnCreate is destroyed and unmapped after the refusal.
    EXPECT_FALSE(::IsWindow(wnd.m_hWndSeenAtCreate));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(wnd.m_hWndSeenAtCreate));
}

TEST_F(WndCreateTest, DestructionUnmapsTheObjectThenCallsPostNcDestroy)
{
    CLifeWnd wnd;
    ASSERT_TRUE(wnd.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 20, 20), Host(), 8));
    HWND hWnd = wnd.m_hWnd;
    wnd.m_calls.clear();
    EXPECT_TRUE(wnd.DestroyWindow());
    const std::vector<std::string> expected = { "Destroy", "NcDestroy mapped", "PostNcDestroy" };
    EXPECT_EQ(expected, wnd.m_calls);
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    // With m_hWnd NULL, a second DestroyWindow fails.
    EXPECT_FALSE(wnd.DestroyWindow());  // nothing left to destroy
}

TEST_F(WndCreateTest, APostNcDestroyMayDeleteTheObject)
{
    bool bDeleted = false;
    // Allocated with new, because PostNcDestroy deletes it.
    CSelfDeletingWnd* pWnd = new CSelfDeletingWnd(&bDeleted);
    ASSERT_TRUE(pWnd->Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 20, 20), Host(), 9));
    HWND hWnd = pWnd->m_hWnd;
    EXPECT_TRUE(pWnd->DestroyWindow());
    // The object was deleted inside DestroyWindow, so pWnd must not be used after this.
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST_F(WndCreateTest, DestroyingTheParentUnmapsItsChildren)
{
    CLifeWnd parent;
    CLifeWnd child;
    ASSERT_TRUE(parent.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 50, 50), Host(), 10));
    ASSERT_TRUE(child.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 20, 20), &parent, 11));
    HWND hWndChild = child.m_hWnd;
    // Destroying the parent also destroys the child window, whose object is then unbound and gets
    // PostNcDestroy last.
    parent.DestroyWindow();
    EXPECT_EQ(nullptr, child.m_hWnd);
    EXPECT_EQ("PostNcDestroy", child.m_calls.back());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndChild));
}

TEST_F(WndCreateTest, DeletingTheObjectDestroysItsWindow)
{
    HWND hWnd = NULL;
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 20, 20), Host(), 12));
        hWnd = wnd.m_hWnd;
    }
    // Leaving the scope ran the CWnd destructor, which destroyed the window and unmapped it.
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST_F(WndCreateTest, ChildrenCreatedInsideOnCreateAreBoundToTheirOwnObjects)
{
    COuterWnd outer;
    ASSERT_TRUE(outer.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 50, 50), Host(), 13));
    EXPECT_EQ(&outer, CWnd::FromHandlePermanent(outer.m_hWnd));
    // The inner child, created during the outer's OnCreate, is bound to its own object and not to
    // the outer one.
    EXPECT_EQ(&outer.m_inner, CWnd::FromHandlePermanent(outer.m_inner.m_hWnd));
    EXPECT_EQ(outer.m_hWnd, ::GetParent(outer.m_inner.m_hWnd));
}
