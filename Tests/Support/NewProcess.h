// Runs one test of the running test program in a process of its own.
#pragma once

#include <gtest/gtest.h>

namespace OstrelTest {

// Runs this program's test of that name (disabled tests included) in a new process. It passes when the
// process ran that one test and it passed: a filter that matches no test (a renamed or removed test)
// runs nothing and still ends with status 0, so the process's own report must name the test.
testing::AssertionResult RunsInNewProcess(const char* test);

}  // namespace OstrelTest
