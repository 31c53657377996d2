#pragma once

#include <Ostrel/Common/Thread.h>

namespace Ostrel::Common {

class CAutomat;

// One unit of work for a CAutomat. The queue owns a job from PushJob on and deletes it after running it.
class OSTREL_API CJob
{
public:
    CJob() = default;
    CJob(const CJob&) = default;
    CJob& operator=(const CJob&) = default;
    virtual ~CJob();

    // Runs on the worker thread of the queue that runs the job; must not let an exception escape.
    virtual void Execute(CAutomat* automat) = 0;
};

// A thread that runs a queue of jobs. Any thread pushes jobs; the worker takes every queued job at once,
// runs them in the order they were pushed, and then sleeps in WaitNextJob until a job is pushed or the
// queue is stopped. A queue is stopped by Stop followed by Wait; jobs not yet taken then stay queued and
// run in the first pass after the next Start. Jobs still queued when the queue is destroyed are deleted
// without being run.
class OSTREL_API CAutomat : public CThread
{
public:
    explicit CAutomat(const std::basic_string<TCHAR>& name = std::basic_string<TCHAR>());

    void Start() override;
    void Stop() override;
    void Wait(int timeout) override;
    ~CAutomat() override;

    // Any thread; a null job is ignored.
    void PushJob(CJob* job);

protected:
    int Run() override;
    // Runs and deletes one job.
    virtual void OnExecuteJob(CJob* job);
    // Sleeps until a job is pushed, the queue is stopped or timeout milliseconds have passed
    // (0xFFFFFFFF: no limit). Runs on the worker thread, between passes.
    virtual void WaitNextJob(unsigned int timeout);

private:
    struct Data;
    Data* m_pQueue;
};

}  // namespace Ostrel::Common
