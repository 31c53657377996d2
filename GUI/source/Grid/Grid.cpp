#include "GridImpl.h"
#include "Header/ArchiveSupport.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridContext.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

const TCHAR kWindowClass[] = _T("Ostrel.Grid");

// Registered when the library loads; the message map reads it through its address.
const UINT g_syncMessage = ::RegisterWindowMessage(_T("Ostrel.Grid.SyncMessage"));

}  // namespace

UINT CGrid::CGridImpl::SyncMessage() { return g_syncMessage; }

IMPLEMENT_SERIAL(CGrid, CWnd, 1)

BEGIN_MESSAGE_MAP(CGrid, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(g_syncMessage, &ThisClass::OnDispatchTSMessage)
END_MESSAGE_MAP()

CGrid::CGrid()
    : m_pImpl(new CGridImpl(this))
{
    RegisterWindowClass();
    CGridImpl::RegisterGrid(this, m_pImpl);
}

CGrid::CGrid(const CGrid&)
    : CWnd()
    , m_pImpl(new CGridImpl(this))
{
    RegisterWindowClass();
    CGridImpl::RegisterGrid(this, m_pImpl);
}

CGrid& CGrid::operator=(const CGrid&) { return *this; }

CGrid::~CGrid()
{
    // A window still alive on this thread is destroyed while the implementation exists, so that its
    // clean-up runs; the framework would otherwise destroy it after the implementation is gone.
    if (::IsWindow(m_hWnd) && !m_pImpl->IsForeignThread())
        DestroyWindow();
    CGridImpl::UnregisterGrid(this);
    delete m_pImpl;
    m_pImpl = nullptr;
}

int CGrid::GetSerializeVertion() { return 1; }

bool CGrid::RegisterWindowClass()
{
    WNDCLASS existing;
    if (::GetClassInfo(AfxGetInstanceHandle(), kWindowClass, &existing))
        return true;
    WNDCLASS wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;   // the framework subclasses every window it creates or attaches
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kWindowClass;
    return AfxRegisterClass(&wc) != FALSE;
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
    m_pImpl->RecordThread();
    PostMessage(CGridImpl::SyncMessage(), CGridImpl::TSInitialize, 0);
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
    // Rows, timers, back buffer and tooltip windows are released here as they come to the grid.
    CWnd::OnDestroy();
}

LRESULT CGrid::OnDispatchTSMessage(WPARAM wParam, LPARAM lParam) { return m_pImpl->OnDispatchTSMessage(wParam, lParam); }

void CGrid::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << GetSerializeVertion();
    else if (ArchiveSupport::ReadVersion(ar, GetSerializeVertion()) < 1)
        return;
    CGridImpl* impl = m_pImpl;
    impl->Call(CGridImpl::TSSerialize, [impl, &ar] { impl->Serialize(ar); });
}

CHeader* CGrid::SetHeader(CHeader* header)
{
    CGridImpl* impl = m_pImpl;
    return impl->Call(CGridImpl::TSSetHeader, static_cast<CHeader*>(nullptr), [impl, header] { return impl->SetHeader(header); });
}

CHeader* CGrid::GetHeader()
{
    CGridImpl* impl = m_pImpl;
    return impl->Call(CGridImpl::TSGetHeader, static_cast<CHeader*>(nullptr), [impl] { return impl->m_pHeader; });
}

const CHeader* CGrid::GetHeader() const
{
    CGridImpl* impl = m_pImpl;
    return impl->Call(CGridImpl::TSGetHeader, static_cast<CHeader*>(nullptr), [impl] { return impl->m_pHeader; });
}

const CColumn* CGrid::GetHierarchicalColumn() const
{
    CGridImpl* impl = m_pImpl;
    return impl->Call(CGridImpl::TSGetHierarchicalColumn, static_cast<const CColumn*>(nullptr), [impl] {
        return impl->m_pHeader ? impl->m_pHeader->GetHierarchicalColumn() : nullptr;
    });
}

int CGrid::GetSortLevels() const
{
    CGridImpl* impl = m_pImpl;
    return impl->Call(CGridImpl::TSGetSortLevels, 0, [impl] { return impl->m_pHeader ? impl->m_pHeader->GetSortLevels() : 0; });
}

CSortInfo CGrid::GetSort(int level)
{
    CGridImpl* impl = m_pImpl;
    return impl->Call(CGridImpl::TSGetSort, CSortInfo(Common::FidNone, false), [impl, level] {
        return impl->m_pHeader ? impl->m_pHeader->GetSort(level) : CSortInfo(Common::FidNone, false);
    });
}

unsigned int CGrid::GetRowCount(ContextType context) const
{
    CGridImpl* impl = m_pImpl;
    return impl->Call(CGridImpl::TSGetRowCount, 0u, [impl, context] {
        CGridContext* rows = impl->GetContext(context);
        return rows ? static_cast<unsigned int>(rows->GetRowCount()) : 0u;
    });
}

void CGrid::ShowAlwaysPlusMinus(bool show) { m_pImpl->m_alwaysShowPlusMinus = show; }
bool CGrid::IsPlusMinusAlwaysVisible() const { return m_pImpl->m_alwaysShowPlusMinus; }

void CGrid::AllowHighlight(bool allow)
{
    CGridImpl* impl = m_pImpl;
    impl->Call(CGridImpl::TSAllowHighlight, [impl, allow] { impl->m_allowHighlight = allow; });
}

bool CGrid::CanHighlight() const
{
    CGridImpl* impl = m_pImpl;
    return impl->Call(CGridImpl::TSCanHighlight, false, [impl] { return impl->m_allowHighlight; });
}

}  // namespace Ostrel::GUI
