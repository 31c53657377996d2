// Layer-private: the site of one ActiveX control hosted in place in a window (CWnd::CreateControl).
//
// The site is the control's container as far as the control can tell: its client site, its in-place
// site and its frame, all one counted object. The control draws into a window of its own, a child of
// the parent given to CreateControl, which the CWnd then takes over. There is no container object per
// parent window, no ambient properties, no events, no UI activation (menus, borders, accelerators
// are declined), no persistence and no windowless controls.
#pragma once

#include <afxwin.h>
#include <ole2.h>

class COleControlSite : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame
{
public:
    // Creates the control and activates it in place in hWndParent at rect; NULL when any step
    // fails (the control is closed again then). The site comes with one reference, the caller's.
    static COleControlSite* Create(REFCLSID clsid, HWND hWndParent, const RECT& rect);

    HWND GetControlWindow() const { return m_hWndControl; }
    // Not counted for the caller.
    IUnknown* GetControlUnknown() const { return m_pObject; }
    // Deactivates and closes the control and lets it go; the site stays until its last reference.
    void Close();

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IOleClientSite
    STDMETHODIMP SaveObject() override;
    STDMETHODIMP GetMoniker(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) override;
    STDMETHODIMP GetContainer(IOleContainer** ppContainer) override;
    STDMETHODIMP ShowObject() override;
    STDMETHODIMP OnShowWindow(BOOL fShow) override;
    STDMETHODIMP RequestNewObjectLayout() override;
    // IOleWindow, for the in-place site and the frame alike
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL fEnterMode) override;
    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override;
    STDMETHODIMP OnInPlaceActivate() override;
    STDMETHODIMP OnUIActivate() override;
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                  LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
    STDMETHODIMP Scroll(SIZE scrollExtant) override;
    STDMETHODIMP OnUIDeactivate(BOOL fUndoable) override;
    STDMETHODIMP OnInPlaceDeactivate() override;
    STDMETHODIMP DiscardUndoState() override;
    STDMETHODIMP DeactivateAndUndo() override;
    STDMETHODIMP OnPosRectChange(LPCRECT lprcPosRect) override;
    // IOleInPlaceUIWindow
    STDMETHODIMP GetBorder(LPRECT lprectBorder) override;
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS pborderwidths) override;
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS pborderwidths) override;
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR pszObjName) override;
    // IOleInPlaceFrame
    STDMETHODIMP InsertMenus(HMENU hmenuShared, LPOLEMENUGROUPWIDTHS lpMenuWidths) override;
    STDMETHODIMP SetMenu(HMENU hmenuShared, HOLEMENU holemenu, HWND hwndActiveObject) override;
    STDMETHODIMP RemoveMenus(HMENU hmenuShared) override;
    STDMETHODIMP SetStatusText(LPCOLESTR pszStatusText) override;
    STDMETHODIMP EnableModeless(BOOL fEnable) override;
    STDMETHODIMP TranslateAccelerator(LPMSG lpmsg, WORD wID) override;

private:
    COleControlSite(HWND hWndParent, const RECT& rect);
    virtual ~COleControlSite();
    COleControlSite(const COleControlSite&) = delete;
    COleControlSite& operator=(const COleControlSite&) = delete;

    HRESULT Activate(REFCLSID clsid);

    volatile LONG m_nRef;
    HWND m_hWndParent;
    RECT m_rect;                  // the control's place in the parent
    IOleObject* m_pObject;        // the control, NULL once closed
    HWND m_hWndControl;           // the control's own window
    bool m_bInPlaceActive;
};

// Closes the control of the site and releases the site (CWnd::DestroyWindow).
void AFXAPI AfxCloseControlSite(COleControlSite* pSite);
