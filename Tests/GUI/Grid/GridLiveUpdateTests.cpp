// Live updates through the dispatcher: reports of any thread reach every row of their object on the
// grids' thread, in order and without loss; deletions are carried at once; the snapshot mode keeps the
// reported values.
#include "GridTestSupport.h"
#include "Registry/Dispatcher.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Preferences.h>

#include "AssertionCheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDataObject;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::CValue;

constexpr long kValue = 5;
constexpr long kOther = 6;

// One row notice the host heard: which grid, which row handle, which code.
struct RowNotice
{
    const CGrid* grid;
    const CGridItem* item;
    UINT code;
    bool operator==(const RowNotice& other) const
    {
        return grid == other.grid && item == other.item && code == other.code;
    }
};

void PrintTo(const RowNotice& notice, std::ostream* os)
{
    *os << "{grid " << notice.grid << " row " << notice.item << " code " << notice.code << "}";
}

typedef std::vector<RowNotice> RowNotices;

long LongOf(const CValue& value)
{
    EXPECT_EQ(Ostrel::Common::TypeLong, value.GetType());
    return static_cast<long>(value);
}

class Dispatcher : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        SetHostHandler([this](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message != WM_NOTIFY)
                return false;
            const NM_GRIDITEM& record = *reinterpret_cast<const NM_GRIDITEM*>(lParam);
            if (record.code == NotifyItemUpdated)
                ++m_updates;
            if (m_recording && record.code <= NotifyItemUpdated)
                m_notices.push_back(RowNotice{record.grid, record.item, record.hdr.code});
            if (record.code == NotifyItemDeleting && m_onDeleting)
                m_onDeleting();
            return false;
        });
        ASSERT_TRUE(m_first.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 1));
        ASSERT_TRUE(m_second.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(300, 0, 600, 200), Host(), 2));
        OstrelTest::PumpPending();
    }

    void TearDown() override
    {
        CPreferences::SetThreadingMode(CPreferences::DirectAccess);
        m_first.DestroyWindow();
        m_second.DestroyWindow();
        OstrelTest::WindowTest::TearDown();
    }

    CGridItem* Add(CGrid& grid, CDataObject* object) { return grid.Add(object, ScrollableRootHandle, LastPositionHandle); }

    // Reports on a worker thread; the grids' thread does not pump meanwhile.
    static void ReportOnWorker(const std::function<void()>& report)
    {
        std::thread worker(report);
        worker.join();
    }

    // Pumps until every queued update is applied.
    static bool Drained(DWORD timeoutMs = 5000)
    {
        return OstrelTest::PumpUntil([] { return CDispatcher::Instance().GetQueuedCount() == 0; }, timeoutMs);
    }

    RowNotices Updated(std::initializer_list<std::pair<const CGrid*, const CGridItem*>> rows)
    {
        RowNotices notices;
        for (const auto& row : rows)
            notices.push_back(RowNotice{row.first, row.second, static_cast<UINT>(NotifyItemUpdated)});
        return notices;
    }

    CGrid m_first;
    CGrid m_second;
    bool m_recording = true;
    RowNotices m_notices;
    int m_updates = 0;
    std::function<void()> m_onDeleting;
};

}  // namespace

TEST_F(Dispatcher, OneReportFromAWorkerUpdatesEveryRowOfTheObjectInOrderThroughOneSubscription)
{
    CDynamicObject object(false);
    CGridItem* a = Add(m_first, &object);
    CGridItem* b = Add(m_second, &object);
    CGridItem* c = Add(m_first, &object);
    m_notices.clear();

    ReportOnWorker([&] { object.NotifyUpdate(kValue); });
    EXPECT_EQ(1u, CDispatcher::Instance().GetQueuedCount()) << "one subscription, one entry";
    EXPECT_TRUE(m_notices.empty()) << "applied on the grids' thread only";
    ASSERT_TRUE(Drained());
    EXPECT_EQ(Updated({{&m_first, a}, {&m_second, b}, {&m_first, c}}), m_notices) << "in the order the rows were made";
    EXPECT_GE(m_first.GetTimeElapsedSinceLastUpdate(a, kValue), 0);
    EXPECT_GE(m_second.GetTimeElapsedSinceLastUpdate(b, kValue), 0);

    ASSERT_TRUE(m_first.Delete(a));
    ASSERT_TRUE(m_first.Delete(c));
    ReportOnWorker([&] { object.NotifyUpdate(kValue); });
    EXPECT_EQ(1u, CDispatcher::Instance().GetQueuedCount()) << "the last row keeps the subscription";
    ASSERT_TRUE(Drained());
    ASSERT_TRUE(m_second.Delete(b));
    ReportOnWorker([&] { object.NotifyUpdate(kValue); });
    EXPECT_EQ(0u, CDispatcher::Instance().GetQueuedCount()) << "the last row's removal ended the subscription";
}

TEST_F(Dispatcher, AReportOfSeveralFieldsUpdatesEveryOne)
{
    CDynamicObject object(false);
    CGridItem* row = Add(m_first, &object);
    m_notices.clear();
    ReportOnWorker([&] { object.NotifyUpdate(std::set<long>{kValue, kOther}); });
    ASSERT_TRUE(Drained());
    EXPECT_EQ(Updated({{&m_first, row}, {&m_first, row}}), m_notices);
    EXPECT_GE(m_first.GetTimeElapsedSinceLastUpdate(row, kValue), 0);
    EXPECT_GE(m_first.GetTimeElapsedSinceLastUpdate(row, kOther), 0);
    EXPECT_EQ(-1, m_first.GetTimeElapsedSinceLastUpdate(row, 7)) << "a field not reported";
}

TEST_F(Dispatcher, TheSnapshotModeShowsTheReportedValuesNotLaterUnreportedOnes)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    CDynamicObject object(false);
    object.SetLong(kValue, 0);
    object.SetLong(kOther, 0);
    CGridItem* row = Add(m_first, &object);
    ReportOnWorker([&] {
        object.SetLong(kValue, 1);
        object.NotifyUpdate(kValue);
        object.SetLong(kValue, 2);   // not reported
        object.SetLong(kOther, 3);
        m_first.UpdateDataObject(&object, kOther);   // the grid's report: the same road
        object.SetLong(kOther, 4);
    });
    ASSERT_TRUE(Drained());
    EXPECT_EQ(1L, LongOf(m_first.GetValue(row, kValue)));
    EXPECT_EQ(Ostrel::Common::StlString(_T("1")), m_first.GetFormattedStlString(row, kValue, nullptr));
    EXPECT_EQ(3L, LongOf(m_first.GetValue(row, kOther)));
    EXPECT_EQ(2L, LongOf(object.GetValue(kValue))) << "the object has moved on";

    ReportOnWorker([&] { object.NotifyUpdate(Ostrel::Common::FidAll); });
    ASSERT_TRUE(Drained());
    EXPECT_EQ(2L, LongOf(m_first.GetValue(row, kValue))) << "a report of the whole object takes every field";
    EXPECT_EQ(4L, LongOf(m_first.GetValue(row, kOther)));
}

TEST_F(Dispatcher, ADeletionOnAWorkerReturnsOnlyAfterItsRowsAreGoneAndTheParentWasTold)
{
    for (bool onWorker : {true, false}) {
        SCOPED_TRACE(onWorker ? "deleted on a worker" : "deleted on the grids' thread");
        CDynamicObject* object = new CDynamicObject(false);
        Add(m_first, object);
        Add(m_second, object);
        Add(m_first, object);
        std::atomic<bool> deleting{false};
        std::vector<bool> toldWhileDeleting;
        m_onDeleting = [&] { toldWhileDeleting.push_back(deleting.load()); };
        auto remove = [&] {
            deleting = true;
            delete object;
            deleting = false;
        };
        if (onWorker)
            ASSERT_TRUE(GridTest::RunOnWorker(remove));
        else
            remove();
        EXPECT_EQ(std::vector<bool>(3, true), toldWhileDeleting);
        EXPECT_EQ(0u, m_first.GetRowCount(ScrollableContext));
        EXPECT_EQ(0u, m_second.GetRowCount(ScrollableContext));
        m_onDeleting = nullptr;
    }
}

TEST_F(Dispatcher, AnUpdateNeverReachesTheRowsOfAnObjectMadeAtTheAddressOfADeletedOne)
{
    alignas(CDynamicObject) unsigned char storage[sizeof(CDynamicObject)];
    CDynamicObject* deleted = new (storage) CDynamicObject(false);
    Add(m_first, deleted);
    ReportOnWorker([&] { deleted->NotifyUpdate(kValue); });
    deleted->~CDynamicObject();   // on the grids' thread, with the report still queued
    CDynamicObject* reborn = new (storage) CDynamicObject(false);
    ASSERT_EQ(static_cast<void*>(deleted), static_cast<void*>(reborn));
    CGridItem* row = Add(m_first, reborn);
    m_notices.clear();
    ASSERT_TRUE(Drained());
    EXPECT_TRUE(m_notices.empty());
    EXPECT_EQ(-1, m_first.GetTimeElapsedSinceLastUpdate(row, kValue));
    ReportOnWorker([&] { reborn->NotifyUpdate(kValue); });
    ASSERT_TRUE(Drained());
    EXPECT_EQ(Updated({{&m_first, row}}), m_notices) << "its own reports do";
    reborn->~CDynamicObject();
}

TEST_F(Dispatcher, ReportsQueuedWhileAnObjectHadNoRowNeverReachItsLaterRows)
{
    // An object whose last row went before it was deleted was unsubscribed and so never told of its
    // deletion; the grid's own report may name an object that no row shows.
    alignas(CDynamicObject) unsigned char storage[sizeof(CDynamicObject)];
    for (bool wasShown : {true, false}) {
        SCOPED_TRACE(wasShown ? "a shown object's report" : "the grid's report of an object not shown");
        CDynamicObject* deleted = new (storage) CDynamicObject(false);
        if (wasShown) {
            CGridItem* row = Add(m_first, deleted);
            ReportOnWorker([&] { deleted->NotifyUpdate(kValue); });
            ASSERT_TRUE(m_first.Delete(row));
        } else {
            ReportOnWorker([&] { m_first.UpdateDataObject(deleted, kValue); });
        }
        EXPECT_EQ(1u, CDispatcher::Instance().GetQueuedCount());
        deleted->~CDynamicObject();
        CDynamicObject* reborn = new (storage) CDynamicObject(false);
        CGridItem* row = Add(m_first, reborn);
        m_notices.clear();
        ASSERT_TRUE(Drained());
        EXPECT_TRUE(m_notices.empty());
        EXPECT_EQ(-1, m_first.GetTimeElapsedSinceLastUpdate(row, kValue));
        ASSERT_TRUE(m_first.Delete(row));
        reborn->~CDynamicObject();
    }
}

TEST_F(Dispatcher, ReportsFromFourThreadsWhileTheGridsThreadIsBusyAreAllApplied)
{
    const int kThreads = 4, kPerThread = 50000, kObjects = 10;
    std::vector<std::unique_ptr<CDynamicObject>> objects;
    for (int i = 0; i < kObjects; ++i) {
        objects.emplace_back(new CDynamicObject(false));
        Add(m_first, objects.back().get());
    }
    m_recording = false;
    m_updates = 0;
    // Far more than a thread's posted-message queue holds; the grids' thread serves none of it until
    // every worker is done.
    std::vector<std::thread> workers;
    for (int thread = 0; thread < kThreads; ++thread)
        workers.emplace_back([&, thread] {
            for (int n = 0; n < kPerThread; ++n)
                objects[static_cast<size_t>((thread + n) % kObjects)]->NotifyUpdate(kValue);
        });
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(size_t(kThreads * kPerThread), CDispatcher::Instance().GetQueuedCount());
    ASSERT_TRUE(Drained(60000));
    EXPECT_EQ(kThreads * kPerThread, m_updates);
}

TEST_F(Dispatcher, MessageParametersThatAreNotItsPendingRecordsAreIgnored)
{
    CDynamicObject object(false);
    Add(m_first, &object);
    CDispatcher& dispatcher = CDispatcher::Instance();
    const UINT message = ::RegisterWindowMessage(_T("Ostrel.Grid.Dispatcher.SyncMessage"));
    const LPARAM bogus[] = {0, 1, -1, 0x1234, reinterpret_cast<LPARAM>(&object), reinterpret_cast<LPARAM>(&m_first)};
    for (WPARAM code = 0; code <= 3; ++code)
        for (LPARAM parameter : bogus) {
            EXPECT_EQ(0, dispatcher.SendMessage(message, code, parameter));
            dispatcher.PostMessage(message, code, parameter);
        }
    OstrelTest::PumpPending();
    EXPECT_EQ(1u, m_first.GetRowCount(ScrollableContext)) << "no deletion from outside";
    m_notices.clear();
    ReportOnWorker([&] { object.NotifyUpdate(kValue); });
    ASSERT_TRUE(Drained());
    EXPECT_EQ(1u, m_notices.size()) << "the road still works";
}

TEST_F(Dispatcher, AGridLivingOnAnotherThreadIsAMisuseThatDebugBuildsReport)
{
    OstrelTest::ExpectAssertions expected(OstrelTest::InDebugBuilds(1));
    std::thread other([] {
        CGrid grid;
        grid.CreateEx(0, NULL, NULL, WS_POPUP, CRect(0, 0, 10, 10), NULL, 0);
        grid.DestroyWindow();
    });
    other.join();
}
