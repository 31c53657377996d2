// Per-thread state of the framework layer.
//
// One _AFX_THREAD_STATE per thread that touches the layer, made on first use and deleted when the
// thread ends (the layer DLL sees the thread detach). Everything in it belongs to that thread only:
// no other thread reads or writes it, so it takes no lock.
#pragma once

#include <afx.h>

class CWnd;
class CWinThread;
class CHandleMapBase;

class OSTREL_AFX_API _AFX_THREAD_STATE
{
public:
    _AFX_THREAD_STATE();
    ~_AFX_THREAD_STATE();

    // The message the framework's window procedure is dispatching on this thread. AfxCallWndProc
    // saves it, sets it for the call and restores it afterwards, so that a nested send does not
    // leave its message behind; code that hooks a window's procedure by hand writes it the same way.
    MSG m_lastSentMsg;
    // The message PumpMessage retrieved last.
    MSG m_msgCur;

    // Window creation: the object that the thread's WH_CBT hook binds to the next window created
    // on this thread, and the hook itself while a Create/CreateEx runs.
    CWnd* m_pWndInit;
    HHOOK m_hHookOldCbtFilter;

    // The CWinThread object running this thread (the CWinApp on the main thread), or NULL.
    CWinThread* m_pCurrentWinThread;

    // The class name AfxRegisterWndClass answered last.
    TCHAR m_szTempClassName[96];

    // Layer-private: this thread's handle maps (windows, GDI objects, DCs, image lists), made on
    // first use by their kind and deleted with the state.
    enum { handleMapKinds = 4 };
    CHandleMapBase* m_pHandleMaps[handleMapKinds];

private:
    _AFX_THREAD_STATE(const _AFX_THREAD_STATE&) = delete;
    _AFX_THREAD_STATE& operator=(const _AFX_THREAD_STATE&) = delete;
};

// The calling thread's state; never NULL.
OSTREL_AFX_API _AFX_THREAD_STATE* AFXAPI AfxGetThreadState();
