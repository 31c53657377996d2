// Framework-private declarations that other parts of the layer use: the thread state, the creation
// hook and the reflection base.
#pragma once

#include <afxwin.h>
#include <afxstat_.h>

// Binds pWnd to the next window the calling thread creates, before that window's first message (a
// WH_CBT hook). AfxUnhookWindowCreate ends it and answers FALSE when no window was bound.
OSTREL_AFX_API void AFXAPI AfxHookWindowCreate(CWnd* pWnd);
OSTREL_AFX_API BOOL AFXAPI AfxUnhookWindowCreate();

// Runs create (which answers the window it made, or NULL) with pWnd bound to the first window the
// thread creates meanwhile. TRUE when that window exists and belongs to pWnd.
template <class TCreate>
BOOL AfxCreateBound(CWnd* pWnd, TCreate create)
{
    AfxHookWindowCreate(pWnd);
    HWND hWnd = create();
    // When the hook never fired, no message reached the object and OnNcDestroy will not run:
    // PostNcDestroy is owed here. Otherwise a failed creation went through WM_NCDESTROY already,
    // and pWnd may be gone.
    if (!AfxUnhookWindowCreate())
        pWnd->PostNcDestroy();
    if (hWnd == NULL)
        return FALSE;
    ASSERT(hWnd == pWnd->m_hWnd);
    return TRUE;
}

// Revokes the OLE drop target registered for hWnd, if any. The window's destruction calls it before
// the window's procedure sees WM_NCDESTROY.
OSTREL_AFX_API void AFXAPI AfxOleRevokeDropTarget(HWND hWnd);

// The dialog procedure of every framework dialog: calls OnInitDialog of the dialog bound to hWnd at
// WM_INITDIALOG and leaves every other message to the dialog manager.
OSTREL_AFX_API INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
