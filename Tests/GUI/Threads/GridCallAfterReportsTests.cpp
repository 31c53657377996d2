// A grid's call from another thread comes after every change reported before it: writers flood a
// sorted grid and stop, a worker calls the grid once, and as soon as that call has returned the rows
// stand in the order of the values they show, and show their objects' values.
#include "Registry/Dispatcher.h"
#include "GUI/Threads/SentMessages.h"
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/SortInfo.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

constexpr long kPrice = 1;
constexpr int kFloodWriters = 4;

struct FloodCase
{
    const char* name;
    CPreferences::ThreadingMode mode;
    int parents;    // 0: a flat grid of `children` rows
    int children;   // per parent
};

void PrintTo(const FloodCase& c, std::ostream* os)
{
    *os << c.name;
}

const FloodCase kFloodCases[] = {
    {"flat, direct access", CPreferences::DirectAccess, 0, 6000},
    {"flat, memorized values", CPreferences::MemorizedValues, 0, 6000},
    {"nested, direct access", CPreferences::DirectAccess, 30, 50},
    {"nested, memorized values", CPreferences::MemorizedValues, 30, 50},
};

class GridCallAfterReports : public OstrelTest::WindowTest, public testing::WithParamInterface<FloodCase>
{
protected:
    void TearDown() override
    {
        CPreferences::SetThreadingMode(CPreferences::DirectAccess);
        OstrelTest::WindowTest::TearDown();
    }
};

TEST_P(GridCallAfterReports, RunsAfterEveryChangeReportedBeforeIt)
{
    const FloodCase& c = GetParam();
    CPreferences::SetThreadingMode(c.mode);
    CGrid grid;
    ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 300, 200), Host(), 1));
    CHeader* header = new CHeader(true);
    header->Add(new CColumn(kPrice, StlString(_T("Price")), 80, CColumn::AlignRight, false, -1, -1, nullptr, nullptr,
                            nullptr, StlString()));
    header->AllowSort(true);
    grid.SetHeader(header);
    grid.SetSort(0, CSortInfo(kPrice, false), true);

    std::vector<std::unique_ptr<CDynamicObject>> objects;
    const auto add = [&](CGridItem* parent, long number) {
        objects.emplace_back(new CDynamicObject(false));
        objects.back()->SetLong(kPrice, number);
        return grid.Add(objects.back().get(), parent, LastPositionHandle);
    };
    if (c.parents == 0) {
        for (int child = 0; child < c.children; ++child)
            add(ScrollableRootHandle, child);
    } else {
        for (int parent = 0; parent < c.parents; ++parent) {
            CGridItem* row = add(ScrollableRootHandle, parent);
            for (int child = 0; child < c.children; ++child)
                add(row, child);
            grid.Expand(row, false);
        }
    }

    // The worker's window answers what the grid's thread sends it while the worker's call waits.
    bool answered = false, sent = false;
    std::atomic<bool> calling{false};
    HWND workerWindow = NULL;
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message != WM_NOTIFY)
            return false;
        if (reinterpret_cast<const NMHDR*>(lParam)->code == NotifyItemUpdated && calling && !sent) {
            sent = true;
            DWORD_PTR result = 0;
            answered = ::SendMessageTimeout(workerWindow, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 10000, &result) != 0;
        }
        return true;   // not recorded: there are thousands
    });

    // Each writer changes objects of its own, so that each object's last report holds its value.
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kFloodWriters; ++writer)
        writers.emplace_back([&, writer] {
            std::mt19937 random(static_cast<unsigned>(writer + 1));
            std::uniform_int_distribution<long> number(0, 1000000);
            for (size_t index = size_t(writer); !stop; index += kFloodWriters) {
                if (index >= objects.size())
                    index = size_t(writer);
                objects[index]->SetLong(kPrice, number(random));
                objects[index]->NotifyUpdate(kPrice);
            }
        });
    // The grid's thread applies the flood as a host's loop lets it, then the writers go on a little
    // while it is busy elsewhere, and stop.
    OstrelTest::PumpFor(300);
    ::Sleep(20);
    stop = true;
    for (std::thread& writer : writers)
        writer.join();
    ASSERT_NE(0u, CDispatcher::Instance().GetQueuedCount()) << "changes still wait when the call is made";

    const HANDLE done = ::CreateEvent(NULL, TRUE, FALSE, NULL);
    unsigned count = 0;
    calling = true;
    std::thread worker([&] {
        workerWindow = ::CreateWindowEx(0, _T("STATIC"), _T("worker"), WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
        count = grid.GetRowCount(ScrollableContext);
        ::DestroyWindow(workerWindow);
        ::SetEvent(done);
    });
    const bool returned = OstrelTest::ServeSentMessagesUntil(done);
    calling = false;
    worker.join();
    ::CloseHandle(done);
    ASSERT_TRUE(returned);

    // Right after the call, before this thread handled anything posted: each row shows its object's
    // value and follows the rows of its siblings before it in the order of those values.
    const int rows = c.parents + c.parents * c.children + (c.parents == 0 ? c.children : 0);
    EXPECT_EQ(unsigned(rows), count);
    int stale = 0, outOfOrder = 0;
    std::map<const CGridItem*, long> lastOfParent;
    for (int row = 0; row < rows; ++row) {
        CGridItem* item = grid.GetItem(row, ScrollableContext);
        ASSERT_NE(nullptr, item);
        const long shown = static_cast<long>(grid.GetValue(item, kPrice));
        stale += shown != grid.GetDataObject(item)->GetLong(kPrice) ? 1 : 0;
        const auto last = lastOfParent.find(grid.GetParent(item));
        if (last != lastOfParent.end())
            outOfOrder += shown < last->second ? 1 : 0;
        lastOfParent[grid.GetParent(item)] = shown;
    }
    EXPECT_EQ(0, stale) << "rows showing an older value than their object";
    EXPECT_EQ(0, outOfOrder) << "rows before a sibling of a smaller value";
    EXPECT_TRUE(sent && answered) << "the worker handled a message sent to it while its call waited";

    SetHostHandler(nullptr);
    grid.DestroyWindow();
    ASSERT_TRUE(OstrelTest::PumpUntil([] { return CDispatcher::Instance().GetQueuedCount() == 0; }));
}

// The default protocol, but an edit it runs outlasts a focus loss.
class FocusProofEditInPlace : public CEditInPlace
{
public:
    bool CanStopEdit(const CEditInPlaceContext& context, StopReason reason) const override
    {
        return reason != StopOnKillFocus && CEditInPlace::CanStopEdit(context, reason);
    }
};

// The posted call that stops an edit comes after the changes too: a worker reports a change of every
// row's object while the grid's thread handles nothing, then asks for the edit's stop; when the stop
// comes, every row shows its object's value.
TEST_F(GridCallAfterReports, AnEditStopPostedFromAWorkerComesAfterTheChangesReportedBeforeIt)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    CGrid grid;
    ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 300, 200), Host(), 1));
    CHeader* header = new CHeader(true);
    header->Add(new CColumn(kPrice, StlString(_T("Price")), 80, CColumn::AlignRight, true, -1, -1, nullptr, nullptr,
                            nullptr, StlString()));
    grid.SetHeader(header);
    std::vector<std::unique_ptr<CDynamicObject>> objects;
    std::vector<CGridItem*> rows;
    for (long number = 0; number < 3000; ++number) {
        objects.emplace_back(new CDynamicObject(false));
        objects.back()->SetLong(kPrice, number);
        rows.push_back(grid.Add(objects.back().get(), ScrollableRootHandle, LastPositionHandle));
    }
    OstrelTest::PumpPending();
    // The edit waits for the worker's stop alone: under load a window of another program may take the
    // focus meanwhile, which would stop it first.
    FocusProofEditInPlace protocol;
    grid.SetEditInPlace(&protocol);
    ASSERT_TRUE(grid.StartEditInPlace(rows[0], kPrice, IEditInPlace::StartOnDoubleClick));
    int stopped = 0, staleAtStop = -1;
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != NotifyEditStopped)
            return false;
        ++stopped;
        staleAtStop = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            staleAtStop += static_cast<long>(grid.GetValue(rows[i], kPrice)) != objects[i]->GetLong(kPrice) ? 1 : 0;
        return false;
    });
    bool posted = false;
    std::thread worker([&] {
        for (auto& object : objects) {
            object->SetLong(kPrice, object->GetLong(kPrice) + 10000);
            object->NotifyUpdate(kPrice);
        }
        posted = grid.StopEditInPlace(IEditInPlace::StopOnEscape, true);
    });
    worker.join();
    ASSERT_TRUE(posted);
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return stopped != 0; }));
    EXPECT_EQ(0, staleAtStop) << "rows showing an older value than their object when the stop came";
    SetHostHandler(nullptr);
    grid.DestroyWindow();
    grid.SetEditInPlace(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GridCallAfterReports, testing::ValuesIn(kFloodCases),
                         [](const testing::TestParamInfo<FloodCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

}  // namespace
