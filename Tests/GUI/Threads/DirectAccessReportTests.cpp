// In the direct-access mode a report only queues: the reporting thread reads nothing of its object,
// so a setter may report under a lock of its own that its getters take too, or while its getters
// refuse to read, and the change still reaches its row (a sorted one moves). What waits for an object
// then holds no room for values.
#include "BusyWait.h"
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

#include <algorithm>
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

// A grid of one column, the price, in the host; sorted by it when asked.
void CreatePriceGrid(CGrid& grid, CWnd* host, bool sorted)
{
    ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 300, 200), host, 1));
    CHeader* header = new CHeader(true);
    header->Add(new CColumn(kPrice, StlString(_T("Price")), 80, CColumn::AlignRight, false, -1, -1, nullptr, nullptr,
                            nullptr, StlString()));
    header->AllowSort(sorted);
    grid.SetHeader(header);
    if (sorted)
        grid.SetSort(0, CSortInfo(kPrice, false), true);
}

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
        ASSERT_NO_FATAL_FAILURE(CreatePriceGrid(grid, Host(), true));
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

// A quote whose getter takes a millisecond while the quotes are slow (a host's getter that asks a
// remote cache, say), and counts its reads meanwhile.
class CSlowQuote : public CDynamicObject
{
public:
    explicit CSlowQuote(long price) : CDynamicObject(true) { SetLong(kPrice, price); }

    Ostrel::Common::CValue GetValue(long fid) const override
    {
        if (s_slow) {
            ++s_reads;
            OstrelTest::BusyWaitMicroseconds(1000);
        }
        return CDynamicObject::GetValue(fid);
    }

    static std::atomic<bool> s_slow;
    static std::atomic<int> s_reads;
};

std::atomic<bool> CSlowQuote::s_slow{false};
std::atomic<int> CSlowQuote::s_reads{0};

double Milliseconds()
{
    LARGE_INTEGER frequency, now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&now);
    return 1000.0 * double(now.QuadPart) / double(frequency.QuadPart);
}

// A burst of reports into a flat sorted list whose getter is slow: every report is a candidate to sort
// into view, which the grid's thread reads to tell. That reading is part of a slice: no message of the
// dispatcher holds the host's loop much longer than a slice (before, one read 128 prices at once), and
// every report still reaches its row.
TEST_F(DirectAccessReport, ReadingWhichReportsSortIntoViewKeepsToTheSlices)
{
    constexpr long kRows = 300;
    CPreferences::SetThreadingMode(CPreferences::DirectAccess);
    CGrid grid;
    ASSERT_NO_FATAL_FAILURE(CreatePriceGrid(grid, Host(), true));
    std::vector<std::unique_ptr<CSlowQuote>> quotes;
    for (long index = 0; index < kRows; ++index) {
        quotes.emplace_back(new CSlowQuote(10 * index));
        grid.Add(quotes.back().get(), ScrollableRootHandle, LastPositionHandle);
    }
    // Painted, so that the grid has told which sorted rows lie near its view.
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return !::GetUpdateRect(grid.GetSafeHwnd(), NULL, FALSE); }));
    OstrelTest::PumpPending();
    ASSERT_EQ(0u, CDispatcher::Instance().GetQueuedCount());

    CSlowQuote::s_slow = true;
    // Every price moves up a little, none past the next: the order stays.
    for (long index = 0; index < kRows; ++index)
        quotes[size_t(index)]->SetLong(kPrice, 10 * index + 1);
    const HWND dispatcher = CDispatcher::Instance().GetSafeHwnd();
    double longest = 0;
    int mostReads = 0;
    const ULONGLONG deadline = ::GetTickCount64() + 60000;
    while (CDispatcher::Instance().GetQueuedCount() != 0 && ::GetTickCount64() < deadline) {
        MSG msg;
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        const int reads = CSlowQuote::s_reads;
        const double began = Milliseconds();
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        if (msg.hwnd == dispatcher) {
            longest = std::max(longest, Milliseconds() - began);
            mostReads = std::max(mostReads, CSlowQuote::s_reads - reads);
        }
    }
    CSlowQuote::s_slow = false;
    ASSERT_EQ(0u, CDispatcher::Instance().GetQueuedCount());
    // A slice is about 8 ms, about 16 with slow callbacks; a read takes a millisecond.
    EXPECT_LE(mostReads, 32) << "prices read in one message of the dispatcher";
    EXPECT_LT(longest, 100.0) << "milliseconds of the longest message of the dispatcher";
    for (long index = 0; index < kRows; ++index) {
        SCOPED_TRACE(index);
        ASSERT_EQ(index, grid.GetRow(quotes[size_t(index)].get()));
        EXPECT_EQ(10 * index + 1, long(grid.GetValue(grid.GetItem(index, ScrollableContext), kPrice)));
    }
    grid.DestroyWindow();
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
    ASSERT_NO_FATAL_FAILURE(CreatePriceGrid(grid, Host(), false));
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
