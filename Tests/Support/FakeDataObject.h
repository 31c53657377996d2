#pragma once

// An IDataObject of the test's own, offering fixed bytes in clipboard formats as global memory. Tests
// hand it to drop targets and data readers directly, without a drag loop or the clipboard.
//
//   FakeDataObject* pData = FakeDataObject::Create();
//   pData->Offer(CF_TEXT, "abc");
//   ... pTarget->DragEnter(pData, MK_LBUTTON, pt, &effect) ...
//   pData->Release();
#include <ostrel_afx_unknown.h>

#include <map>
#include <string>
#include <vector>

namespace OstrelTest {

class FakeDataObject : public OstrelAfx::CUnknownOf<IDataObject>
{
public:
    // A new object with one reference for the caller.
    static FakeDataObject* Create();

    // Offers bytes in a format (replacing an earlier offer of that format).
    void Offer(CLIPFORMAT cfFormat, const std::string& bytes);
    // With true, GetData hands out blocks that the object keeps owning (the medium names it as
    // the one to release), so that a reader must copy them; by default the reader owns each block.
    void KeepOwnership(bool bKeep) { m_bKeepOwnership = bKeep; }

    int GetDataCalls() const { return m_nGetDataCalls; }

    // IDataObject: GetData, QueryGetData and EnumFormatEtc work; the rest answer E_NOTIMPL.
    STDMETHODIMP GetData(FORMATETC* pFormatEtc, STGMEDIUM* pMedium) override;
    STDMETHODIMP GetDataHere(FORMATETC* pFormatEtc, STGMEDIUM* pMedium) override;
    STDMETHODIMP QueryGetData(FORMATETC* pFormatEtc) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* pFormatIn, FORMATETC* pFormatOut) override;
    STDMETHODIMP SetData(FORMATETC* pFormatEtc, STGMEDIUM* pMedium, BOOL fRelease) override;
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override;
    STDMETHODIMP DAdvise(FORMATETC* pFormatEtc, DWORD advf, IAdviseSink* pSink, DWORD* pdwConnection) override;
    STDMETHODIMP DUnadvise(DWORD dwConnection) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** ppEnum) override;

private:
    FakeDataObject() = default;
    ~FakeDataObject() override;

    std::map<CLIPFORMAT, std::string> m_offers;
    bool m_bKeepOwnership = false;
    int m_nGetDataCalls = 0;
    std::vector<HGLOBAL> m_kept;  // blocks handed out while keeping ownership
};

// The bytes of a global memory block.
std::string GlobalBytes(HGLOBAL hGlobal);
// A new movable block holding the bytes.
HGLOBAL NewGlobal(const std::string& bytes);

}  // namespace OstrelTest
