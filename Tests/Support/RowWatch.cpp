// The row checker after every test that changes rows, in every test program that links the grid
// library, not only in the row model's own tests: each grid checks its rows and its selection just
// before they go (its window is destroyed, or it dies without one), and a problem fails the test that
// was running. A grid made in a test's body is gone by the fixture's teardown, so the end of the test
// reads what the grids reported meanwhile.
//
// And the grids' deleted rows are kept filled with a pattern during each test (the newest of them, as
// many as kKeptRows), so that a step going on with a row deleted meanwhile reads the pattern, and fails,
// rather than the old row or a new one made at its address.
#include "FreedRows.h"
#include "Rows/RowChecker.h"
#include "Rows/RowMemory.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// About 10 MB of 64-bit rows: the rows a handler deletes are among the newest by far.
constexpr size_t kKeptRows = 65536;

std::mutex g_rowProblemsLock;
std::vector<std::string> g_rowProblems;

// On the grid's thread, which a test may have started.
void CollectRowProblem(const std::string& problem)
{
    std::lock_guard<std::mutex> lock(g_rowProblemsLock);
    g_rowProblems.push_back(problem);
}

class RowWatchListener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        std::lock_guard<std::mutex> lock(g_rowProblemsLock);
        g_rowProblems.clear();
    }

    // After the fixture is gone, before the result printer's OnTestEnd (end events go to listeners in
    // reverse order), so that the failure is reported with the test.
    void OnTestEnd(const testing::TestInfo&) override
    {
        // Every step of the test is over: its deleted rows are read by nobody.
        Ostrel::GUI::CRowMemory::FreeKept();
        std::vector<std::string> problems;
        {
            std::lock_guard<std::mutex> lock(g_rowProblemsLock);
            problems.swap(g_rowProblems);
        }
        for (const std::string& problem : problems)
            ADD_FAILURE() << "a grid's rows were inconsistent when they went: " << problem;
    }
};

[[maybe_unused]] const bool g_rowWatchInstalled = [] {
    Ostrel::GUI::SetRowWatch(&CollectRowProblem);
    Ostrel::GUI::CRowMemory::KeepFreed(kKeptRows);
    testing::UnitTest::GetInstance()->listeners().Append(new RowWatchListener);
    return true;
}();

}  // namespace

OstrelTest::CRowsFreedAtOnce::CRowsFreedAtOnce() { Ostrel::GUI::CRowMemory::KeepFreed(0); }

OstrelTest::CRowsFreedAtOnce::~CRowsFreedAtOnce() { Ostrel::GUI::CRowMemory::KeepFreed(kKeptRows); }
