// Layer-private: IUnknown for a COM object that offers one interface, counted and deleted when the
// last reference goes. The layer's OLE objects and the test programs' fakes share it. Not a
// framework name; the library itself never includes this header.
#pragma once

#include <windows.h>
#include <ole2.h>

namespace OstrelAfx {

template <class TInterface>
class CUnknownOf : public TInterface
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == NULL)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(TInterface)))
        {
            *ppv = static_cast<TInterface*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_nRef)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG nRef = ::InterlockedDecrement(&m_nRef);
        if (nRef == 0)
            OnFinalRelease();
        return static_cast<ULONG>(nRef);
    }

    ULONG GetRefCount() const { return static_cast<ULONG>(m_nRef); }

protected:
    // Made with one reference, the maker's.
    CUnknownOf() : m_nRef(1) {}
    virtual ~CUnknownOf() {}
    // The last reference went; the default deletes the object.
    virtual void OnFinalRelease() { delete this; }

private:
    CUnknownOf(const CUnknownOf&) = delete;
    CUnknownOf& operator=(const CUnknownOf&) = delete;

    volatile LONG m_nRef;
};

}  // namespace OstrelAfx
