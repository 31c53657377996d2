#include <afx.h>

#include <Ostrel/Common/Automat.h>
#include <Ostrel/Common/Log.h>

#include "QueueShutdown.h"
#include "TickCount.h"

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

// The loader lock is held while the library unloads, and a thread cannot finish under it: when the
// library is freed at run time, the logging thread leaves its loop but never ends while we wait. At
// process exit it is already gone and the wait returns at once.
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
        Start();
    }

    void Add(ILogger* logger) { m_loggers.push_back(logger); }

    void Deliver(Severity severity, long tick, int threadId, const std::basic_string<TCHAR>& text)
    {
        for (ILogger* logger : m_loggers)
            logger->Log(severity, tick, threadId, text);
    }

private:
    std::vector<ILogger*> m_loggers;   // registration order; logging thread only; not owned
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
        std::unique_ptr<CJob> job(
            new Impl::LogData(std::basic_string<TCHAR>(line, length), SeverityInfo, threadId, tick));
        Impl::Instance().PushJob(job.get());
        job.release();
    } catch (...) {
        // The log never disturbs its caller: the line is dropped.
    }
}

void CLog::AddLogger(ILogger* logger)
{
    if (!logger)
        return;
    std::unique_ptr<CJob> job(new Impl::NewLogger(logger));
    Impl::Instance().PushJob(job.get());
    job.release();
}

}  // namespace Ostrel::Common
