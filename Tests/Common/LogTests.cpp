/*
 * Checks how CLog delivers lines to registered loggers: formatting, the tick and thread each line
 * carries, order across threads, which loggers receive a line, and the limits on text length and
 * tick range. CapturingLogger stores what it receives under a lock. Because lines are queued
 * before delivery, each test calls Flush, which logs a unique marker and waits for it, before
 * reading the lines. The fixture installs FakeTick so that a line's tick is whatever the test put
 * in g_tick.
 */
#include <Ostrel/Common/Log.h>
#include <Ostrel/Common/SyncObject.h>

#include "AssertionCheck.h"
#include "FakeTick.h"
#include "Signal.h"
#include "TickCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <string>
#include <thread>
#include <vector>

using Ostrel::Common::CLock;
using Ostrel::Common::CLog;
using Ostrel::Common::CSyncObject;
using OstrelTest::Signal;

namespace {

using String = std::basic_string<TCHAR>;

struct Line
{
    long tick;
    int threadId;
    String text;
};

// Keeps what it receives. Registered loggers live until the library unloads, so every test's loggers
// are static, and each sees the lines of the tests after it too.
class CapturingLogger : public CLog::ILogger
{
public:
    // Runs on whichever thread delivers lines, so it appends and checks for the awaited marker
    // under the same lock that Flush and Lines take.
    void Log(CLog::Severity, long tick, int threadId, const String& text) override
    {
        CLock guard(m_lock);
        m_lines.push_back({tick, threadId, text});
        if (text == m_awaited)
            m_arrived.Set();
    }

    // Logs a marker line and waits until it has arrived here, so every line queued before it has
    // been delivered.
    bool Flush()
    {
        // One counter shared by every logger keeps markers unique, so a marker from an earlier
        // Flush cannot match the one now awaited.
        static std::atomic<int> counter{0};
        String marker = _T("flush #");
        for (char digit : std::to_string(++counter))
            marker += static_cast<TCHAR>(digit);
        {
            // The marker is set and the signal reset before the line is logged; in the other order
            // the marker could arrive first and be missed.
            CLock guard(m_lock);
            m_awaited = marker;
            m_arrived.Reset();
        }
        CLog::Info(marker);
        return m_arrived.Wait();
    }

    // The lines received, markers left out.
    std::vector<Line> Lines()
    {
        CLock guard(m_lock);
        std::vector<Line> lines;
        // Markers begin with the 7 characters "flush #", which is what this filter compares.
        for (const Line& line : m_lines)
            if (line.text.compare(0, 7, _T("flush #")) != 0)
                lines.push_back(line);
        return lines;
    }

    std::vector<String> Texts()
    {
        std::vector<String> texts;
        for (const Line& line : Lines())
            texts.push_back(line.text);
        return texts;
    }

private:
    CSyncObject m_lock;
    std::vector<Line> m_lines;
    String m_awaited;
    Signal m_arrived;
};

using Texts = std::vector<String>;

using OstrelTest::FakeTick;
using OstrelTest::g_tick;

class LogTest : public ::testing::Test
{
protected:
    void SetUp() override { Ostrel::Common::Detail::SetTickSource(&FakeTick); }
    void TearDown() override { Ostrel::Common::Detail::SetTickSource(nullptr); }
};

TEST_F(LogTest, DeliversFormattedLinesWithTickAndThreadInQueueOrder)
{
    static CapturingLogger logger;
    CLog::AddLogger(&logger);
    g_tick = 12345;
    CLog::Info(_T("first %d %s"), 1, _T("text"));
    // Written by the other thread and read only after join.
    DWORD otherThread = 0;
    std::thread other([&] {
        otherThread = GetCurrentThreadId();
        CLog::Info(_T("second"));
    });
    other.join();
    CLog::Info(_T("third %.1e"), 1234.5);
    ASSERT_TRUE(logger.Flush());

    std::vector<Line> lines = logger.Lines();
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(String(_T("first 1 text")), lines[0].text);
    EXPECT_EQ(String(_T("second")), lines[1].text);
    EXPECT_EQ(String(_T("third 1.2e+003")), lines[2].text);   // the run-time library's exponent
    // Each line carries the id of the thread that called Info.
    EXPECT_EQ(static_cast<int>(GetCurrentThreadId()), lines[0].threadId);
    EXPECT_EQ(static_cast<int>(otherThread), lines[1].threadId);
    // g_tick stays 12345 throughout, so all three lines carry it.
    for (const Line& line : lines)
        EXPECT_EQ(12345, line.tick);
}

TEST_F(LogTest, LineReachesOnlyTheLoggersRegisteredBeforeIt)
{
    static CapturingLogger early;
    static CapturingLogger late;
    CLog::AddLogger(&early);
    CLog::Info(_T("before"));
    CLog::AddLogger(&late);
    // A null logger is accepted, and the line after it still reaches both loggers.
    CLog::AddLogger(nullptr);
    CLog::Info(_T("after"));
    ASSERT_TRUE(late.Flush());
    EXPECT_EQ((Texts{_T("before"), _T("after")}), early.Texts());
    EXPECT_EQ(Texts{_T("after")}, late.Texts());
}

TEST_F(LogTest, LoggerAddedTwiceReceivesEachLineTwice)
{
    static CapturingLogger twice;
    CLog::AddLogger(&twice);
    CLog::AddLogger(&twice);
    CLog::Info(_T("echo"));
    ASSERT_TRUE(twice.Flush());
    EXPECT_EQ((Texts{_T("echo"), _T("echo")}), twice.Texts());
}

TEST_F(LogTest, TextOfMoreThan511CharactersIsDropped)
{
    static CapturingLogger logger;
    CLog::AddLogger(&logger);
    const String longest(511, _T('x'));
    const String tooLong(512, _T('y'));
    CLog::Info(_T("%s"), longest.c_str());
    {
        // Each over-long line raises one assertion, whether it was formatted to 512 characters or
        // passed as a 600-character string, and neither is delivered.
        OstrelTest::ExpectAssertions dropped(2);
        CLog::Info(_T("%s"), tooLong.c_str());
        CLog::Info(String(600, _T('z')));
    }
    ASSERT_TRUE(logger.Flush());
    EXPECT_EQ(Texts{longest}, logger.Texts());
}

TEST_F(LogTest, TickOfHalfTheRangeOrMoreArrivesNegative)
{
    static CapturingLogger logger;
    CLog::AddLogger(&logger);
    // 0x80000000 is 2^31; as a signed 32-bit long it is LONG_MIN.
    g_tick = 0x80000000ul;
    CLog::Info(_T("late"));
    ASSERT_TRUE(logger.Flush());
    ASSERT_EQ(1u, logger.Lines().size());
    EXPECT_EQ(LONG_MIN, logger.Lines()[0].tick);
}

}  // namespace
