#include <afx.h>

#include <Ostrel/Common/Automat.h>
#include <Ostrel/Common/Log.h>
#include <Ostrel/Common/SyncObject.h>

#include "QueueShutdown.h"
#include "TickCount.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

constexpr int kLineCapacity = 512;   // characters, the terminator included

// The logging thread holds the library loaded while it runs (CThread), so it does not stay when there
// is nothing to log: it ends once it has had nothing to do for this long, and the next line starts it
// again. A library freed while lines are queued thus unloads after they are written.
constexpr unsigned int kIdleMilliseconds = 500;

// When the library unloads, the logging thread has ended or is ending; the loader lock that is held
// meanwhile keeps an ending thread from finishing, so the wait is bounded. At process exit the thread
// is already gone and the wait returns at once.
constexpr int kUnloadWaitMilliseconds = 1000;

}  // namespace

// The log service: a job queue whose jobs are lines and logger registrations, so that a line reaches
// exactly the loggers registered before it was queued.
class CLog::Impl : public CAutomat
{
public:
    class LogData;
    class NewLogger;

    // Made on first use; stopped when the library unloads, and freed then unless its thread is still
    // running (see StopAndRelease).
    static Impl& Instance()
    {
        struct Owner
        {
            Impl* service = new Impl;
            ~Owner() { Detail::StopAndRelease(service, kUnloadWaitMilliseconds); }
        };
        static Owner owner;
        return *owner.service;
    }

    Impl()
        : CAutomat(_T("Common::Logger"))
    {
    }

    // Any thread: queues the job, and starts the logging thread when none is at work. A thread that has
    // decided to end has nothing left to do and is waited for first. Never called while the loader
    // lock is held (from a DllMain): an ending thread needs it to finish.
    void Queue(std::unique_ptr<CJob> job)
    {
        CLock life(m_lifeLock);
        PushJob(job.get());
        job.release();
        ++m_queued;
        if (m_working)
            return;
        if (IsActive())
            Wait(-1);
        Start();
        m_working = IsActive();
    }

    void Add(ILogger* logger) { m_loggers.push_back(logger); }

    void Deliver(Severity severity, long tick, int threadId, const std::basic_string<TCHAR>& text)
    {
        for (ILogger* logger : m_loggers)
            logger->Log(severity, tick, threadId, text);
    }

protected:
    void OnExecuteJob(CJob* job) override
    {
        CAutomat::OnExecuteJob(job);
        ++m_done;
    }

    // Ends the thread after kIdleMilliseconds without a job (a wake-up left over from an earlier pass
    // does not count). Decides under the life lock, so that a job queued after the decision starts a
    // new thread.
    void WaitNextJob(unsigned int timeout) override
    {
        const ULONGLONG start = ::GetTickCount64();
        for (;;) {
            const ULONGLONG idle = ::GetTickCount64() - start;
            const unsigned int left = idle >= kIdleMilliseconds ? 0 : kIdleMilliseconds - static_cast<unsigned int>(idle);
            CAutomat::WaitNextJob(std::min(timeout, left));
            CLock life(m_lifeLock);
            if (m_done != m_queued || IsStopping())
                return;
            if (::GetTickCount64() - start >= kIdleMilliseconds) {
                m_working = false;
                Stop();
                return;
            }
        }
    }

private:
    std::vector<ILogger*> m_loggers;   // registration order; logging thread only; not owned
    CSyncObject m_lifeLock;            // guards m_queued and m_working
    unsigned long long m_queued = 0;   // jobs queued so far
    unsigned long long m_done = 0;     // jobs run so far; logging thread only
    bool m_working = false;            // a logging thread runs and has not decided to end
};

class CLog::Impl::LogData : public CJob
{
public:
    LogData(std::basic_string<TCHAR> text, Severity severity, int threadId, long tick)
        : m_text(std::move(text))
        , m_severity(severity)
        , m_threadId(threadId)
        , m_tick(tick)
    {
    }
    void Execute(CAutomat* automat) override
    {
        static_cast<Impl*>(automat)->Deliver(m_severity, m_tick, m_threadId, m_text);
    }

private:
    std::basic_string<TCHAR> m_text;
    Severity m_severity;
    int m_threadId;
    long m_tick;
};

class CLog::Impl::NewLogger : public CJob
{
public:
    explicit NewLogger(ILogger* logger)
        : m_logger(logger)
    {
    }
    void Execute(CAutomat* automat) override { static_cast<Impl*>(automat)->Add(m_logger); }

private:
    ILogger* m_logger;
};

void CLog::Info(const std::basic_string<TCHAR>& format, ...)
{
    try {
        TCHAR line[kLineCapacity];
        va_list arguments;
        va_start(arguments, format);
        // msvcrt's own formatting: -1 when the text does not fit, no terminator when it fills the buffer.
#ifdef _UNICODE
        int length = _vsnwprintf(line, kLineCapacity, format.c_str(), arguments);
#else
        int length = _vsnprintf(line, kLineCapacity, format.c_str(), arguments);
#endif
        va_end(arguments);
        ASSERT(length >= 0 && length < kLineCapacity);
        if (length < 0 || length >= kLineCapacity)
            return;
        long tick = static_cast<long>(Detail::CurrentTick());
        int threadId = static_cast<int>(GetCurrentThreadId());
        Impl::Instance().Queue(std::unique_ptr<CJob>(
            new Impl::LogData(std::basic_string<TCHAR>(line, length), SeverityInfo, threadId, tick)));
    } catch (...) {
        // The log never disturbs its caller: the line is dropped.
    }
}

void CLog::AddLogger(ILogger* logger)
{
    if (!logger)
        return;
    Impl::Instance().Queue(std::unique_ptr<CJob>(new Impl::NewLogger(logger)));
}

}  // namespace Ostrel::Common
