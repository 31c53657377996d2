// CDialog from templates in memory: the modal run with its owner disabled and enabled again, the
// pre-translation chain before the dialog manager, every way a modal loop can end, modeless dialogs,
// and dialog data exchange in both directions.
#include <afxwin.h>

#include "AssertionCheck.h"
#include "DialogTemplate.h"
#include "ModalCloser.h"
#include "WindowTest.h"

#include <string>

namespace {

using OstrelTest::DialogTemplate;
using OstrelTest::ModalCloser;

// Control IDs in MakeTemplate: the first two edits carry DDX_Text values and the third is
// subclassed onto m_edit by DDX_Control.
const WORD kIntEdit = 100;
const WORD kTextEdit = 101;
const WORD kControlEdit = 102;

// An edit that claims the Enter key before the dialog manager could turn it into IDOK.
class CEnterClaimingEdit : public CEdit
{
public:
    int m_nEntersClaimed = 0;
    int m_nSubclassed = 0;

    // Returning TRUE for an Enter keydown ends the pre-translation chain here, so CDialog's own
    // PreTranslateMessage, and the dialog manager behind it, never sees the key.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        {
            ++m_nEntersClaimed;
            return TRUE;
        }
        return CEdit::PreTranslateMessage(pMsg);
    }

protected:
    // Counted so a test can check that DDX_Control subclasses m_edit on the first exchange only.
    void PreSubclassWindow() override
    {
        ++m_nSubclassed;
        CEdit::PreSubclassWindow();
    }
};

class CTestDialog : public CDialog
{
public:
    int m_nValue = 7;
    CString m_strText = _T("seven");
    CEnterClaimingEdit m_edit;

    // What OnInitDialog saw.
    bool m_bInitialised = false;
    HWND m_hWndOwnerSeen = NULL;
    bool m_bOwnerEnabledSeen = true;
    int m_nEndInInit = 0;  // EndDialog with this from OnInitDialog when not 0

    // Owner and enabled state are read after the base class has run, while the dialog is being
    // created; in a modal run the owner should already be disabled, in a modeless one it stays
    // enabled. A dialog without an owner records false.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_bInitialised = true;
        m_hWndOwnerSeen = ::GetWindow(m_hWnd, GW_OWNER);
        m_bOwnerEnabledSeen = m_hWndOwnerSeen != NULL && ::IsWindowEnabled(m_hWndOwnerSeen);
        // EndDialog from here makes DoModal return that value without the dialog being driven at
        // all; the loop test uses 42.
        if (m_nEndInInit != 0)
            EndDialog(m_nEndInInit);
        return TRUE;
    }

protected:
    // UpdateData(FALSE) moves the members into the controls and UpdateData(TRUE) reads them back
    // through this same list; DDX_Control attaches m_edit to the control's window.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, kIntEdit, m_nValue);
        DDX_Text(pDX, kTextEdit, m_strText);
        DDX_Control(pDX, kControlEdit, m_edit);
    }
};

// dwVisible lets the modeless tests add WS_VISIBLE; the modal tests pass 0. Positions and sizes
// are in dialog units, and the template holds three edits, a default OK button and Cancel.
DialogTemplate MakeTemplate(DWORD dwVisible = 0)
{
    DialogTemplate t(L"Test dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | dwVisible, 10, 10, 200, 100);
    t.AddItem(L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, kIntEdit, 10, 10, 80, 12);
    t.AddItem(L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, kTextEdit, 10, 26, 80, 12);
    t.AddItem(L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, kControlEdit, 10, 42, 80, 12);
    t.AddItem(L"Button", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, 100, 70, 40, 14);
    t.AddItem(L"Button", L"Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, IDCANCEL, 150, 70, 40, 14);
    return t;
}

// Goes through a temporary CWnd from FromHandle so it works on the bare HWND that a closer
// callback gets.
CString ItemText(HWND hDlg, int nId)
{
    CString strText;
    CWnd::FromHandle(hDlg)->GetDlgItemText(nId, strText);
    return strText;
}

// Each test gets a fresh template; Host and HostHwnd come from WindowTest.
class DialogTest : public OstrelTest::WindowTest
{
protected:
    DialogTemplate m_template = MakeTemplate();
};

TEST_F(DialogTest, ModalRunDisablesItsOwnerAndEnablesItAgain)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.InitModalIndirect(m_template.Get(), Host()));
    // The closer must exist before DoModal is called, because DoModal does not return until the
    // dialog has ended; GetPressCount then shows that it acted once.
    ModalCloser closer(IDOK);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(dlg.m_bInitialised);
    EXPECT_EQ(HostHwnd(), dlg.m_hWndOwnerSeen);
    EXPECT_FALSE(dlg.m_bOwnerEnabledSeen);
    EXPECT_TRUE(::IsWindowEnabled(HostHwnd()));
    EXPECT_EQ(nullptr, dlg.m_hWnd) << "the dialog window outlived its run";
    EXPECT_EQ(1, closer.GetPressCount());
}

TEST_F(DialogTest, ParentlessModalDialogIsOwnedByTheActiveWindow)
{
    ::SetActiveWindow(HostHwnd());
    ASSERT_EQ(HostHwnd(), ::GetActiveWindow());
    CTestDialog dlg;
    ASSERT_TRUE(dlg.InitModalIndirect(m_template.Get()));
    ModalCloser closer(IDCANCEL);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(HostHwnd(), dlg.m_hWndOwnerSeen);
    EXPECT_FALSE(dlg.m_bOwnerEnabledSeen);
    EXPECT_TRUE(::IsWindowEnabled(HostHwnd()));
}

TEST_F(DialogTest, ControlsKeysReachTheirWindowBeforeTheDialogManager)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.InitModalIndirect(m_template.Get(), Host()));
    int nLooks = 0;
    // On the first call the callback posts Enter and returns 0, which asks for no ending; on the
    // next call it returns IDCANCEL. If the edit had not claimed Enter, the default button would
    // have ended the run with IDOK and the expectation of IDCANCEL would fail. PostMessage rather
    // than SendMessage sends the key through the modal loop's pre-translation.
    ModalCloser closer([&](HWND hDlg) {
        if (++nLooks == 1)
        {
            // Enter in the edit: the dialog manager alone would press the default button, IDOK.
            HWND hEdit = ::GetDlgItem(hDlg, kControlEdit);
            ::SetFocus(hEdit);
            ::PostMessage(hEdit, WM_KEYDOWN, VK_RETURN, 1);
            return 0;
        }
        return IDCANCEL;
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(1, dlg.m_edit.m_nEntersClaimed);
}

TEST_F(DialogTest, ModalLoopEndsHoweverTheDialogGoes)
{
    enum How
    {
        EndedInInit,
        DestroyedFromElsewhere,
        OwnerDestroyed,
        QuitPosted,
    };
    struct Case
    {
        How how;
        INT_PTR expected;
    };
    const Case cases[] = {
        { EndedInInit, 42 },
        { DestroyedFromElsewhere, -1 },
        { QuitPosted, -1 },
        { OwnerDestroyed, -1 },  // last: it takes the host with it
    };
    for (const Case& c : cases)
    {
        // The trace labels a failure with the number of the How value.
        SCOPED_TRACE(c.how);
        CTestDialog dlg;
        // Only EndedInInit has OnInitDialog end the dialog; in every other case the callback ends
        // it.
        dlg.m_nEndInInit = c.how == EndedInInit ? 42 : 0;
        ASSERT_TRUE(dlg.InitModalIndirect(m_template.Get(), Host()));
        // The callback always returns 0, so the run ends only through the action it takes: the
        // dialog destroyed, the owner destroyed, or a quit posted.
        ModalCloser closer([&](HWND hDlg) {
            if (c.how == DestroyedFromElsewhere)
                ::DestroyWindow(hDlg);
            else if (c.how == OwnerDestroyed)
                ::DestroyWindow(HostHwnd());
            else if (c.how == QuitPosted)
                ::PostQuitMessage(5);
            return 0;
        });
        EXPECT_EQ(c.expected, dlg.DoModal());
        EXPECT_EQ(nullptr, dlg.m_hWnd);
        // PostQuitMessage inside the modal run must end it with -1 and still leave WM_QUIT, with
        // its code 5, in the queue for an outer loop to see.
        if (c.how == QuitPosted)
        {
            MSG msg;
            ASSERT_TRUE(::PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) << "WM_QUIT was swallowed";
            EXPECT_EQ(5u, msg.wParam);
        }
        // In the OwnerDestroyed case the host window is gone, so its enabled state cannot be
        // checked.
        if (c.how != OwnerDestroyed)
        {
            EXPECT_TRUE(::IsWindowEnabled(HostHwnd()));
        }
    }
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed)
{
    // A modeless dialog never goes through DoModal, so the template itself carries WS_VISIBLE.
    DialogTemplate t = MakeTemplate(WS_VISIBLE);
    CTestDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), Host()));
    EXPECT_TRUE(dlg.m_bInitialised);
    EXPECT_EQ(HostHwnd(), dlg.m_hWndOwnerSeen);
    EXPECT_TRUE(dlg.m_bOwnerEnabledSeen) << "a modeless dialog leaves its owner alone";
    EXPECT_TRUE(dlg.IsWindowVisible());
    OstrelTest::PumpPending();
    // OK takes the data and only hides a modeless dialog.
    dlg.SetDlgItemText(kIntEdit, _T("12"));
    // SendMessage rather than PostMessage, so the OK handling has finished before the checks that
    // follow.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(12, dlg.m_nValue);
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST_F(DialogTest, DataGoesIntoTheControlsAndComesBackOnOK)
{
    CTestDialog dlg;
    // These are the values the first exchange puts into the controls; the callback reads them back
    // before it overwrites them.
    dlg.m_nValue = -3;
    dlg.m_strText = _T("before");
    ASSERT_TRUE(dlg.InitModalIndirect(m_template.Get(), Host()));
    CString strIntShown;
    CString strTextShown;
    ModalCloser closer([&](HWND hDlg) {
        strIntShown = ItemText(hDlg, kIntEdit);
        strTextShown = ItemText(hDlg, kTextEdit);
        ::SetDlgItemText(hDlg, kIntEdit, _T(" 2048 "));
        ::SetDlgItemText(hDlg, kTextEdit, _T("after"));
        return IDOK;
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(CString(_T("-3")), strIntShown);
    EXPECT_EQ(CString(_T("before")), strTextShown);
    // The blanks around 2048 are accepted, as in the "  -17  " case of the integer test.
    EXPECT_EQ(2048, dlg.m_nValue);
    EXPECT_EQ(CString(_T("after")), dlg.m_strText);
    // Subclassed by the first exchange only, although OK exchanged again.
    EXPECT_EQ(1, dlg.m_edit.m_nSubclassed);
    EXPECT_EQ(nullptr, dlg.m_edit.m_hWnd) << "the control went with its dialog";
}

TEST_F(DialogTest, IntegerTextIsCheckedOnTheWayBack)
{
    // Each case holds the edit's text, whether UpdateData(TRUE) accepts it, and the m_nValue it
    // leaves. 2147483647 is the largest int and is accepted; 2147483648 is one past it and is
    // refused.
    struct Case
    {
        const TCHAR* text;
        BOOL bAccepted;
        int nValue;
    };
    const Case cases[] = {
        { _T("42"), TRUE, 42 },
        { _T("  -17  "), TRUE, -17 },
        { _T("+5"), TRUE, 5 },
        { _T("2147483647"), TRUE, 2147483647 },
        { _T("12x"), FALSE, 0 },
        { _T(""), FALSE, 0 },
        { _T("-"), FALSE, 0 },
        { _T("2147483648"), FALSE, 0 },
        { _T("99999999999"), FALSE, 0 },
    };
    DialogTemplate t = MakeTemplate(WS_VISIBLE);
    CTestDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), Host()));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Reset before each case, so a refused text that leaves 0 shows that nothing was stored.
        dlg.m_nValue = 0;
        dlg.SetDlgItemText(kIntEdit, c.text);
        EXPECT_EQ(c.bAccepted, dlg.UpdateData(TRUE));
        EXPECT_EQ(c.nValue, dlg.m_nValue);
        if (!c.bAccepted)
        {
            // The refused control has the focus with its text selected for retyping.
            CEdit* pEdit = static_cast<CEdit*>(dlg.GetDlgItem(kIntEdit));
            EXPECT_EQ(pEdit->m_hWnd, ::GetFocus());
            int nStart = -1;
            int nEnd = -1;
            pEdit->GetSel(nStart, nEnd);
            EXPECT_EQ(0, nStart);
            // The selection runs from 0 to the length of the text: 0 to 3 for "12x", 0 to 0 for
            // the empty text.
            EXPECT_EQ(lstrlen(c.text), nEnd);
        }
    }
    dlg.DestroyWindow();
}

TEST_F(DialogTest, ExchangeWithAMissingControlFails)
{
    // The exchange names control 999, which the template does not hold.
    class CMissingControlDialog : public CDialog
    {
    protected:
        void DoDataExchange(CDataExchange* pDX) override
        {
            int nValue = 0;
            DDX_Text(pDX, 999, nValue);
        }
    };
    DialogTemplate t = MakeTemplate(WS_VISIBLE);
    CMissingControlDialog dlg;
    {
        // The dialog's own initialisation exchanges too: the missing control asserts there.
        OstrelTest::ExpectAssertions expected(1);
        ASSERT_TRUE(dlg.CreateIndirect(t.Get(), Host()));
    }
    OstrelTest::ExpectAssertions expected(1);
    // A failed exchange makes UpdateData(TRUE) return FALSE, and it asserts once more.
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    dlg.DestroyWindow();
}

}  // namespace
