// Rows that threads meet in: a grid without a window filled on a worker while the dispatcher's thread
// hands it the updates and deletions of its objects; a parent window's handler that pumps messages
// while a worker deletes the object of the row it is told about; and a handler that waits for a thread
// adding or removing rows while the registry hands out an update or a deletion.
#include "Common/Signal.h"
#include "Watchdog.h"
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/SortInfo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDataObject;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;
using OstrelTest::Signal;

constexpr long kNumber = 1;

CHeader* NumberHeader()
{
    CHeader* header = new CHeader(true);
    header->Add(new CColumn(kNumber, StlString(_T("Number")), 80, CColumn::AlignRight, false, -1, -1, nullptr, nullptr,
                            nullptr, StlString()));
    header->AllowSort(true);
    header->SetSort(0, CSortInfo(kNumber, false));
    return header;
}

// Hides the rows whose number is a multiple of three.
class ThirdsFilter : public IGridFilter
{
public:
    bool AutoDelete() const override { return false; }
    bool IsFiltered(CGrid&, CGridItem*, CDataObject* object) override
    {
        return object != nullptr && object->GetLong(kNumber) % 3 == 0;
    }
};

// Pumps this thread's messages until every thread is done (the workers wake it when they end).
bool PumpUntilDone(const std::atomic<int>& running)
{
    return OstrelTest::PumpUntil([&] { return running.load() == 0; }, 50000);
}

class GridRowThreads : public OstrelTest::WindowTest
{
protected:
    // Runs the work on a new thread that counts itself out of running and wakes this thread when done.
    std::thread Start(std::function<void()> work)
    {
        ++m_running;
        const DWORD pumping = ::GetCurrentThreadId();
        return std::thread([this, work, pumping] {
            work();
            --m_running;
            ::PostThreadMessage(pumping, WM_NULL, 0, 0);
        });
    }

    std::atomic<int> m_running{0};
};

// Until its window exists, a grid's calls run on the calling thread; the dispatcher's thread meanwhile
// re-filters, re-sorts and deletes the grid's rows as their objects change and go. The two take turns.
TEST_F(GridRowThreads, AGridWithoutAWindowFilledOnAWorkerTakesTurnsWithTheDispatcher)
{
    constexpr int kKept = 40, kDoomed = 40, kRounds = 30, kChanges = 20000;
    std::deque<CDynamicObject> kept;
    for (int index = 0; index < kKept; ++index) {
        kept.emplace_back(true);
        kept.back().SetLong(kNumber, index);
    }
    std::vector<std::unique_ptr<CDynamicObject>> doomed;
    CGrid grid;
    grid.SetHeader(NumberHeader());
    grid.UpdateSort();
    ThirdsFilter filter;
    grid.SetFilter(&filter);
    for (int index = 0; index < kDoomed; ++index) {
        doomed.emplace_back(new CDynamicObject(true));
        doomed.back()->SetLong(kNumber, index);
        CGridItem* row = grid.Add(doomed.back().get(), ScrollableRootHandle, LastPositionHandle);
        grid.Add(doomed.back().get(), row, LastPositionHandle);
        grid.Expand(row, false);
    }

    Signal go;
    std::thread filler = Start([&] {
        go.Wait();
        std::vector<CGridItem*> rows;
        for (int round = 0; round < kRounds; ++round) {
            for (CGridItem* row : rows)
                grid.Delete(row);
            rows.clear();
            for (CDynamicObject& object : kept) {
                CGridItem* row = grid.Add(&object, round % 2 ? FixedRootHandle : ScrollableRootHandle, LastPositionHandle);
                grid.Add(&object, row, FirstPositionHandle);
                grid.Expand(row, false);
                rows.push_back(row);
            }
        }
    });
    std::thread writer = Start([&] {
        go.Wait();
        for (int change = 0; change < kChanges; ++change)
            kept[static_cast<size_t>(change * 7) % kept.size()].SetLong(kNumber, change % 101);
    });
    std::thread deleter = Start([&] {
        go.Wait();
        for (std::unique_ptr<CDynamicObject>& object : doomed) {
            object.reset();
            std::this_thread::yield();
        }
    });
    go.Set();
    EXPECT_TRUE(PumpUntilDone(m_running));
    filler.join();
    writer.join();
    deleter.join();
    OstrelTest::PumpPending();
    EXPECT_EQ(static_cast<size_t>(2 * kKept), grid.GetHandles(AllContexts).size())
        << "the filler's last rows, each with its child; the rows of the deleted objects went with them";
    grid.SetFilter(nullptr);
}

// The parent window's handler pumps messages while a worker deletes the object of the row it is told
// about: the deletion is carried to the grid's thread and runs inside the handler, and the step that
// sent the notice stops rather than going on with the deleted row.
struct PumpedNotice
{
    const char* name;
    UINT code;
    // Two rows of the object: an update goes on to the second row after the first one's notices.
    bool twoRows;
    // The change that makes the update send the notice: a number to set.
    long number;
};

const PumpedNotice kPumpedNotices[] = {
    {"the filter's", NotifyFilterChanged, false, 3},
    {"the moved", NotifyItemMoved, false, 50},
    {"the updated", NotifyItemUpdated, true, 50},
    {"the focus'", NotifyFocusChanged, false, 3},
};

TEST_F(GridRowThreads, AHandlerThatPumpsWhileAWorkerDeletesTheObjectEndsTheStepCleanly)
{
    for (const PumpedNotice& notice : kPumpedNotices) {
        CGrid grid;
        grid.SetHeader(NumberHeader());
        ThirdsFilter filter;
        grid.SetFilter(&filter);
        ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 7));
        grid.UpdateSort();
        std::deque<CDynamicObject> others;
        std::vector<CGridItem*> otherRows;
        for (long number : {10, 20, 40}) {
            others.emplace_back(true);
            others.back().SetLong(kNumber, number);
            otherRows.push_back(grid.Add(&others.back(), ScrollableRootHandle, LastPositionHandle));
        }
        CDynamicObject* doomed = new CDynamicObject(true);
        doomed->SetLong(kNumber, 1);
        std::vector<CGridItem*> rows{grid.Add(doomed, ScrollableRootHandle, LastPositionHandle)};
        if (notice.twoRows)
            rows.push_back(grid.Add(doomed, FixedRootHandle, LastPositionHandle));
        grid.SetFocusedRow(grid.GetRow(rows[0]), ScrollableContext);
        OstrelTest::PumpPending();

        // The worker's deletion has returned once the handler's pumping ends: the rows it deleted are
        // freed then (their deletion's own notices came before), and a notice naming one of them
        // afterwards is a use of a freed row.
        std::vector<CGridItem*> deleting;
        std::vector<std::string> afterwards;
        bool fired = false;
        bool freed = false;
        std::thread worker;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message != WM_NOTIFY)
                return false;
            const NM_GRIDITEM& record = *reinterpret_cast<const NM_GRIDITEM*>(lParam);
            if (record.code > NotifyItemUpdated || record.grid != &grid)
                return false;
            if (record.code == NotifyItemDeleting) {
                deleting.push_back(record.item);
                return false;
            }
            if (freed && std::find(deleting.begin(), deleting.end(), record.item) != deleting.end())
                afterwards.push_back(std::to_string(record.code));
            if (!fired && record.code == static_cast<int>(notice.code) && record.item == rows[0]) {
                fired = true;
                std::atomic<bool> gone{false};
                const DWORD pumping = ::GetCurrentThreadId();
                worker = std::thread([&] {
                    delete doomed;
                    gone = true;
                    ::PostThreadMessage(pumping, WM_NULL, 0, 0);
                });
                EXPECT_TRUE(OstrelTest::PumpUntil([&] { return gone.load(); })) << notice.name;
                worker.join();
                freed = true;
            }
            return false;
        });
        doomed->SetLong(kNumber, notice.number);
        EXPECT_TRUE(OstrelTest::PumpUntil([&] { return fired; })) << notice.name << " notice was sent";
        OstrelTest::PumpPending();
        SetHostHandler(nullptr);
        EXPECT_EQ(rows.size(), deleting.size()) << notice.name;
        EXPECT_EQ(std::vector<std::string>(), afterwards) << "notices of a deleted row, after " << notice.name;
        EXPECT_EQ(3u, grid.GetHandles(AllContexts).size()) << notice.name;
        // The other rows are shown, in their sorted order, each at the row it answers.
        EXPECT_EQ(3u, grid.GetRowCount(ScrollableContext)) << notice.name;
        for (size_t row = 0; row < otherRows.size(); ++row) {
            EXPECT_EQ(otherRows[row], grid.GetItem(static_cast<int>(row), ScrollableContext)) << notice.name;
            EXPECT_EQ(static_cast<int>(row), grid.GetRow(otherRows[row])) << notice.name;
        }
        grid.SetFilter(nullptr);
        grid.DestroyWindow();
    }
}

// The registry tells parent windows with no library lock held: a handler may wait for another thread
// that adds or removes rows (of a grid without a window, which runs the call on that thread), while an
// update or a deletion is being handed out.
struct WaitingHandler
{
    const char* name;
    UINT code;               // the notice the handler waits in
    bool deleteObject;       // the notice comes from a deletion, else from an update
    bool removes;            // the awaited thread removes a row, else it adds one
};

const WaitingHandler kWaitingHandlers[] = {
    {"an update's notice, a thread adding", NotifyItemUpdated, false, false},
    {"an update's notice, a thread removing", NotifyItemUpdated, false, true},
    {"a deletion's notice, a thread adding", NotifyItemDeleting, true, false},
    {"a deletion's notice, a thread removing", NotifyItemDeleting, true, true},
};

TEST_F(GridRowThreads, AHandlerMayWaitForAThreadThatAddsOrRemovesRows)
{
    for (const WaitingHandler& handler : kWaitingHandlers) {
        CGrid grid;
        ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 7));
        CGrid elsewhere;   // never gets a window: its calls run on the calling thread
        CDynamicObject other(true);
        CGridItem* otherRow = elsewhere.Add(&other, ScrollableRootHandle, LastPositionHandle);
        std::unique_ptr<CDynamicObject> shown(new CDynamicObject(true));
        grid.Add(shown.get(), ScrollableRootHandle, LastPositionHandle);
        OstrelTest::PumpPending();

        bool fired = false;
        bool awaited = false;
        std::thread worker;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message != WM_NOTIFY || fired)
                return false;
            const NM_GRIDITEM& record = *reinterpret_cast<const NM_GRIDITEM*>(lParam);
            if (record.code != static_cast<int>(handler.code))
                return false;
            fired = true;
            Signal done;
            worker = std::thread([&] {
                if (handler.removes)
                    elsewhere.Delete(otherRow);
                else
                    elsewhere.Add(&other, ScrollableRootHandle, LastPositionHandle);
                done.Set();
            });
            // Without pumping: the awaited thread needs nothing of this one.
            awaited = done.Wait();
            return false;
        });
        if (handler.deleteObject)
            shown.reset();
        else
            shown->SetLong(kNumber, 5);
        EXPECT_TRUE(OstrelTest::PumpUntil([&] { return fired; })) << handler.name;
        SetHostHandler(nullptr);
        if (worker.joinable())
            worker.join();
        EXPECT_TRUE(awaited) << handler.name << ": the thread ended while the handler waited";
        EXPECT_EQ(handler.removes ? 0u : 2u, elsewhere.GetHandles(AllContexts).size()) << handler.name;
        grid.DestroyWindow();
    }
}

}  // namespace
