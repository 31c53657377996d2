#pragma once

#include <Ostrel/Common/Export.h>

#include <string>
#include <tchar.h>

namespace Ostrel::Common {

// A process-wide log for hosts; the library logs nothing by itself. Info formats a line on the calling
// thread and queues it; the logging thread "Common::Logger" hands each line to every registered logger,
// in the order the lines and registrations were queued. Callers never wait for the loggers.
//
// The logging thread runs while there are lines to hand on, and ends after half a second without; the
// next line starts it again. While it runs it keeps the library loaded: a library freed while lines
// are queued unloads once they are written. Neither Info nor AddLogger is called from a DllMain.
class OSTREL_API CLog
{
public:
    enum Severity
    {
        SeverityInfo = 0,
    };

    // Runs on the logging thread only, one line at a time; must not throw. A registered logger is never
    // deleted by the log and must stay alive until the library has unloaded.
    struct ILogger
    {
        ILogger() = default;
        ILogger(const ILogger&) = default;
        ILogger& operator=(const ILogger&) = default;
        virtual ~ILogger() = default;

        // tick: the system tick count in milliseconds when the line was logged, as a signed 32-bit
        // number; threadId: the id of the thread that logged it.
        virtual void Log(Severity severity, long tick, int threadId, const std::basic_string<TCHAR>& text) = 0;
    };

    class Impl;

    // printf-style (the run-time library's own conversions). A text longer than 511 characters is
    // dropped. Never throws.
    static void Info(const std::basic_string<TCHAR>& format, ...);

    // A null logger is ignored; a logger added twice receives each line twice.
    static void AddLogger(ILogger* logger);
};

}  // namespace Ostrel::Common
