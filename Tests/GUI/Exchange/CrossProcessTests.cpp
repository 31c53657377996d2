// Rows that travel to another process: this program writes them to the clipboard and starts itself
// again to paste them, as a second process would.
#include "ExchangeTestSupport.h"

#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/CopyPasteSettings.h>
#include <Ostrel/GUI/CutCopySource.h>
#include <Ostrel/GUI/LocalDataFormat.h>
#include <Ostrel/GUI/PasteTarget.h>
#include <Ostrel/GUI/RemoteDataFormat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace ExchangeTest;

class CrossProcess : public ExchangeGridTest
{
protected:
    void SetUp() override
    {
        ExchangeGridTest::SetUp();
        CRecord::Register();
        m_handler.RegisterFormat(new CLocalDataFormat);
        m_handler.RegisterFormat(new CRemoteDataFormat);
    }
    void TearDown() override
    {
        m_grid.DeleteAll(AllContexts);
        m_handler.RemoveImportedObjects(true);
        ExchangeGridTest::TearDown();
    }

    // Runs this program's test of that name in a new process. It passes when the process ran that one
    // test and it passed: a filter that matches no test (a renamed or removed test) runs nothing and
    // still ends with status 0, so the process's own report must name the test.
    static testing::AssertionResult RunsInNewProcess(const char* test)
    {
        char program[MAX_PATH] = {};
        ::GetModuleFileNameA(NULL, program, MAX_PATH);
        std::string command = std::string("\"") + program + "\" --gtest_also_run_disabled_tests --gtest_filter=" + test;
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, NULL, TRUE};
        HANDLE reading = NULL, writing = NULL;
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
        while (::ReadFile(reading, buffer, sizeof buffer, &read, NULL) && read > 0)
            output.append(buffer, read);
        ::CloseHandle(reading);
        ::WaitForSingleObject(process.hProcess, 120000);
        DWORD status = 0xFFFFFFFF;
        ::GetExitCodeProcess(process.hProcess, &status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        const bool ran = output.find(std::string("[       OK ] ") + test) != std::string::npos &&
                         output.find("[  PASSED  ] 1 test.") != std::string::npos;
        if (status == 0 && ran)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "status " << status << (ran ? "" : ", not the one test " + std::string(test))
                                           << "; its output:\n" << output;
    }

    CCopyPaste m_handler{false};
};

TEST_F(CrossProcess, AnotherProcessPastesTheRowsAsItsOwnObjects)
{
    CGridItem* parent = m_grid.Add(Record("parent", 1), ScrollableRootHandle, LastPositionHandle);
    CGridItem* child = m_grid.Add(Record("child", 2), parent, LastPositionHandle);
    std::vector<CGridItem*> rows{parent, child};
    CCutCopySource source(m_grid, m_grid.GetHeader(), ScrollableContext, rows, m_handler.GetFormats(),
                          ICopyPaste::OperationCopy);
    ASSERT_TRUE(m_handler.DoCustomCutCopy(source));
    EXPECT_TRUE(RunsInNewProcess("CrossProcess.DISABLED_PastesRowsOfTheFirstProcess"));
}

// Run by the test above, in a process of its own.
TEST_F(CrossProcess, DISABLED_PastesRowsOfTheFirstProcess)
{
    CPasteTarget target(m_grid, ScrollableRootHandle, LastPositionHandle);
    EXPECT_FALSE(m_handler.Paste(target)) << "no row to place";
    EXPECT_EQ("", Rows(ScrollableContext)) << "importing is off";

    m_grid.GetCopyPasteSettings().EnableImportDataFromAnotherApplication(true);
    const int records = CRecord::s_live;
    ASSERT_TRUE(m_handler.Paste(target));
    ASSERT_EQ(1u, m_grid.GetRowCount(ScrollableContext));
    CGridItem* parent = m_grid.GetItem(0, ScrollableContext);
    const std::vector<CGridItem*> children = m_grid.GetChildren(parent, false);
    EXPECT_EQ("parent", NameOf(parent->GetDataObject()));
    EXPECT_EQ("child", Names(children));
    EXPECT_EQ(2, children.at(0)->GetDataObject()->GetLong(kSecond));
    EXPECT_EQ(records + 2, CRecord::s_live) << "objects of the host's own class";
    std::vector<CDataObject*> imported;
    m_handler.GetImportedObjects(imported);
    EXPECT_EQ(2u, imported.size()) << "kept for the host";
}

}  // namespace
