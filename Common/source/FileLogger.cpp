#include <afx.h>

#include <Ostrel/Common/FileLogger.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/Common/LongMsecTimeFormat.h>
#include <Ostrel/Common/WideStringHelper.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <tchar.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

#ifdef _UNICODE
// The wide stream writes through the current C locale, and a character that the locale cannot
// represent would put the stream into its failed state for good. Such characters become '?'.
void ReplaceUnrepresentable(std::wstring& text)
{
    char bytes[MB_LEN_MAX];
    for (wchar_t& character : text) {
        if (wctomb(bytes, character) < 0)
            character = L'?';
    }
}
#endif

}  // namespace

struct CFileLogger::Data
{
    std::basic_fstream<TCHAR> stream;
    // The time column: the tick count as a duration in all five units with leading zeros,
    // "D hh:mm:ss.mmm". The thread column: the id in decimal without separator.
    CLongMsecTimeFormat timeFormat{MsecTimeStyleDays | MsecTimeStyleHours | MsecTimeStyleMinutes |
                                       MsecTimeStyleSeconds | MsecTimeStyleMilliseconds,
                                   true, StlString(), StlString()};
    CLongFormat threadFormat{CLongFormat::StyleDecimal, true, 0, true, false};
};

CFileLogger::CFileLogger(const std::basic_string<TCHAR>& path, bool /*flag*/)
    : m_pData(new Data)
{
    // Text mode, created or emptied; the run-time library opens files shared for reading and writing.
#ifdef _UNICODE
    const std::string narrowPath = CWideStringHelper::ToString(path);
#else
    const std::string& narrowPath = path;
#endif
    m_pData->stream.open(narrowPath.c_str(), std::ios::out | std::ios::trunc);
}

CFileLogger::~CFileLogger()
{
    if (m_pData->stream.is_open())
        m_pData->stream.close();
    delete m_pData;
}

void CFileLogger::Log(CLog::Severity /*severity*/, long tick, int threadId, const std::basic_string<TCHAR>& text)
{
    std::basic_fstream<TCHAR>& stream = m_pData->stream;
    if (!stream.is_open())
        return;
    // "\r\n" through a text-mode stream ends the line with a carriage return and the stream's own line end.
    std::basic_string<TCHAR> line = m_pData->timeFormat.FormatStl(tick, nullptr);
    line += _T(' ');
    line += m_pData->threadFormat.FormatStl(static_cast<long>(threadId), nullptr);
    line += _T(' ');
    line += text;
    line += _T("\r\n");
#ifdef _UNICODE
    ReplaceUnrepresentable(line);
#endif
    stream.write(line.data(), static_cast<std::streamsize>(line.size()));
    stream.flush();
    // Whatever failed with this line, the next one is written all the same.
    stream.clear();
}

}  // namespace Ostrel::Common
