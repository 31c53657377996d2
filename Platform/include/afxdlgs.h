// The system's common dialogs: CCommonDialog, CColorDialog, CPrintDialog.
//
// DoModal runs the system's dialog function. Before it does, the thread's creation hook is set to
// bind the object to the dialog window the system creates, so the object's message maps see the
// dialog's messages; the layer's hook procedures (installed by the constructors with the
// ..._ENABLEHOOK flags) call OnInitDialog once the system has set the dialog up. OK and Cancel go on
// to the system's own handling (CCommonDialog::OnOK/OnCancel), which ends the dialog. A DoModal
// answers IDOK when the system function succeeded, else IDCANCEL.
#pragma once

#include <afxwin.h>
#include <commdlg.h>

class OSTREL_AFX_API CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);

protected:
    // Both hand the command to the system's dialog procedure (after UpdateData for OK).
    virtual void OnOK() override;
    virtual void OnCancel() override;

    // The owner for the system dialog; arms the creation hook for the dialog window.
    HWND PreModal();
    // Disarms the hook, lets go of the (destroyed) dialog window, and enables the owner again.
    void PostModal();
};

// The hook procedure of every layer common dialog: calls the bound dialog object's OnInitDialog at
// WM_INITDIALOG and leaves every other message to the system.
OSTREL_AFX_API UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

class OSTREL_AFX_API CColorDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    // A clrInit other than 0 preselects that colour (CC_RGBINIT).
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL);

    virtual INT_PTR DoModal() override;
    // The colour chosen (or the initial one before DoModal).
    COLORREF GetColor() const;
    // The 16 custom colours shared by every colour dialog of the process.
    static COLORREF* PASCAL GetSavedCustomColors();

    CHOOSECOLOR m_cc;
};

class OSTREL_AFX_API CPrintDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    // bPrintSetupOnly shows the print set-up dialog (PD_PRINTSETUP), else the print dialog, which
    // also returns a printer DC (PD_RETURNDC). The hook flags are always added.
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = NULL);

    virtual INT_PTR DoModal() override;
    // The default printer's settings into m_pd (and its DC with PD_RETURNDC), without showing
    // anything; m_pd.hDevMode and m_pd.hDevNames must be NULL. FALSE when there is no printer.
    BOOL GetDefaults();
    // A DC for the printer named by m_pd.hDevNames with m_pd.hDevMode, stored in m_pd.hDC and
    // answered. A DC held there before is not deleted: it is the caller's. NULL without DEVNAMES.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const;

    LPDEVMODE GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    int GetCopies() const;
    int GetFromPage() const;
    int GetToPage() const;
    BOOL PrintAll() const;
    BOOL PrintRange() const;
    BOOL PrintSelection() const;
    BOOL PrintCollate() const;

    PRINTDLG m_pd;

private:
    CString DevNamesString(WORD DEVNAMES::*pOffset) const;
};
