// The HTML tooltip window: the system's browser control hosted at a fixed size, and pages loaded into
// it from memory.
#include <Ostrel/GUI/HtmlTooltip.h>

#include "Support/ProcAddress.h"

#include <Ostrel/GUI/Grid.h>

#include <exdisp.h>
#include <mshtml.h>
#include <ocidl.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

const UINT kBrowserControlId = 201;

typedef HRESULT(WINAPI* StreamOnGlobalFunction)(HGLOBAL, BOOL, LPSTREAM*);

// ole32's CreateStreamOnHGlobal, bound on first use and let go when the library unloads; E_HANDLE
// when ole32.dll or the function is missing.
HRESULT CreateStreamOnGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream)
{
    struct Binding
    {
        Binding() : module(::LoadLibrary(_T("ole32.dll"))), function(NULL)
        {
            if (module != NULL)
                function = BindProc<StreamOnGlobalFunction>(module, "CreateStreamOnHGlobal");
        }
        ~Binding()
        {
            if (module != NULL)
                ::FreeLibrary(module);
        }
        HMODULE module;
        StreamOnGlobalFunction function;
    };
    static Binding binding;
    if (binding.function == NULL)
        return E_HANDLE;
    return binding.function(memory, deleteOnRelease, stream);
}

// A stream over a copy of the text with its terminating NUL, at the build's character width and
// without a byte-order mark. The stream owns the memory; NULL when either cannot be made.
IStream* StreamOfText(const CString& text)
{
    const SIZE_T bytes = (static_cast<SIZE_T>(text.GetLength()) + 1) * sizeof(TCHAR);
    // A stream grows and locks its memory through the handle: the block must be movable.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (memory == NULL)
        return NULL;
    void* target = ::GlobalLock(memory);
    if (target == NULL) {
        ::GlobalFree(memory);
        return NULL;
    }
    memcpy(target, static_cast<LPCTSTR>(text), bytes);
    ::GlobalUnlock(memory);
    IStream* stream = NULL;
    if (FAILED(CreateStreamOnGlobal(memory, TRUE, &stream)) || stream == NULL) {
        ::GlobalFree(memory);
        return NULL;
    }
    return stream;
}

// Loads the text into the browser's document as a new page; what fails is left as it is.
void LoadHtmlIntoBrowser(IWebBrowser2* browser, const CString& html)
{
    if (browser == NULL)
        return;
    IStream* stream = StreamOfText(html);
    if (stream == NULL)
        return;
    IDispatch* dispatch = NULL;
    if (SUCCEEDED(browser->get_Document(&dispatch)) && dispatch != NULL) {
        IHTMLDocument2* document = NULL;
        const HRESULT hr = dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document));
        dispatch->Release();
        if (SUCCEEDED(hr) && document != NULL) {
            IPersistStreamInit* persist = NULL;
            if (SUCCEEDED(document->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist))) &&
                persist != NULL) {
                if (SUCCEEDED(persist->InitNew()))
                    persist->Load(stream);
                persist->Release();
            }
            document->Release();
        }
    }
    stream->Release();
}

}  // namespace

struct CHtmlTooltipCtrl::Data
{
    Data(CHtmlTooltipCtrl* control, CSize size) : control(control), size(size) {}

    CHtmlTooltipCtrl* control;
    IWebBrowser2* browser = nullptr;   // counted; null until attached
    CWnd* browserWindow = nullptr;     // owned; the browser control's window
    CSize size;
    CString html;
};

CHtmlTooltipCtrl::CHtmlTooltipCtrl(CSize size, bool autoDelete)
    : IAutoDelete(), CTooltipCtrl(autoDelete), m_data(new Data(this, size))
{
}

CHtmlTooltipCtrl::~CHtmlTooltipCtrl()
{
    delete m_data;
    m_data = nullptr;
}

bool CHtmlTooltipCtrl::Attach(CGrid& grid)
{
    if (!CTooltipCtrl::Attach(grid) || m_data->browserWindow != nullptr)
        return false;
    CWnd* window = new CWnd;
    if (!window->CreateControl(CLSID_WebBrowser, NULL, WS_VISIBLE | WS_TABSTOP,
                               CRect(0, 0, m_data->size.cx, m_data->size.cy), this, kBrowserControlId, NULL, FALSE,
                               NULL)) {
        delete window;
        CTooltipCtrl::Detach();
        return false;
    }
    m_data->browserWindow = window;
    IUnknown* control = window->GetControlUnknown();
    IWebBrowser2* browser = NULL;
    if (control != NULL &&
        SUCCEEDED(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser))) && browser != NULL) {
        m_data->browser = browser;
        browser->put_Offline(VARIANT_TRUE);
        // A blank page, never the user's home page: a tooltip has no business on the network.
        BSTR blank = ::SysAllocString(L"about:blank");
        VARIANT empty;
        ::VariantInit(&empty);
        browser->Navigate(blank, &empty, &empty, &empty, &empty);
        ::SysFreeString(blank);
    }
    return true;
}

void CHtmlTooltipCtrl::Detach()
{
    if (m_data->browser != nullptr) {
        m_data->browser->Release();
        m_data->browser = nullptr;
    }
    if (m_data->browserWindow != nullptr) {
        m_data->browserWindow->DestroyWindow();
        delete m_data->browserWindow;
        m_data->browserWindow = nullptr;
    }
    CTooltipCtrl::Detach();
}

bool CHtmlTooltipCtrl::Activate(const CGrid& grid, CGridCell& cell)
{
    if (!CTooltipCtrl::Activate(grid, cell))
        return false;
    m_data->html = TextProvider(grid).GetText(grid, cell).c_str();
    LoadHtmlIntoBrowser(m_data->browser, m_data->html);
    return true;
}

const ITooltip& CHtmlTooltipCtrl::GetDefaultToolip() const
{
    static CHtmlTooltip defaultTooltip(false);
    return defaultTooltip;
}

CString CHtmlTooltipCtrl::GetCurrentText() { return m_data->html; }

CSize CHtmlTooltipCtrl::GetSize(const CGrid&, const CGridCell&) { return m_data->size; }

}  // namespace Ostrel::GUI
