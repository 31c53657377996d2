// The grid as a framework window: construction and destruction, the window class, creation and
// subclassing, the message map and the routing of input, key pre-translation and the archive entry.
// The folder's map opens GridImpl.h.
#include "GridImpl.h"
#include "Registry/Dispatcher.h"
#include "Support/ArchiveSupport.h"
#include "Support/LiveGrids.h"
#include "Support/WindowClass.h"

#include <Ostrel/GUI/KeyManager.h>
#include <Ostrel/GUI/RemoteDataFormat.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

const TCHAR kWindowClass[] = _T("Ostrel.Grid");

// What WindowProc does around the framework's handling of a message.
enum RouteStep : unsigned
{
    HideTooltips = 0x1,   // before
    CaptureMouse = 0x2,   // before
    ReleaseMouse = 0x4,   // before
    Input = 0x8,          // after: the implementation's input handlers
    NullMessage = 0x10    // before: the grid's life sees the wake-up it posts for a pending destruction
};

unsigned RouteOf(UINT message)
{
    if (message >= WM_KEYDOWN && message <= WM_SYSDEADCHAR)
        return HideTooltips | Input;
    switch (message) {
    case WM_NULL:
        return NullMessage;
    case WM_LBUTTONDOWN:
        return HideTooltips | CaptureMouse | Input;
    case WM_LBUTTONUP:
        return ReleaseMouse | Input;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
        return HideTooltips | Input;
    case WM_MOUSEMOVE:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEHOVER:
    case WM_MOUSELEAVE:
    case WM_SETCURSOR:
    case WM_SIZE:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CAPTURECHANGED:
        return Input;
    default:
        return 0;
    }
}

}  // namespace

IMPLEMENT_SERIAL(CGrid, CWnd, 1)

BEGIN_MESSAGE_MAP(CGrid, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_SETFONT, &ThisClass::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &ThisClass::OnGetFont)
    ON_REGISTERED_MESSAGE(g_gridSyncMessage, &ThisClass::OnDispatchTSMessage)
END_MESSAGE_MAP()

CGrid::CGrid()
    : m_pImpl(new CGridImpl(this))
{
    RegisterWindowClass();
    // The cross-process format's id exists in every process with a grid, registered or not.
    CRemoteDataFormat::RemoteClipboardFormatId();
    // The data-object registry's dispatcher, whose window belongs to the constructing thread, is made
    // with the first grid.
    CDispatcher::Instance();
    VERIFY(EnterLiveGrid(this));
}

CGrid::CGrid(const CGrid&)
    : CGrid()
{
}

CGrid& CGrid::operator=(const CGrid&) { return *this; }

CGrid::~CGrid()
{
    // A window that still exists is destroyed first, on its own thread, so that its clean-up runs on
    // the whole object and no window procedure or OLE call can reach a freed implementation. From
    // another thread the grid goes only once its thread has left every step that may reach it,
    // whether or not the window still exists. On its own thread a grid is never destroyed inside one
    // of its steps (a handler of its notice, a callback of its plug-ins): the step would go on with
    // the freed grid. The grid leaves the live grids then, unless its thread took it out already
    // before it let this one go on.
    if (m_pImpl->IsForeignThread())
        m_pImpl->DestroyFromAnotherThread();
    else if (::IsWindow(m_hWnd))
        m_pImpl->DestroyWindow();
    m_pImpl->LeaveLiveGrids();
    delete m_pImpl;
    m_pImpl = nullptr;
}

int CGrid::GetSerializeVertion() { return 1; }

bool CGrid::RegisterWindowClass()
{
    return RegisterLibraryWindowClass(kWindowClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
}

BOOL CGrid::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = kWindowClass;
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

// The grid's thread is known at once; the rest of the set-up follows when the posted message arrives.
void CGrid::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    CPendingRecords::Instance().Open(m_pImpl);
    m_pImpl->RecordThread();
    m_pImpl->Defer(CGridImpl::TSInitialize, &CGridImpl::Initialize);
}

// The key manager may make several calls of the grid in a row and send notices between them: the
// whole pre-translation is one step of the grid.
BOOL CGrid::PreTranslateMessage(MSG* pMsg)
{
    const CGridImpl::CStep step(*m_pImpl, CGridImpl::CStep::EntryPoint());
    const bool keyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    const bool keyUp = pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP;
    if (pMsg->hwnd == m_hWnd && m_hWnd != NULL && (keyDown || keyUp)) {
        if (keyDown && pMsg->wParam == VK_ESCAPE)
            m_pImpl->Mouse().EndColumnOperation();
        IKeyManager& keys = m_pImpl->Keyboard().GetActiveKeyManager();
        const UINT key = static_cast<UINT>(pMsg->wParam);
        const UINT repeat = LOWORD(pMsg->lParam);
        const UINT flags = HIWORD(pMsg->lParam);
        if ((keyDown ? keys.OnKeyDown(*this, key, repeat, flags) : keys.OnKeyUp(*this, key, repeat, flags)) != 0)
            return TRUE;
    } else if (keyDown && ::IsChild(m_hWnd, pMsg->hwnd)) {
        // A key in a cell's control goes to the control now, before any dialog or accelerator
        // handling of the host can take it.
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// Every message is a step of the grid (GridImpl.h, CStep): the outermost one's end may destroy the
// window, and this object is then touched no more.
LRESULT CGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CGridImpl::CStep step(*m_pImpl);
    const unsigned route = RouteOf(message);
    if (route & NullMessage)
        m_pImpl->OnNullMessage();
    if (message == WM_COMMAND)
        m_pImpl->Editing().OnCommand(wParam, lParam);
    else if (message == WM_PAINT) {
        // What moved under a shown tooltip is painted now: the tooltip hides first, so that the part of
        // the grid it uncovers joins the update region this paint reads.
        m_pImpl->Tooltips().CheckShownCell();
        m_pImpl->Painting().CollectUpdateRects();
    }
    if (route & HideTooltips)
        m_pImpl->Tooltips().HideTooltips();
    if (route & CaptureMouse)
        SetCapture();
    if (route & ReleaseMouse)
        ::ReleaseCapture();
    LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_PAINT)
        m_pImpl->Painting().ClearUpdateRects();
    if (route & Input)
        m_pImpl->ProcessMessage(message, wParam, lParam, &result);
    return result;
}

// The implementation's own command routing (it has no handlers of its own) sees every command first.
BOOL CGrid::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pImpl->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CGrid::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pImpl->Initialize();
    return 0;
}

void CGrid::OnDestroy()
{
    m_pImpl->OnDestroy();
    CWnd::OnDestroy();
}

void CGrid::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { m_pImpl->OnHScroll(nSBCode, nPos); }
void CGrid::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { m_pImpl->OnVScroll(nSBCode, nPos); }
void CGrid::OnPaint() { m_pImpl->OnPaint(); }
BOOL CGrid::OnEraseBkgnd(CDC*) { return TRUE; }

void CGrid::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_pImpl->OnSize(nType, cx, cy);
}

void CGrid::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    m_pImpl->Keyboard().FeedTypeAhead(nChar);
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGrid::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    CWnd::OnLButtonDown(nFlags, point);
}

// A turn the grid scrolled by stops here; any other goes the framework's way, to the parent.
BOOL CGrid::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return m_pImpl->OnMouseWheel(nFlags, zDelta, pt) || CWnd::OnMouseWheel(nFlags, zDelta, pt);
}
void CGrid::OnTimer(UINT_PTR nIDEvent) { m_pImpl->OnTimer(nIDEvent); }

LRESULT CGrid::OnSetFont(WPARAM wParam, LPARAM)
{
    const LRESULT result = Default();
    m_pImpl->OnSetFont(reinterpret_cast<HFONT>(wParam));
    return result;
}

LRESULT CGrid::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_pImpl->Look().GetFontHandle()); }

LRESULT CGrid::OnDispatchTSMessage(WPARAM wParam, LPARAM lParam) { return m_pImpl->OnDispatchTSMessage(wParam, lParam); }

// The grid's part runs on the grid's thread, or on the caller for a grid that never had a window. Once
// the window is gone (also while the call waits for it) the grid's thread may be destroying the grid,
// and only the version is read or written.
void CGrid::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << GetSerializeVertion();
    else if (ArchiveSupport::ReadVersion(ar, GetSerializeVertion()) < 1)
        return;
    m_pImpl->Tell(CGridImpl::TSSerialize, &CGridImpl::Serialize, ar);
}

}  // namespace Ostrel::GUI
