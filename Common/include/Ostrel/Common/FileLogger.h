#pragma once

#include <Ostrel/Common/Log.h>

namespace Ostrel::Common {

// Writes each line into a file, flushed at once: the time column (the tick count as a duration, days
// then hh:mm:ss.mmm), a blank, the thread id, a blank, the text and "\r\n". The file is opened in text
// mode and shared, so other programs may read it meanwhile. A file that cannot be opened makes the
// logger silent.
class OSTREL_API CFileLogger : public CLog::ILogger
{
public:
    // The flag has no effect.
    CFileLogger(const std::basic_string<TCHAR>& path, bool flag);
    ~CFileLogger() override;

    void Log(CLog::Severity severity, long tick, int threadId, const std::basic_string<TCHAR>& text) override;

private:
    CFileLogger(const CFileLogger&) = delete;
    CFileLogger& operator=(const CFileLogger&) = delete;

    struct Data;
    Data* m_pData;
};

}  // namespace Ostrel::Common
