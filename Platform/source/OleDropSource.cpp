// COleDropSource: deciding when a press becomes a drag, and the source side of OLE's drag loop.
//
// The start detection (OnBeginDrag) runs a small loop of its own with the mouse captured: it reads
// the queued input first and only then looks at the clock, so a release already queued behind the
// press is always a click, however late the detection runs. Messages other than mouse and keyboard
// input are dispatched as usual meanwhile.
#include <afxole.h>
#include <ostrel_afx_test.h>

#include "OleDropSourceSite.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

namespace {

DWORD (*volatile g_pfnDragTickCount)() = NULL;

DWORD DragTickCount()
{
    DWORD (*pfnTickCount)() = g_pfnDragTickCount;
    return pfnTickCount != NULL ? pfnTickCount() : ::GetTickCount();
}

UINT DragDelay()
{
    return ::GetProfileInt(_T("windows"), _T("DragDelay"), DD_DEFDRAGDELAY);
}

// What one message means to the start detection.
enum StartDecision
{
    StillUndecided,
    DragStarts,
    NoDrag
};

CPoint ScreenPointOf(const MSG& msg)
{
    CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
    ::ClientToScreen(msg.hwnd, &point);
    return point;
}

BOOL IsInput(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_KEYFIRST && message <= WM_KEYLAST);
}

// The window whose capture watches the start: the one that has the capture, else the focus, else
// the thread's active window.
CWnd* DragWindow()
{
    HWND hWnd = ::GetCapture();
    if (hWnd == NULL)
        hWnd = ::GetFocus();
    if (hWnd == NULL)
        hWnd = ::GetActiveWindow();
    return CWnd::FromHandle(hWnd);
}

}  // namespace

void OstrelAfx::SetDragTickSource(DWORD (*pfnTickCount)())
{
    g_pfnDragTickCount = pfnTickCount;
}

// ---------------------------------------------------------------------------------------------------
// COleDropSource

COleDropSource::COleDropSource()
    : m_bDragStarted(FALSE), m_dwButtonCancel(0), m_dwButtonDrop(0), m_rectStartDrag(0, 0, 0, 0), m_pSite(NULL),
      m_hWndSource(NULL)
{
}

COleDropSource::~COleDropSource()
{
    ASSERT(m_pSite == NULL);  // destroyed inside its own drag
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0)
    {
        m_bDragStarted = FALSE;
        return DRAGDROP_S_CANCEL;
    }
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    ASSERT(pWnd != NULL && ::IsWindow(pWnd->m_hWnd));
    m_bDragStarted = FALSE;
    // The button held now drags; the other one cancels.
    if (::GetKeyState(VK_LBUTTON) < 0)
    {
        m_dwButtonDrop = MK_LBUTTON;
        m_dwButtonCancel = MK_RBUTTON;
    }
    else if (::GetKeyState(VK_RBUTTON) < 0)
    {
        m_dwButtonDrop = MK_RBUTTON;
        m_dwButtonCancel = MK_LBUTTON;
    }
    else
    {
        return FALSE;  // released already
    }
    const UINT nButtonUp = m_dwButtonDrop == MK_LBUTTON ? WM_LBUTTONUP : WM_RBUTTONUP;
    const UINT nCancelDown = m_dwButtonDrop == MK_LBUTTON ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;

    HWND hWnd = pWnd->m_hWnd;
    ::SetCapture(hWnd);
    const DWORD dwStart = DragTickCount();
    const UINT nDelay = DragDelay();
    StartDecision decision = StillUndecided;
    // Ends without a drag when the capture goes (taken away, or the window destroyed meanwhile).
    while (decision == StillUndecided && ::GetCapture() == hWnd)
    {
        MSG msg;
        if (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
            {
                ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
                decision = NoDrag;
            }
            else if (msg.message == WM_MOUSEMOVE && msg.hwnd != NULL)
            {
                if (!m_rectStartDrag.PtInRect(ScreenPointOf(msg)))
                    decision = DragStarts;
            }
            else if (msg.message == nButtonUp || msg.message == nCancelDown ||
                     (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            {
                decision = NoDrag;
            }
            else if (!IsInput(msg.message))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            continue;
        }
        DWORD dwElapsed = DragTickCount() - dwStart;
        if (dwElapsed >= nDelay)
            decision = DragStarts;  // held long enough
        else
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, nDelay - dwElapsed, QS_ALLINPUT);
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    m_bDragStarted = decision == DragStarts;
    return m_bDragStarted;
}

// ---------------------------------------------------------------------------------------------------
// The IDropSource and the drag

COleDropSourceSite::COleDropSourceSite(COleDropSource* pOwner) : m_pOwner(pOwner)
{
}

STDMETHODIMP COleDropSourceSite::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState)
{
    if (m_pOwner == NULL)
        return DRAGDROP_S_CANCEL;
    // The window the drag came from is gone: nothing can receive the outcome any more.
    if (m_pOwner->m_hWndSource != NULL && !::IsWindow(m_pOwner->m_hWndSource))
        return DRAGDROP_S_CANCEL;
    try
    {
        return m_pOwner->QueryContinueDrag(fEscapePressed, grfKeyState);
    }
    catch (CException* e)
    {
        e->Delete();
        return DRAGDROP_S_CANCEL;
    }
}

STDMETHODIMP COleDropSourceSite::GiveFeedback(DWORD dwEffect)
{
    if (m_pOwner == NULL)
        return DRAGDROP_S_USEDEFAULTCURSORS;
    try
    {
        return m_pOwner->GiveFeedback(dwEffect);
    }
    catch (CException* e)
    {
        e->Delete();
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
}

DROPEFFECT COleDropSourceSite::RunDrag(IDataObject* pData, DWORD dwEffects, LPCRECT lpRectStartDrag,
                                       COleDropSource* pDropSource)
{
    ASSERT(pData != NULL);
    COleDropSource dropSourceDefault;
    if (pDropSource == NULL)
        pDropSource = &dropSourceDefault;
    ASSERT(pDropSource->m_pSite == NULL);  // one drag at a time per source

    CWnd* pWnd = DragWindow();
    if (pWnd == NULL)
        return DROPEFFECT_NONE;  // no window of this thread could watch the start
    if (lpRectStartDrag != NULL)
    {
        pDropSource->m_rectStartDrag = *lpRectStartDrag;
    }
    else
    {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        pDropSource->m_rectStartDrag.SetRect(ptCursor.x, ptCursor.y, ptCursor.x + 1, ptCursor.y + 1);
        pDropSource->m_rectStartDrag.InflateRect(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    }
    pDropSource->m_hWndSource = pWnd->m_hWnd;
    if (!pDropSource->OnBeginDrag(pWnd))
    {
        pDropSource->m_hWndSource = NULL;
        return DROPEFFECT_NONE;  // a click
    }

    COleDropSourceSite* pSite = new COleDropSourceSite(pDropSource);
    pDropSource->m_pSite = pSite;
    DWORD dwEffect = DROPEFFECT_NONE;
    HRESULT hr = ::DoDragDrop(pData, pSite, dwEffects, &dwEffect);
    pSite->m_pOwner = NULL;
    pDropSource->m_pSite = NULL;
    pDropSource->m_hWndSource = NULL;
    pSite->Release();
    return hr == DRAGDROP_S_DROP ? dwEffect : DROPEFFECT_NONE;
}
