// What a large grid leaves behind once it and its objects are gone: the structures sized by the rows
// and objects it showed (the queue's index of waiting entries, the registry's table of objects, the
// pool of row bridges) give their room back, and what stays is bounded whatever the grid's size (the
// queue's spare blocks of waiting entries, which the first flood fills).
#include "FreedRows.h"
#include "HeapBytes.h"
#include "Registry/Dispatcher.h"
#include "WindowTest.h"
#include "Watchdog.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/SortInfo.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {
namespace LargeGridMemory {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

constexpr long kPrice = 1;
constexpr size_t kQuarterMegabyte = 256 * 1024;

class LargeGridMemory : public OstrelTest::WindowTest
{
protected:
    // As in an application: the test programs keep the newest deleted rows otherwise.
    const OstrelTest::CRowsFreedAtOnce m_rowsFreed;

    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        CPreferences::SetThreadingMode(CPreferences::DirectAccess);
    }

    static std::vector<std::unique_ptr<CDynamicObject>> MakeObjects(size_t count)
    {
        std::vector<std::unique_ptr<CDynamicObject>> objects;
        objects.reserve(count);
        for (size_t index = 0; index < count; ++index) {
            objects.emplace_back(new CDynamicObject(true));
            objects.back()->SetDouble(kPrice, double(index % 1000));
        }
        return objects;
    }

    static bool QueueEmpty() { return CDispatcher::Instance().GetQueuedCount() == 0; }

    // How the grid's rows go: after the worker's changes are applied, or while they wait (the window
    // destroyed, or every row deleted and the window destroyed after).
    enum class RowsGo
    {
        AfterTheChanges,
        WindowDestroyedWhileTheyWait,
        AllDeletedWhileTheyWait
    };

    // A grid with a window, sorted by price or not, shows the objects; a worker changes every one once
    // (so that an entry of each waits, with the window's thread held up meanwhile); the rows go as
    // told, then the grid and the objects, and whatever waits is applied.
    void ShowAndChangeEach(size_t count, bool sorted, RowsGo rowsGo)
    {
        std::vector<std::unique_ptr<CDynamicObject>> objects = MakeObjects(count);
        // The grid's notices go to a parent that keeps nothing of them (the host records each).
        CWnd parent;
        ASSERT_TRUE(parent.Create(_T("STATIC"), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 2));
        std::unique_ptr<CGrid> grid(new CGrid);
        ASSERT_TRUE(grid->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 300, 200), &parent, 1));
        CHeader* header = new CHeader(true);
        header->Add(new CColumn(kPrice, StlString(_T("Price")), 80, CColumn::AlignRight, false, -1, -1, nullptr,
                                nullptr, nullptr, StlString()));
        header->AllowSort(true);
        grid->SetHeader(header);
        if (sorted)
            grid->SetSort(0, CSortInfo(kPrice, false), true);
        for (const std::unique_ptr<CDynamicObject>& object : objects)
            grid->Add(object.get(), ScrollableRootHandle, LastPositionHandle);
        ASSERT_EQ(count, grid->GetRowCount(ScrollableContext));
        ASSERT_TRUE(OstrelTest::PumpUntil([&] { return !::GetUpdateRect(grid->GetSafeHwnd(), NULL, FALSE); }));
        OstrelTest::PumpPending();

        std::thread([&objects] {
            for (size_t index = 0; index < objects.size(); ++index)
                objects[index]->SetDouble(kPrice, double(index % 1000) + 0.5);
        }).join();
        if (rowsGo == RowsGo::AfterTheChanges)
            ASSERT_TRUE(OstrelTest::PumpUntil(&QueueEmpty, 60000));
        else if (rowsGo == RowsGo::AllDeletedWhileTheyWait)
            grid->DeleteAll(AllContexts);
        grid->DestroyWindow();
        if (rowsGo != RowsGo::AfterTheChanges) {
            ASSERT_FALSE(QueueEmpty()) << "the changes were applied before the rows went";
        }
        grid.reset();
        objects.clear();
        ASSERT_TRUE(OstrelTest::PumpUntil(&QueueEmpty, 60000));
        parent.DestroyWindow();
        OstrelTest::PumpPending();
    }

    // Another grid with a window shows an object and lets it go: whatever room the index kept for the
    // objects of the grids before goes then at the latest.
    void ShowOneObjectAndLetItGo()
    {
        CDynamicObject object(true);
        CGrid grid;
        ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 1));
        grid.Add(&object, ScrollableRootHandle, LastPositionHandle);
        grid.DestroyWindow();
        OstrelTest::PumpPending();
    }
};

// The second grid is five times the first: the first has filled the spare blocks of waiting entries
// that the queue keeps for the next flood, so the second may keep nothing of its size. Before, the
// index kept room for every object ever shown, the registry its buckets, the bridge pool every block
// it ever made and the queue its list of candidates: 6.5 MB more after the second grid (and 12 MB
// after a grid of 100,000 alone, where now only the spare blocks stay: 3.8 MB).
TEST_F(LargeGridMemory, ASortedGridWithAWindowLeavesNoRoomOfItsSizeOnceItAndItsObjectsGo)
{
    OstrelTest::SetTestTimeLimit(300);   // a debug build under load takes a while for so many rows
    ShowAndChangeEach(20000, true, RowsGo::AfterTheChanges);
    if (HasFatalFailure())
        return;
    const size_t before = OstrelTest::HeapBytesInUse();
    ShowAndChangeEach(100000, true, RowsGo::AfterTheChanges);
    if (HasFatalFailure())
        return;
    const size_t after = OstrelTest::HeapBytesInUse();
    EXPECT_LE(after, before + kQuarterMegabyte) << "bytes kept after a grid of 100,000 rows: " << after - before;
}

// The rows may also go while their objects' changes wait, the grid's thread having been busy
// meanwhile: the room the index kept for the objects then goes as the changes that fill it are
// applied or forgotten, in sorted and unsorted grids alike. Before, it stayed (512 KB for 10,000
// objects, 4 MB for 70,000) until another grid with a window showed an object and let it go; each
// case is measured after such a grid, so that what one case keeps does not hide the next.
TEST_F(LargeGridMemory, RoomForObjectsWhoseRowsWentWhileTheirChangesWaitedGoesWithTheChanges)
{
    struct Case
    {
        const char* name;
        bool sorted;
        RowsGo rowsGo;
    };
    const Case cases[] = {
        {"sorted, window destroyed", true, RowsGo::WindowDestroyedWhileTheyWait},
        {"sorted, every row deleted", true, RowsGo::AllDeletedWhileTheyWait},
        {"unsorted, window destroyed", false, RowsGo::WindowDestroyedWhileTheyWait},
        {"unsorted, every row deleted", false, RowsGo::AllDeletedWhileTheyWait},
    };
    // Leaves the queue as many spare blocks of waiting entries as a case's flood fills; they stay for
    // the next flood.
    ShowAndChangeEach(10000, true, RowsGo::AfterTheChanges);
    if (HasFatalFailure())
        return;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ShowOneObjectAndLetItGo();
        const size_t before = OstrelTest::HeapBytesInUse();
        ShowAndChangeEach(10000, test.sorted, test.rowsGo);
        if (HasFatalFailure())
            return;
        const size_t after = OstrelTest::HeapBytesInUse();
        EXPECT_LE(after, before + kQuarterMegabyte) << "bytes kept after a grid of 10,000 rows: " << after - before;
    }
}

// A grid without a window (an export, say) gets no room made for its objects in the queue's index,
// and what its rows took elsewhere goes with them (the bridge pool may keep one spare block of 64 KB).
// Before, 12 MB stayed: the index's 8 MB, the registry's buckets and the bridges' blocks.
TEST_F(LargeGridMemory, AGridWithoutAWindowLeavesNothingOfItsSizeOnceItsRowsAndObjectsGo)
{
    OstrelTest::SetTestTimeLimit(300);
    const size_t before = OstrelTest::HeapBytesInUse();
    {
        std::vector<std::unique_ptr<CDynamicObject>> objects = MakeObjects(140000);
        std::unique_ptr<CGrid> grid(new CGrid);
        for (const std::unique_ptr<CDynamicObject>& object : objects)
            grid->Add(object.get(), ScrollableRootHandle, LastPositionHandle);
        ASSERT_EQ(objects.size(), grid->GetRowCount(ScrollableContext));
        grid->DeleteAll(AllContexts);
        grid.reset();
    }
    OstrelTest::PumpPending();
    const size_t after = OstrelTest::HeapBytesInUse();
    EXPECT_LE(after, before + kQuarterMegabyte) << "bytes kept after a grid of 140,000 rows without a window: "
                                          << after - before;
}

}  // namespace LargeGridMemory
}  // namespace
