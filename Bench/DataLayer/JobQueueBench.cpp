// Job-queue throughput: one million empty jobs through one CAutomat, against as many pushes and pops of
// heap jobs on a bare mutex-guarded deque.
#include "Benchmark.h"

#include <Ostrel/Common/Automat.h>

#include <windows.h>

#include <deque>
#include <mutex>

using Ostrel::Common::CAutomat;
using Ostrel::Common::CJob;

namespace JobQueueBench {

constexpr int kJobs = 1000000;

// This job does nothing, so only the queueing and dispatch are timed.
class EmptyJob : public CJob
{
public:
    void Execute(CAutomat*) override {}
};

// This job sets the event when it runs, which tells Subject the automat has reached it.
class LastJob : public CJob
{
public:
    explicit LastJob(HANDLE done)
        : m_done(done)
    {
    }
    void Execute(CAutomat*) override { SetEvent(m_done); }

private:
    HANDLE m_done;
};

// All pushes come first and then all pops, on one thread, each taking the lock; every job is run
// and then deleted.
void Baseline()
{
    std::mutex mutex;
    std::deque<CJob*> queue;
    for (int i = 0; i < kJobs; ++i) {
        CJob* job = new EmptyJob;
        std::lock_guard<std::mutex> guard(mutex);
        queue.push_back(job);
    }
    for (int i = 0; i < kJobs; ++i) {
        CJob* job;
        {
            std::lock_guard<std::mutex> guard(mutex);
            job = queue.front();
            queue.pop_front();
        }
        job->Execute(nullptr);
        delete job;
    }
}

void Subject()
{
    // The event is manual-reset and starts unsignalled.
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CAutomat automat;
    automat.Start();
    for (int i = 0; i < kJobs - 1; ++i)
        automat.PushJob(new EmptyJob);
    automat.PushJob(new LastJob(done));
    // The wait ends only once LastJob has executed, after kJobs - 1 empty jobs were pushed ahead
    // of it.
    WaitForSingleObject(done, INFINITE);
    automat.Stop();
    automat.Wait(-1);
    CloseHandle(done);
}

const OstrelBench::Registration registration({"Job queue: 1M empty jobs", &Baseline, &Subject, 2.0});

}  // namespace JobQueueBench
