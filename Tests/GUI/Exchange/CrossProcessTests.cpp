// Rows that travel to another process: this program writes them to the clipboard and starts itself
// again to paste them, as a second process would.
#include "ExchangeTestSupport.h"
#include "NewProcess.h"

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

// The fixture's handler registers both the in-process format and the cross-process format.
// TearDown deletes the grid's rows before RemoveImportedObjects(true), so the rows go before the
// imported objects they show.
class CrossProcess : public ExchangeGridTest
{
protected:
    void SetUp() override
    {
        ExchangeGridTest::SetUp();
        // Registering CRecord lets a paste rebuild rows as Record objects. CRecord::s_live counts
        // them, which the second process checks.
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
    // The clipboard written above stays filled. RunsInNewProcess starts this program again with
    // only the named disabled test, which pastes from that clipboard, and its answer must be true.
    EXPECT_TRUE(OstrelTest::RunsInNewProcess("CrossProcess.DISABLED_PastesRowsOfTheFirstProcess"));
}

// Run by the test above, in a process of its own.
TEST_F(CrossProcess, DISABLED_PastesRowsOfTheFirstProcess)
{
    // The first paste runs with importing not yet enabled. It must place no row and answer false.
    CPasteTarget target(m_grid, ScrollableRootHandle, LastPositionHandle);
    EXPECT_FALSE(m_handler.Paste(target)) << "no row to place";
    EXPECT_EQ("", Rows(ScrollableContext)) << "importing is off";

    m_grid.GetCopyPasteSettings().EnableImportDataFromAnotherApplication(true);
    // The count is taken after importing is enabled and just before the paste. The difference at
    // the end therefore counts only the objects this paste made.
    const int records = CRecord::s_live;
    ASSERT_TRUE(m_handler.Paste(target));
    ASSERT_EQ(1u, m_grid.GetRowCount(ScrollableContext));
    CGridItem* parent = m_grid.GetItem(0, ScrollableContext);
    const std::vector<CGridItem*> children = m_grid.GetChildren(parent, false);
    EXPECT_EQ("parent", NameOf(parent->GetDataObject()));
    EXPECT_EQ("child", Names(children));
    EXPECT_EQ(2, children.at(0)->GetDataObject()->GetLong(kSecond));
    // Two more live Records show the rows were rebuilt as new objects of this process's registered
    // class.
    EXPECT_EQ(records + 2, CRecord::s_live) << "objects of the host's own class";
    std::vector<CDataObject*> imported;
    // The handler keeps the objects it imported. TearDown frees them through
    // RemoveImportedObjects(true).
    m_handler.GetImportedObjects(imported);
    EXPECT_EQ(2u, imported.size()) << "kept for the host";
}

}  // namespace
