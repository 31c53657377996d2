// CDialog: creation from templates, the modal run with its own message loop, and the default
// handlers of WM_INITDIALOG, IDOK and IDCANCEL.
#include <afxpriv.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

// Keyboard and mouse messages of the dialog and of its controls are the dialog manager's.
BOOL IsInputOf(HWND hWndDlg, const MSG* pMsg)
{
    BOOL bInput = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                  (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    return bInput && (pMsg->hwnd == hWndDlg || ::IsChild(hWndDlg, pMsg->hwnd));
}

}  // namespace

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;  // the dialog manager's default handling
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CDialog)))
        return TRUE;
    return static_cast<CDialog*>(pWnd)->OnInitDialog();
}

CDialog::CDialog()
    : m_nIDHelp(0), m_lpszTemplateName(NULL), m_hDialogTemplate(NULL), m_lpDialogTemplate(NULL),
      m_lpDialogInit(NULL), m_pParentWnd(NULL), m_hWndTop(NULL)
{
    m_modal.bRunning = FALSE;
    m_modal.bEnded = FALSE;
    m_modal.nResult = -1;
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog()
{
    m_lpszTemplateName = lpszTemplateName;
    m_pParentWnd = pParentWnd;
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(MAKEINTRESOURCE(nIDTemplate), pParentWnd)
{
}

CDialog::~CDialog()
{
    ASSERT(!m_modal.bRunning);  // a modal dialog deleted inside its own run
}

// ---------------------------------------------------------------------------------------------------
// Templates and creation

LPCDLGTEMPLATE CDialog::LockTemplate(HGLOBAL* phGlobal) const
{
    *phGlobal = NULL;
    if (m_lpDialogTemplate != NULL)
        return m_lpDialogTemplate;
    if (m_hDialogTemplate != NULL)
    {
        *phGlobal = m_hDialogTemplate;
        return static_cast<LPCDLGTEMPLATE>(::GlobalLock(m_hDialogTemplate));
    }
    if (m_lpszTemplateName == NULL)
        return NULL;
    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResource(hInst, m_lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource != NULL ? ::LoadResource(hInst, hResource) : NULL;
    return hTemplate != NULL ? static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate)) : NULL;
}

BOOL CDialog::CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, HWND hWndOwner)
{
    ASSERT(m_hWnd == NULL);
    if (lpTemplate == NULL || m_hWnd != NULL)
        return FALSE;
    return AfxCreateBound(this, [lpTemplate, hWndOwner] {
        return ::CreateDialogIndirectParam(AfxGetInstanceHandle(), lpTemplate, hWndOwner, &AfxDlgProc, 0);
    });
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    m_hDialogTemplate = NULL;
    m_lpDialogTemplate = NULL;
    HGLOBAL hGlobal = NULL;
    LPCDLGTEMPLATE lpTemplate = LockTemplate(&hGlobal);
    ASSERT(lpTemplate != NULL);
    return lpTemplate != NULL && CreateIndirect(lpTemplate, pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    ASSERT(lpDialogTemplate != NULL);
    m_lpDialogInit = lpDialogInit;
    m_pParentWnd = pParentWnd;
    // Without a parent the dialog belongs to the main window.
    HWND hWndOwner = pParentWnd != NULL ? pParentWnd->GetSafeHwnd() : AfxGetMainWnd()->GetSafeHwnd();
    return CreateFromTemplate(lpDialogTemplate, hWndOwner);
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    ASSERT(hDialogTemplate != NULL);
    LPCDLGTEMPLATE lpTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(hDialogTemplate));
    BOOL bResult = lpTemplate != NULL && CreateIndirect(lpTemplate, pParentWnd);
    ::GlobalUnlock(hDialogTemplate);
    return bResult;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    ASSERT(lpDialogTemplate != NULL);
    m_lpDialogTemplate = lpDialogTemplate;
    m_hDialogTemplate = NULL;
    m_lpszTemplateName = NULL;
    m_lpDialogInit = lpDialogInit;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    ASSERT(hDialogTemplate != NULL);
    m_hDialogTemplate = hDialogTemplate;
    m_lpDialogTemplate = NULL;
    m_lpszTemplateName = NULL;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// The modal run

INT_PTR CDialog::DoModal()
{
    ASSERT(!m_modal.bRunning);
    HGLOBAL hGlobal = NULL;
    LPCDLGTEMPLATE lpTemplate = LockTemplate(&hGlobal);
    ASSERT(lpTemplate != NULL);
    if (lpTemplate == NULL)
        return -1;

    HWND hWndOwner = NULL;
    CWnd::GetSafeOwner(m_pParentWnd, &hWndOwner);
    // Disabled before the dialog exists, so that the dialog is never second to an enabled owner.
    m_hWndTop = NULL;
    if (hWndOwner != NULL && ::IsWindowEnabled(hWndOwner))
    {
        ::EnableWindow(hWndOwner, FALSE);
        m_hWndTop = hWndOwner;
    }

    m_modal.bRunning = TRUE;
    m_modal.bEnded = FALSE;
    m_modal.nResult = -1;
    INT_PTR nResult = -1;
    if (CreateFromTemplate(lpTemplate, hWndOwner))
        nResult = RunModalLoop();
    if (hGlobal != NULL)
        ::GlobalUnlock(hGlobal);
    m_modal.bRunning = FALSE;

    // The owner is enabled before the dialog goes, so that the system hands the activation back to it.
    HWND hWndDlg = m_hWnd;
    if (hWndDlg != NULL)
        ::SetWindowPos(hWndDlg, NULL, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (m_hWndTop != NULL)
        ::EnableWindow(m_hWndTop, TRUE);
    if (hWndDlg != NULL && hWndOwner != NULL && ::GetActiveWindow() == hWndDlg)
        ::SetActiveWindow(hWndOwner);
    m_hWndTop = NULL;
    if (hWndDlg != NULL)
        DestroyWindow();
    return nResult;
}

INT_PTR CDialog::RunModalLoop()
{
    HWND hWndDlg = m_hWnd;
    if (!m_modal.bEnded && (GetStyle() & WS_VISIBLE) == 0)
        ShowWindow(SW_SHOWNORMAL);
    MSG msg;
    // The window is checked by handle: a dialog destroyed from elsewhere has left the object.
    while (!m_modal.bEnded && m_hWnd == hWndDlg && ::IsWindow(hWndDlg))
    {
        BOOL bGot = ::GetMessage(&msg, NULL, 0, 0);
        if (bGot == -1)
            break;
        if (!bGot)
        {
            // WM_QUIT belongs to the loop outside.
            AfxPostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    return m_modal.bEnded ? m_modal.nResult : -1;
}

void CDialog::EndDialog(int nResult)
{
    ASSERT(::IsWindow(m_hWnd));
    if (m_modal.bRunning)
    {
        m_modal.bEnded = TRUE;
        m_modal.nResult = nResult;
        // Wakes the loop should it be waiting.
        ::PostMessage(m_hWnd, WM_NULL, 0, 0);
    }
    ::EndDialog(m_hWnd, nResult);
}

// ---------------------------------------------------------------------------------------------------
// Data exchange and the default handlers

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    ASSERT(::IsWindow(m_hWnd));
    CDataExchange dx(this, bSaveAndValidate);
    try
    {
        DoDataExchange(&dx);
        return TRUE;
    }
    catch (CUserException* e)
    {
        // The failing exchange has put the focus on its control already.
        e->Delete();
    }
    catch (CException* e)
    {
        e->ReportError();
        e->Delete();
    }
    return FALSE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // The dialog manager's procedure runs the dialog procedure, AfxDlgProc, which calls
    // OnInitDialog; a common dialog's procedure first sets itself up and then calls its hook, the
    // layer's, which does the same.
    return Default();
}

BOOL CDialog::OnInitDialog()
{
    if (!UpdateData(FALSE))
        TRACE("The data of a dialog could not be shown in its controls\n");
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;  // the dialog stays open on the refused control
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    ASSERT(pMsg != NULL);
    if (m_hWnd == NULL || !IsInputOf(m_hWnd, pMsg))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

// ---------------------------------------------------------------------------------------------------
// Wrappers

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ASSERT(::IsWindow(m_hWnd));
    ::MapDialogRect(m_hWnd, lpRect);
}

void CDialog::NextDlgCtrl() const
{
    ASSERT(::IsWindow(m_hWnd));
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ASSERT(::IsWindow(m_hWnd));
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    ASSERT(::IsWindow(m_hWnd) && pWndCtrl != NULL);
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::SetDefID(UINT nID)
{
    ASSERT(::IsWindow(m_hWnd));
    ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
    ASSERT(::IsWindow(m_hWnd));
    return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
}
