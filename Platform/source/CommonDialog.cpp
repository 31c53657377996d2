// CCommonDialog and the hook procedure shared by the layer's common dialogs.
#include <afxdlgs.h>
#include <afxpriv.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
}

HWND CCommonDialog::PreModal()
{
    ASSERT(m_hWnd == NULL);
    HWND hWndOwner = NULL;
    CWnd::GetSafeOwner(m_pParentWnd, &hWndOwner);
    // The system disables the owner while its dialog runs, and enables it again only when the
    // dialog ends normally: PostModal does it whatever way the dialog went.
    m_hWndTop = hWndOwner != NULL && ::IsWindowEnabled(hWndOwner) ? hWndOwner : NULL;
    // The system makes the dialog window itself; the hook binds this object to it.
    AfxHookWindowCreate(this);
    return hWndOwner;
}

void CCommonDialog::PostModal()
{
    AfxUnhookWindowCreate();
    // The system destroyed its window, which unmapped the object; a window that somehow survives
    // is let go rather than owned.
    if (m_hWnd != NULL)
        Detach();
    if (m_hWndTop != NULL && ::IsWindow(m_hWndTop))
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = NULL;
}

void CCommonDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The system's dialog procedure reads its fields and ends the dialog.
    Default();
}

void CCommonDialog::OnCancel()
{
    Default();
}

UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;  // the system's handling
    return static_cast<UINT_PTR>(AfxDlgProc(hWnd, message, wParam, lParam));
}
