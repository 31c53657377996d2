/*
 * Checks CFileLogger, which creates or empties the file named at construction and writes each
 * logged line to it. It stays silent when the file cannot be opened. TemporaryFile gives each test
 * a unique path and deletes the file at the end. The file is read while the logger still holds it,
 * so each line must be in the file as soon as Log returns. Expected lines show the tick as days
 * and hh:mm:ss.mmm, then the thread number and the text.
 */
#include <Ostrel/Common/FileLogger.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>

using Ostrel::Common::CFileLogger;
using Ostrel::Common::CLog;

namespace {

using String = std::basic_string<TCHAR>;

// Each char becomes one TCHAR unchanged.
String ToTString(const std::string& text)
{
    return String(text.begin(), text.end());
}

// A fresh file name in the temporary folder, deleted when the test ends.
class TemporaryFile
{
public:
    TemporaryFile()
    {
        // The process id and the counter keep paths distinct between tests and between test
        // processes running at once.
        static int counter = 0;
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        m_path = std::string(folder) + "ostrel-filelogger-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++counter) + ".log";
    }
    ~TemporaryFile() { DeleteFileA(m_path.c_str()); }

    String Path() const { return ToTString(m_path); }

    // The bytes in the file now; the file may still be open for writing.
    std::string Read() const
    {
        std::ifstream file(m_path, std::ios::binary);
        // Reads in binary so that the "\r\r\n" line ends come back unchanged.
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    bool Exists() const { return GetFileAttributesA(m_path.c_str()) != INVALID_FILE_ATTRIBUTES; }

private:
    std::string m_path;
};

// 25 hours in milliseconds, 90,000,000, written as "1 01:00:00.000".
constexpr long kDayAndHour = 25L * 3600 * 1000;

TEST(FileLogger, WritesEachLineAtOnceWithTimeAndThreadColumns)
{
    TemporaryFile file;
    CFileLogger logger(file.Path(), false);
    EXPECT_TRUE(file.Exists());

    logger.Log(CLog::SeverityInfo, kDayAndHour, 1234, _T("started"));
    // Text mode turns the line end's "\n" into "\r\n" after the line's own "\r".
    const std::string first = "1 01:00:00.000 1234 started\r\r\n";
    EXPECT_EQ(first, file.Read());

    // Tick 5 is written as "0 00:00:00.005"; each line is appended after the first.
    logger.Log(CLog::SeverityInfo, 5, 7, _T("next"));
    EXPECT_EQ(first + "0 00:00:00.005 7 next\r\r\n", file.Read());
}

TEST(FileLogger, NegativeTickGivesANegativeDuration)
{
    TemporaryFile file;
    CFileLogger logger(file.Path(), true);
    logger.Log(CLog::SeverityInfo, LONG_MIN, 1, _T("x"));
    // LONG_MIN milliseconds is −2,147,483,648 ms = 24 days 20 h 31 min 23.648 s, written with a
    // single leading minus.
    EXPECT_EQ("-24 20:31:23.648 1 x\r\r\n", file.Read());
}

TEST(FileLogger, RecreatesAnExistingFileEmpty)
{
    TemporaryFile file;
    {
        CFileLogger logger(file.Path(), false);
        logger.Log(CLog::SeverityInfo, 0, 1, _T("old"));
    }
    CFileLogger logger(file.Path(), false);
    // Opening the same path again dropped the earlier "old" line.
    EXPECT_EQ("", file.Read());
}

TEST(FileLogger, FileThatCannotBeOpenedMakesTheLoggerSilent)
{
    String path = _T("C:\\ostrel-no-such-folder\\sub\\log.txt");
    CFileLogger logger(path, false);
    logger.Log(CLog::SeverityInfo, 0, 1, _T("lost"));
    // No folder is created for the path, so the file stays absent, and the Log call must not
    // throw.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributes(path.c_str()));
}

#ifdef _UNICODE
TEST(FileLogger, UnrepresentableCharacterIsReplacedAndLaterLinesAreWritten)
{
    // The classic locale has no byte for the euro sign.
    TemporaryFile file;
    CFileLogger logger(file.Path(), false);
    logger.Log(CLog::SeverityInfo, 0, 1, L"price 5 \u20AC");
    logger.Log(CLog::SeverityInfo, 0, 1, L"caf\u00E9");
    // The euro sign is written as '?', and the next line still arrives, with é as the single byte
    // 0xE9.
    EXPECT_EQ("0 00:00:00.000 1 price 5 ?\r\r\n0 00:00:00.000 1 caf\xE9\r\r\n", file.Read());
}
#endif

}  // namespace
