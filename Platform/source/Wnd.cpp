// CWnd's life: the handle maps, attaching and subclassing, creation through the thread's WH_CBT hook,
// destruction, and the window procedure that every framework window shares.
//
// Creation. CreateEx installs a WH_CBT hook for the calling thread and names the object to bind
// (m_pWndInit). At HCBT_CREATEWND of the first window the thread then creates, which is before the
// window's first message, the hook attaches the object, calls PreSubclassWindow and replaces the
// window's procedure with AfxWndProc, keeping the class's procedure in m_pfnSuper. So WM_NCCREATE
// and WM_CREATE already reach the message maps, also for classes whose procedure is DefWindowProc.
//
// Destruction. WM_NCDESTROY goes to OnNcDestroy, which puts the old procedure back, unmaps the
// object and calls PostNcDestroy, the last call the object receives for the window (it may delete
// the object).
#include <afxpriv.h>

#include "OleControlSite.h"
#include "WndMap.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWnd* CWndHandleTraits::NewTemporary(HWND hWnd)
{
    CWnd* pWnd = new CWnd;
    pWnd->m_hWnd = hWnd;
    return pWnd;
}

void CWndHandleTraits::DeleteTemporary(CWnd* pWnd)
{
    pWnd->m_hWnd = NULL;
    delete pWnd;
}

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() : m_hWnd(NULL), m_pfnSuper(NULL), m_hWndOwner(NULL), m_pCtrlSite(NULL)
{
}

CWnd::CWnd(HWND hWndSpecial) : m_hWnd(hWndSpecial), m_pfnSuper(NULL), m_hWndOwner(NULL), m_pCtrlSite(NULL)
{
}

CWnd::~CWnd()
{
    // A control whose window went with its parent is still open: close it.
    if (m_pCtrlSite != NULL && m_hWnd == NULL)
        DestroyWindow();
    if (m_hWnd == NULL || this == &wndTop || this == &wndBottom || this == &wndTopMost || this == &wndNoTopMost)
        return;
    // The object dies before its window: destroy the window now, as a plain CWnd, so the derived
    // class's OnDestroy and PostNcDestroy do not run.
    TRACE("CWnd deleted while its window lives: destroying the window\n");
    DestroyWindow();
    if (m_hWnd != NULL)
        Detach();  // the window could not be destroyed here (another thread's): at least unmap it
}

HWND CWnd::GetSafeHwnd() const
{
    // Callers use this on NULL pointers. The empty asm hides from the optimiser that 'this' is
    // never NULL in a member function, which would otherwise remove the test.
    const CWnd* pThis = this;
    __asm__("" : "+r"(pThis));
    return pThis == NULL ? NULL : pThis->m_hWnd;
}

// ---------------------------------------------------------------------------------------------------
// The window procedure at the window's own character width
//
// A window's procedure is read, replaced and called at the width the window already has (UTF-16 or
// 8-bit), whatever the layer's build: replacing it at the other width would turn the window into one
// of that width, and the system would then convert every text message on its way to the window's
// own procedure (a UTF-16 window in an 8-bit build would lose every character outside the code page).

namespace {

WNDPROC SetWndProc(HWND hWnd, WNDPROC pfnNew)
{
    LONG_PTR lNew = reinterpret_cast<LONG_PTR>(pfnNew);
    return reinterpret_cast<WNDPROC>(::IsWindowUnicode(hWnd) ? ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, lNew)
                                                             : ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, lNew));
}

WNDPROC GetWndProc(HWND hWnd)
{
    return reinterpret_cast<WNDPROC>(::IsWindowUnicode(hWnd) ? ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)
                                                             : ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Maps, attaching, subclassing

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    return CWndMap::ForThread().FromHandle(hWnd);
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    CWndMap* pMap = CWndMap::ForThreadIfAny();
    return pMap != NULL && hWnd != NULL ? pMap->LookupPermanent(hWnd) : NULL;
}

void PASCAL CWnd::DeleteTempMap()
{
    if (CWndMap* pMap = CWndMap::ForThreadIfAny())
        pMap->DeleteTemp();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // Refused rather than overwritten: a second owner would leave the first with a dangling entry.
    ASSERT(m_hWnd == NULL);
    ASSERT(FromHandlePermanent(hWndNew) == NULL);
    if (hWndNew == NULL || m_hWnd != NULL || FromHandlePermanent(hWndNew) != NULL)
        return FALSE;
    CWndMap::ForThread().SetPermanent(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != NULL)
    {
        LeavePermanent<CWndMap>(hWnd, this);
        m_hWnd = NULL;
    }
    return hWnd;
}

WNDPROC* CWnd::GetSuperWndProcAddr()
{
    return &m_pfnSuper;
}

void CWnd::PreSubclassWindow()
{
}

void CWnd::PostNcDestroy()
{
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC pfnOld = SetWndProc(hWnd, &AfxWndProc);
    ASSERT(pfnOld != &AfxWndProc);
    WNDPROC* ppfnSuper = GetSuperWndProcAddr();
    if (*ppfnSuper == NULL && pfnOld != &AfxWndProc)
        *ppfnSuper = pfnOld;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    ASSERT(pParent != NULL && ::IsWindow(pParent->m_hWnd));
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != NULL && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    ASSERT(::IsWindow(m_hWnd));
    WNDPROC* ppfnSuper = GetSuperWndProcAddr();
    WNDPROC pfnOld = *ppfnSuper;
    if (pfnOld == NULL)
        pfnOld = ::IsWindowUnicode(m_hWnd) ? &::DefWindowProcW : &::DefWindowProcA;
    SetWndProc(m_hWnd, pfnOld);
    *ppfnSuper = NULL;
    return Detach();
}

// ---------------------------------------------------------------------------------------------------
// Creation

namespace {

// Windows that the system makes for a thread on its own, which a pending Create must not take.
BOOL IsSystemHelperWindow(HWND hWnd)
{
    TCHAR szClass[32];
    if (::GetClassName(hWnd, szClass, _countof(szClass)) == 0)
        return FALSE;
    return lstrcmpi(szClass, _T("IME")) == 0 || lstrcmpi(szClass, _T("MSCTFIME UI")) == 0;
}

}  // namespace

LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (nCode == HCBT_CREATEWND && pState->m_pWndInit != NULL)
    {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (!IsSystemHelperWindow(hWnd))
        {
            CWnd* pWndInit = pState->m_pWndInit;
            pState->m_pWndInit = NULL;  // only the first window is bound
            if (pWndInit->Attach(hWnd))
            {
                pWndInit->PreSubclassWindow();
                WNDPROC pfnOld = SetWndProc(hWnd, &AfxWndProc);
                if (pfnOld != &AfxWndProc)
                    *pWndInit->GetSuperWndProcAddr() = pfnOld;
            }
        }
    }
    return ::CallNextHookEx(pState->m_hHookOldCbtFilter, nCode, wParam, lParam);
}

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pWndInit == pWnd)
        return;
    if (pState->m_hHookOldCbtFilter == NULL)
    {
        pState->m_hHookOldCbtFilter = ::SetWindowsHookEx(WH_CBT, &AfxCbtFilterHook, NULL, ::GetCurrentThreadId());
        if (pState->m_hHookOldCbtFilter == NULL)
            AfxThrowMemoryException();
    }
    ASSERT(pState->m_pWndInit == NULL);
    pState->m_pWndInit = pWnd;
}

BOOL AFXAPI AfxUnhookWindowCreate()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_hHookOldCbtFilter != NULL)
    {
        ::UnhookWindowsHookEx(pState->m_hHookOldCbtFilter);
        pState->m_hHookOldCbtFilter = NULL;
    }
    if (pState->m_pWndInit != NULL)
    {
        pState->m_pWndInit = NULL;
        return FALSE;  // the hook never saw the window
    }
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
    {
        WNDCLASS wc = {};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &::DefWindowProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
        wc.lpszClassName = _T("AfxWnd");
        if (!AfxRegisterClass(&wc))
            return FALSE;
        cs.lpszClass = wc.lpszClassName;
    }
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* /*pContext*/)
{
    // Only child windows: a top-level window is made by CreateEx.
    ASSERT(pParentWnd != NULL);
    ASSERT((dwStyle & WS_POPUP) == 0);
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    ASSERT(m_hWnd == NULL);
    if (m_hWnd != NULL)
        return FALSE;

    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;

    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }

    return AfxCreateBound(this, [&cs] {
        return ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    });
}

// ---------------------------------------------------------------------------------------------------
// Destruction

BOOL CWnd::DestroyWindow()
{
    if (m_pCtrlSite != NULL)
    {
        // The control leaves in-place activity and closes; it usually destroys its window then.
        COleControlSite* pSite = m_pCtrlSite;
        m_pCtrlSite = NULL;
        const bool bHadWindow = m_hWnd != NULL;
        AfxCloseControlSite(pSite);
        if (m_hWnd == NULL)
            return bHadWindow ? TRUE : FALSE;
    }
    if (m_hWnd == NULL)
        return FALSE;
    HWND hWndOrig = m_hWnd;
    CWndMap* pMap = CWndMap::ForThreadIfAny();
    BOOL bPermanent = pMap != NULL && pMap->LookupPermanent(hWndOrig) == this;
    BOOL bTemporary = pMap != NULL && pMap->LookupTemporary(hWndOrig) == this;

    // A window attached without subclassing never shows its WM_NCDESTROY to AfxWndProc.
    AfxOleRevokeDropTarget(hWndOrig);
    BOOL bResult = ::DestroyWindow(hWndOrig);
    // A subclassed object was unmapped by OnNcDestroy and may have been deleted by PostNcDestroy:
    // only the map may be consulted now.
    if (!bResult)
        return FALSE;
    if (bPermanent)
    {
        // Attached without subclassing: WM_NCDESTROY never reached the object.
        if (pMap->LookupPermanent(hWndOrig) == this)
            Detach();
    }
    else if (!bTemporary)
    {
        m_hWnd = NULL;
    }
    return TRUE;
}

void CWnd::OnNcDestroy()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
    {
        if (pThread->m_pMainWnd == this)
        {
            // The thread's main window is gone: its message loop ends.
            AfxPostQuitMessage(0);
            pThread->m_pMainWnd = NULL;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = NULL;
    }

    Default();

    WNDPROC* ppfnSuper = GetSuperWndProcAddr();
    if (GetWndProc(m_hWnd) == &AfxWndProc && *ppfnSuper != NULL)
        SetWndProc(m_hWnd, *ppfnSuper);
    *ppfnSuper = NULL;
    Detach();
    PostNcDestroy();
}

// ---------------------------------------------------------------------------------------------------
// The window procedure

namespace {

void ReportWndProcException(CException* e, UINT nMsg)
{
    TCHAR szMessage[256];
    if (!e->GetErrorMessage(szMessage, _countof(szMessage)))
        lstrcpyn(szMessage, _T("(no message)"), _countof(szMessage));
    TRACE(_T("Exception in the handler of message 0x%04X: %s\n"), nMsg, szMessage);
    (void)nMsg;
}

}  // namespace

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    MSG oldState = pState->m_lastSentMsg;
    pState->m_lastSentMsg.hwnd = hWnd;
    pState->m_lastSentMsg.message = nMsg;
    pState->m_lastSentMsg.wParam = wParam;
    pState->m_lastSentMsg.lParam = lParam;

    LRESULT lResult = 0;
    // A framework exception must not unwind through the system's frames of the message dispatch.
    try
    {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    }
    catch (CException* e)
    {
        ReportWndProcException(e, nMsg);
        e->Delete();
        lResult = nMsg == WM_CREATE ? -1 : 0;
    }

    pState->m_lastSentMsg = oldState;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL)
        return ::IsWindowUnicode(hWnd) ? ::DefWindowProcW(hWnd, nMsg, wParam, lParam)
                                       : ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    if (nMsg == WM_NCDESTROY)
        AfxOleRevokeDropTarget(hWnd);  // OLE lets go of the window while it still exists
    LRESULT lResult = AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
    if (nMsg == WM_NCDESTROY)
    {
        // A derived OnNcDestroy that did not call CWnd's leaves the object mapped to a dead handle,
        // which a new window could reuse. The object is still alive: a deleted CWnd unmaps itself.
        if (CWnd* pLeft = CWnd::FromHandlePermanent(hWnd))
        {
            TRACE("WM_NCDESTROY did not reach CWnd::OnNcDestroy: unmapping the window\n");
            pLeft->Detach();
        }
    }
    return lResult;
}

WNDPROC AFXAPI AfxGetAfxWndProc()
{
    return &AfxWndProc;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// The system's default procedure does nothing with a notification and answers 0; a parent told of
// every change of a busy child would pay two calls into the system per notice to learn that.
LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC pfnSuper = m_pfnSuper != NULL ? m_pfnSuper : *GetSuperWndProcAddr();
    if (nMsg == WM_NOTIFY && (pfnSuper == NULL || pfnSuper == &::DefWindowProcW || pfnSuper == &::DefWindowProcA))
        return 0;
    BOOL bUnicode = ::IsWindowUnicode(m_hWnd);
    if (pfnSuper != NULL)
        return bUnicode ? ::CallWindowProcW(pfnSuper, m_hWnd, nMsg, wParam, lParam)
                        : ::CallWindowProcA(pfnSuper, m_hWnd, nMsg, wParam, lParam);
    return bUnicode ? ::DefWindowProcW(m_hWnd, nMsg, wParam, lParam) : ::DefWindowProcA(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* PASCAL CWnd::GetCurrentMessage()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    DWORD dwPos = ::GetMessagePos();
    pState->m_lastSentMsg.time = static_cast<DWORD>(::GetMessageTime());
    pState->m_lastSentMsg.pt.x = static_cast<short>(LOWORD(dwPos));
    pState->m_lastSentMsg.pt.y = static_cast<short>(HIWORD(dwPos));
    return &pState->m_lastSentMsg;
}

BOOL CWnd::PreTranslateMessage(MSG* /*pMsg*/)
{
    return FALSE;
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    ASSERT(pMsg != NULL);
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}
