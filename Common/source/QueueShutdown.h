#pragma once

#include <Ostrel/Common/Automat.h>

namespace Ostrel::Common::Detail {

// Stops a job queue that the library owns, at its unload, and waits for the worker up to timeout
// milliseconds. The queue is deleted once its worker has ended. When the wait gives up, the worker
// may still be inside a job or on its way out of the loop, reading the queue: the queue and its
// thread are then left alive, a bounded leak at process end, rather than freed under a running
// thread. The loader lock held during a run-time unload keeps a worker that is ending from finishing,
// so that is when the wait gives up; at process exit the worker is gone already and the queue is
// deleted. Called on the worker itself (the library unloading as the worker lets it go, after its
// run), the queue is deleted at once.
// Returns whether the queue was deleted.
OSTREL_API bool StopAndRelease(CAutomat* queue, int timeout);

}  // namespace Ostrel::Common::Detail
