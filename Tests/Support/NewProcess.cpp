/*
 * Starts this program again, filtered to one test, and gathers its stdout and stderr through one
 * pipe. The run is judged from its exit status and its report.
 */
#include "NewProcess.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace OstrelTest {

testing::AssertionResult RunsInNewProcess(const char* test)
{
    char program[MAX_PATH] = {};
    ::GetModuleFileNameA(NULL, program, MAX_PATH);
    // Full output whatever the runner asked for: the test's own OK line is what says it ran.
    std::string command = std::string("\"") + program +
                          "\" --gtest_brief=0 --gtest_also_run_disabled_tests --gtest_filter=" + test;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, NULL, TRUE};
    HANDLE reading = NULL, writing = NULL;
    // The pipe is made inheritable and then its reading end is made not so, so that the child gets
    // only the writing end.
    if (!::CreatePipe(&reading, &writing, &inherited, 0))
        return testing::AssertionFailure() << "no pipe for the process's output";
    ::SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writing;
    startup.hStdError = writing;
    PROCESS_INFORMATION process = {};
    const BOOL started = ::CreateProcessA(program, &command[0], NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process);
    // The process holds the only writing end now: reading ends when it ends.
    ::CloseHandle(writing);
    if (!started) {
        ::CloseHandle(reading);
        return testing::AssertionFailure() << "the process did not start";
    }
    std::string output;
    char buffer[4096];
    DWORD read = 0;
    // Reading stops when ReadFile fails or returns nothing, which happens once the child's end of
    // the pipe is closed.
    while (::ReadFile(reading, buffer, sizeof buffer, &read, NULL) && read > 0)
        output.append(buffer, read);
    ::CloseHandle(reading);
    ::WaitForSingleObject(process.hProcess, 120000);
    // Stays nonzero when the exit code cannot be read. STILL_ACTIVE, which a process still running
    // after the wait reports, is nonzero too.
    DWORD status = 0xFFFFFFFF;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // For a test named A.B this needs the line "[       OK ] A.B" and a summary of exactly one
    // passed test.
    const bool ran = output.find(std::string("[       OK ] ") + test) != std::string::npos &&
                     output.find("[  PASSED  ] 1 test.") != std::string::npos;
    if (status == 0 && ran)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "status " << status << ", output:\n" << output;
}

}  // namespace OstrelTest
