// In the direct-access mode a report only queues: the reporting thread reads nothing of its object,
// so a setter may report under a lock of its own that its getters take too, or while its getters
// refuse to read, and the change still reaches its row (a sorted one moves). What waits for an object
// then holds no room for values.
#include "HeapBytes.h"
#include "Registry/Dispatcher.h"
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/SortInfo.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
namespace DirectReport {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

constexpr long kPrice = 1;

// A quote whose setter holds a lock of one while it changes and reports, and whose getters take the
// same lock; a getter called by the thread holding it is counted (it would wait for ever), and then
// either goes on or throws.
class CLockedQuote : public CDynamicObject
{
public:
    CLockedQuote(long price, bool throwsWhenLocked)
        : CDynamicObject(false)
        , m_throws(throwsWhenLocked)
        , m_lock(::CreateSemaphore(NULL, 1, 1, NULL))
    {
        CDynamicObject::SetLong(kPrice, price);
    }
    ~CLockedQuote() override { ::CloseHandle(m_lock); }

    void SetPrice(long price)
    {
        ::WaitForSingleObject(m_lock, INFINITE);
        m_holder = ::GetCurrentThreadId();
        CDynamicObject::SetLong(kPrice, price);
        try {
            NotifyUpdate(kPrice);
        } catch (...) {
            ++s_escaped;
        }
        m_holder = 0;
        ::ReleaseSemaphore(m_lock, 1, NULL);
    }

    Ostrel::Common::CValue GetValue(long fid) const override
    {
        if (m_holder == ::GetCurrentThreadId()) {
            ++s_readsUnderOwnLock;
            if (m_throws)
                throw std::runtime_error("the quote is being updated");
            return CDynamicObject::GetValue(fid);
        }
        ::WaitForSingleObject(m_lock, INFINITE);
        Ostrel::Common::CValue value = CDynamicObject::GetValue(fid);
        ::ReleaseSemaphore(m_lock, 1, NULL);
        return value;
    }

    static std::atomic<int> s_readsUnderOwnLock;
    static std::atomic<int> s_escaped;

private:
    const bool m_throws;
    const HANDLE m_lock;
    std::atomic<DWORD> m_holder{0};
};

std::atomic<int> CLockedQuote::s_readsUnderOwnLock{0};
std::atomic<int> CLockedQuote::s_escaped{0};

using DirectAccessReport = OstrelTest::WindowTest;

TEST_F(DirectAccessReport, ReadsNothingOnTheReportingThreadAndTheRowStillMoves)
{
    struct Case
    {
        const char* name;
        bool onWorker;
        bool getterThrows;
    };
    const Case cases[] = {
        {"reported on a worker, the getter waits", true, false},
        {"reported on a worker, the getter throws", true, true},
        {"reported on the grid's thread, the getter waits", false, false},
        {"reported on the grid's thread, the getter throws", false, true},
    };
    CPreferences::SetThreadingMode(CPreferences::DirectAccess);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGrid grid;
        ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 300, 200), Host(), 1));
        CHeader* header = new CHeader(true);
        header->Add(new CColumn(kPrice, StlString(_T("Price")), 80, CColumn::AlignRight, false, -1, -1, nullptr,
                                nullptr, nullptr, StlString()));
        header->AllowSort(true);
        grid.SetHeader(header);
        grid.SetSort(0, CSortInfo(kPrice, false), true);
        std::vector<std::unique_ptr<CLockedQuote>> quotes;
        for (long price = 0; price < 300; ++price) {
            quotes.emplace_back(new CLockedQuote(price, c.getterThrows));
            grid.Add(quotes.back().get(), ScrollableRootHandle, LastPositionHandle);
        }
        // Painted, so that the grid has told which sorted rows lie near its view.
        ASSERT_TRUE(OstrelTest::PumpUntil([&] { return !::GetUpdateRect(grid.GetSafeHwnd(), NULL, FALSE); }));
        OstrelTest::PumpPending();
        CLockedQuote::s_readsUnderOwnLock = 0;
        CLockedQuote::s_escaped = 0;

        CLockedQuote& moving = *quotes[150];
        ASSERT_EQ(150, grid.GetRow(&moving));
        if (c.onWorker)
            std::thread([&] { moving.SetPrice(1000); }).join();
        else
            moving.SetPrice(1000);
        EXPECT_EQ(0, CLockedQuote::s_readsUnderOwnLock.load()) << "reads by the thread that held the object's lock";
        EXPECT_EQ(0, CLockedQuote::s_escaped.load()) << "exceptions out of the host's report";
        ASSERT_TRUE(OstrelTest::PumpUntil([] { return CDispatcher::Instance().GetQueuedCount() == 0; }));
        EXPECT_EQ(299, grid.GetRow(&moving)) << "the row sorted by its new price";
        grid.DestroyWindow();
    }
}

// A grid behind a flood keeps one waiting entry for each object with changes reported, up to one for
// each of its rows: the entry's size is what the flood costs per row. A price report sets several
// fields at once; in the direct-access mode none of them carries a value.
TEST_F(DirectAccessReport, AnObjectsWaitingFieldsTakeNoRoomForValues)
{
    constexpr long kFields[] = {kPrice, 2, 3, 4, 5};
    constexpr size_t kObjects = 2000;
    CPreferences::SetThreadingMode(CPreferences::DirectAccess);
    CGrid grid;
    ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 300, 200), Host(), 1));
    CHeader* header = new CHeader(true);
    header->Add(new CColumn(kPrice, StlString(_T("Price")), 80, CColumn::AlignRight, false, -1, -1, nullptr, nullptr,
                            nullptr, StlString()));
    grid.SetHeader(header);
    std::vector<std::unique_ptr<CDynamicObject>> quotes;
    for (size_t index = 0; index < kObjects; ++index) {
        quotes.emplace_back(new CDynamicObject(true));
        for (long fid : kFields)
            quotes.back()->SetDouble(fid, 1.0);
        grid.Add(quotes.back().get(), ScrollableRootHandle, LastPositionHandle);
    }
    ASSERT_TRUE(OstrelTest::PumpUntil([] { return CDispatcher::Instance().GetQueuedCount() == 0; }));
    OstrelTest::PumpPending();

    const size_t before = OstrelTest::HeapBytesInUse();
    for (const std::unique_ptr<CDynamicObject>& quote : quotes)
        for (long fid : kFields)
            quote->SetDouble(fid, 2.0);
    ASSERT_EQ(kObjects, CDispatcher::Instance().GetQueuedCount());
    const size_t perObject = (OstrelTest::HeapBytesInUse() - before) / kObjects;
    // The entry itself in the queue's blocks, the further fields' room and the index's slots: about
    // 470 bytes; with room for a value in each field, the further fields' room alone took 616 (860 in
    // all).
    EXPECT_LE(perObject, 600u) << "bytes held for each object with changes waiting";

    ASSERT_TRUE(OstrelTest::PumpUntil([] { return CDispatcher::Instance().GetQueuedCount() == 0; }));
    EXPECT_EQ(2.0, double(grid.GetValue(grid.GetItem(0, ScrollableContext), kPrice)));
    grid.DestroyWindow();
}

}  // namespace DirectReport
}  // namespace
