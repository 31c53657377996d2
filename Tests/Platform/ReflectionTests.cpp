// Reflection: a control's WM_COMMAND, WM_NOTIFY and WM_DRAWITEM go to the control's own handlers
// first; a plain reflection handler consumes the notification, an _EX handler answering FALSE lets
// the parent's map see it too, and a control without a CWnd is the parent's alone.
#include <afxwin.h>

#include "WindowTest.h"

#include <string>
#include <vector>

namespace {

const int kChildId = 42;
const UINT kNotifyCode = static_cast<UINT>(-1234);  // a WM_NOTIFY code below zero, as the common controls'

// Each handler appends its name here; tests clear it and compare the whole sequence to see which
// handlers ran and in what order.
std::vector<std::string> g_calls;

// The parent: maps the child's command and notification.
class CParentWnd : public CWnd
{
public:
    // Copied into *pResult by the parent's WM_NOTIFY handler, so it becomes SendMessage's answer
    // whenever that handler runs.
    LRESULT m_lNotifyResult = 0;

protected:
    afx_msg void OnChildClicked() { g_calls.push_back("parent clicked"); }
    afx_msg void OnChildChange() { g_calls.push_back("parent change"); }
    afx_msg void OnChildNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        g_calls.push_back("parent notify");
        EXPECT_EQ(static_cast<UINT_PTR>(kChildId), pNMHDR->idFrom);
        *pResult = m_lNotifyResult;
    }
    // The test expects the base-class call here to pass the draw request on to the child's
    // DrawItem, after the parent's own entry.
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
    {
        g_calls.push_back("parent drawitem");
        CWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(kChildId, &ThisClass::OnChildClicked)
    ON_EN_CHANGE(kChildId, &ThisClass::OnChildChange)
    ON_NOTIFY(kNotifyCode, kChildId, &ThisClass::OnChildNotify)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// The child: consumes BN_CLICKED; answers EN_CHANGE and the notification with what the test says.
class CChildWnd : public CWnd
{
public:
    // Returned by both _EX handlers: TRUE ends routing at the child, FALSE lets the parent's map
    // handle the notification as well.
    BOOL m_bConsume = TRUE;
    LRESULT m_lNotifyResult = 0;

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
    {
        g_calls.push_back("child drawitem " + std::to_string(lpDrawItemStruct->itemID));
    }

protected:
    // WM_DRAWITEM is handled directly by calling DrawItem and answering TRUE; every other
    // reflected message goes to the base class, which looks it up in the child's reflection map.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_DRAWITEM)
        {
            DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
            return TRUE;
        }
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    afx_msg void OnClicked() { g_calls.push_back("child clicked"); }
    afx_msg BOOL OnChange()
    {
        g_calls.push_back("child change");
        return m_bConsume;
    }
    afx_msg BOOL OnNotifyReflect(NMHDR* pNMHDR, LRESULT* pResult)
    {
        g_calls.push_back("child notify");
        EXPECT_EQ(kNotifyCode, pNMHDR->code);
        *pResult = m_lNotifyResult;
        return m_bConsume;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChildWnd, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, &ThisClass::OnClicked)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, &ThisClass::OnChange)
    ON_NOTIFY_REFLECT_EX(kNotifyCode, &ThisClass::OnNotifyReflect)
END_MESSAGE_MAP()

// A child whose notification handler is the plain form.
class CPlainNotifyChild : public CWnd
{
protected:
    // The plain form returns nothing, so the notification always stops here, with 99 as its
    // result.
    afx_msg void OnNotifyReflect(NMHDR*, LRESULT* pResult)
    {
        g_calls.push_back("child notify");
        *pResult = 99;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlainNotifyChild, CWnd)
    ON_NOTIFY_REFLECT(kNotifyCode, &ThisClass::OnNotifyReflect)
END_MESSAGE_MAP()

class ReflectionTest : public OstrelTest::WindowTest
{
protected:
    // The base SetUp comes first because the parent is created as a child of the host window.
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        g_calls.clear();
        ASSERT_TRUE(m_parent.Create(NULL, _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), Host(), 1));
    }

    // The low word of wParam carries the control id, the high word the notification code; lParam
    // names the control's window, which is how routing finds the child's object.
    LRESULT SendCommand(HWND hWndChild, UINT nCode)
    {
        return m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, nCode), reinterpret_cast<LPARAM>(hWndChild));
    }

    // The header lives on the stack, which is enough because SendMessage returns only after every
    // handler has run.
    LRESULT SendNotify(HWND hWndChild)
    {
        NMHDR hdr = { hWndChild, kChildId, kNotifyCode };
        return m_parent.SendMessage(WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&hdr));
    }

    CParentWnd m_parent;
};

}  // namespace

TEST_F(ReflectionTest, ReflectedCommandsReachTheChildFirst)
{
    CChildWnd child;
    ASSERT_TRUE(child.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 10, 10), &m_parent, kChildId));

    struct Case
    {
        UINT nCode;
        BOOL bConsume;
        std::vector<std::string> expected;
    };
    // BN_CLICKED uses the plain reflection form and always stops at the child; EN_CHANGE uses the
    // _EX form, so the parent runs only when the child answers FALSE.
    const Case cases[] = {
        { BN_CLICKED, TRUE, { "child clicked" } },  // plain reflection consumes
        { EN_CHANGE, TRUE, { "child change" } },
        { EN_CHANGE, FALSE, { "child change", "parent change" } },
    };
    for (const Case& c : cases)
    {
        g_calls.clear();
        child.m_bConsume = c.bConsume;
        SendCommand(child.m_hWnd, c.nCode);
        EXPECT_EQ(c.expected, g_calls) << "code " << c.nCode << " consume " << c.bConsume;
    }
}

TEST_F(ReflectionTest, ReflectedNotificationsAnswerTheChildsResultUnlessPassedOn)
{
    CChildWnd child;
    ASSERT_TRUE(child.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 10, 10), &m_parent, kChildId));
    child.m_lNotifyResult = 5;
    m_parent.m_lNotifyResult = 6;

    child.m_bConsume = TRUE;
    // Consumed: the answer is the child's 5 and the parent's handler never runs.
    EXPECT_EQ(5, SendNotify(child.m_hWnd));
    EXPECT_EQ((std::vector<std::string>{ "child notify" }), g_calls);

    g_calls.clear();
    child.m_bConsume = FALSE;
    // Passed on: the parent's handler runs after the child's, and its 6 replaces the child's
    // result.
    EXPECT_EQ(6, SendNotify(child.m_hWnd));
    EXPECT_EQ((std::vector<std::string>{ "child notify", "parent notify" }), g_calls);

    g_calls.clear();
    CPlainNotifyChild plain;
    // The header still carries kChildId, which the parent's map handles, so the parent's absence
    // from the calls shows the plain handler consumed it.
    ASSERT_TRUE(plain.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 10, 10), &m_parent, kChildId + 1));
    EXPECT_EQ(99, SendNotify(plain.m_hWnd));
    EXPECT_EQ((std::vector<std::string>{ "child notify" }), g_calls);
}

TEST_F(ReflectionTest, AControlWithoutAnObjectNotifiesOnlyTheParent)
{
    // A raw button has no CWnd of its own, so nothing is reflected and the parent's handlers take
    // both messages; the parent's default result of 0 is the notification's answer.
    HWND hWndButton = ::CreateWindowEx(0, _T("Button"), _T("b"), WS_CHILD | BS_PUSHBUTTON, 0, 0, 10, 10,
                                       m_parent.m_hWnd, reinterpret_cast<HMENU>(kChildId), NULL, NULL);
    ASSERT_NE(nullptr, hWndButton);
    SendCommand(hWndButton, BN_CLICKED);
    EXPECT_EQ(0, SendNotify(hWndButton));
    EXPECT_EQ((std::vector<std::string>{ "parent clicked", "parent notify" }), g_calls);
}

TEST_F(ReflectionTest, RealButtonClicksTravelTheSameRoad)
{
    // BM_CLICK makes the button send BN_CLICKED itself.
    CChildWnd button;
    ASSERT_TRUE(button.Create(_T("Button"), _T("b"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 40, 20),
                              &m_parent, kChildId));
    // The button's parent is m_parent, so the command takes the same reflection path as
    // SendCommand and the child consumes it.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ((std::vector<std::string>{ "child clicked" }), g_calls);
}

TEST_F(ReflectionTest, DrawItemReachesTheChildsDrawItem)
{
    CChildWnd child;
    ASSERT_TRUE(child.Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 10, 10), &m_parent, kChildId));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = kChildId;
    dis.itemID = 3;
    dis.hwndItem = child.m_hWnd;
    // The parent's OnDrawItem records first, then the child's DrawItem receives the struct with
    // item 3; the message answers TRUE.
    EXPECT_EQ(TRUE, m_parent.SendMessage(WM_DRAWITEM, kChildId, reinterpret_cast<LPARAM>(&dis)));
    EXPECT_EQ((std::vector<std::string>{ "parent drawitem", "child drawitem 3" }), g_calls);
}
