#pragma once

#include <Ostrel/Common/Export.h>

namespace Ostrel::Common {

// A process-wide service of one-shot timers for hosts. A timer is named by its callback object and its
// id: starting it again replaces it, stopping it removes it. Callbacks run on the service's worker
// thread, one at a time, and never under a lock of the service. The worker runs from Initialize to
// UnInitialize and keeps the library loaded meanwhile: the host calls UnInitialize before it frees the
// library, which otherwise stays loaded. Pending timers and requests not yet served survive
// UnInitialize and are served after the next Initialize.
class OSTREL_API CTimer
{
public:
    class ICallBack
    {
    public:
        virtual void OnTimerExpired(int id) = 0;

    protected:
        ~ICallBack() = default;
    };

    class Impl;

    static void Initialize();
    // Not from within OnTimerExpired: the worker cannot wait for its own end. Waits for the callback
    // running now, serving meanwhile what it sends to the calling thread (a grid method it calls, the
    // deletion of an object a grid shows), so it may be called on a grid's thread.
    static void UnInitialize();

    // Due elapse milliseconds from now (now read on the calling thread). False for a null callback and
    // while the service is not running.
    static bool StartTimer(ICallBack* callback, int id, unsigned int elapse);

    // True once the timer is removed (also when none was pending): its callback is then not running and
    // is not called again unless the timer is started anew. False while the service is not running, and
    // when the worker did not get to the request within a second (from within OnTimerExpired it never
    // can); the removal then happens later.
    static bool StopTimer(ICallBack* callback, int id);
};

}  // namespace Ostrel::Common
