// Hosting one ActiveX control in place: the site and CWnd::CreateControl.
#include "OleControlSite.h"

#include <ocidl.h>

// The count starts at 1, which is the reference Create hands to its caller.
COleControlSite::COleControlSite(HWND hWndParent, const RECT& rect)
    : m_nRef(1), m_hWndParent(hWndParent), m_rect(rect), m_pObject(NULL), m_hWndControl(NULL),
      m_bInPlaceActive(false)
{
}

COleControlSite::~COleControlSite()
{
    // Close must run before the last Release; the failure path of Create and AfxCloseControlSite
    // both call it first.
    ASSERT(m_pObject == NULL);
}

COleControlSite* COleControlSite::Create(REFCLSID clsid, HWND hWndParent, const RECT& rect)
{
    ASSERT(::IsWindow(hWndParent));
    COleControlSite* pSite = new COleControlSite(hWndParent, rect);
    if (FAILED(pSite->Activate(clsid)))
    {
        // Activate can fail after the control was created; Close lets the control go before the
        // Release that deletes the site.
        pSite->Close();
        pSite->Release();
        return NULL;
    }
    return pSite;
}

// The documented order of a container: the site first (a control may need it while initialising),
// a new empty state, then in-place activation, which makes the control's window.
HRESULT COleControlSite::Activate(REFCLSID clsid)
{
    // The control must be an in-process server, and IOleObject is the first interface needed.
    HRESULT hr = ::CoCreateInstance(clsid, NULL, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                    reinterpret_cast<void**>(&m_pObject));
    if (FAILED(hr))
    {
        // Reset so that Close finds no control to close.
        m_pObject = NULL;
        return hr;
    }
    hr = m_pObject->SetClientSite(this);
    if (FAILED(hr))
        return hr;
    IPersistStreamInit* pInit = NULL;
    // A control without IPersistStreamInit gets no empty state; only a failing InitNew stops
    // activation.
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&pInit))))
    {
        hr = pInit->InitNew();
        pInit->Release();
        if (FAILED(hr))
            return hr;
    }
    // During this call the control may call back into this site: OnInPlaceActivate sets
    // m_bInPlaceActive, and GetWindowContext gives it m_rect.
    hr = m_pObject->DoVerb(OLEIVERB_INPLACEACTIVATE, NULL, this, 0, m_hWndParent, &m_rect);
    if (FAILED(hr))
        return hr;
    IOleInPlaceObject* pInPlace = NULL;
    hr = m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&pInPlace));
    if (FAILED(hr))
        return hr;
    // The control's window can be fetched only after activation has made it; its position and clip
    // rectangles are both set to m_rect.
    hr = pInPlace->GetWindow(&m_hWndControl);
    if (SUCCEEDED(hr))
        pInPlace->SetObjectRects(&m_rect, &m_rect);
    pInPlace->Release();
    // A control that reports success but names no live window counts as a failure, because
    // CreateControl has to subclass that window.
    if (SUCCEEDED(hr) && !::IsWindow(m_hWndControl))
        hr = E_FAIL;
    return hr;
}

void COleControlSite::Close()
{
    if (m_pObject == NULL)
        return;
    // m_pObject is cleared before any call out, so callbacks during closing, such as
    // OnPosRectChange, find no control, and a nested Close returns at once.
    IOleObject* pObject = m_pObject;
    m_pObject = NULL;
    // Only a control that announced in-place activation through OnInPlaceActivate is deactivated.
    if (m_bInPlaceActive)
    {
        IOleInPlaceObject* pInPlace = NULL;
        if (SUCCEEDED(pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&pInPlace))))
        {
            pInPlace->InPlaceDeactivate();
            pInPlace->Release();
        }
    }
    // Closed without saving, then detached from this site so it keeps no reference back, then
    // released.
    pObject->Close(OLECLOSE_NOSAVE);
    pObject->SetClientSite(NULL);
    pObject->Release();
    m_hWndControl = NULL;
}

void AFXAPI AfxCloseControlSite(COleControlSite* pSite)
{
    // Release may delete the site, so Close has to come first.
    pSite->Close();
    pSite->Release();
}

// --- IUnknown ---------------------------------------------------------------------------------------

STDMETHODIMP COleControlSite::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == NULL)
        return E_POINTER;
    // IUnknown is always answered through the IOleClientSite base, so every query for it yields
    // the same pointer, as COM identity requires.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
        *ppv = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceSite))
        *ppv = static_cast<IOleInPlaceSite*>(this);
    else if (IsEqualIID(riid, IID_IOleInPlaceUIWindow) || IsEqualIID(riid, IID_IOleInPlaceFrame))
        *ppv = static_cast<IOleInPlaceFrame*>(this);
    else
    {
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) COleControlSite::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_nRef)); }

STDMETHODIMP_(ULONG) COleControlSite::Release()
{
    const LONG nRef = ::InterlockedDecrement(&m_nRef);
    // The last Release deletes the site; the count returned is the local copy, since the members
    // are gone by then.
    if (nRef == 0)
        delete this;
    return static_cast<ULONG>(nRef);
}

// --- IOleClientSite: no moniker, no container, nothing to save ---------------------------------------

STDMETHODIMP COleControlSite::SaveObject() { return E_NOTIMPL; }

STDMETHODIMP COleControlSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    if (ppmk != NULL)
        *ppmk = NULL;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::GetContainer(IOleContainer** ppContainer)
{
    // Reports that there is no container object, and clears the out pointer as GetMoniker does.
    if (ppContainer != NULL)
        *ppContainer = NULL;
    return E_NOINTERFACE;
}

STDMETHODIMP COleControlSite::ShowObject() { return S_OK; }
STDMETHODIMP COleControlSite::OnShowWindow(BOOL) { return S_OK; }
STDMETHODIMP COleControlSite::RequestNewObjectLayout() { return E_NOTIMPL; }

// --- IOleWindow ----------------------------------------------------------------------------------------

STDMETHODIMP COleControlSite::GetWindow(HWND* phwnd)
{
    // The site and the frame both report the parent window as theirs; there is no separate frame
    // window.
    if (phwnd == NULL)
        return E_POINTER;
    *phwnd = m_hWndParent;
    return S_OK;
}

STDMETHODIMP COleControlSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// --- IOleInPlaceSite: always in place, at the rectangle given, clipped to it ------------------------------

STDMETHODIMP COleControlSite::CanInPlaceActivate() { return S_OK; }

STDMETHODIMP COleControlSite::OnInPlaceActivate()
{
    // Close reads this flag to decide whether InPlaceDeactivate is needed.
    m_bInPlaceActive = true;
    return S_OK;
}

STDMETHODIMP COleControlSite::OnUIActivate() { return S_OK; }

STDMETHODIMP COleControlSite::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                               LPRECT lprcPosRect, LPRECT lprcClipRect,
                                               LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    if (ppFrame == NULL || ppDoc == NULL || lprcPosRect == NULL || lprcClipRect == NULL || lpFrameInfo == NULL)
        return E_POINTER;
    *ppFrame = static_cast<IOleInPlaceFrame*>(this);
    // The frame is returned through an out pointer, so it carries its own reference for the
    // control to release.
    AddRef();
    *ppDoc = NULL;
    *lprcPosRect = m_rect;
    *lprcClipRect = m_rect;
    // ppDoc stays NULL because there is no separate document window; the frame info names a
    // single-document frame, the parent window and no accelerator table.
    lpFrameInfo->fMDIApp = FALSE;
    lpFrameInfo->hwndFrame = m_hWndParent;
    lpFrameInfo->haccel = NULL;
    lpFrameInfo->cAccelEntries = 0;
    return S_OK;
}

STDMETHODIMP COleControlSite::Scroll(SIZE) { return E_NOTIMPL; }
STDMETHODIMP COleControlSite::OnUIDeactivate(BOOL) { return S_OK; }

STDMETHODIMP COleControlSite::OnInPlaceDeactivate()
{
    m_bInPlaceActive = false;
    return S_OK;
}

STDMETHODIMP COleControlSite::DiscardUndoState() { return S_OK; }
STDMETHODIMP COleControlSite::DeactivateAndUndo() { return S_OK; }

STDMETHODIMP COleControlSite::OnPosRectChange(LPCRECT lprcPosRect)
{
    if (lprcPosRect == NULL)
        return E_POINTER;
    // The site adopts the control's requested rectangle and gives it back as both position and
    // clip, without checking it against the parent.
    m_rect = *lprcPosRect;
    IOleInPlaceObject* pInPlace = NULL;
    if (m_pObject != NULL &&
        SUCCEEDED(m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&pInPlace))))
    {
        pInPlace->SetObjectRects(&m_rect, &m_rect);
        pInPlace->Release();
    }
    return S_OK;
}

// --- IOleInPlaceUIWindow and IOleInPlaceFrame: no tool space, menus or accelerators -------------------------

STDMETHODIMP COleControlSite::GetBorder(LPRECT) { return INPLACE_E_NOTOOLSPACE; }
// No border space is ever granted, so a control cannot claim room for toolbars.
STDMETHODIMP COleControlSite::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP COleControlSite::SetBorderSpace(LPCBORDERWIDTHS) { return OLE_E_INVALIDRECT; }
STDMETHODIMP COleControlSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }
STDMETHODIMP COleControlSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return E_NOTIMPL; }
STDMETHODIMP COleControlSite::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
STDMETHODIMP COleControlSite::RemoveMenus(HMENU) { return E_NOTIMPL; }
STDMETHODIMP COleControlSite::SetStatusText(LPCOLESTR) { return S_OK; }
STDMETHODIMP COleControlSite::EnableModeless(BOOL) { return S_OK; }
// S_FALSE tells the control that the keystroke was not translated here.
STDMETHODIMP COleControlSite::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }

// --- CWnd ----------------------------------------------------------------------------------------------------

BOOL CWnd::CreateControl(REFCLSID clsid, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID, CFile* pPersist, BOOL bStorage, BSTR bstrLicKey)
{
    ASSERT(pParentWnd != NULL && ::IsWindow(pParentWnd->m_hWnd));
    ASSERT(m_hWnd == NULL && m_pCtrlSite == NULL);
    // Persistence, storage and licence keys are not supported; any of them fails the call, as do a
    // missing parent and a CWnd that already has a window or a site.
    ASSERT(pPersist == NULL && !bStorage && bstrLicKey == NULL);
    if (pParentWnd == NULL || m_hWnd != NULL || m_pCtrlSite != NULL || pPersist != NULL || bStorage ||
        bstrLicKey != NULL)
        return FALSE;
    COleControlSite* pSite = COleControlSite::Create(clsid, pParentWnd->m_hWnd, rect);
    if (pSite == NULL)
        return FALSE;
    // The CWnd takes over the control's own window; if that fails, the site is closed and released
    // so that nothing keeps a reference.
    if (!SubclassWindow(pSite->GetControlWindow()))
    {
        AfxCloseControlSite(pSite);
        return FALSE;
    }
    m_pCtrlSite = pSite;
    // ID and caption are set after subclassing, so they go through this CWnd to the control's
    // window.
    SetDlgCtrlID(static_cast<int>(nID));
    if (pszWindowName != NULL)
        SetWindowText(pszWindowName);
    // Only these three style bits are taken from dwStyle; the rest stay as the control created
    // them.
    ModifyStyle(WS_TABSTOP | WS_GROUP | WS_DISABLED, dwStyle & (WS_TABSTOP | WS_GROUP | WS_DISABLED));
    // SW_SHOWNOACTIVATE shows the control without taking activation away.
    ShowWindow((dwStyle & WS_VISIBLE) != 0 ? SW_SHOWNOACTIVATE : SW_HIDE);
    return TRUE;
}

LPUNKNOWN CWnd::GetControlUnknown()
{
    // Not AddRef'd; the pointer stays valid only while the site holds the control.
    return m_pCtrlSite != NULL ? m_pCtrlSite->GetControlUnknown() : NULL;
}
