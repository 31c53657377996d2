// The per-thread state and the layer DLL's entry point.
//
// The state lives in a TLS slot taken when the DLL attaches. It is made on the first call of
// AfxGetThreadState on a thread and deleted at the thread's detach notification, which deletes the
// thread's handle maps and with them the temporary wrappers left in them. At process exit the states
// are left alone: other DLLs may already be gone.
#include <afxstat_.h>

#include "HandleMap.h"

#include <cstring>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace {

DWORD g_dwStateSlot = TLS_OUT_OF_INDEXES;

DWORD StateSlot()
{
    // The slot is normally taken at process attach; this covers a call from another DLL's static
    // initialiser that runs before ours.
    if (g_dwStateSlot == TLS_OUT_OF_INDEXES)
    {
        DWORD dwSlot = TlsAlloc();
        if (InterlockedCompareExchange(reinterpret_cast<volatile LONG*>(&g_dwStateSlot), static_cast<LONG>(dwSlot),
                                       static_cast<LONG>(TLS_OUT_OF_INDEXES)) != static_cast<LONG>(TLS_OUT_OF_INDEXES))
            TlsFree(dwSlot);
    }
    return g_dwStateSlot;
}

void DeleteThreadState()
{
    if (g_dwStateSlot == TLS_OUT_OF_INDEXES)
        return;
    _AFX_THREAD_STATE* pState = static_cast<_AFX_THREAD_STATE*>(TlsGetValue(g_dwStateSlot));
    if (pState != NULL)
    {
        TlsSetValue(g_dwStateSlot, NULL);
        delete pState;
    }
}

}  // namespace

_AFX_THREAD_STATE::_AFX_THREAD_STATE()
    : m_pWndInit(NULL), m_hHookOldCbtFilter(NULL), m_pCurrentWinThread(NULL)
{
    std::memset(&m_lastSentMsg, 0, sizeof m_lastSentMsg);
    std::memset(&m_msgCur, 0, sizeof m_msgCur);
    m_szTempClassName[0] = 0;
    for (int i = 0; i < handleMapKinds; ++i)
        m_pHandleMaps[i] = NULL;
}

_AFX_THREAD_STATE::~_AFX_THREAD_STATE()
{
    if (m_hHookOldCbtFilter != NULL)
        ::UnhookWindowsHookEx(m_hHookOldCbtFilter);
    for (int i = 0; i < handleMapKinds; ++i)
    {
        delete m_pHandleMaps[i];
        m_pHandleMaps[i] = NULL;
    }
}

_AFX_THREAD_STATE* AFXAPI AfxGetThreadState()
{
    DWORD dwSlot = StateSlot();
    _AFX_THREAD_STATE* pState = static_cast<_AFX_THREAD_STATE*>(TlsGetValue(dwSlot));
    if (pState == NULL)
    {
        pState = new _AFX_THREAD_STATE;
        TlsSetValue(dwSlot, pState);
    }
    return pState;
}

void AFXAPI AfxDeleteTempMaps()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    for (int i = 0; i < _AFX_THREAD_STATE::handleMapKinds; ++i)
        if (pState->m_pHandleMaps[i] != NULL)
            pState->m_pHandleMaps[i]->DeleteTemp();
}

// ---------------------------------------------------------------------------------------------------

extern "C" BOOL WINAPI DllMain(HINSTANCE /*hInstance*/, DWORD dwReason, LPVOID lpReserved)
{
    switch (dwReason)
    {
    case DLL_PROCESS_ATTACH:
        StateSlot();
        break;
    case DLL_THREAD_DETACH:
        DeleteThreadState();
        break;
    case DLL_PROCESS_DETACH:
        // Unloaded by FreeLibrary: clean up the unloading thread's state. At process exit
        // (lpReserved set) nothing is torn down.
        if (lpReserved == NULL)
        {
            DeleteThreadState();
            TlsFree(g_dwStateSlot);
            g_dwStateSlot = TLS_OUT_OF_INDEXES;
        }
        break;
    }
    return TRUE;
}
