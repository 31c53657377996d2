#pragma once

#include <Ostrel/Common/Export.h>

#include <string>
#include <tchar.h>

namespace Ostrel::Common {

// The base of the library's worker threads: a named operating-system thread whose body is Run.
//
// Life: created inactive; Start makes it active and runs Run on a new thread; Stop only marks it
// stopping (Run is expected to look at IsStopping and return); Wait makes it inactive, waits for the
// thread's end up to its time-out and releases the thread's handle. The active state lasts until Wait,
// also after Run has returned. A waited thread may be started again, once its previous run has ended.
// The destructor neither stops the thread nor waits for it: the owner does both first.
//
// A running thread holds a reference on this library, taken by Start and let go as the thread ends:
// the library is not unloaded while one of these threads runs, whoever frees it meanwhile (it then
// unloads as the last such thread ends, on that thread).
class OSTREL_API CThread
{
public:
    virtual void Start();
    virtual void Stop();
    // timeout in milliseconds; a negative value (-1) waits without limit. Messages that other threads
    // send to the calling thread are served meanwhile (the thread may be calling into a grid of the
    // caller's); posted messages stay queued.
    virtual void Wait(int timeout);
    virtual std::basic_string<TCHAR> GetThreadName();
    virtual bool IsActive() const;
    virtual bool IsStopping() const;

protected:
    explicit CThread(const std::basic_string<TCHAR>& name = std::basic_string<TCHAR>());
    virtual ~CThread();

    // The thread's body; its result is the thread's exit code.
    virtual int Run() = 0;

public:
    // The operating-system id of the thread last started.
    unsigned int GetThreadId() const;

private:
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    struct Data;
    Data* m_pData;
};

}  // namespace Ostrel::Common
