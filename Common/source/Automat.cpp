#include <afx.h>

#include <Ostrel/Common/Automat.h>
#include <Ostrel/Common/SyncObject.h>

#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

CJob::~CJob() = default;

// The wake-up semaphore (count at most 1) exists while Run runs; the worker creates and closes it.
// Wake-up protocol: a push that finds the queue empty releases the semaphore; a push onto a non-empty
// queue need not, because the push that made it non-empty already did since the worker last took the
// queue, and the worker takes the whole queue after every wait. A busy worker therefore costs one
// release per pass, not one per job.
struct CAutomat::Data
{
    CSyncObject lock;               // guards queue and wakeUp
    std::vector<CJob*> queue;       // in push order
    HANDLE wakeUp = nullptr;

    void WakeWorker()
    {
        CLock guard(lock);
        if (wakeUp)
            ReleaseSemaphore(wakeUp, 1, nullptr);
    }
};

CAutomat::CAutomat(const std::basic_string<TCHAR>& name)
    : CThread(name)
    , m_pQueue(new Data)
{
}

CAutomat::~CAutomat()
{
    for (CJob* job : m_pQueue->queue)
        delete job;
    delete m_pQueue;
}

void CAutomat::Start()
{
    CThread::Start();
}

void CAutomat::Stop()
{
    // The flag first, so that the wake-up cannot reach the worker before it: Stop alone ends the loop.
    CThread::Stop();
    m_pQueue->WakeWorker();
}

void CAutomat::Wait(int timeout)
{
    m_pQueue->WakeWorker();
    CThread::Wait(timeout);
}

void CAutomat::PushJob(CJob* job)
{
    if (!job)
        return;
    CLock guard(m_pQueue->lock);
    bool wasEmpty = m_pQueue->queue.empty();
    m_pQueue->queue.push_back(job);
    if (wasEmpty && m_pQueue->wakeUp)
        ReleaseSemaphore(m_pQueue->wakeUp, 1, nullptr);
}

int CAutomat::Run()
{
    {
        CLock guard(m_pQueue->lock);
        // Signalled from the start: jobs pushed before Start run in the first pass.
        m_pQueue->wakeUp = CreateSemaphore(nullptr, 1, 1, nullptr);
    }
    std::vector<CJob*> pass;
    while (!IsStopping()) {
        {
            CLock guard(m_pQueue->lock);
            pass.swap(m_pQueue->queue);
        }
        for (CJob* job : pass)
            OnExecuteJob(job);
        pass.clear();
        WaitNextJob(0xFFFFFFFF);
    }
    {
        CLock guard(m_pQueue->lock);
        CloseHandle(m_pQueue->wakeUp);
        m_pQueue->wakeUp = nullptr;
    }
    return 0;
}

void CAutomat::OnExecuteJob(CJob* job)
{
    if (!job)
        return;
    job->Execute(this);
    delete job;
}

void CAutomat::WaitNextJob(unsigned int timeout)
{
    // Only the worker writes the handle, so the worker reads it without the lock.
    WaitForSingleObject(m_pQueue->wakeUp, timeout);
}

}  // namespace Ostrel::Common
