// The row checker after every test that changes rows, in every test program that links the grid
// library, not only in the row model's own tests: each grid checks its rows and its selection just
// before they go (its window is destroyed, or it dies without one), and a problem fails the test that
// was running. A grid made in a test's body is gone by the fixture's teardown, so the end of the test
// reads what the grids reported meanwhile.
#include "Rows/RowChecker.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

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
    testing::UnitTest::GetInstance()->listeners().Append(new RowWatchListener);
    return true;
}();

}  // namespace
