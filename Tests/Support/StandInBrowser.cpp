// Built with the C form of the COM interfaces (CINTERFACE, set for this source alone and outside any
// unity batch): the browser's and the document's interfaces have dozens of methods, of which the
// stand-in fills only those it serves; the others stay null, so a call of one fails loudly.
#include "StandInBrowser.h"

#include <exdisp.h>
#include <mshtml.h>
#include <ocidl.h>

#include <cstddef>
#include <new>

#ifndef CINTERFACE
#error "the stand-in browser is built with the C form of the COM interfaces"
#endif

namespace OstrelTest {

namespace {

struct Record
{
    StandInBrowser::Behaviour behaviour = StandInBrowser::Working;
    // Counted for each CreateInstance that gets past the behaviour check, even when the asked
    // interface is then refused.
    int created = 0;
    // Goes up in CreateInstance and down in BrowserRelease when a browser's last reference goes.
    int alive = 0;
    // The child window of the latest activation, cleared by Deactivate only while it still names
    // that browser's window.
    HWND window = NULL;
    HWND parent = NULL;
    RECT place = {};
    bool offline = false;
    int goHome = 0;
    std::vector<std::wstring> navigations;
    int initNew = 0;
    std::vector<StandInBrowser::Load> loads;
};

Record g_record;

// Finds the object that holds an interface. Each interface is a member whose first field is its
// table pointer, so the object lies at the interface's address minus that member's offset. For
// example, an IWebBrowser2* minus offsetof(Browser, browser) gives its Browser.
template <class Object, class Interface>
Object* ObjectOf(Interface* pInterface, std::size_t offset)
{
    return reinterpret_cast<Object*>(reinterpret_cast<BYTE*>(pInterface) - offset);
}

// --- the document ------------------------------------------------------------------------------------

struct Document
{
    // Its table pointer is what callers see as IHTMLDocument2 and, through QueryInterface, also as
    // IUnknown and IDispatch.
    IHTMLDocument2 html;
    IPersistStreamInit persist;
    // One count for both interfaces: the object is deleted when it reaches zero, whichever
    // interface was released last.
    LONG ref;
};

// Each interface type maps back by its own member's offset; the overload chosen by the pointer's
// type picks that offset.
Document* DocumentOf(IHTMLDocument2* p) { return ObjectOf<Document>(p, offsetof(Document, html)); }
Document* DocumentOf(IPersistStreamInit* p) { return ObjectOf<Document>(p, offsetof(Document, persist)); }

// IUnknown, IDispatch and both document interfaces answer with html, and IPersistStreamInit
// answers with persist. Each success adds one reference; a refusal leaves *ppv NULL.
HRESULT DocumentQuery(Document* document, REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IHTMLDocument) ||
        IsEqualIID(riid, IID_IHTMLDocument2))
        *ppv = &document->html;
    else if (IsEqualIID(riid, IID_IPersistStreamInit))
        *ppv = &document->persist;
    else {
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    ::InterlockedIncrement(&document->ref);
    return S_OK;
}

ULONG DocumentRelease(Document* document)
{
    // The count after the decrement is read once and serves both as the result and as the test for
    // deletion.
    const LONG ref = ::InterlockedDecrement(&document->ref);
    if (ref == 0)
        delete document;
    return static_cast<ULONG>(ref);
}

HRESULT STDMETHODCALLTYPE HtmlQueryInterface(IHTMLDocument2* This, REFIID riid, void** ppv)
{
    return DocumentQuery(DocumentOf(This), riid, ppv);
}
ULONG STDMETHODCALLTYPE HtmlAddRef(IHTMLDocument2* This) { return ::InterlockedIncrement(&DocumentOf(This)->ref); }
ULONG STDMETHODCALLTYPE HtmlRelease(IHTMLDocument2* This) { return DocumentRelease(DocumentOf(This)); }

HRESULT STDMETHODCALLTYPE PersistQueryInterface(IPersistStreamInit* This, REFIID riid, void** ppv)
{
    return DocumentQuery(DocumentOf(This), riid, ppv);
}
ULONG STDMETHODCALLTYPE PersistAddRef(IPersistStreamInit* This) { return ::InterlockedIncrement(&DocumentOf(This)->ref); }
ULONG STDMETHODCALLTYPE PersistRelease(IPersistStreamInit* This) { return DocumentRelease(DocumentOf(This)); }

// Only counts its calls: the document keeps no content.
HRESULT STDMETHODCALLTYPE PersistInitNew(IPersistStreamInit*)
{
    ++g_record.initNew;
    return S_OK;
}

// Records one load: whether the stream sits on a movable global block, and all its bytes, read in
// 256-byte pieces.
HRESULT STDMETHODCALLTYPE PersistLoad(IPersistStreamInit*, IStream* stream)
{
    StandInBrowser::Load load;
    HGLOBAL memory = NULL;
    load.movableMemory = false;
    // GetHGlobalFromStream succeeds only for streams made on a global memory block; for any other
    // stream movableMemory stays false.
    if (SUCCEEDED(::GetHGlobalFromStream(stream, &memory)) && memory != NULL) {
        void* pointer = ::GlobalLock(memory);
        // GlobalLock of a fixed block returns the handle itself, while a movable block gives a
        // different pointer. So a block made with GMEM_FIXED records false here.
        load.movableMemory = pointer != NULL && pointer != memory;
        ::GlobalUnlock(memory);
    }
    BYTE buffer[256];
    ULONG read = 0;
    // Reads until a call fails or returns no bytes. Reading starts at the stream's current
    // position, so bytes before it are not kept.
    while (SUCCEEDED(stream->lpVtbl->Read(stream, buffer, sizeof buffer, &read)) && read > 0)
        load.bytes.insert(load.bytes.end(), buffer, buffer + read);
    g_record.loads.push_back(load);
    return S_OK;
}

// Only QueryInterface, AddRef and Release are filled; every other IHTMLDocument2 entry stays null.
IHTMLDocument2Vtbl MakeHtmlTable()
{
    IHTMLDocument2Vtbl table = {};
    table.QueryInterface = HtmlQueryInterface;
    table.AddRef = HtmlAddRef;
    table.Release = HtmlRelease;
    return table;
}

IPersistStreamInitVtbl MakePersistTable()
{
    IPersistStreamInitVtbl table = {};
    table.QueryInterface = PersistQueryInterface;
    table.AddRef = PersistAddRef;
    table.Release = PersistRelease;
    table.InitNew = PersistInitNew;
    table.Load = PersistLoad;
    return table;
}

// Built once at static initialisation and shared by every Document, whose interfaces only point at
// them.
IHTMLDocument2Vtbl g_htmlTable = MakeHtmlTable();
IPersistStreamInitVtbl g_persistTable = MakePersistTable();

// --- the browser ---------------------------------------------------------------------------------------

struct Browser
{
    // The browser's IUnknown: a QueryInterface for IUnknown answers with this member.
    IOleObject object;
    // Also answers for IOleWindow.
    IOleInPlaceObject inPlace;
    // Answers for IDispatch and all three browser interfaces.
    IWebBrowser2 browser;
    LONG ref;
    // A held reference, set by SetClientSite and dropped when the last browser reference goes.
    IOleClientSite* site;
    // Held from a successful DoVerb until Deactivate, which calls OnInPlaceDeactivate before
    // releasing it.
    IOleInPlaceSite* inPlaceSite;
    // The Static child window made by DoVerb; non-NULL means the browser is active.
    HWND window;
};

Browser* BrowserOf(IOleObject* p) { return ObjectOf<Browser>(p, offsetof(Browser, object)); }
Browser* BrowserOf(IOleInPlaceObject* p) { return ObjectOf<Browser>(p, offsetof(Browser, inPlace)); }
Browser* BrowserOf(IWebBrowser2* p) { return ObjectOf<Browser>(p, offsetof(Browser, browser)); }

HRESULT BrowserQuery(Browser* browser, REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleObject))
        *ppv = &browser->object;
    else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceObject))
        *ppv = &browser->inPlace;
    else if (IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IWebBrowser) ||
             IsEqualIID(riid, IID_IWebBrowserApp) || IsEqualIID(riid, IID_IWebBrowser2))
        *ppv = &browser->browser;
    else {
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    ::InterlockedIncrement(&browser->ref);
    return S_OK;
}

// Destroys the window first, then tells the in-place site and lets it go. Both fields are NULL
// afterwards, so calling it again, or on a browser never activated, does nothing.
void Deactivate(Browser* browser)
{
    if (browser->window != NULL) {
        // Clears the record only while it still names this window, so a newer browser's window
        // stays recorded.
        if (g_record.window == browser->window)
            g_record.window = NULL;
        ::DestroyWindow(browser->window);
        browser->window = NULL;
    }
    if (browser->inPlaceSite != NULL) {
        browser->inPlaceSite->lpVtbl->OnInPlaceDeactivate(browser->inPlaceSite);
        browser->inPlaceSite->lpVtbl->Release(browser->inPlaceSite);
        browser->inPlaceSite = NULL;
    }
}

// AddRef comes before Release, so setting the same site again never drops its last reference in
// between.
void SetSite(Browser* browser, IOleClientSite* site)
{
    if (site != NULL)
        site->lpVtbl->AddRef(site);
    if (browser->site != NULL)
        browser->site->lpVtbl->Release(browser->site);
    browser->site = site;
}

// At zero the browser deactivates and lets go of its site before deletion. A browser released
// without Close therefore still destroys its window and tells its in-place site.
ULONG BrowserRelease(Browser* browser)
{
    const LONG ref = ::InterlockedDecrement(&browser->ref);
    if (ref == 0) {
        Deactivate(browser);
        SetSite(browser, NULL);
        --g_record.alive;
        delete browser;
    }
    return static_cast<ULONG>(ref);
}

HRESULT STDMETHODCALLTYPE ObjectQueryInterface(IOleObject* This, REFIID riid, void** ppv)
{
    return BrowserQuery(BrowserOf(This), riid, ppv);
}
ULONG STDMETHODCALLTYPE ObjectAddRef(IOleObject* This) { return ::InterlockedIncrement(&BrowserOf(This)->ref); }
ULONG STDMETHODCALLTYPE ObjectRelease(IOleObject* This) { return BrowserRelease(BrowserOf(This)); }

HRESULT STDMETHODCALLTYPE ObjectSetClientSite(IOleObject* This, IOleClientSite* site)
{
    SetSite(BrowserOf(This), site);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ObjectClose(IOleObject* This, DWORD)
{
    Deactivate(BrowserOf(This));
    return S_OK;
}

// In-place activation as a windowed control does it: ask the site, take its window and place, and
// make a child window there.
HRESULT STDMETHODCALLTYPE ObjectDoVerb(IOleObject* This, LONG verb, LPMSG, IOleClientSite* activeSite, LONG, HWND,
                                       LPCRECT)
{
    Browser* browser = BrowserOf(This);
    // Any other verb answers E_NOTIMPL.
    if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW)
        return E_NOTIMPL;
    // Already active: a second DoVerb makes no second window and asks the site nothing.
    if (browser->window != NULL)
        return S_OK;
    // The site passed with the verb wins over the one from SetClientSite.
    IOleClientSite* site = activeSite != NULL ? activeSite : browser->site;
    IOleInPlaceSite* inPlaceSite = NULL;
    if (site == NULL ||
        FAILED(site->lpVtbl->QueryInterface(site, IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlaceSite))))
        return E_FAIL;
    HWND parent = NULL;
    IOleInPlaceFrame* frame = NULL;
    IOleInPlaceUIWindow* document = NULL;
    RECT place = {}, clip = {};
    OLEINPLACEFRAMEINFO frameInfo = {sizeof frameInfo, FALSE, NULL, NULL, 0};
    // Each step runs only if the one before succeeded. CanInPlaceActivate must answer exactly
    // S_OK, so S_FALSE refuses. On any failure the site reference is given back and no window is
    // made.
    if (inPlaceSite->lpVtbl->CanInPlaceActivate(inPlaceSite) != S_OK ||
        FAILED(inPlaceSite->lpVtbl->OnInPlaceActivate(inPlaceSite)) ||
        FAILED(inPlaceSite->lpVtbl->GetWindow(inPlaceSite, &parent)) ||
        FAILED(inPlaceSite->lpVtbl->GetWindowContext(inPlaceSite, &frame, &document, &place, &clip, &frameInfo))) {
        inPlaceSite->lpVtbl->Release(inPlaceSite);
        return E_FAIL;
    }
    // Only the position rectangle is used from the window context; the frame and document window
    // are released at once.
    if (frame != NULL)
        frame->lpVtbl->Release(frame);
    if (document != NULL)
        document->lpVtbl->Release(document);
    // The reference from QueryInterface is kept here, to be released in Deactivate.
    browser->inPlaceSite = inPlaceSite;
    // The window fills the site's position rectangle. For example, place (10,20)-(110,70) gives a
    // 100 by 50 child at (10,20) in the parent.
    browser->window = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, place.left, place.top,
                                        place.right - place.left, place.bottom - place.top, parent, NULL,
                                        ::GetModuleHandleW(NULL), NULL);
    // Recorded whether or not CreateWindowExW succeeded; a NULL window makes the call answer
    // E_FAIL.
    g_record.window = browser->window;
    g_record.parent = parent;
    g_record.place = place;
    return browser->window != NULL ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE InPlaceQueryInterface(IOleInPlaceObject* This, REFIID riid, void** ppv)
{
    return BrowserQuery(BrowserOf(This), riid, ppv);
}
ULONG STDMETHODCALLTYPE InPlaceAddRef(IOleInPlaceObject* This) { return ::InterlockedIncrement(&BrowserOf(This)->ref); }
ULONG STDMETHODCALLTYPE InPlaceRelease(IOleInPlaceObject* This) { return BrowserRelease(BrowserOf(This)); }

// Answers E_FAIL with a NULL window while the browser is inactive.
HRESULT STDMETHODCALLTYPE InPlaceGetWindow(IOleInPlaceObject* This, HWND* window)
{
    *window = BrowserOf(This)->window;
    return *window != NULL ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE InPlaceDeactivate(IOleInPlaceObject* This)
{
    Deactivate(BrowserOf(This));
    return S_OK;
}

// Moves the window to the new position rectangle and ignores the clip rectangle; an inactive
// browser ignores the call.
HRESULT STDMETHODCALLTYPE InPlaceSetObjectRects(IOleInPlaceObject* This, LPCRECT place, LPCRECT)
{
    Browser* browser = BrowserOf(This);
    if (browser->window != NULL)
        ::MoveWindow(browser->window, place->left, place->top, place->right - place->left, place->bottom - place->top,
                     TRUE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE WebQueryInterface(IWebBrowser2* This, REFIID riid, void** ppv)
{
    return BrowserQuery(BrowserOf(This), riid, ppv);
}
ULONG STDMETHODCALLTYPE WebAddRef(IWebBrowser2* This) { return ::InterlockedIncrement(&BrowserOf(This)->ref); }
ULONG STDMETHODCALLTYPE WebRelease(IWebBrowser2* This) { return BrowserRelease(BrowserOf(This)); }

HRESULT STDMETHODCALLTYPE WebGoHome(IWebBrowser2*)
{
    ++g_record.goHome;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE WebNavigate(IWebBrowser2*, BSTR url, VARIANT*, VARIANT*, VARIANT*, VARIANT*)
{
    // Copies SysStringLen characters, so embedded nulls are kept. A NULL BSTR is recorded as an
    // empty string.
    g_record.navigations.push_back(url != NULL ? std::wstring(url, ::SysStringLen(url)) : std::wstring());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE WebPutOffline(IWebBrowser2*, VARIANT_BOOL offline)
{
    g_record.offline = offline != VARIANT_FALSE;
    return S_OK;
}

// Each call makes a new Document holding one reference for the caller, so two calls give two
// distinct documents with separate counts.
HRESULT STDMETHODCALLTYPE WebGetDocument(IWebBrowser2*, IDispatch** document)
{
    *document = NULL;
    // S_FALSE passes SUCCEEDED, yet *document stays NULL.
    if (g_record.behaviour == StandInBrowser::WithoutDocument)
        return S_FALSE;
    // IHTMLDocument2 derives from IDispatch, so the html member serves as the IDispatch handed
    // out.
    Document* made = new Document{{&g_htmlTable}, {&g_persistTable}, 1};
    *document = reinterpret_cast<IDispatch*>(&made->html);
    return S_OK;
}

// Only SetClientSite, Close and DoVerb are served beyond IUnknown; the other entries stay null.
IOleObjectVtbl MakeObjectTable()
{
    IOleObjectVtbl table = {};
    table.QueryInterface = ObjectQueryInterface;
    table.AddRef = ObjectAddRef;
    table.Release = ObjectRelease;
    table.SetClientSite = ObjectSetClientSite;
    table.Close = ObjectClose;
    table.DoVerb = ObjectDoVerb;
    return table;
}

IOleInPlaceObjectVtbl MakeInPlaceTable()
{
    IOleInPlaceObjectVtbl table = {};
    table.QueryInterface = InPlaceQueryInterface;
    table.AddRef = InPlaceAddRef;
    table.Release = InPlaceRelease;
    table.GetWindow = InPlaceGetWindow;
    table.InPlaceDeactivate = InPlaceDeactivate;
    table.SetObjectRects = InPlaceSetObjectRects;
    return table;
}

IWebBrowser2Vtbl MakeWebTable()
{
    IWebBrowser2Vtbl table = {};
    table.QueryInterface = WebQueryInterface;
    table.AddRef = WebAddRef;
    table.Release = WebRelease;
    table.GoHome = WebGoHome;
    table.Navigate = WebNavigate;
    table.put_Offline = WebPutOffline;
    table.get_Document = WebGetDocument;
    return table;
}

IOleObjectVtbl g_objectTable = MakeObjectTable();
IOleInPlaceObjectVtbl g_inPlaceTable = MakeInPlaceTable();
IWebBrowser2Vtbl g_webTable = MakeWebTable();

// --- the class object ------------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE FactoryQueryInterface(IClassFactory* This, REFIID riid, void** ppv)
{
    // The factory is one static object, so it answers with itself and keeps no count.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
        *ppv = This;
        return S_OK;
    }
    *ppv = NULL;
    return E_NOINTERFACE;
}
// The class object lives as long as the registration; its count means nothing.
ULONG STDMETHODCALLTYPE FactoryAddRef(IClassFactory*) { return 2; }
ULONG STDMETHODCALLTYPE FactoryRelease(IClassFactory*) { return 1; }

// Makes each browser with a reference of its own, asks it for the caller's interface, then drops
// that reference. On success the caller holds the only reference; on failure the browser is
// deleted at once and alive drops back, while created keeps the count.
HRESULT STDMETHODCALLTYPE FactoryCreateInstance(IClassFactory*, IUnknown* outer, REFIID riid, void** ppv)
{
    *ppv = NULL;
    if (outer != NULL)
        return CLASS_E_NOAGGREGATION;
    // CannotCreate refuses before anything is made or counted.
    if (g_record.behaviour == StandInBrowser::CannotCreate)
        return CLASS_E_CLASSNOTAVAILABLE;
    Browser* browser = new Browser{{&g_objectTable}, {&g_inPlaceTable}, {&g_webTable}, 1, NULL, NULL, NULL};
    ++g_record.created;
    ++g_record.alive;
    const HRESULT hr = BrowserQuery(browser, riid, ppv);
    BrowserRelease(browser);
    return hr;
}

HRESULT STDMETHODCALLTYPE FactoryLockServer(IClassFactory*, BOOL) { return S_OK; }

IClassFactoryVtbl MakeFactoryTable()
{
    IClassFactoryVtbl table = {};
    table.QueryInterface = FactoryQueryInterface;
    table.AddRef = FactoryAddRef;
    table.Release = FactoryRelease;
    table.CreateInstance = FactoryCreateInstance;
    table.LockServer = FactoryLockServer;
    return table;
}

IClassFactoryVtbl g_factoryTable = MakeFactoryTable();
// The class object handed to COM: a table pointer with no count, valid for the whole program.
IClassFactory g_factory = {&g_factoryTable};

}  // namespace

StandInBrowser::StandInBrowser(Behaviour behaviour) : m_cookie(0)
{
    // Reset before registering, so the counts start at zero; the record is shared by every
    // StandInBrowser in the process.
    g_record = Record();
    g_record.behaviour = behaviour;
    // While registered for in-process, multiple-use creation, each creation of CLSID_WebBrowser in
    // this process gets a browser from g_factory, until the destructor revokes it. A failed
    // registration leaves the cookie 0, which IsRegistered reports.
    if (FAILED(::CoRegisterClassObject(CLSID_WebBrowser, reinterpret_cast<IUnknown*>(&g_factory),
                                       CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie)))
        m_cookie = 0;
}

StandInBrowser::~StandInBrowser()
{
    // Revokes only a registration that succeeded; browsers still alive go on working on their
    // static tables.
    if (m_cookie != 0)
        ::CoRevokeClassObject(m_cookie);
}

bool StandInBrowser::IsRegistered() const { return m_cookie != 0; }
int StandInBrowser::Created() const { return g_record.created; }
int StandInBrowser::Alive() const { return g_record.alive; }
// Checks that the window still exists, because the record is cleared only by Deactivate, not when
// the window goes some other way, such as with its parent.
HWND StandInBrowser::Window() const { return ::IsWindow(g_record.window) ? g_record.window : NULL; }
HWND StandInBrowser::Parent() const { return g_record.parent; }
RECT StandInBrowser::Place() const { return g_record.place; }
bool StandInBrowser::Offline() const { return g_record.offline; }
int StandInBrowser::GoHomeCalls() const { return g_record.goHome; }
const std::vector<std::wstring>& StandInBrowser::Navigations() const { return g_record.navigations; }
int StandInBrowser::InitNewCalls() const { return g_record.initNew; }
const std::vector<StandInBrowser::Load>& StandInBrowser::Loads() const { return g_record.loads; }

}  // namespace OstrelTest
