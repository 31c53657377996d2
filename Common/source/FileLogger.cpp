#include <afx.h>

#include <Ostrel/Common/FileLogger.h>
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

// The time column: the tick count as a signed duration in all five units with leading zeros,
// "D hh:mm:ss.mmm" (the form of CLongMsecTimeFormat with style 31 and no suffixes). The thread column:
// the id in decimal (the form of a decimal CLongFormat without separator).
std::basic_string<TCHAR> FormatTimeColumn(long tick)
{
    const unsigned long magnitude = tick < 0 ? 0ul - static_cast<unsigned long>(tick) : static_cast<unsigned long>(tick);
    const unsigned long days = magnitude / 86400000ul;
    const unsigned long hours = magnitude / 3600000ul % 24;
    const unsigned long minutes = magnitude / 60000ul % 60;
    const unsigned long seconds = magnitude / 1000ul % 60;
    const unsigned long milliseconds = magnitude % 1000ul;
    TCHAR text[40];
    int length = _sntprintf(text, 40, _T("%s%lu %.2lu:%.2lu:%.2lu.%.3lu"), tick < 0 ? _T("-") : _T(""), days, hours,
                            minutes, seconds, milliseconds);
    return std::basic_string<TCHAR>(text, length > 0 ? length : 0);
}

std::basic_string<TCHAR> FormatThreadColumn(int threadId)
{
    TCHAR text[16];
    int length = _sntprintf(text, 16, _T("%d"), threadId);
    return std::basic_string<TCHAR>(text, length > 0 ? length : 0);
}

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
    std::basic_string<TCHAR> line = FormatTimeColumn(tick);
    line += _T(' ');
    line += FormatThreadColumn(threadId);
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
