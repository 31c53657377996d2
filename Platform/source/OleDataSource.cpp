// COleDataSource: the cache of data by format and the IDataObject that offers it.
//
// Ownership. The cache lives in the IDataObject, a reference-counted site. The C++ object holds one
// reference, OLE (a drag target, the clipboard) holds its own, so the data outlives whichever of
// them goes first. SetClipboard hands the object's reference to the site together with the object
// itself: when the clipboard releases the site for the last time, the site deletes the object.
#include <afxole.h>
#include <ostrel_afx_test.h>
#include <ostrel_afx_unknown.h>

#include "OleDropSourceSite.h"
#include "OleGlobal.h"

#include <shlobj.h>

#include <cstring>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

class COleDataSourceSite final : public OstrelAfx::CUnknownOf<IDataObject>
{
public:
    COleDataSourceSite() : m_pOwnedSource(NULL) {}

    static IDataObject* Of(const COleDataSource* pSource) { return pSource->m_pSite; }

    // --- the cache
    void Cache(const FORMATETC& formatEtc, const STGMEDIUM& medium)
    {
        for (Entry& entry : m_entries)
        {
            if (SameFormat(entry.formatEtc, formatEtc) && entry.formatEtc.tymed == formatEtc.tymed)
            {
                ::ReleaseStgMedium(&entry.medium);
                entry.medium = medium;
                return;
            }
        }
        m_entries.push_back(Entry{ formatEtc, medium });
    }

    void Empty()
    {
        for (Entry& entry : m_entries)
            ::ReleaseStgMedium(&entry.medium);
        m_entries.clear();
    }

    // --- ownership after SetClipboard
    COleDataSource* m_pOwnedSource;

    // --- IDataObject
    STDMETHODIMP GetData(FORMATETC* pFormatEtc, STGMEDIUM* pMedium) override
    {
        if (pFormatEtc == NULL || pMedium == NULL)
            return E_INVALIDARG;
        std::memset(pMedium, 0, sizeof *pMedium);
        const Entry* pEntry = NULL;
        HRESULT hr = Find(*pFormatEtc, &pEntry);
        if (hr != S_OK)
            return hr;
        if (pEntry->medium.tymed == TYMED_HGLOBAL)
        {
            // A copy the reader owns: readers free what they get, and a block may be read twice.
            pMedium->tymed = TYMED_HGLOBAL;
            pMedium->hGlobal = AfxCopyGlobal(pEntry->medium.hGlobal);
            return pMedium->hGlobal != NULL ? S_OK : E_OUTOFMEMORY;
        }
        // Any other medium is lent: releasing it releases this object instead.
        *pMedium = pEntry->medium;
        pMedium->pUnkForRelease = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* pFormatEtc) override
    {
        if (pFormatEtc == NULL)
            return E_INVALIDARG;
        const Entry* pEntry = NULL;
        return Find(*pFormatEtc, &pEntry);
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pFormatEtcOut) override
    {
        if (pFormatEtcOut == NULL)
            return E_INVALIDARG;
        pFormatEtcOut->ptd = NULL;
        return DATA_S_SAMEFORMATETC;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override
    {
        if (ppEnum == NULL)
            return E_INVALIDARG;
        *ppEnum = NULL;
        if (dwDirection != DATADIR_GET)
            return E_NOTIMPL;
        std::vector<FORMATETC> formats;
        for (const Entry& entry : m_entries)
            formats.push_back(entry.formatEtc);
        return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), ppEnum);
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Entry
    {
        FORMATETC formatEtc;  // never with a target device
        STGMEDIUM medium;
    };

    ~COleDataSourceSite() override { Empty(); }

    void OnFinalRelease() override
    {
        if (COleDataSource* pSource = m_pOwnedSource)
        {
            m_pOwnedSource = NULL;
            pSource->m_pSite = NULL;  // it holds no reference any more
            delete pSource;
        }
        delete this;
    }

    static bool SameFormat(const FORMATETC& a, const FORMATETC& b)
    {
        return a.cfFormat == b.cfFormat && a.dwAspect == b.dwAspect && a.lindex == b.lindex;
    }

    // The entry for a request: S_OK, else DV_E_TYMED when the format is there on other media only,
    // else DV_E_FORMATETC.
    HRESULT Find(const FORMATETC& request, const Entry** ppEntry) const
    {
        HRESULT hr = DV_E_FORMATETC;
        for (const Entry& entry : m_entries)
        {
            if (!SameFormat(entry.formatEtc, request))
                continue;
            if ((entry.formatEtc.tymed & request.tymed) == 0)
            {
                hr = DV_E_TYMED;
                continue;
            }
            *ppEntry = &entry;
            return S_OK;
        }
        return hr;
    }

    std::vector<Entry> m_entries;
};

// ---------------------------------------------------------------------------------------------------

COleDataSource::COleDataSource() : m_pSite(new COleDataSourceSite)
{
}

COleDataSource::~COleDataSource()
{
    if (m_pSite == NULL)
        return;  // deleted by its site
    if (m_pSite->m_pOwnedSource == this)
        m_pSite->m_pOwnedSource = NULL;  // deleted by the host after all: the clipboard keeps the data
    else
        m_pSite->Release();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    ASSERT(hGlobal != NULL);
    STGMEDIUM medium;
    std::memset(&medium, 0, sizeof medium);
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = hGlobal;
    CacheData(cfFormat, &medium, lpFormatEtc);
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    ASSERT(lpStgMedium != NULL && lpStgMedium->tymed != TYMED_NULL);
    FORMATETC formatEtc = AfxFormatOf(cfFormat, lpFormatEtc, lpStgMedium->tymed);
    formatEtc.ptd = NULL;
    formatEtc.tymed = lpStgMedium->tymed;
    m_pSite->Cache(formatEtc, *lpStgMedium);
}

void COleDataSource::Empty()
{
    m_pSite->Empty();
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    return COleDropSourceSite::RunDrag(m_pSite, dwEffects, lpRectStartDrag, pDropSource);
}

void COleDataSource::SetClipboard()
{
    if (FAILED(::OleSetClipboard(m_pSite)))
    {
        TRACE("OleSetClipboard refused the data source\n");
        return;
    }
    if (m_pSite->m_pOwnedSource == NULL)
    {
        // The clipboard holds the site now; the site holds this object.
        m_pSite->m_pOwnedSource = this;
        m_pSite->Release();
    }
}

void PASCAL COleDataSource::FlushClipboard()
{
    ::OleFlushClipboard();
}

LPDATAOBJECT OstrelAfx::GetDataObjectInterface(COleDataSource* pSource)
{
    ASSERT(pSource != NULL);
    IDataObject* pInterface = COleDataSourceSite::Of(pSource);
    pInterface->AddRef();
    return pInterface;
}
