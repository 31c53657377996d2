// Dialogs and dialog data exchange: CDialog, CDataExchange, the DDX_ functions and CUserException.
// afxwin.h includes this header after CWnd.
//
// Creation. A dialog is made from a template (a resource or a DLGTEMPLATE in memory) by the system's
// dialog manager, with the thread's creation hook binding the CDialog to the dialog window before its
// first message, so WM_CREATE, WM_INITDIALOG and everything after reach the message maps; the dialog
// manager's own procedure stays behind the object (DefWindowProc). WM_INITDIALOG calls OnInitDialog,
// whose answer decides whether the dialog manager gives the focus to the first control.
//
// Modal run (DoModal). The owner is the top-level window of the parent given, else of the thread's
// main window, else of the thread's active window. The owner is disabled while the dialog runs and
// enabled again before the dialog window is destroyed, so that activation returns to it. The dialog
// runs its own message loop: each message is first offered to the PreTranslateMessage chain from
// its target window up through its parents (CDialog's own answers the dialog manager's keyboard
// handling, IsDialogMessage), so a control's keys reach whichever window claims them before the
// dialog manager sees them. The loop ends when EndDialog was called, when the dialog window was
// destroyed from elsewhere (the result is then -1, unless EndDialog gave one), or at WM_QUIT,
// which is posted again for the loop outside.
//
// Modeless dialogs (Create, CreateIndirect) live until DestroyWindow; EndDialog only hides them.
#pragma once

// The exception DDX throws when a value is refused; UpdateData catches it.
class OSTREL_AFX_API CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException();
};

[[noreturn]] OSTREL_AFX_API void AFXAPI AfxThrowUserException();

// ---------------------------------------------------------------------------------------------------
// CDataExchange and the DDX functions

class OSTREL_AFX_API CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // TRUE: controls to members (and validation); FALSE: members to controls.
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control nIDC of the dialog, remembered as the one a failure puts the focus back to. A
    // missing control is a programming error: it asserts and throws CNotSupportedException.
    HWND PrepareCtrl(int nIDC);
    // The same for an edit control, whose text a failure selects.
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus on the control prepared last and throws CUserException.
    [[noreturn]] void Fail();

    HWND m_idLastControl;
    BOOL m_bEditLastControl;
};

// Subclasses the control nIDC into rControl the first time; later exchanges leave it alone.
OSTREL_AFX_API void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The control's text as a signed integer. A text that is no integer fails the exchange; the layer
// shows no message box for it (it runs headless), it only reports it through TRACE.
OSTREL_AFX_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
OSTREL_AFX_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// ---------------------------------------------------------------------------------------------------
// CDialog

class OSTREL_AFX_API CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    virtual ~CDialog();

    // Modeless, from a dialog resource of the resource module.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    // Modeless, from a template in memory that must live until the call returns. lpDialogInit (the
    // framework's dialog-init data) is not interpreted by the layer.
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL, void* lpDialogInit = NULL);
    virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);

    // Prepares DoModal with a template in memory, which must live until DoModal returns.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL, void* lpDialogInit = NULL);
    BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);
    // Runs the dialog modally (see above); answers EndDialog's result, or -1 when the dialog could
    // not be created or was destroyed without a result.
    virtual INT_PTR DoModal();
    // Ends a modal run with nResult (after the current message); hides a modeless dialog.
    void EndDialog(int nResult);

    // Members to controls (FALSE) or controls to members (TRUE) through DoDataExchange; FALSE when
    // a value was refused.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    void MapDialogRect(LPRECT lpRect) const;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;

    // The default exchanges the data into the controls; TRUE lets the dialog manager set the focus.
    virtual BOOL OnInitDialog();
    // Runs the dialog manager's keyboard handling for messages of the dialog and its controls.
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;

    // A help id the host sets for the dialog (the framework's own dialogs use AFX_IDD_ ids).
    UINT m_nIDHelp;

protected:
    // IDOK: takes the data from the controls and ends the dialog with IDOK when they are valid.
    virtual void OnOK();
    // IDCANCEL and Escape: ends the dialog with IDCANCEL.
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    // The template: a resource name, a global block, or a template in memory.
    LPCTSTR m_lpszTemplateName;
    HGLOBAL m_hDialogTemplate;
    LPCDLGTEMPLATE m_lpDialogTemplate;
    void* m_lpDialogInit;
    CWnd* m_pParentWnd;
    // The top-level window a modal run disabled, or NULL.
    HWND m_hWndTop;

    DECLARE_MESSAGE_MAP()

private:
    // The state of a modal run; the loop reads it after every message.
    struct ModalState
    {
        BOOL bRunning;
        BOOL bEnded;
        int nResult;
    };

    BOOL CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, HWND hWndOwner);
    LPCDLGTEMPLATE LockTemplate(HGLOBAL* phResource) const;
    INT_PTR RunModalLoop();

    ModalState m_modal;
};
