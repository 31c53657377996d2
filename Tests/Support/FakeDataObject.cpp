/*
 * Serves fixed bytes per clipboard format as new HGLOBAL blocks through IDataObject, with
 * NewGlobal making each block and GlobalBytes reading one back. Offer fills a format-to-bytes map.
 * QueryGetData checks a request against that map, GetData copies the matching bytes into a fresh
 * block on each call, and EnumFormatEtc lists the map's formats. Blocks handed out while the
 * object keeps ownership are listed until the object is destroyed.
 */
#include "FakeDataObject.h"

#include <shlobj.h>

#include <cstring>

namespace OstrelTest {

std::string GlobalBytes(HGLOBAL hGlobal)
{
    std::string bytes;
    const char* p = static_cast<const char*>(::GlobalLock(hGlobal));
    if (p != NULL)
    {
        // Reads as many bytes as GlobalSize reports for the block.
        bytes.assign(p, ::GlobalSize(hGlobal));
        ::GlobalUnlock(hGlobal);
    }
    return bytes;
}

HGLOBAL NewGlobal(const std::string& bytes)
{
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    // An empty string gives a zero-size block, and nothing is copied into it.
    if (hGlobal != NULL && !bytes.empty())
    {
        std::memcpy(::GlobalLock(hGlobal), bytes.data(), bytes.size());
        ::GlobalUnlock(hGlobal);
    }
    return hGlobal;
}

FakeDataObject* FakeDataObject::Create()
{
    return new FakeDataObject;
}

FakeDataObject::~FakeDataObject()
{
    for (HGLOBAL hGlobal : m_kept)
        ::GlobalFree(hGlobal);
}

void FakeDataObject::Offer(CLIPFORMAT cfFormat, const std::string& bytes)
{
    m_offers[cfFormat] = bytes;
}

STDMETHODIMP FakeDataObject::QueryGetData(FORMATETC* pFormatEtc)
{
    if (pFormatEtc == NULL)
        return E_INVALIDARG;
    if (m_offers.count(pFormatEtc->cfFormat) == 0)
        return DV_E_FORMATETC;
    return (pFormatEtc->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_TYMED;
}

STDMETHODIMP FakeDataObject::GetData(FORMATETC* pFormatEtc, STGMEDIUM* pMedium)
{
    // Counted before any check, so rejected calls count too.
    ++m_nGetDataCalls;
    if (pMedium == NULL)
        return E_INVALIDARG;
    HRESULT hr = QueryGetData(pFormatEtc);
    if (hr != S_OK)
        return hr;
    HGLOBAL hGlobal = NewGlobal(m_offers[pFormatEtc->cfFormat]);
    if (hGlobal == NULL)
        return E_OUTOFMEMORY;
    pMedium->tymed = TYMED_HGLOBAL;
    pMedium->hGlobal = hGlobal;
    pMedium->pUnkForRelease = NULL;
    // The reader's release of the medium then releases this object, which the AddRef keeps alive.
    // The block itself is freed only by the destructor.
    if (m_bKeepOwnership)
    {
        m_kept.push_back(hGlobal);
        pMedium->pUnkForRelease = static_cast<IDataObject*>(this);
        AddRef();
    }
    return S_OK;
}

STDMETHODIMP FakeDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum)
{
    if (ppEnum == NULL)
        return E_INVALIDARG;
    *ppEnum = NULL;
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    // Each offer is listed as content in global memory, in ascending format order as the map keeps
    // it.
    for (const auto& offer : m_offers)
        formats.push_back({ offer.first, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL });
    return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), ppEnum);
}

STDMETHODIMP FakeDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }
STDMETHODIMP FakeDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pFormatOut)
{
    if (pFormatOut != NULL)
        pFormatOut->ptd = NULL;
    return E_NOTIMPL;
}
STDMETHODIMP FakeDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }
STDMETHODIMP FakeDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) { return OLE_E_ADVISENOTSUPPORTED; }
STDMETHODIMP FakeDataObject::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }
STDMETHODIMP FakeDataObject::EnumDAdvise(IEnumSTATDATA**) { return OLE_E_ADVISENOTSUPPORTED; }

}  // namespace OstrelTest
