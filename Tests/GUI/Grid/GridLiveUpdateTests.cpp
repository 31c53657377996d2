// Live updates through the dispatcher: reports of any thread reach every row of their object on the
// grids' thread, in order and without loss; deletions are carried at once; the snapshot mode keeps the
// reported values.
#include "BusyWait.h"
#include "GridTestSupport.h"
#include "Registry/Dispatcher.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/SortInfo.h>

#include "AssertionCheck.h"
#include "NewProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDataObject;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::CValue;
using Ostrel::Common::FidAll;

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
            if (record.code == NotifyItemUpdated && m_onUpdated)
                m_onUpdated(record.item);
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
    static bool Drained(DWORD timeoutMs = 20000)
    {
        return OstrelTest::PumpUntil([] { return CDispatcher::Instance().GetQueuedCount() == 0; }, timeoutMs);
    }

    // As Drained, but serving only the dispatcher's own messages (its timers too): no paint runs
    // between two slices of the drain, whose length depends on how fast the machine is, so the
    // windows' update regions afterwards hold everything the drain asked to repaint.
    static bool DrainedWithoutPainting(DWORD timeoutMs = 20000)
    {
        const HWND dispatcher = CDispatcher::Instance().GetSafeHwnd();
        const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
        while (CDispatcher::Instance().GetQueuedCount() != 0) {
            if (::GetTickCount64() >= deadline)
                return false;
            MSG msg;
            if (::PeekMessage(&msg, dispatcher, 0, 0, PM_REMOVE))
                ::DispatchMessage(&msg);
            else
                ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        }
        return true;
    }

    // The first grid shows the value in a column; the second is hidden: it paints and marks nothing,
    // and tells the order in which the objects were applied (AppliedOrder).
    void ShowValueInFirstOnly()
    {
        m_second.ShowWindow(SW_HIDE);
        CHeader* header = new CHeader(true);
        header->Add(new CColumn(kValue, _T("value"), 60, CColumn::AlignRight, false, -1, -1, nullptr, nullptr, nullptr,
                                Ostrel::Common::StlString()));
        m_first.SetHeader(header);
    }

    // A paint pass of the first grid, which tells the dispatcher what it shows.
    void PaintFirst()
    {
        OstrelTest::PumpPending();
        m_first.Invalidate();
        m_first.UpdateWindow();
    }

    // The objects are reported on a worker in the order given; answers the order in which their rows of
    // the second grid (tracked, by the same indexes) were updated once the shown rows' turn was due.
    std::vector<int> AppliedOrder(const std::vector<CDynamicObject*>& objects, const std::vector<const CGridItem*>& tracked,
                                  const std::vector<int>& reported)
    {
        ReportOnWorker([&] {
            for (int index : reported)
                objects[size_t(index)]->NotifyUpdate(kValue);
        });
        m_notices.clear();
        ::Sleep(50);   // the shown rows' turn is due (it comes about once a frame)
        EXPECT_TRUE(Drained());
        std::vector<int> order;
        for (const RowNotice& notice : m_notices)
            if (notice.grid == &m_second && notice.code == NotifyItemUpdated)
                order.push_back(int(std::find(tracked.begin(), tracked.end(), notice.item) - tracked.begin()));
        return order;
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
    std::function<void(const CGridItem*)> m_onUpdated;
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

// The fields of one report reach the row one at a time, each finding the row as the handlers of the
// notices before it left it: re-sorted by the keys it has then, or not at all once it is gone.
TEST_F(Dispatcher, EachFieldOfAReportFindsTheRowAsTheHandlersOfTheFieldsBeforeItLeftIt)
{
    CHeader* header = new CHeader(true);
    for (long fid : {kValue, kOther})
        header->Add(new CColumn(fid, _T("field"), 60, CColumn::AlignRight, false, -1, -1, nullptr, nullptr, nullptr,
                                Ostrel::Common::StlString()));
    m_first.SetHeader(header);
    m_first.SetSort(0, CSortInfo(kValue, false), true);
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "the handler deletes the row" : "the handler changes the row's sort key");
        std::vector<std::unique_ptr<CDynamicObject>> objects;
        std::vector<CGridItem*> rows;
        for (long key = 0; key < 3; ++key) {
            objects.emplace_back(new CDynamicObject(false));
            objects.back()->SetLong(kValue, key);
            objects.back()->SetLong(kOther, 0);
            rows.push_back(Add(m_first, objects.back().get()));
        }
        CGridItem* first = rows[0];
        std::vector<std::pair<const CGridItem*, UINT>> notices;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message != WM_NOTIFY)
                return false;
            const NM_GRIDITEM& record = *reinterpret_cast<const NM_GRIDITEM*>(lParam);
            if (record.code != NotifyItemUpdated && record.code != NotifyItemMoved)
                return false;
            notices.emplace_back(record.item, record.hdr.code);
            if (record.item == first && notices.size() == 1) {
                if (deleting) {
                    EXPECT_TRUE(m_first.Delete(first));
                } else {
                    objects[0]->SetLong(kValue, 9);   // unreported: the next field's update reads it
                }
            }
            return false;
        });
        ReportOnWorker([&] { objects[0]->NotifyUpdate(std::set<long>{kValue, kOther}); });
        ASSERT_TRUE(Drained());
        SetHostHandler(nullptr);
        const UINT updated = NotifyItemUpdated, moved = NotifyItemMoved;
        if (deleting) {
            EXPECT_EQ((std::vector<std::pair<const CGridItem*, UINT>>{{first, updated}}), notices);
            EXPECT_EQ(rows[1], m_first.GetItem(0, ScrollableContext));
        } else {
            EXPECT_EQ((std::vector<std::pair<const CGridItem*, UINT>>{{first, updated}, {first, moved}, {first, updated}}),
                      notices);
            EXPECT_EQ(2, m_first.GetRow(first));
        }
        for (CGridItem* row : rows) {
            if (!deleting || row != first) {
                ASSERT_TRUE(m_first.Delete(row));
            }
        }
    }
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

TEST_F(Dispatcher, TheSnapshotModeShowsAClearedFieldEmpty)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    CDynamicObject object(false);
    object.SetLong(kValue, 5);
    CGridItem* row = Add(m_first, &object);
    ReportOnWorker([&] { object.NotifyUpdate(kValue); });
    ASSERT_TRUE(Drained());
    ASSERT_EQ(5L, LongOf(m_first.GetValue(row, kValue)));
    ReportOnWorker([&] {
        object.SetValue(kValue, CValue());
        object.NotifyUpdate(kValue);
    });
    ASSERT_TRUE(Drained());
    EXPECT_EQ(Ostrel::Common::TypeEmpty, m_first.GetValue(row, kValue).GetType());
    EXPECT_EQ(Ostrel::Common::StlString(), m_first.GetFormattedStlString(row, kValue, nullptr));
    m_first.UpdateItem(row, kValue);
    EXPECT_EQ(Ostrel::Common::TypeEmpty, m_first.GetValue(row, kValue).GetType())
        << "the grid's own update carries no value and changes none";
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

// The drain takes several entries at once: a handler that deletes an object whose entry was taken with
// its own but not applied yet still keeps that entry from the object's rows, and from a later object
// at its address.
TEST_F(Dispatcher, AnObjectDeletedByAHandlerWhileItsEntryWaitsInTheDrainsBatchGetsNoUpdate)
{
    CDynamicObject first(false), last(false);
    alignas(CDynamicObject) unsigned char storage[sizeof(CDynamicObject)];
    CDynamicObject* deleted = new (storage) CDynamicObject(false);
    CGridItem* firstRow = Add(m_first, &first);
    Add(m_first, deleted);
    CGridItem* lastRow = Add(m_first, &last);
    CGridItem* reborn = nullptr;
    m_onUpdated = [&](const CGridItem* item) {
        if (item != firstRow || reborn != nullptr)
            return;
        deleted->~CDynamicObject();
        reborn = Add(m_first, new (storage) CDynamicObject(false));
    };
    ReportOnWorker([&] {
        first.NotifyUpdate(kValue);
        deleted->NotifyUpdate(kValue);
        last.NotifyUpdate(kValue);
    });
    EXPECT_EQ(3u, CDispatcher::Instance().GetQueuedCount());
    m_notices.clear();
    ASSERT_TRUE(Drained());
    ASSERT_NE(nullptr, reborn);
    RowNotices updates;
    for (const RowNotice& notice : m_notices)
        if (notice.code == NotifyItemUpdated)
            updates.push_back(notice);
    EXPECT_EQ(Updated({{&m_first, firstRow}, {&m_first, lastRow}}), updates);
    EXPECT_EQ(-1, m_first.GetTimeElapsedSinceLastUpdate(reborn, kValue));
    m_onUpdated = nullptr;
    m_first.DeleteAll(AllContexts);
    reinterpret_cast<CDynamicObject*>(storage)->~CDynamicObject();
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

TEST_F(Dispatcher, AFloodFromFourThreadsKeepsOneEntryPerObjectAndEveryRowEndsWithItsLastValues)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    const int kThreads = 4, kPerThread = 50000, kObjectsPerThread = 5;
    // Each thread writes objects of its own, so that each field has one last value.
    std::vector<std::unique_ptr<CDynamicObject>> objects;
    std::vector<CGridItem*> rows;
    for (int i = 0; i < kThreads * kObjectsPerThread; ++i) {
        objects.emplace_back(new CDynamicObject(false));
        objects.back()->SetLong(kValue, -1);
        objects.back()->SetLong(kOther, -1);
        rows.push_back(Add(m_first, objects.back().get()));
    }
    m_recording = false;
    m_updates = 0;
    // Far more than a thread's posted-message queue holds; the grids' thread serves none of it until
    // every worker is done. Every object's kValue is reported, only some objects' kOther.
    std::vector<std::thread> workers;
    for (int thread = 0; thread < kThreads; ++thread)
        workers.emplace_back([&, thread] {
            for (int n = 0; n < kPerThread; ++n) {
                const int index = thread * kObjectsPerThread + n % kObjectsPerThread;
                const long fid = index % 2 == 0 && n % 3 == 0 ? kOther : kValue;
                objects[static_cast<size_t>(index)]->SetLong(fid, n);
                objects[static_cast<size_t>(index)]->NotifyUpdate(fid);
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    const int reportedFields = kThreads * kObjectsPerThread * 3 / 2;
    EXPECT_EQ(objects.size(), CDispatcher::Instance().GetQueuedCount()) << "one entry per object";
    ASSERT_TRUE(Drained(60000));
    EXPECT_EQ(reportedFields, m_updates) << "each reported field applied once";
    for (size_t i = 0; i < objects.size(); ++i)
        for (long fid : {kValue, kOther}) {
            SCOPED_TRACE(testing::Message() << "object " << i << " field " << fid);
            EXPECT_EQ(LongOf(objects[i]->GetValue(fid)), LongOf(m_first.GetValue(rows[i], fid)));
        }
}

namespace {

// An object whose reading of a field on another thread than the grids' takes a while once the value
// is read: reports of one object made on several threads at once then read and queue in other orders.
class SlowReading : public CDynamicObject
{
public:
    SlowReading() : CDynamicObject(false), m_gridsThread(::GetCurrentThreadId()) {}

    CValue GetValue(long fid) const override
    {
        CValue value = CDynamicObject::GetValue(fid);
        if (::GetCurrentThreadId() != m_gridsThread)
            for (unsigned spin = (m_spins++ * 2654435761u) % 20000; spin > 0; --spin)
                std::atomic_signal_fence(std::memory_order_seq_cst);
        return value;
    }

private:
    const DWORD m_gridsThread;
    mutable std::atomic<unsigned> m_spins{0};
};

}  // namespace

// Four threads store values into a few objects and report each change, while the grids' thread
// applies what they report. Each report reads the object's value, then queues it: another thread may
// read later and queue first. Afterwards every row shows its object's value.
TEST_F(Dispatcher, ReportsOfOneObjectRacingOnSeveralThreadsLeaveEveryRowWithItsObjectsValue)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    const int kThreads = 4, kObjects = 8, kRounds = 5;
    const ULONGLONG kRoundMs = 300;
    std::vector<std::unique_ptr<SlowReading>> objects;
    std::vector<CGridItem*> rows;
    for (int i = 0; i < kObjects; ++i) {
        objects.emplace_back(new SlowReading);
        objects.back()->SetLong(kValue, 0);
        rows.push_back(Add(m_first, objects.back().get()));
    }
    m_recording = false;
    int stale = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<bool> stop{false};
        std::vector<std::thread> writers;
        for (int thread = 0; thread < kThreads; ++thread)
            writers.emplace_back([&, thread] {
                for (long n = 1; !stop; ++n) {
                    SlowReading& object = *objects[static_cast<size_t>((n + thread) % kObjects)];
                    object.SetLong(kValue, n * kThreads + thread);
                    object.NotifyUpdate(kValue);
                }
            });
        const ULONGLONG until = ::GetTickCount64() + kRoundMs;
        OstrelTest::PumpUntil([until] { return ::GetTickCount64() >= until; }, 2 * kRoundMs);
        stop = true;
        for (std::thread& writer : writers)
            writer.join();
        ASSERT_TRUE(Drained());
        for (size_t i = 0; i < objects.size(); ++i)
            stale += LongOf(objects[i]->GetValue(kValue)) != LongOf(m_first.GetValue(rows[i], kValue));
    }
    EXPECT_EQ(0, stale) << "rows left with an older value than their object's, over " << kRounds << " rounds";
}

namespace {

// An object whose reading of a field on a worker stops once, after the value was read, while the
// stop is armed, until it is released.
class HeldReading : public CDynamicObject
{
public:
    explicit HeldReading(long heldFid) : CDynamicObject(false), m_heldFid(heldFid), m_gridsThread(::GetCurrentThreadId()) {}

    void Arm() { m_armed = true; }
    bool Held() const { return m_held; }
    void Release() { m_released = true; }

    CValue GetValue(long fid) const override
    {
        CValue value = CDynamicObject::GetValue(fid);
        if (fid == m_heldFid && ::GetCurrentThreadId() != m_gridsThread && m_armed.exchange(false)) {
            m_held = true;
            while (!m_released)
                ::Sleep(1);
        }
        return value;
    }

private:
    const long m_heldFid;
    const DWORD m_gridsThread;
    mutable std::atomic<bool> m_armed{false};
    mutable std::atomic<bool> m_held{false};
    std::atomic<bool> m_released{false};
};

}  // namespace

// A worker reads the object for its report and is held there; meanwhile the object changes again and
// a newer reading of it is made (a report on this thread, applied before the held one is released or
// waiting in the queue with it, or a new row's). The held report, read first and queued last, never
// takes a row back to its older values.
TEST_F(Dispatcher, AReportReadBeforeANewerOneNeverTakesTheRowsBack)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    enum Newer
    {
        ReportField,
        ReportWhole,
        NewRow
    };
    const struct
    {
        const char* name;
        long held;   // the held report's field
        Newer newer;
        bool appliedBetween;
    } cases[] = {
        {"field, then the field", kValue, ReportField, true},
        {"field, then the field, queued together", kValue, ReportField, false},
        {"field, then the whole object", kValue, ReportWhole, true},
        {"field, then the whole object, queued together", kValue, ReportWhole, false},
        {"whole object, then a field", FidAll, ReportField, true},
        {"whole object, then a field, queued together", FidAll, ReportField, false},
        {"whole object, then the whole object", FidAll, ReportWhole, true},
        {"whole object, then the whole object, queued together", FidAll, ReportWhole, false},
        {"field, then a new row", kValue, NewRow, false},
        {"whole object, then a new row", FidAll, NewRow, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldReading object(kValue);
        object.SetLong(kValue, 1);
        object.SetLong(kOther, 1);
        std::vector<std::pair<CGrid*, CGridItem*>> rows{{&m_first, Add(m_first, &object)}};
        object.Arm();
        object.SetLong(kValue, 2);
        std::thread held([&] { object.NotifyUpdate(c.held); });
        ASSERT_TRUE(OstrelTest::PumpUntil([&] { return object.Held(); }));
        object.SetLong(kValue, 3);
        if (c.held == FidAll || c.newer != ReportField)
            object.SetLong(kOther, 3);   // some reading reads it
        if (c.newer == NewRow)
            rows = {{&m_second, Add(m_second, &object)}};   // the first row was told of no later reading
        else
            object.NotifyUpdate(c.newer == ReportField ? kValue : FidAll);
        if (c.appliedBetween) {
            ASSERT_TRUE(Drained());
        }
        object.Release();
        held.join();
        ASSERT_TRUE(Drained());
        for (const auto& row : rows)
            for (long fid : {kValue, kOther}) {
                SCOPED_TRACE(testing::Message() << "field " << fid);
                EXPECT_EQ(LongOf(object.GetValue(fid)), LongOf(row.first->GetValue(row.second, fid)));
            }
        m_first.DeleteAll(AllContexts);
        m_second.DeleteAll(AllContexts);
    }
}

// A drain that steps aside for a waiting repaint resumes as soon as the paint pass ends, not when its
// timer comes: the wake-up is posted by the pass.
TEST_F(Dispatcher, ADrainThatLetARepaintGoFirstResumesWhenThePaintPassEnds)
{
    m_first.ShowWindow(SW_HIDE);
    std::vector<std::unique_ptr<CDynamicObject>> objects;
    for (int i = 0; i < 20000; ++i) {
        objects.emplace_back(new CDynamicObject(false));
        objects.back()->SetLong(kValue, i);
        Add(m_second, objects.back().get());
    }
    ASSERT_TRUE(Drained());
    OstrelTest::PumpPending();
    m_recording = false;
    // More reports than one slice applies; the grids' thread serves none until all are queued.
    ReportOnWorker([&] {
        for (auto& object : objects)
            object->NotifyUpdate(kValue);
    });
    const HWND dispatcher = CDispatcher::Instance().GetSafeHwnd();
    const UINT wakeUp = ::RegisterWindowMessage(_T("Ostrel.Grid.Dispatcher.SyncMessage"));
    const auto wakeUpQueued = [dispatcher, wakeUp] {
        MSG msg;
        return ::PeekMessage(&msg, dispatcher, wakeUp, wakeUp, PM_NOREMOVE) != FALSE;
    };
    ASSERT_TRUE(wakeUpQueued());
    m_second.Invalidate();
    ::Sleep(30);   // the repaint has waited long enough
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, dispatcher, wakeUp, wakeUp, PM_REMOVE));
    ::DispatchMessage(&msg);
    ASSERT_NE(0u, CDispatcher::Instance().GetQueuedCount()) << "one slice cannot apply them all";
    EXPECT_FALSE(wakeUpQueued()) << "the drain waits behind the repaint";
    m_second.UpdateWindow();
    EXPECT_TRUE(wakeUpQueued()) << "the paint pass resumed the drain";
    ASSERT_TRUE(Drained());
}

namespace {

// A filter that takes a millisecond for every row it is asked about while it is slow: a grid that
// re-filters each updated row with it applies at most about a thousand reports a second.
class SlowFilter : public IGridFilter
{
public:
    bool IsFiltered(CGrid&, CGridItem*, CDataObject*) override
    {
        if (slow) {
            OstrelTest::BusyWaitMicroseconds(1000);
        }
        return false;
    }
    bool AutoDelete() const override { return false; }

    std::atomic<bool> slow{false};
};

}  // namespace

// Two workers report changes of a thousand objects as fast as they can, more than the grid can apply:
// reports wait all the time. The host's message loop still gets its turns: its timer fires, and the
// loop finds its queue empty now and then (where a framework application does its idle work), while
// the grid goes on applying reports.
TEST_F(Dispatcher, WhileReportsWaitTheHostsTimerFiresAndItsLoopFindsItsQueueEmpty)
{
    std::vector<std::unique_ptr<CDynamicObject>> objects;
    for (int i = 0; i < 1000; ++i) {
        objects.emplace_back(new CDynamicObject(false));
        objects.back()->SetLong(kValue, i);
        Add(m_first, objects.back().get());
    }
    ASSERT_TRUE(Drained());
    SlowFilter filter;
    m_first.SetFilter(&filter);
    const UINT_PTR kHostTimer = 77;
    ASSERT_NE(0u, ::SetTimer(HostHwnd(), kHostTimer, 100, NULL));
    int ticks = 0, idle = 0, applied = 0;
    const auto behind = [] { return CDispatcher::Instance().GetQueuedCount() != 0; };
    SetHostHandler([&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) {
        if (message == WM_TIMER && wParam == kHostTimer && behind())
            ++ticks;
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NotifyItemUpdated)
            ++applied;
        return false;
    });
    filter.slow = true;
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (size_t writer = 0; writer < 2; ++writer)
        writers.emplace_back([&, writer] {
            for (size_t n = writer; !stop; n += 2)
                objects[n % objects.size()]->NotifyUpdate(kValue);
        });
    // The host's loop, which does its own work whenever its queue is empty.
    const ULONGLONG deadline = ::GetTickCount64() + 20000;
    while ((ticks < 3 || idle < 3) && ::GetTickCount64() < deadline) {
        MSG msg;
        if (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        }
        if (behind())
            ++idle;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 100, QS_ALLINPUT);
    }
    const int appliedMeanwhile = applied;
    stop = true;
    for (std::thread& writer : writers)
        writer.join();
    ::KillTimer(HostHwnd(), kHostTimer);
    filter.slow = false;
    EXPECT_TRUE(Drained());
    SetHostHandler(nullptr);
    m_first.SetFilter(nullptr);
    EXPECT_GE(ticks, 3) << "the host's timer fired while reports waited";
    EXPECT_GE(idle, 3) << "the host's loop found its queue empty while reports waited";
    EXPECT_GT(appliedMeanwhile, 0);
}

namespace {

// A cell painter whose first cell of a paint pass, once armed, takes 60 ms: a large grid on a slow
// machine, whose paint passes take longer than the slices of updates between them.
class SlowPaintFormat : public CCellPaintFormat
{
public:
    explicit SlowPaintFormat(std::atomic<bool>& armed) : m_armed(armed) {}

    void DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override
    {
        if (m_armed.exchange(false)) {
            const ULONGLONG until = ::GetTickCount64() + 60;
            while (::GetTickCount64() < until) {
            }
        }
        CCellPaintFormat::DrawCell(cell, context, flags);
    }
    ICellPaintFormat* Clone() const override { return new SlowPaintFormat(m_armed); }

private:
    std::atomic<bool>& m_armed;
};

}  // namespace

// While reports wait and the grid's paint passes take longer than its slices, the host's loop gets its
// turn after every paint pass: the time the grid takes between two turns counts its painting too, not
// only its slices of updates. The host's timer, always due, fires between any two paint passes.
TEST_F(Dispatcher, WhileReportsWaitTheHostsTimerFiresBetweenAnyTwoSlowPaintPasses)
{
    std::atomic<bool> slowPass{false};
    CHeader* header = new CHeader(true);
    header->Add(new CColumn(kValue, _T("value"), 60, CColumn::AlignRight, false, -1, -1, nullptr,
                            new SlowPaintFormat(slowPass), nullptr, Ostrel::Common::StlString()));
    m_first.SetHeader(header);
    std::vector<std::unique_ptr<CDynamicObject>> objects;
    for (int i = 0; i < 20; ++i) {
        objects.emplace_back(new CDynamicObject(false));
        objects.back()->SetLong(kValue, i);
        Add(m_first, objects.back().get());
    }
    ASSERT_TRUE(Drained());
    OstrelTest::PumpPending();
    SlowFilter filter;   // a slice applies about 16 reports, and reports always wait
    m_first.SetFilter(&filter);
    const UINT_PTR kHostTimer = 78;
    int ticks = 0, paints = 0, mostPaintsBetweenTicks = 0;
    SetHostHandler([&](UINT message, WPARAM wParam, LPARAM, LRESULT*) {
        if (message == WM_TIMER && wParam == kHostTimer) {
            if (++ticks > 1)
                mostPaintsBetweenTicks = std::max(mostPaintsBetweenTicks, paints);
            paints = 0;
        }
        return false;
    });
    ASSERT_NE(0u, ::SetTimer(HostHwnd(), kHostTimer, USER_TIMER_MINIMUM, NULL));
    filter.slow = true;
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (size_t n = 0; !stop; ++n) {
            objects[n % objects.size()]->NotifyUpdate(kValue);
            if (n % 64 == 0)
                std::this_thread::yield();
        }
    });
    const ULONGLONG deadline = ::GetTickCount64() + 30000;
    while (ticks < 10 && ::GetTickCount64() < deadline) {
        MSG msg;
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 100, QS_ALLINPUT);
            continue;
        }
        const bool pass = msg.message == WM_PAINT && msg.hwnd == m_first.GetSafeHwnd();
        slowPass = pass;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        paints += pass;
    }
    stop = true;
    writer.join();
    ::KillTimer(HostHwnd(), kHostTimer);
    SetHostHandler(nullptr);
    filter.slow = false;
    slowPass = false;
    EXPECT_TRUE(Drained());
    m_first.SetFilter(nullptr);
    EXPECT_EQ(10, ticks);
    // One pass between two ticks; a loaded machine that leaves this thread waiting between a pass and
    // the next slice can make that wait count as the host's turn now and then, and let a second or
    // third pass in. A grid that counts only its slices lets about seven in.
    EXPECT_LE(mostPaintsBetweenTicks, 3) << "paint passes of the grid between two ticks of the host's timer";
}

// The objects of the rows in view and of a page above and below them are brought up to date before
// the others; the marks follow the view and go with the window. A hidden grid holding every object too
// paints nothing, marks nothing, and tells the order in which the objects were applied.
TEST_F(Dispatcher, ShownRowsAreUpdatedFirstAndTheMarksFollowTheViewAndGoWithTheWindow)
{
    m_second.ShowWindow(SW_HIDE);
    std::vector<std::unique_ptr<CDynamicObject>> owned;
    std::vector<CDynamicObject*> objects;
    std::vector<const CGridItem*> hidden;
    for (int i = 0; i < 300; ++i) {
        owned.emplace_back(new CDynamicObject(false));
        objects.push_back(owned.back().get());
        Add(m_first, objects.back());
        hidden.push_back(Add(m_second, objects.back()));
    }
    ASSERT_TRUE(Drained());
    PaintFirst();
    const int page = m_first.GetLastVisibleRow(ScrollableContext) + 1;
    ASSERT_GT(page, 2);
    ASSERT_LT(4 * page, 150) << "the view is too tall for the test's rows";
    // The indexes of the objects in the order they were applied.
    const auto appliedOrder = [&](std::vector<int> reported) { return AppliedOrder(objects, hidden, reported); };
    const int below = 2 * page - 1, beyond = 2 * page + 2;
    EXPECT_EQ(std::vector<int>({0, page / 2, below, 290, beyond}), appliedOrder({290, 0, beyond, page / 2, below}))
        << "the rows in view and a page below go first, in the order reported";

    m_first.SetFirstVisibleRow(200);
    PaintFirst();
    EXPECT_EQ(std::vector<int>({200 - page, 0, 100, 290}), appliedOrder({0, 200 - page, 100, 290}))
        << "the rows scrolled away are ordinary again; a page above the view counts";

    m_first.DestroyWindow();
    EXPECT_EQ(std::vector<int>({0, 290, 200}), appliedOrder({0, 290, 200})) << "no window, no marks";
}

// In a sorted context a row comes into view by a change of its own from anywhere among its siblings:
// a far child of a parent in view whose new key places it among the rows in view goes first; a far
// child whose key stays far does not, nor does a child of a parent out of view with a key like that,
// nor any far sibling in an unsorted context.
TEST_F(Dispatcher, SortedSiblingsThatTheirOwnChangeBringsIntoViewAreUpdatedFirst)
{
    ShowValueInFirstOnly();
    m_first.SetSort(0, CSortInfo(kValue, false), true);
    std::vector<std::unique_ptr<CDynamicObject>> owned;
    const auto make = [&owned](long value) {
        owned.emplace_back(new CDynamicObject(false));
        owned.back()->SetLong(kValue, value);
        return owned.back().get();
    };
    CGridItem* inView = Add(m_first, make(0));
    CGridItem* outOfView = Add(m_first, make(1));
    std::vector<CDynamicObject*> children;
    std::vector<const CGridItem*> hidden;   // the second grid's row of each child, by child index
    for (long i = 0; i < 240; ++i) {
        children.push_back(make(10 + i));
        m_first.Add(children.back(), i < 200 ? inView : outOfView, LastPositionHandle);
        hidden.push_back(Add(m_second, children.back()));
    }
    m_first.Expand(inView, false);
    m_first.Expand(outOfView, false);
    ASSERT_TRUE(Drained());
    PaintFirst();
    const int page = m_first.GetLastVisibleRow(ScrollableContext) + 1;
    ASSERT_LT(2 * page + 2, 170) << "the view is too tall for the test's rows";
    const auto appliedOrder = [&](std::vector<int> reported) { return AppliedOrder(children, hidden, reported); };
    children[180]->SetLong(kValue, 11);   // between the first two children in view
    children[220]->SetLong(kValue, 11);   // so, but under the parent out of view
    EXPECT_EQ(std::vector<int>({1, 180, 220, 170}), appliedOrder({220, 170, 1, 180}))
        << "a far sibling of the rows in view goes first when its change sorts it among them";

    m_first.ResetSort(true);
    PaintFirst();
    EXPECT_EQ(std::vector<int>({1, 220, 170}), appliedOrder({220, 170, 1})) << "unsorted, only the page around the view";
}

namespace {

// Hides the rows whose object's other field is 1.
class OtherFieldFilter : public IGridFilter
{
public:
    bool IsFiltered(CGrid&, CGridItem*, CDataObject* object) override
    {
        return object != nullptr && object->GetLong(kOther) == 1;
    }
    bool AutoDelete() const override { return false; }
};

}  // namespace

// In a flat grid every row is a sibling of the rows in view, and none counts as shown for that alone:
// a sorted row goes first when its new key places it in view (in either direction, and in a list
// longer than the siblings a grid tells one by one), a hidden row when it lies among or beside the rows
// in view (the filter may let it in there); the others keep their turn.
TEST_F(Dispatcher, InAFlatGridOnlyARowThatItsOwnChangeCanBringIntoViewGoesFirst)
{
    ShowValueInFirstOnly();
    OtherFieldFilter filter;
    enum Order
    {
        Unsorted,
        Ascending,
        Descending   // the values are negated: the rows show in the same order
    };
    const struct
    {
        const char* name;
        int rows;
        Order order;
        std::vector<int> reported;   // the last one gets the key of row 1
        std::vector<int> applied;
    } cases[] = {
        {"ascending", 300, Ascending, {290, 1, 250}, {1, 250, 290}},
        {"descending", 300, Descending, {290, 1, 250}, {1, 250, 290}},
        {"ascending, 9,000 rows", 9000, Ascending, {8990, 1, 8500}, {1, 8500, 8990}},
        {"filtered: rows 2 and 280 are hidden", 300, Unsorted, {280, 2}, {2, 280}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<CDynamicObject>> owned;
        std::vector<CDynamicObject*> objects;
        std::vector<const CGridItem*> tracked;
        const long sign = c.order == Descending ? -1 : 1;
        for (long i = 0; i < c.rows; ++i) {
            owned.emplace_back(new CDynamicObject(false));
            objects.push_back(owned.back().get());
            objects.back()->SetLong(kValue, sign * i);
            objects.back()->SetLong(kOther, c.order == Unsorted && (i == 2 || i == 280) ? 1 : 0);
            Add(m_first, objects.back());
            tracked.push_back(Add(m_second, objects.back()));
        }
        if (c.order == Unsorted)
            m_first.SetFilter(&filter);
        else
            m_first.SetSort(0, CSortInfo(kValue, c.order == Descending), true);
        ASSERT_TRUE(Drained());
        PaintFirst();
        ASSERT_LT(3 * (m_first.GetLastVisibleRow(ScrollableContext) + 1), 250) << "the view is too tall for the test's rows";
        if (c.order != Unsorted)
            objects[size_t(c.reported.back())]->SetLong(kValue, sign * 1);
        EXPECT_EQ(c.applied, AppliedOrder(objects, tracked, c.reported));
        m_first.ResetSort(true);
        m_first.SetFilter(nullptr);
        m_first.DeleteAll(AllContexts);
        m_second.DeleteAll(AllContexts);
    }
}

// What one drain of reports changes is repainted, each changed cell and each band of rows a sorted
// row crossed, and nothing else: the window's update region afterwards is exactly their union.
TEST_F(Dispatcher, TheWindowRepaintsExactlyWhatADrainOfReportsChanged)
{
    CHeader* header = new CHeader(true);
    for (long fid : {kValue, kOther})
        header->Add(new CColumn(fid, _T("field"), 60, CColumn::AlignRight, false, -1, -1, nullptr, nullptr, nullptr,
                                Ostrel::Common::StlString()));
    m_first.SetHeader(header);
    std::vector<std::unique_ptr<CDynamicObject>> objects;
    std::vector<CGridItem*> rows;
    for (int i = 0; i < 5; ++i) {
        objects.emplace_back(new CDynamicObject(false));
        objects.back()->SetLong(kValue, i);
        rows.push_back(Add(m_first, objects.back().get()));
    }
    const auto unionOf = [](const std::vector<CRect>& rects) {
        std::unique_ptr<CRgn> all(new CRgn);
        all->CreateRectRgn(0, 0, 0, 0);
        for (const CRect& rect : rects) {
            EXPECT_FALSE(rect.IsRectEmpty());
            CRgn one;
            one.CreateRectRgnIndirect(&rect);
            all->CombineRgn(all.get(), &one, RGN_OR);
        }
        return all;
    };
    OstrelTest::PumpPending();   // the relayout the new rows asked for
    m_first.UpdateWindow();
    CRect bounds;
    ASSERT_FALSE(m_first.GetUpdateRect(&bounds, FALSE));
    {
        SCOPED_TRACE("cells of several rows and fields, one of them reported twice");
        ReportOnWorker([&] {
            objects[0]->NotifyUpdate(kValue);
            objects[2]->NotifyUpdate(kOther);
            objects[3]->NotifyUpdate(kValue);
            objects[3]->NotifyUpdate(kOther);
            objects[0]->NotifyUpdate(kValue);
        });
        ASSERT_TRUE(DrainedWithoutPainting());
        std::unique_ptr<CRgn> expected =
            unionOf({m_first.GetCellVisibleRect(rows[0], kValue), m_first.GetCellVisibleRect(rows[2], kOther),
                     m_first.GetCellVisibleRect(rows[3], kValue), m_first.GetCellVisibleRect(rows[3], kOther)});
        CRgn region;
        region.CreateRectRgn(0, 0, 0, 0);
        m_first.GetUpdateRgn(&region, FALSE);
        EXPECT_TRUE(region.EqualRgn(expected.get()));
    }
    m_first.SetSort(0, CSortInfo(kValue, false), true);
    OstrelTest::PumpPending();
    m_first.UpdateWindow();
    ASSERT_FALSE(m_first.GetUpdateRect(&bounds, FALSE));
    {
        SCOPED_TRACE("a sorted row moving from the second place to the fourth");
        const CRect from = m_first.GetLineVisibleRect(rows[1]);
        const CRect to = m_first.GetLineVisibleRect(rows[3]);
        ReportOnWorker([&] {
            objects[1]->SetLong(kValue, 4);   // before the row of 4, whose key it now shares
            objects[1]->NotifyUpdate(kValue);
        });
        ASSERT_TRUE(DrainedWithoutPainting());
        EXPECT_EQ(to, m_first.GetLineVisibleRect(rows[1]));
        // The band reaches a pixel into the rows around it (a selection frame reaches there).
        std::unique_ptr<CRgn> expected = unionOf({CRect(from.left, from.top - 1, from.right, to.bottom + 1)});
        CRgn region;
        region.CreateRectRgn(0, 0, 0, 0);
        m_first.GetUpdateRgn(&region, FALSE);
        EXPECT_TRUE(region.EqualRgn(expected.get()));
    }
}

TEST_F(Dispatcher, AWholeObjectReportTakesThePlaceOfTheFieldsBeforeItAndTheFieldsAfterItWin)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    // Each step sets both fields (a negative value leaves a field as it is), then reports one field
    // or the whole object (FidAll); the grids' thread serves nothing until every step is done. The
    // row is updated once for the whole object (when reported) and once per field reported.
    struct Step
    {
        long value, other, reported;
    };
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        long value, other;
        int updates;
    } cases[] = {
        {"one field, three times", {{1, -1, kValue}, {2, -1, kValue}, {3, -1, kValue}}, 3, 0, 1},
        {"the whole object, twice", {{1, 1, FidAll}, {2, 2, FidAll}}, 2, 2, 1},
        {"a field, then the whole object", {{1, -1, kValue}, {2, 2, FidAll}}, 2, 2, 2},
        {"the whole object, then a field", {{1, 1, FidAll}, {3, -1, kValue}}, 3, 1, 2},
        {"field, whole, field", {{1, -1, kValue}, {2, 2, FidAll}, {3, -1, kValue}}, 3, 2, 2},
        {"field, whole, field, whole", {{1, -1, kValue}, {2, 2, FidAll}, {3, -1, kValue}, {4, 4, FidAll}}, 4, 4, 2},
        {"whole, the other field, whole", {{-1, 5, FidAll}, {-1, 6, kOther}, {7, 8, FidAll}}, 7, 8, 2},
        {"both fields, each twice", {{1, -1, kValue}, {-1, 2, kOther}, {3, -1, kValue}, {-1, 4, kOther}}, 3, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDynamicObject object(false);
        object.SetLong(kValue, 0);
        object.SetLong(kOther, 0);
        CGridItem* row = Add(m_first, &object);
        ReportOnWorker([&] {
            for (const Step& step : c.steps) {
                if (step.value >= 0)
                    object.SetLong(kValue, step.value);
                if (step.other >= 0)
                    object.SetLong(kOther, step.other);
                object.NotifyUpdate(step.reported);
            }
        });
        EXPECT_EQ(1u, CDispatcher::Instance().GetQueuedCount()) << "one entry for the object";
        m_updates = 0;
        ASSERT_TRUE(Drained());
        EXPECT_EQ(c.updates, m_updates);
        EXPECT_EQ(c.value, LongOf(m_first.GetValue(row, kValue)));
        EXPECT_EQ(c.other, LongOf(m_first.GetValue(row, kOther)));
        for (const Step& step : c.steps) {
            if (step.reported != FidAll) {
                EXPECT_GE(m_first.GetTimeElapsedSinceLastUpdate(row, step.reported), 0) << "the field was marked updated";
            }
        }
        ASSERT_TRUE(m_first.Delete(row));
    }
}

TEST_F(Dispatcher, AGridCallQueuedBehindAReportRunsAfterItWithTheNewestValue)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    CDynamicObject x(false), y(false);
    x.SetLong(kValue, 0);
    CGridItem* xRow = Add(m_first, &x);
    CGridItem* yRow = Add(m_first, &y);
    std::vector<long> xValuesTold;
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message != WM_NOTIFY)
            return false;
        const NM_GRIDITEM& record = *reinterpret_cast<const NM_GRIDITEM*>(lParam);
        if (record.code == NotifyItemUpdated)
            m_notices.push_back(RowNotice{record.grid, record.item, record.hdr.code});
        if (record.code == NotifyItemUpdated && record.item == xRow)
            xValuesTold.push_back(LongOf(m_first.GetValue(xRow, kValue)));
        return false;
    });
    m_notices.clear();
    ReportOnWorker([&] {
        x.SetLong(kValue, 1);
        x.NotifyUpdate(kValue);
        m_first.UpdateItem(yRow, kValue);   // queued behind x's report
        x.SetLong(kValue, 2);
        x.NotifyUpdate(kValue);             // joins x's report, before the call
    });
    ASSERT_TRUE(Drained());
    EXPECT_EQ(Updated({{&m_first, xRow}, {&m_first, yRow}}), m_notices);
    EXPECT_EQ(std::vector<long>{2}, xValuesTold);
}

TEST_F(Dispatcher, ARowAddedFromAWorkerShowsAReportMadeAfterItsSnapshotWasTaken)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    // The object has no row yet: its own report reaches the grids only if it is subscribed already
    // while the worker's call waits for the grids' thread.
    for (bool objectReports : {true, false}) {
        SCOPED_TRACE(objectReports ? "the object's own report" : "the grid's report");
        CDynamicObject object(false);
        object.SetLong(kValue, 1);
        CGridItem* row = nullptr;
        std::atomic<bool> added{false};
        std::thread adder([&] {
            row = Add(m_first, &object);   // the snapshot is taken here, then the call waits
            added = true;
        });
        // The worker's call is waiting for this thread: its snapshot is taken.
        const ULONGLONG deadline = ::GetTickCount64() + 20000;
        while ((HIWORD(::GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) == 0 && ::GetTickCount64() < deadline)
            ::Sleep(1);
        object.SetLong(kValue, 2);
        if (objectReports)
            object.NotifyUpdate(kValue);
        else
            m_first.UpdateDataObject(&object, kValue);
        ASSERT_TRUE(OstrelTest::PumpUntil([&] { return added.load(); }));
        adder.join();
        ASSERT_TRUE(Drained());
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(2L, LongOf(m_first.GetValue(row, kValue))) << "the report made after the snapshot reached the row";
        ASSERT_TRUE(m_first.Delete(row));
    }
}

// An object whose getter throws while its reading is refused.
class RefusingReading : public CDynamicObject
{
public:
    RefusingReading() : CDynamicObject(false) {}

    void Refuse(bool refuse) { m_refuse = refuse; }

    CValue GetValue(long fid) const override
    {
        if (m_refuse)
            throw std::runtime_error("the object is being updated");
        return CDynamicObject::GetValue(fid);
    }

private:
    std::atomic<bool> m_refuse{false};
};

// The snapshot of a new row is taken on the adding thread; a getter that throws there ends the add
// with its exception and leaves nothing behind: the object is not subscribed (its report queues
// nothing), not then, and not after a later row of it went.
TEST_F(Dispatcher, AnAddWhoseReadingThrowsLeavesTheObjectUnsubscribed)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    for (bool onWorker : {false, true}) {
        SCOPED_TRACE(onWorker ? "added on a worker" : "added on the grids' thread");
        RefusingReading object;
        object.SetLong(kValue, 1);
        object.Refuse(true);
        bool thrown = false;
        const auto add = [&] {
            try {
                Add(m_first, &object);
            } catch (const std::runtime_error&) {
                thrown = true;
            }
        };
        if (onWorker)
            ReportOnWorker(add);
        else
            add();
        EXPECT_TRUE(thrown) << "the getter's exception reached the caller";
        EXPECT_EQ(0u, m_first.GetRowCount(ScrollableContext));
        object.Refuse(false);
        ASSERT_TRUE(Drained());
        object.NotifyUpdate(kValue);
        EXPECT_EQ(0u, CDispatcher::Instance().GetQueuedCount()) << "the failed add left the object subscribed";
        ASSERT_TRUE(Drained());

        CGridItem* row = Add(m_first, &object);
        ASSERT_NE(nullptr, row);
        ASSERT_TRUE(m_first.Delete(row));
        object.NotifyUpdate(kValue);
        EXPECT_EQ(0u, CDispatcher::Instance().GetQueuedCount()) << "the failed add's reading outlived its row";
        ASSERT_TRUE(Drained());
    }
}

// An object whose reading for a new row stops on the adding worker, after one field was read, until
// the grids' thread has let it go (the first reading of that field on another thread than the grids'
// stops). The grids' thread hears of the stop by a message.
class ReadOnWorker : public CDynamicObject
{
public:
    explicit ReadOnWorker(long stopAtFid)
        : CDynamicObject(false)
        , m_stopAtFid(stopAtFid)
        , m_gridsThread(::GetCurrentThreadId())
    {
    }

    bool Stopped() const { return m_stopped; }
    void Release() { m_released = true; }

    CValue GetValue(long fid) const override
    {
        if (fid == m_stopAtFid && ::GetCurrentThreadId() != m_gridsThread && !m_stopped.exchange(true)) {
            ::PostThreadMessage(m_gridsThread, WM_NULL, 0, 0);
            while (!m_released)
                ::Sleep(1);
        }
        return CDynamicObject::GetValue(fid);
    }

private:
    const long m_stopAtFid;
    const DWORD m_gridsThread;
    mutable std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_released{false};
};

// The report is made after the worker read the field and applied on the grids' thread before the
// worker makes the row: then the object has no row yet (or rows in another grid only), and the new
// row still gets it. A handle that the host makes with its object on the worker (and attaches then) is
// read as it is made, and gets it the same way.
TEST_F(Dispatcher, ARowShowsAReportAppliedBetweenItsReadingOnAWorkerAndItsMaking)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    CGrid windowless;
    struct Case
    {
        const char* name;
        CGrid* grid;
        bool shownElsewhere;
        bool madeByTheHost;
    };
    const Case cases[] = {
        {"a grid without a window, filled on the worker", &windowless, false, false},
        {"a grid with a window, the call carried", &m_first, false, false},
        {"a grid without a window, the object shown in another grid", &windowless, true, false},
        {"a grid with a window, the object shown in another grid", &m_first, true, false},
        {"the host's handle, attached to a grid without a window", &windowless, false, true},
        {"the host's handle, attached to a grid with a window", &m_first, false, true},
        {"the host's handle, the object shown in another grid", &m_first, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ReadOnWorker object(kOther);   // read after kValue
        object.SetLong(kValue, 1);
        object.SetLong(kOther, 1);
        CGridItem* elsewhere = test.shownElsewhere ? Add(m_second, &object) : nullptr;
        CGridItem* row = nullptr;
        std::atomic<bool> added{false};
        const DWORD gridsThread = ::GetCurrentThreadId();
        std::thread adder([&] {
            if (test.madeByTheHost) {
                CGridItem* made = new CGridItem(CGridContext::GetDetachedContext(), &object);
                if (test.grid->Attach(made, ScrollableRootHandle, LastPositionHandle))
                    row = made;
                else
                    delete made;
            } else {
                row = Add(*test.grid, &object);
            }
            added = true;
            ::PostThreadMessage(gridsThread, WM_NULL, 0, 0);
        });
        const bool stopped = OstrelTest::PumpUntil([&] { return object.Stopped(); });
        object.SetLong(kValue, 2);
        object.NotifyUpdate(kValue);
        const bool applied = Drained();
        object.Release();
        ASSERT_TRUE(OstrelTest::PumpUntil([&] { return added.load(); }));
        adder.join();
        ASSERT_TRUE(stopped) << "the worker read the object";
        ASSERT_TRUE(applied);
        ASSERT_TRUE(Drained());
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(2L, LongOf(test.grid->GetValue(row, kValue))) << "the row shows the last report before it was made";
        EXPECT_EQ(1L, LongOf(test.grid->GetValue(row, kOther)));
        if (elsewhere != nullptr) {
            EXPECT_EQ(2L, LongOf(m_second.GetValue(elsewhere, kValue)));
            ASSERT_TRUE(m_second.Delete(elsewhere));
        }
        ASSERT_TRUE(test.grid->Delete(row));
    }
}

// The grids' thread is inside the object's entry {kOther, kValue = 5}: the notice of its first field
// holds it while the object is reported again (kValue = 7, a new entry) and a worker reads the object
// and makes a row in a grid without a window. The rest of the held entry was reported before that
// reading: it never reaches the new row, whether the row is the object's first (its making forgets
// what waits for the object) or the object keeps a row elsewhere.
TEST_F(Dispatcher, ARowNeverTakesAReportMadeBeforeItsReadingNotEvenFromTheEntryBeingApplied)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "the object's first row" : "the object keeps a row in another grid");
        CGrid windowless;
        CDynamicObject object(false);
        object.SetLong(kValue, 1);
        object.SetLong(kOther, 1);
        CGridItem* held = Add(m_first, &object);
        CGridItem* elsewhere = first ? nullptr : Add(m_second, &object);
        CGridItem* row = nullptr;
        m_onUpdated = [&](const CGridItem* item) {
            if (item != held || row != nullptr)
                return;
            object.SetLong(kValue, 7);
            object.NotifyUpdate(kValue);
            if (first) {
                EXPECT_TRUE(m_first.Delete(held));
            }
            std::thread([&] { row = Add(windowless, &object); }).join();
        };
        ReportOnWorker([&] {
            object.SetLong(kOther, 2);
            object.NotifyUpdate(kOther);
            object.SetLong(kValue, 5);
            object.NotifyUpdate(kValue);
        });
        ASSERT_TRUE(Drained());
        m_onUpdated = nullptr;
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(7L, LongOf(windowless.GetValue(row, kValue))) << "the new row shows its reading, or what came later";
        EXPECT_EQ(2L, LongOf(windowless.GetValue(row, kOther)));
        if (!first) {
            EXPECT_EQ(7L, LongOf(m_second.GetValue(elsewhere, kValue)));
            ASSERT_TRUE(m_second.Delete(elsewhere));
            ASSERT_TRUE(m_first.Delete(held));
        }
        windowless.DeleteAll(AllContexts);
    }
}

// Two readings of one object are under way on two threads: the later one makes the object's first
// row, the earlier one's row comes after it. A report made between the two readings reaches the
// earlier one's row all the same: the first row drops only what no reading still waits for.
TEST_F(Dispatcher, ARowReadBeforeAnotherThreadMadeTheFirstRowStillGetsTheReportsMadeSinceItsReading)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    CGrid windowless;
    ReadOnWorker object(kOther);   // read after kValue
    object.SetLong(kValue, 1);
    object.SetLong(kOther, 1);
    CGridItem* earlier = nullptr;
    std::atomic<bool> added{false};
    const DWORD gridsThread = ::GetCurrentThreadId();
    std::thread adder([&] {
        earlier = Add(windowless, &object);
        added = true;
        ::PostThreadMessage(gridsThread, WM_NULL, 0, 0);
    });
    const bool stopped = OstrelTest::PumpUntil([&] { return object.Stopped(); });
    object.SetLong(kValue, 2);
    object.NotifyUpdate(kValue);
    CGridItem* later = Add(windowless, &object);   // read on this thread: the object's first row
    object.Release();
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return added.load(); }));
    adder.join();
    ASSERT_TRUE(stopped) << "the worker read the object";
    ASSERT_TRUE(Drained());
    ASSERT_NE(nullptr, earlier);
    ASSERT_NE(nullptr, later);
    EXPECT_EQ(2L, LongOf(windowless.GetValue(later, kValue)));
    EXPECT_EQ(2L, LongOf(windowless.GetValue(earlier, kValue))) << "the report made after its reading reached it";
    windowless.DeleteAll(AllContexts);
}

TEST_F(Dispatcher, AWindowlessGridFilledOnAWorkerNeverGetsTheReportsOfAnEarlierObjectAtTheSameAddress)
{
    alignas(CDynamicObject) unsigned char storage[sizeof(CDynamicObject)];
    CGrid windowless;
    CGridItem* row = nullptr;
    ReportOnWorker([&] {
        CDynamicObject* deleted = new (storage) CDynamicObject(false);
        CGridItem* first = Add(windowless, deleted);
        deleted->NotifyUpdate(kValue);   // queued: the grids' thread does not pump meanwhile
        windowless.Delete(first);
        deleted->~CDynamicObject();
        row = Add(windowless, new (storage) CDynamicObject(false));
    });
    ASSERT_TRUE(Drained());
    EXPECT_EQ(-1, windowless.GetTimeElapsedSinceLastUpdate(row, kValue));
    windowless.DeleteAll(AllContexts);
    reinterpret_cast<CDynamicObject*>(storage)->~CDynamicObject();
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

namespace {

}  // namespace

// The dispatcher's window belongs to the thread that made the first grid and goes when that thread
// ends. Tried in a process of its own, whose first grid is made on a worker.
TEST(DispatcherWindow, ItsEndIsNoticed)
{
    EXPECT_TRUE(OstrelTest::RunsInNewProcess("DispatcherWindow.DISABLED_EndsWithTheThreadOfTheFirstGrid"));
}

// Run by the test above, in a process of its own.
TEST(DispatcherWindow, DISABLED_EndsWithTheThreadOfTheFirstGrid)
{
    std::thread first([] { CGrid grid; });
    first.join();
    CDispatcher& dispatcher = CDispatcher::Instance();
    // Grids without a window still show objects, on any thread.
    CGrid windowless;
    std::vector<std::unique_ptr<CDynamicObject>> objects;
    for (int i = 0; i < 100; ++i) {
        objects.emplace_back(new CDynamicObject(false));
        ASSERT_NE(nullptr, windowless.Add(objects.back().get(), ScrollableRootHandle, LastPositionHandle));
    }
    for (const auto& object : objects)
        object->NotifyUpdate(kValue);
    EXPECT_EQ(0u, dispatcher.GetQueuedCount()) << "nothing waits for a window that is gone";
    EXPECT_EQ(0u, dispatcher.GetThreadId());
    // A deletion cannot wait for the window: it is carried out on the deleting thread.
    objects.front().reset();
    EXPECT_EQ(99u, windowless.GetRowCount(ScrollableContext));
    std::thread deleter([&] { objects.back().reset(); });
    deleter.join();
    EXPECT_EQ(98u, windowless.GetRowCount(ScrollableContext));
    windowless.DeleteAll(AllContexts);
}
