#include "QueueShutdown.h"

#include <afx.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common::Detail {

bool StopAndRelease(CAutomat* queue, int timeout)
{
    if (!queue)
        return true;
    if (queue->IsActive() && GetCurrentThreadId() == queue->GetThreadId()) {
        // The library unloads on the worker itself: its thread lets the library go only once its run
        // has ended (CThread), so nothing of the queue is in use any more.
        queue->Stop();
        queue->Wait(0);
    } else if (queue->IsActive()) {
        // A handle of our own on the worker tells its end after Wait has let go of the queue's handle.
        // Opened while the worker runs, it names that thread and no later one with the same id.
        HANDLE worker = OpenThread(SYNCHRONIZE, FALSE, queue->GetThreadId());
        queue->Stop();
        queue->Wait(timeout);
        const bool ended = worker && WaitForSingleObject(worker, 0) == WAIT_OBJECT_0;
        if (worker)
            CloseHandle(worker);
        if (!ended)
            return false;
    }
    delete queue;
    return true;
}

}  // namespace Ostrel::Common::Detail
