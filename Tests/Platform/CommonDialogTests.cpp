// The common dialogs: the colour dialog and the print dialogs bound to their objects, set up through
// the layer's hook procedures, owned by the host and closed from inside their loops.
#include <afxdlgs.h>
#include <afxext.h>

#include "ModalCloser.h"
#include "PrintOutput.h"
#include "WindowTest.h"

namespace {

using OstrelTest::ModalCloser;

// What a common dialog looked like while it ran.
struct Seen
{
    // The number of OnInitDialog calls the object received; more than one would mean the dialog
    // was set up twice.
    int nInitDialogs = 0;
    // Whether the running dialog's handle mapped permanently to this very C++ object.
    bool bBoundToObject = false;
    // Whether the owner window was disabled while the dialog ran modally.
    bool bOwnerDisabled = false;
};

// This wrapper inherits the constructors and only counts OnInitDialog before passing it on, so a
// test can see whether the framework's hook reached the object's virtual.
template <class TDialog>
class CWatchedDialog : public TDialog
{
public:
    using TDialog::TDialog;
    Seen m_seen;

    BOOL OnInitDialog() override
    {
        ++m_seen.nInitDialogs;
        return TDialog::OnInitDialog();
    }
};

// Presses nButtonId once the dialog runs, noting how it found the dialog.
template <class TDialog>
ModalCloser::Action Inspect(CWatchedDialog<TDialog>& dlg, HWND hWndOwner, int nButtonId)
{
    // The lambda captures dlg by reference, so dlg must outlive the closer; each test declares dlg
    // before the ModalCloser.
    return [&dlg, hWndOwner, nButtonId](HWND hDlg) {
        dlg.m_seen.bBoundToObject = CWnd::FromHandlePermanent(hDlg) == &dlg;
        dlg.m_seen.bOwnerDisabled = !::IsWindowEnabled(hWndOwner);
        return nButtonId;
    };
}

class CommonDialogTest : public OstrelTest::WindowTest
{
};

TEST_F(CommonDialogTest, ColorDialogRunsBoundToItsObject)
{
    struct Case
    {
        int nButton;
        INT_PTR expected;
    };
    // Each button must come back as DoModal's result.
    for (const Case& c : { Case{ IDOK, IDOK }, Case{ IDCANCEL, IDCANCEL } })
    {
        SCOPED_TRACE(c.nButton);
        CWatchedDialog<CColorDialog> dlg(RGB(10, 20, 30), CC_FULLOPEN | CC_ANYCOLOR, Host());
        ModalCloser closer(Inspect(dlg, HostHwnd(), c.nButton));
        EXPECT_EQ(c.expected, dlg.DoModal());
        // The closer never picks a colour, so the starting colour is kept whether the dialog ended
        // in OK or Cancel.
        EXPECT_EQ(RGB(10, 20, 30), dlg.GetColor());
        EXPECT_EQ(1, dlg.m_seen.nInitDialogs);
        EXPECT_TRUE(dlg.m_seen.bBoundToObject);
        EXPECT_TRUE(dlg.m_seen.bOwnerDisabled);
        EXPECT_TRUE(::IsWindowEnabled(HostHwnd()));
        // After DoModal the object no longer holds the dialog's handle, and the owner is enabled
        // again.
        EXPECT_EQ(nullptr, dlg.m_hWnd);
    }
}

TEST_F(CommonDialogTest, ColorDialogDestroyedFromElsewhereEndsItsRun)
{
    CColorDialog dlg(RGB(1, 2, 3), 0, Host());
    // The closer destroys the dialog instead of pressing a button, and DoModal must still return,
    // with IDCANCEL.
    ModalCloser closer([](HWND hDlg) {
        ::DestroyWindow(hDlg);
        return 0;
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_TRUE(::IsWindowEnabled(HostHwnd()));
}

TEST_F(CommonDialogTest, PrintDialogsRunWithTheHooksWhateverTheFlags)
{
    struct Case
    {
        const char* name;
        BOOL bSetupOnly;
        DWORD dwFlags;  // 0: the constructor's
        int nButton;
    };
    const Case cases[] = {
        { "print", FALSE, 0, IDOK },
        { "print cancelled", FALSE, 0, IDCANCEL },
        { "setup", TRUE, 0, IDOK },
        // As a host sets them: only the hook flags, then the set-up form.
        { "setup, hook flags only", FALSE, PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_PRINTSETUP, IDOK },
        { "print, hook flags only", FALSE, PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_NOSELECTION, IDOK },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The starting flags include PD_NOPAGENUMS; the cases with nonzero dwFlags replace all of
        // them.
        CWatchedDialog<CPrintDialog> dlg(c.bSetupOnly, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS, Host());
        if (c.dwFlags != 0)
            dlg.m_pd.Flags = c.dwFlags;
        ModalCloser closer(Inspect(dlg, HostHwnd(), c.nButton));
        EXPECT_EQ(c.nButton, dlg.DoModal());
        EXPECT_EQ(1, dlg.m_seen.nInitDialogs);
        EXPECT_TRUE(dlg.m_seen.bBoundToObject);
        EXPECT_TRUE(dlg.m_seen.bOwnerDisabled);
        EXPECT_TRUE(::IsWindowEnabled(HostHwnd()));
        if (c.nButton == IDOK)
        {
            EXPECT_EQ(CString(OstrelTest::kTestPrinterName), dlg.GetDeviceName());
        }
        // Only the print form with its default flags asks for a DC.
        bool bWantsDC = c.nButton == IDOK && !c.bSetupOnly && c.dwFlags == 0;
        EXPECT_EQ(bWantsDC, dlg.GetPrinterDC() != NULL);
        // The test frees the DC and both global blocks the run may have left, so each loop pass
        // starts clean.
        if (dlg.m_pd.hDC != NULL)
            ::DeleteDC(dlg.m_pd.hDC);
        ::GlobalFree(dlg.m_pd.hDevMode);
        ::GlobalFree(dlg.m_pd.hDevNames);
    }
}

TEST_F(CommonDialogTest, DefaultsAndPrinterDCComeWithoutADialog)
{
    CPrintDialog dlg(FALSE);
    // GetDefaults fills in the printer without showing any dialog.
    ASSERT_TRUE(dlg.GetDefaults());
    EXPECT_EQ(CString(OstrelTest::kTestPrinterName), dlg.GetDeviceName());
    EXPECT_FALSE(dlg.GetDriverName().IsEmpty());
    HDC hDefaultDC = dlg.GetPrinterDC();  // PD_RETURNDC of the print form
    ASSERT_NE(nullptr, hDefaultDC);
    EXPECT_EQ(DT_RASPRINTER, ::GetDeviceCaps(hDefaultDC, TECHNOLOGY));

    // CreatePrinterDC makes a second DC from the same settings and stores it as the dialog's DC,
    // so the test deletes both handles itself.
    HDC hMadeDC = dlg.CreatePrinterDC();
    ASSERT_NE(nullptr, hMadeDC);
    EXPECT_NE(hDefaultDC, hMadeDC);
    EXPECT_EQ(hMadeDC, dlg.GetPrinterDC());
    EXPECT_EQ(::GetDeviceCaps(hDefaultDC, HORZRES), ::GetDeviceCaps(hMadeDC, HORZRES));
    ::DeleteDC(hDefaultDC);
    ::DeleteDC(hMadeDC);
    ::GlobalFree(dlg.m_pd.hDevMode);
    ::GlobalFree(dlg.m_pd.hDevNames);
}

TEST_F(CommonDialogTest, PrintInfoOwnsItsDialogAndTheDialogsDC)
{
    HDC hDC = NULL;
    {
        // CPrintInfo makes its own print dialog, with the page range 1 to 0xFFFF and PD_RETURNDC
        // set.
        CPrintInfo info;
        ASSERT_NE(nullptr, info.m_pPD);
        EXPECT_FALSE(info.m_bPreview);
        EXPECT_EQ(1u, info.GetMinPage());
        EXPECT_EQ(0xFFFFu, info.GetMaxPage());
        EXPECT_EQ(1u, info.m_nCurPage);
        EXPECT_NE(0u, info.m_pPD->m_pd.Flags & PD_RETURNDC);
        ASSERT_TRUE(info.m_pPD->GetDefaults());
        hDC = info.m_pPD->m_pd.hDC;
        ASSERT_NE(nullptr, hDC);
        EXPECT_NE(0u, ::GetObjectType(hDC));
        ::GlobalFree(info.m_pPD->m_pd.hDevMode);
        ::GlobalFree(info.m_pPD->m_pd.hDevNames);
    }
    // GetObjectType answers 0 once the handle no longer names a GDI object.
    EXPECT_EQ(0u, ::GetObjectType(hDC)) << "the printer DC outlived the print information";
}

TEST_F(CommonDialogTest, ApplicationDefaultsSurviveAPrintDialogRun)
{
    CWinApp app(_T("Print defaults"));
    CPrintDialog dlg(TRUE, PD_ALLPAGES, Host());
    // The dialog starts out working in the application's own DEVMODE and DEVNAMES blocks.
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&dlg.m_pd));
    HGLOBAL hDevMode = dlg.m_pd.hDevMode;
    // This closer presses OK without inspecting the dialog.
    ModalCloser closer(IDOK);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_NE(nullptr, dlg.m_pd.hDevNames);
    // The application's blocks are still its own and still valid: the dialog worked in them.
    PRINTDLG pd = {};
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&pd));
    EXPECT_NE(0u, ::GlobalSize(pd.hDevMode));
    EXPECT_NE(0u, ::GlobalSize(pd.hDevNames));
    EXPECT_EQ(hDevMode, dlg.m_pd.hDevMode) << "the dialog replaced the application's block";
}

}  // namespace
