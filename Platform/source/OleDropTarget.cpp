// COleDropTarget: the registration and the IDropTarget that OLE calls during a drag.
//
// The IDropTarget is a small reference-counted site of its own rather than the object itself: OLE
// may hold the interface a little longer than the registration lasts (the drag loop keeps the
// target it is over), and the object may be deleted by then. Revoke cuts the site loose from the
// object; a detached site answers every call with "no effect".
//
// The registry of registered windows lets the window's destruction revoke the registration before
// its procedure sees WM_NCDESTROY, whatever the host does first: AfxWndProc and CWnd::DestroyWindow
// call AfxOleRevokeDropTarget for the window.
#include <afxole.h>
#include <afxpriv.h>
#include <ostrel_afx_test.h>
#include <ostrel_afx_unknown.h>

#include <unordered_map>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace {

// Registered windows and their targets. A drop target may be destroyed on another thread than its
// window's, so the table takes a lock; it is held only to read or change the table.
class CDropTargetRegistry
{
public:
    static CDropTargetRegistry& Get()
    {
        static CDropTargetRegistry s_registry;
        return s_registry;
    }

    void Enter(HWND hWnd, COleDropTarget* pTarget)
    {
        ::AcquireSRWLockExclusive(&m_lock);
        m_targets[hWnd] = pTarget;
        ::ReleaseSRWLockExclusive(&m_lock);
    }

    void Leave(HWND hWnd)
    {
        ::AcquireSRWLockExclusive(&m_lock);
        m_targets.erase(hWnd);
        ::ReleaseSRWLockExclusive(&m_lock);
    }

    COleDropTarget* Find(HWND hWnd)
    {
        ::AcquireSRWLockShared(&m_lock);
        std::unordered_map<HWND, COleDropTarget*>::const_iterator it = m_targets.find(hWnd);
        COleDropTarget* pTarget = it != m_targets.end() ? it->second : NULL;
        ::ReleaseSRWLockShared(&m_lock);
        return pTarget;
    }

private:
    CDropTargetRegistry() : m_lock(SRWLOCK_INIT) {}

    SRWLOCK m_lock;
    std::unordered_map<HWND, COleDropTarget*> m_targets;
};

// The effect the target answered, narrowed to what the source allows; the scroll bit stays.
DROPEFFECT NarrowEffect(DROPEFFECT dropEffect, DWORD dwAllowed)
{
    return dropEffect & (dwAllowed | DROPEFFECT_SCROLL);
}

void ReportException(CException* e)
{
    TRACE("Exception in a drop-target call: answered as no effect\n");
    e->Delete();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The IDropTarget

class COleDropTargetSite final : public OstrelAfx::CUnknownOf<IDropTarget>
{
public:
    explicit COleDropTargetSite(COleDropTarget* pOwner) : m_pOwner(pOwner), m_dropEffectLast(DROPEFFECT_NONE) {}

    static IDropTarget* Of(const COleDropTarget* pOwner) { return pOwner->m_pSite; }

    // The owner is going away or revoking: later calls answer "no effect".
    void Detach()
    {
        m_pOwner = NULL;
        m_data.Release();
    }

    // --- IDropTarget
    STDMETHODIMP DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        if (pdwEffect == NULL)
            return E_INVALIDARG;
        DWORD dwAllowed = *pdwEffect;
        *pdwEffect = DROPEFFECT_NONE;
        m_dropEffectLast = DROPEFFECT_NONE;
        m_data.Release();
        if (m_pOwner == NULL || pDataObj == NULL)
            return S_OK;
        pDataObj->AddRef();
        m_data.Attach(pDataObj, TRUE);
        CPoint point = ClientPoint(pt);
        try
        {
            DROPEFFECT dropScroll = m_pOwner->OnDragScroll(Window(), grfKeyState, point);
            DROPEFFECT dropEffect = m_pOwner->OnDragEnter(Window(), &m_data, grfKeyState, point);
            *pdwEffect = Answer((dropScroll & DROPEFFECT_SCROLL) != 0 ? dropScroll : dropEffect, dwAllowed);
        }
        catch (CException* e)
        {
            ReportException(e);
        }
        return S_OK;
    }

    STDMETHODIMP DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        if (pdwEffect == NULL)
            return E_INVALIDARG;
        DWORD dwAllowed = *pdwEffect;
        *pdwEffect = DROPEFFECT_NONE;
        if (m_pOwner == NULL || GetData() == NULL)
            return S_OK;  // revoked, or no DragEnter seen
        CPoint point = ClientPoint(pt);
        try
        {
            DROPEFFECT dropEffect = m_pOwner->OnDragScroll(Window(), grfKeyState, point);
            if ((dropEffect & DROPEFFECT_SCROLL) == 0)
                dropEffect = m_pOwner->OnDragOver(Window(), &m_data, grfKeyState, point);
            *pdwEffect = Answer(dropEffect, dwAllowed);
        }
        catch (CException* e)
        {
            m_dropEffectLast = DROPEFFECT_NONE;
            ReportException(e);
        }
        return S_OK;
    }

    STDMETHODIMP DragLeave() override
    {
        if (m_pOwner != NULL && GetData() != NULL)
            CallDragLeave();
        m_data.Release();
        return S_OK;
    }

    STDMETHODIMP Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        (void)grfKeyState;
        if (pdwEffect == NULL)
            return E_INVALIDARG;
        DWORD dwAllowed = *pdwEffect;
        *pdwEffect = DROPEFFECT_NONE;
        if (m_pOwner == NULL || pDataObj == NULL)
        {
            m_data.Release();
            return S_OK;
        }
        if (GetData() != pDataObj)
        {
            m_data.Release();
            pDataObj->AddRef();
            m_data.Attach(pDataObj, TRUE);
        }
        DROPEFFECT dropDefault = m_dropEffectLast & ~DROPEFFECT_SCROLL;
        if (dropDefault == DROPEFFECT_NONE)
        {
            // Nothing would happen here: the target hears that the drag left it.
            CallDragLeave();
            m_data.Release();
            return S_OK;
        }
        CPoint point = ClientPoint(pt);
        try
        {
            DROPEFFECT dropEffect = m_pOwner->OnDropEx(Window(), &m_data, dropDefault, dwAllowed, point);
            if (dropEffect == static_cast<DROPEFFECT>(-1))
                dropEffect = m_pOwner->OnDrop(Window(), &m_data, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
            *pdwEffect = NarrowEffect(dropEffect, dwAllowed) & ~DROPEFFECT_SCROLL;
        }
        catch (CException* e)
        {
            ReportException(e);
        }
        m_data.Release();
        return S_OK;
    }

private:
    ~COleDropTargetSite() override { m_data.Release(); }

    LPDATAOBJECT GetData() { return m_data.GetIDataObject(FALSE); }
    CWnd* Window() const { return CWnd::FromHandle(m_pOwner->m_hWnd); }
    CPoint ClientPoint(POINTL pt) const
    {
        CPoint point(pt.x, pt.y);
        ::ScreenToClient(m_pOwner->m_hWnd, &point);
        return point;
    }
    DWORD Answer(DROPEFFECT dropEffect, DWORD dwAllowed)
    {
        m_dropEffectLast = NarrowEffect(dropEffect, dwAllowed);
        return m_dropEffectLast;
    }
    void CallDragLeave()
    {
        m_dropEffectLast = DROPEFFECT_NONE;
        try
        {
            m_pOwner->OnDragLeave(Window());
        }
        catch (CException* e)
        {
            ReportException(e);
        }
    }

    COleDropTarget* m_pOwner;
    // The drag in progress over the window: its data, and the effect last answered to it.
    COleDataObject m_data;
    DROPEFFECT m_dropEffectLast;
};

// ---------------------------------------------------------------------------------------------------
// COleDropTarget

COleDropTarget::COleDropTarget() : m_hWnd(NULL), m_pSite(NULL)
{
}

COleDropTarget::~COleDropTarget()
{
    COleDropTarget::Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    HWND hWnd = pWnd->GetSafeHwnd();
    ASSERT(::IsWindow(hWnd));
    ASSERT(m_hWnd == NULL);  // one window per object
    if (!::IsWindow(hWnd) || m_hWnd != NULL)
        return FALSE;

    COleDropTargetSite* pSite = new COleDropTargetSite(this);
    // The lock keeps the site alive for OLE independently of the references the drag loop takes.
    HRESULT hr = ::CoLockObjectExternal(pSite, TRUE, FALSE);
    if (SUCCEEDED(hr))
    {
        hr = ::RegisterDragDrop(hWnd, pSite);
        if (FAILED(hr))
            ::CoLockObjectExternal(pSite, FALSE, TRUE);
    }
    if (FAILED(hr))
    {
        pSite->Detach();
        pSite->Release();
        return FALSE;
    }
    m_hWnd = hWnd;
    m_pSite = pSite;
    CDropTargetRegistry::Get().Enter(hWnd, this);
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd == NULL)
        return;
    CDropTargetRegistry::Get().Leave(m_hWnd);
    COleDropTargetSite* pSite = m_pSite;
    m_pSite = NULL;
    pSite->Detach();
    if (::IsWindow(m_hWnd))
        ::RevokeDragDrop(m_hWnd);
    ::CoLockObjectExternal(pSite, FALSE, TRUE);
    pSite->Release();
    m_hWnd = NULL;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return static_cast<DROPEFFECT>(-1);
}

void COleDropTarget::OnDragLeave(CWnd*)
{
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

// ---------------------------------------------------------------------------------------------------

void AFXAPI AfxOleRevokeDropTarget(HWND hWnd)
{
    if (COleDropTarget* pTarget = CDropTargetRegistry::Get().Find(hWnd))
        pTarget->Revoke();
}

IDropTarget* OstrelAfx::GetDropTargetInterface(COleDropTarget* pTarget)
{
    ASSERT(pTarget != NULL);
    IDropTarget* pInterface = COleDropTargetSite::Of(pTarget);
    if (pInterface != NULL)
        pInterface->AddRef();
    return pInterface;
}
