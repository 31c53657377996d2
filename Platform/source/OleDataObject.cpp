// COleDataObject: reading someone else's IDataObject.
#include <afxole.h>

#include "OleGlobal.h"

#include <cstring>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace {

// Every medium: what a reader accepts when it does not name one.
const DWORD kAnyMedium = TYMED_HGLOBAL | TYMED_FILE | TYMED_ISTREAM | TYMED_ISTORAGE | TYMED_GDI | TYMED_MFPICT |
                         TYMED_ENHMF;

}  // namespace

COleDataObject::COleDataObject() : m_lpDataObject(NULL), m_lpEnumerator(NULL), m_bAutoRelease(TRUE), m_bClipboard(FALSE)
{
}

COleDataObject::~COleDataObject()
{
    // Lets go of the attached interface, releasing it only if this object owns a reference.
    Release();
}

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    // Any previous interface is let go first, under its own auto-release setting, before the new
    // one is taken.
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

LPDATAOBJECT COleDataObject::Detach()
{
    // The enumerator belongs to the current data object, so it goes with it; the caller receives
    // the interface with whatever reference this object held, not released.
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    if (m_lpEnumerator != NULL)
    {
        m_lpEnumerator->Release();
        m_lpEnumerator = NULL;
    }
    m_lpDataObject = NULL;
    m_bClipboard = FALSE;
    return lpDataObject;
}

void COleDataObject::Release()
{
    // The flag decides whether the pointer that Detach returns gets a Release.
    BOOL bAutoRelease = m_bAutoRelease;
    LPDATAOBJECT lpDataObject = Detach();
    if (lpDataObject != NULL && bAutoRelease)
        lpDataObject->Release();
}

BOOL COleDataObject::AttachClipboard()
{
    LPDATAOBJECT lpDataObject = NULL;
    // OleGetClipboard hands over one reference, which Attach with TRUE makes this object
    // responsible for.
    if (FAILED(::OleGetClipboard(&lpDataObject)) || lpDataObject == NULL)
        return FALSE;
    Attach(lpDataObject, TRUE);
    // Set after Attach, because the Release inside Attach clears it.
    m_bClipboard = TRUE;
    return TRUE;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef)
{
    // With bAddRef the caller owns a new reference and must release it; otherwise the pointer is
    // only borrowed.
    if (bAddRef && m_lpDataObject != NULL)
        m_lpDataObject->AddRef();
    return m_lpDataObject;
}

void COleDataObject::BeginEnumFormats()
{
    ASSERT(m_lpDataObject != NULL);
    if (m_lpEnumerator != NULL)
    {
        m_lpEnumerator->Release();
        m_lpEnumerator = NULL;
    }
    // On failure the enumerator stays NULL, so GetNextFormat returns FALSE at once.
    if (m_lpDataObject != NULL && FAILED(m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator)))
        m_lpEnumerator = NULL;
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    ASSERT(lpFormatEtc != NULL);
    if (m_lpEnumerator == NULL)
        return FALSE;
    ULONG nFetched = 0;
    // Anything other than exactly one fetched format ends the enumeration, including S_FALSE at
    // the end of the list.
    if (m_lpEnumerator->Next(1, lpFormatEtc, &nFetched) != S_OK || nFetched != 1)
        return FALSE;
    // Only the format's description is handed out; a target device the enumerator allocated is ours.
    if (lpFormatEtc->ptd != NULL)
    {
        ::CoTaskMemFree(lpFormatEtc->ptd);
        lpFormatEtc->ptd = NULL;
    }
    return TRUE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    ASSERT(m_lpDataObject != NULL);
    if (m_lpDataObject == NULL)
        return FALSE;
    // kAnyMedium is the media argument used when the caller names none, so the format counts as
    // available on any medium.
    FORMATETC formatEtc = AfxFormatOf(cfFormat, lpFormatEtc, kAnyMedium);
    return m_lpDataObject->QueryGetData(&formatEtc) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    ASSERT(m_lpDataObject != NULL && lpStgMedium != NULL);
    if (m_lpDataObject == NULL || lpStgMedium == NULL)
        return FALSE;
    FORMATETC formatEtc = AfxFormatOf(cfFormat, lpFormatEtc, kAnyMedium);
    // Zeroed before the call so the source writes into a clean medium, and zeroed again on failure
    // so the caller sees TYMED_NULL and has nothing to release.
    std::memset(lpStgMedium, 0, sizeof *lpStgMedium);
    if (FAILED(m_lpDataObject->GetData(&formatEtc, lpStgMedium)))
    {
        std::memset(lpStgMedium, 0, sizeof *lpStgMedium);
        return FALSE;
    }
    return TRUE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    ASSERT(m_lpDataObject != NULL);
    if (m_lpDataObject == NULL)
        return NULL;
    FORMATETC formatEtc = AfxFormatOf(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    // Forced to HGLOBAL even when lpFormatEtc named other media, because only a memory handle can
    // be returned.
    formatEtc.tymed = TYMED_HGLOBAL;
    STGMEDIUM stgMedium;
    std::memset(&stgMedium, 0, sizeof stgMedium);
    if (FAILED(m_lpDataObject->GetData(&formatEtc, &stgMedium)))
        return NULL;
    // A source that answers with another medium or with no handle has its medium released, and the
    // call returns NULL.
    if (stgMedium.tymed != TYMED_HGLOBAL || stgMedium.hGlobal == NULL)
    {
        ::ReleaseStgMedium(&stgMedium);
        return NULL;
    }
    // A block still owned by the source (it names who releases it) is copied for the caller.
    if (stgMedium.pUnkForRelease == NULL)
        return stgMedium.hGlobal;
    // The copy belongs to the caller; ReleaseStgMedium then lets the source free its own block.
    HGLOBAL hCopy = AfxCopyGlobal(stgMedium.hGlobal);
    ::ReleaseStgMedium(&stgMedium);
    return hCopy;
}
