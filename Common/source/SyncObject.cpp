/*
 * Wraps a Win32 critical section kept on the heap, which is initialized on construction and
 * deleted on destruction. CLock enters it when constructed and leaves it when destroyed, so a lock
 * lasts for one scope.
 */
#include <afx.h>

#include <Ostrel/Common/SyncObject.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

CSyncObject::CSyncObject()
    : m_pSection(new CRITICAL_SECTION())
{
    InitializeCriticalSection(m_pSection);
}

CSyncObject::~CSyncObject()
{
    DeleteCriticalSection(m_pSection);
    delete m_pSection;
}

void CSyncObject::Lock()
{
    EnterCriticalSection(m_pSection);
}

void CSyncObject::UnLock()
{
    LeaveCriticalSection(m_pSection);
}

CLock::CLock(CSyncObject& sync)
    : m_sync(sync)
{
    m_sync.Lock();
}

CLock::~CLock()
{
    m_sync.UnLock();
}

}  // namespace Ostrel::Common
