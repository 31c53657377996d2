#include <afx.h>

#include <Ostrel/Common/Thread.h>
#include <Ostrel/Common/WideStringHelper.h>

#include "SentMessageWait.h"

#include <atomic>
#include <process.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

// The exception by which a debugger learns a thread's name. Its arguments are pointer-sized on every
// build, as RaiseException takes them: on 64-bit builds the name's address then fills a whole slot.
constexpr DWORD kThreadNameException = 0x406D1388;

LONG CALLBACK ContinueThreadNaming(EXCEPTION_POINTERS* info)
{
    return info->ExceptionRecord->ExceptionCode == kThreadNameException ? EXCEPTION_CONTINUE_EXECUTION
                                                                         : EXCEPTION_CONTINUE_SEARCH;
}

void NameThreadForDebugger(unsigned int threadId, const std::basic_string<TCHAR>& name)
{
#ifdef _UNICODE
    const std::string narrowName = CWideStringHelper::ToString(name);
#else
    const std::string& narrowName = name;
#endif
    const ULONG_PTR arguments[4] = {0x1000, reinterpret_cast<ULONG_PTR>(narrowName.c_str()), threadId, 0};
    // An attached debugger sees the exception before any handler; without one, this handler continues it
    // at once. Without a handler in place it would reach the unhandled-exception filter, so it is only
    // raised when the handler could be installed.
    PVOID handler = AddVectoredExceptionHandler(1, &ContinueThreadNaming);
    if (!handler)
        return;
    RaiseException(kThreadNameException, 0, 4, arguments);
    RemoveVectoredExceptionHandler(handler);
}

}  // namespace

struct CThread::Data
{
    explicit Data(const std::basic_string<TCHAR>& threadName)
        : name(threadName)
    {
    }

    static unsigned __stdcall Routine(void* parameter);

    const std::basic_string<TCHAR> name;
    HANDLE handle = nullptr;                 // owner's side only: Start and Wait
    std::atomic<bool> stopping{false};
    std::atomic<bool> active{false};
    // From Start until Run has returned. Outlasts the active state after a Wait that timed out, and
    // keeps a second thread from running the same object's Run meanwhile.
    std::atomic<bool> running{false};
    std::atomic<unsigned int> threadId{0};
    HMODULE library = nullptr;               // the reference of the run being started
};

namespace {

// Any address inside this library names it.
const char g_threadLibraryAnchor = 0;

// A new reference on the module holding this code, as LoadLibrary would give; null when none can be had.
HMODULE ReferenceThisLibrary()
{
    HMODULE library = nullptr;
    if (!GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCTSTR>(&g_threadLibraryAnchor),
                           &library))
        return nullptr;
    return library;
}

}  // namespace

// The thread holds a reference on this library from Start on (taken there, while a caller is inside
// the library and keeps it loaded) and lets go of it only in FreeLibraryAndExitThread, which does not
// return here: a host that frees the library while a thread of it runs leaves the library loaded until
// that thread has ended, and the code is never unmapped under it. The release may be the last one;
// the library then unloads on this thread, after Run has returned.
unsigned __stdcall CThread::Data::Routine(void* parameter)
{
    CThread* thread = static_cast<CThread*>(parameter);
    Data* data = thread->m_pData;
    const HMODULE library = data->library;
    data->threadId = GetCurrentThreadId();
    int result = thread->Run();
    // The last touch of the object: from here on its owner may start it again or destroy it.
    data->running = false;
    if (library)
        FreeLibraryAndExitThread(library, static_cast<DWORD>(result));
    return static_cast<unsigned>(result);
}

CThread::CThread(const std::basic_string<TCHAR>& name)
    : m_pData(new Data(name))
{
}

CThread::~CThread()
{
    // The thread itself is not stopped: that is the owner's part. Only the handle that nobody can use
    // any more is released.
    if (m_pData->handle)
        CloseHandle(m_pData->handle);
    delete m_pData;
}

void CThread::Start()
{
    ASSERT(!m_pData->active);
    if (m_pData->active)
        return;
    // A Wait that timed out leaves the previous run going on.
    ASSERT(!m_pData->running);
    if (m_pData->running)
        return;

    m_pData->stopping = false;
    m_pData->running = true;
    m_pData->library = ReferenceThisLibrary();
    unsigned int id = 0;
    uintptr_t handle = _beginthreadex(nullptr, 0, &Data::Routine, this, 0, &id);
    if (!handle) {
        if (m_pData->library)
            FreeLibrary(m_pData->library);
        m_pData->running = false;
        return;
    }
    m_pData->handle = reinterpret_cast<HANDLE>(handle);
    m_pData->threadId = id;
    m_pData->active = true;

    if (!m_pData->name.empty()) {
        Sleep(10);
        NameThreadForDebugger(id, m_pData->name);
    }
}

void CThread::Stop()
{
    m_pData->stopping = true;
}

void CThread::Wait(int timeout)
{
    ASSERT(m_pData->active);
    if (!m_pData->active)
        return;
    m_pData->active = false;
    // The thread may be calling into a grid of this thread, which it reaches by a sent message.
    Detail::WaitServingSentMessages(m_pData->handle, timeout < 0 ? INFINITE : static_cast<DWORD>(timeout));
    CloseHandle(m_pData->handle);
    m_pData->handle = nullptr;
}

std::basic_string<TCHAR> CThread::GetThreadName()
{
    return m_pData->name;
}

bool CThread::IsActive() const
{
    return m_pData->active;
}

bool CThread::IsStopping() const
{
    return m_pData->stopping;
}

unsigned int CThread::GetThreadId() const
{
    return m_pData->threadId;
}

}  // namespace Ostrel::Common
