// Changes applied while the host's code handles messages inside their notices: a call of another
// thread, a nested slice or a new row's catch-up answered there first finishes the change under way,
// never takes a row back to an older reading, nests no deeper than a few rows' notices whatever waits
// and whatever the rows of one object, and the grid goes on applying and painting while a handler's
// loop runs.
#include "Registry/Dispatcher.h"
#include "GUI/Threads/SentMessages.h"
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/SortInfo.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace UnderWay {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

constexpr long kPrice = 1;
constexpr long kQuantity = 2;

CColumn* NewColumn(long fid, const TCHAR* title)
{
    return new CColumn(fid, StlString(title), 80, CColumn::AlignRight, false, -1, -1, nullptr, nullptr, nullptr,
                       StlString());
}

// A grid of two columns, price and quantity, in the host.
void CreateGrid(CGrid& grid, CWnd* host, UINT id, const CRect& rect)
{
    ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL, rect, host, id));
    CHeader* header = new CHeader(true);
    header->Add(NewColumn(kPrice, _T("Price")));
    header->Add(NewColumn(kQuantity, _T("Quantity")));
    header->AllowSort(true);
    grid.SetHeader(header);
}

CDynamicObject* NewObject(long price, long quantity)
{
    CDynamicObject* object = new CDynamicObject(false);
    object->SetLong(kPrice, price);
    object->SetLong(kQuantity, quantity);
    return object;
}

// Runs work on a thread of its own while this thread handles what that thread sends it.
bool RunOnWorkerServing(const std::function<void()>& work)
{
    const HANDLE done = ::CreateEvent(NULL, TRUE, FALSE, NULL);
    std::thread worker([&] {
        work();
        ::SetEvent(done);
    });
    const bool returned = OstrelTest::ServeSentMessagesUntil(done);
    worker.join();
    ::CloseHandle(done);
    return returned;
}

// A message loop of a handler (a message box's, say) for the time given.
void RunLoopFor(DWORD milliseconds, const std::function<void()>& eachTurn = nullptr)
{
    const ULONGLONG end = ::GetTickCount64() + milliseconds;
    while (::GetTickCount64() < end) {
        MSG message;
        while (::PeekMessage(&message, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
        }
        if (eachTurn)
            eachTurn();
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
    }
}

bool QueueEmpties()
{
    return OstrelTest::PumpUntil([] { return CDispatcher::Instance().GetQueuedCount() == 0; });
}

const NM_GRIDITEM* ItemNotice(UINT message, LPARAM lParam, GridNotification code)
{
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != static_cast<UINT>(code))
        return nullptr;
    return reinterpret_cast<const NM_GRIDITEM*>(lParam);
}

class ChangesUnderWay : public OstrelTest::WindowTest
{
protected:
    void TearDown() override
    {
        SetHostHandler(nullptr);
        CPreferences::SetThreadingMode(CPreferences::DirectAccess);
        OstrelTest::WindowTest::TearDown();
    }
};

// One object in three rows of two grids. A change reaches the first row, whose notice's handler waits
// for a worker that reports a newer change and calls the grid: the call finds the first change on
// every row, and the newer one stays on every row afterwards, values and texts.
TEST_F(ChangesUnderWay, EveryRowOfAnObjectKeepsItsNewestReadingWhateverACallInANoticeApplies)
{
    struct Case
    {
        const char* name;
        bool whole;   // a report of the whole object, else of the price alone
    };
    for (const Case& c : {Case{"a field's report", false}, Case{"a whole object's report", true}}) {
        SCOPED_TRACE(c.name);
        CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
        CGrid first, second;
        CreateGrid(first, Host(), 1, CRect(0, 0, 300, 200));
        CreateGrid(second, Host(), 2, CRect(300, 0, 600, 200));
        std::unique_ptr<CDynamicObject> object(NewObject(100, 1));
        CGridItem* rows[] = {first.Add(object.get(), ScrollableRootHandle, LastPositionHandle),
                             first.Add(object.get(), ScrollableRootHandle, LastPositionHandle),
                             second.Add(object.get(), ScrollableRootHandle, LastPositionHandle)};
        CGrid* grids[] = {&first, &first, &second};
        ASSERT_TRUE(QueueEmpties());

        const auto report = [&](long price) {
            object->SetLong(kPrice, price);
            object->SetLong(kQuantity, price / 100);
            object->NotifyUpdate(c.whole ? Ostrel::Common::FidAll : kPrice);
        };
        bool armed = true, served = false;
        long seenByCall = 0;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (armed && ItemNotice(message, lParam, NotifyItemUpdated) != nullptr) {
                armed = false;
                served = RunOnWorkerServing([&] {
                    report(300);
                    seenByCall = static_cast<long>(first.GetValue(rows[1], kPrice));
                });
            }
            return false;
        });
        report(200);
        ASSERT_TRUE(QueueEmpties());
        EXPECT_TRUE(served);
        EXPECT_EQ(300, seenByCall);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(300, static_cast<long>(grids[row]->GetValue(rows[row], kPrice))) << "row " << row;
            EXPECT_EQ(CString(_T("300")), grids[row]->GetFormattedMfcString(rows[row], kPrice, nullptr)) << "row " << row;
            if (c.whole) {
                EXPECT_EQ(3, static_cast<long>(grids[row]->GetValue(rows[row], kQuantity))) << "row " << row;
            }
        }
        SetHostHandler(nullptr);
        first.DestroyWindow();
        second.DestroyWindow();
    }
}

// A data object that reports a change of two fields while a worker reads it for a new row, once.
class CReportedWhileRead : public CDynamicObject
{
public:
    CReportedWhileRead() : CDynamicObject(false) {}

    Ostrel::Common::CValue GetValue(long fid) const override
    {
        if (m_reportOnRead.exchange(false)) {
            auto* self = const_cast<CReportedWhileRead*>(this);
            self->SetLong(kPrice, 2);
            self->SetLong(kQuantity, 20);
            self->NotifyUpdate(std::set<long>{kPrice, kQuantity});
        }
        return CDynamicObject::GetValue(fid);
    }

    mutable std::atomic<bool> m_reportOnRead{false};
};

// A worker adds a row while two fields of its object are reported: the new row catches up on both.
// The catch-up's first notice has a worker report a newer quantity and call the grid: the row ends
// with that quantity, not with the older one the catch-up still held.
TEST_F(ChangesUnderWay, ANewRowsCatchUpNeverTakesItBackToAnOlderReading)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    CGrid grid;
    CreateGrid(grid, Host(), 1, CRect(0, 0, 300, 200));
    CReportedWhileRead object;
    object.SetLong(kPrice, 1);
    object.SetLong(kQuantity, 10);

    CGridItem* added = nullptr;
    bool armed = false, served = false;
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        const NM_GRIDITEM* notice = ItemNotice(message, lParam, NotifyItemUpdated);
        if (armed && notice != nullptr) {
            armed = false;
            served = RunOnWorkerServing([&] {
                object.SetLong(kQuantity, 30);
                object.NotifyUpdate(kQuantity);
                grid.GetRowCount(ScrollableContext);
            });
        }
        return false;
    });
    object.m_reportOnRead = true;
    armed = true;
    ASSERT_TRUE(RunOnWorkerServing([&] { added = grid.Add(&object, ScrollableRootHandle, LastPositionHandle); }));
    ASSERT_NE(nullptr, added);
    ASSERT_TRUE(QueueEmpties());
    EXPECT_TRUE(served) << "the catch-up sent an update notice";
    EXPECT_EQ(2, static_cast<long>(grid.GetValue(added, kPrice)));
    EXPECT_EQ(30, static_cast<long>(grid.GetValue(added, kQuantity)));
    SetHostHandler(nullptr);
    grid.DestroyWindow();
}

// A window of a thread of its own whose handler of WM_APP calls the grid (the host's other thread).
class CCallingWindow
{
public:
    explicit CCallingWindow(std::function<void()> call) : m_call(std::move(call))
    {
        const HANDLE ready = ::CreateEvent(NULL, TRUE, FALSE, NULL);
        m_thread = std::thread([this, ready] {
            m_threadId = ::GetCurrentThreadId();
            m_window = ::CreateWindowEx(0, _T("STATIC"), _T("relay"), WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
            ::SetWindowLongPtr(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            m_static = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
            ::SetEvent(ready);
            MSG message;
            while (::GetMessage(&message, NULL, 0, 0) > 0)
                ::DispatchMessage(&message);
            ::DestroyWindow(m_window);
        });
        ::WaitForSingleObject(ready, INFINITE);
        ::CloseHandle(ready);
    }
    ~CCallingWindow()
    {
        ::PostThreadMessage(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    CCallingWindow(const CCallingWindow&) = delete;
    CCallingWindow& operator=(const CCallingWindow&) = delete;

    // Sent from the grid's thread: the call runs on the other thread meanwhile.
    void Call() { ::SendMessage(m_window, WM_APP, 0, 0); }
    int Calls() const { return m_calls; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<CCallingWindow*>(::GetWindowLongPtr(window, GWLP_USERDATA));
        if (message == WM_APP) {
            ++self->m_calls;
            self->m_call();
            return 1;
        }
        return ::CallWindowProc(self->m_static, window, message, wParam, lParam);
    }

    const std::function<void()> m_call;
    std::thread m_thread;
    DWORD m_threadId = 0;
    HWND m_window = NULL;
    WNDPROC m_static = nullptr;
    std::atomic<int> m_calls{0};
};

// The parent passes each update notice on to a window of another thread, whose handler calls the
// grid: each call is answered inside the notice. A thousand objects changed with the changes waiting,
// or one object shown in many rows and changed once (one change, one row's update after another): the
// notices nest a few deep at most, every row's notice reaches the parent, and every call answers the
// grid's rows.
TEST_F(ChangesUnderWay, CallsAnsweredInsideNoticesNestBoundedAndAnswerWhateverWaits)
{
    struct Case
    {
        const char* name;
        int objects;
        int rowsEach;
    };
    for (CPreferences::ThreadingMode mode : {CPreferences::DirectAccess, CPreferences::MemorizedValues}) {
        for (const Case& c : {Case{"a thousand objects", 1000, 1}, Case{"one object in 120 rows", 1, 120}}) {
            SCOPED_TRACE(std::string(c.name) + (mode == CPreferences::DirectAccess ? ", direct access" : ", memorized values"));
            CPreferences::SetThreadingMode(mode);
            const int rows = c.objects * c.rowsEach;
            CGrid grid;
            CreateGrid(grid, Host(), 1, CRect(0, 0, 300, 200));
            std::vector<std::unique_ptr<CDynamicObject>> objects;
            for (int object = 0; object < c.objects; ++object) {
                objects.emplace_back(NewObject(object, 1));
                for (int row = 0; row < c.rowsEach; ++row)
                    grid.Add(objects.back().get(), ScrollableRootHandle, LastPositionHandle);
            }
            ASSERT_TRUE(QueueEmpties());

            std::atomic<int> wrongAnswers{0};
            CCallingWindow other([&] {
                if (grid.GetRowCount(ScrollableContext) != static_cast<unsigned>(rows))
                    ++wrongAnswers;
            });
            int depth = 0, deepest = 0, notices = 0;
            SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
                if (ItemNotice(message, lParam, NotifyItemUpdated) == nullptr)
                    return false;
                ++notices;
                deepest = std::max(deepest, ++depth);
                other.Call();
                --depth;
                return true;
            });
            for (auto& object : objects) {
                object->SetLong(kPrice, object->GetLong(kPrice) + 1);
                object->NotifyUpdate(kPrice);
            }
            ASSERT_TRUE(QueueEmpties());
            SetHostHandler(nullptr);

            EXPECT_EQ(rows, notices);
            EXPECT_EQ(rows, other.Calls());
            EXPECT_EQ(0, wrongAnswers.load()) << "calls that did not answer the grid's rows";
            EXPECT_LE(deepest, 5) << "notices nested inside each other";
            grid.DestroyWindow();
        }
    }
}

// One object in 300 rows changed once while a worker keeps reporting another object; the parent's
// handler of each of the object's update notices runs a message loop of 3 ms (a short modal loop), in
// which the grid's thread goes on applying: every row's notice reaches the parent, they nest a few
// deep at most, and the other object's changes are applied meanwhile.
TEST_F(ChangesUnderWay, HandlersLoopingInEveryRowsNoticeNestBoundedWhateverTheRowsOfOneObject)
{
    constexpr int kRows = 300;
    for (CPreferences::ThreadingMode mode : {CPreferences::DirectAccess, CPreferences::MemorizedValues}) {
        SCOPED_TRACE(mode == CPreferences::DirectAccess ? "direct access" : "memorized values");
        CPreferences::SetThreadingMode(mode);
        CGrid grid;
        CreateGrid(grid, Host(), 1, CRect(0, 0, 300, 200));
        std::unique_ptr<CDynamicObject> shared(NewObject(1, 1)), fed(NewObject(2, 2));
        for (int row = 0; row < kRows; ++row)
            grid.Add(shared.get(), ScrollableRootHandle, LastPositionHandle);
        grid.Add(fed.get(), ScrollableRootHandle, FirstPositionHandle);
        ASSERT_TRUE(QueueEmpties());

        int depth = 0, deepest = 0, sharedNotices = 0, fedNotices = 0;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            const NM_GRIDITEM* notice = ItemNotice(message, lParam, NotifyItemUpdated);
            if (notice == nullptr)
                return false;
            if (notice->object == fed.get()) {
                ++fedNotices;
                return false;
            }
            ++sharedNotices;
            deepest = std::max(deepest, ++depth);
            RunLoopFor(3);
            --depth;
            return false;
        });
        std::atomic<bool> feeding{true};
        std::thread feed([&] {
            for (long price = 3; feeding; ++price) {
                fed->SetLong(kPrice, price);
                fed->NotifyUpdate(kPrice);
                ::Sleep(1);
            }
        });
        shared->SetLong(kPrice, 5);
        shared->NotifyUpdate(kPrice);
        const bool reached = OstrelTest::PumpUntil([&] { return sharedNotices >= kRows; }, 10000);
        feeding = false;
        feed.join();
        ASSERT_TRUE(QueueEmpties());
        SetHostHandler(nullptr);

        EXPECT_TRUE(reached);
        EXPECT_EQ(kRows, sharedNotices) << "the object's rows' notices that reached the parent";
        EXPECT_GT(fedNotices, 0) << "the other object's changes applied meanwhile";
        EXPECT_LE(deepest, 5) << "notices nested inside each other";
        grid.DestroyWindow();
    }
}

// One report of two fields of a row in a grid sorted by the second: a worker's call answered in the
// notice of the first field finds both applied and the row moved.
TEST_F(ChangesUnderWay, ACallAnsweredInsideAChangesNoticeFindsTheChangeWhole)
{
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    CGrid grid;
    CreateGrid(grid, Host(), 1, CRect(0, 0, 300, 200));
    grid.SetSort(0, CSortInfo(kQuantity, false), true);
    std::vector<std::unique_ptr<CDynamicObject>> objects;
    for (int row = 0; row < 5; ++row) {
        objects.emplace_back(NewObject(row, row * 10));
        grid.Add(objects.back().get(), ScrollableRootHandle, LastPositionHandle);
    }
    ASSERT_TRUE(QueueEmpties());
    CDynamicObject& moving = *objects.front();
    ASSERT_EQ(0, grid.GetRow(&moving));

    bool armed = true, served = false;
    long quantitySeen = -1;
    int rowSeen = -1;
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (armed && ItemNotice(message, lParam, NotifyItemUpdated) != nullptr) {
            armed = false;
            served = RunOnWorkerServing([&] {
                CGridItem* item = grid.GetItem(&moving);
                quantitySeen = static_cast<long>(grid.GetValue(item, kQuantity));
                rowSeen = grid.GetRow(item);
            });
        }
        return false;
    });
    moving.SetLong(kPrice, 7);
    moving.SetLong(kQuantity, 100);
    moving.NotifyUpdate(std::set<long>{kPrice, kQuantity});
    ASSERT_TRUE(QueueEmpties());
    EXPECT_TRUE(served);
    EXPECT_EQ(100, quantitySeen);
    EXPECT_EQ(4, rowSeen) << "the row sorted by its new quantity";
    SetHostHandler(nullptr);
    grid.DestroyWindow();
}

// An update notice's handler runs a message loop for half a second; a worker reports another row's
// change meanwhile: the change is applied within the loop.
TEST_F(ChangesUnderWay, ChangesGoOnBeingAppliedWhileANoticesHandlerRunsALoop)
{
    for (CPreferences::ThreadingMode mode : {CPreferences::DirectAccess, CPreferences::MemorizedValues}) {
        SCOPED_TRACE(mode == CPreferences::DirectAccess ? "direct access" : "memorized values");
        CPreferences::SetThreadingMode(mode);
        CGrid grid;
        CreateGrid(grid, Host(), 1, CRect(0, 0, 300, 200));
        std::unique_ptr<CDynamicObject> alert(NewObject(1, 1)), other(NewObject(2, 2));
        grid.Add(alert.get(), ScrollableRootHandle, LastPositionHandle);
        CGridItem* otherRow = grid.Add(other.get(), ScrollableRootHandle, LastPositionHandle);
        ASSERT_TRUE(QueueEmpties());

        bool armed = true, looping = false, appliedInLoop = false;
        long shownInLoop = 0;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            const NM_GRIDITEM* notice = ItemNotice(message, lParam, NotifyItemUpdated);
            if (notice == nullptr)
                return false;
            if (looping && notice->object == other.get()) {
                appliedInLoop = true;
                shownInLoop = static_cast<long>(grid.GetValue(otherRow, kPrice));
            }
            if (armed && notice->object == alert.get()) {
                armed = false;
                std::thread worker([&] {
                    ::Sleep(50);
                    other->SetLong(kPrice, 42);
                    other->NotifyUpdate(kPrice);
                });
                looping = true;
                RunLoopFor(500);
                looping = false;
                worker.join();
            }
            return false;
        });
        alert->SetLong(kPrice, 5);
        alert->NotifyUpdate(kPrice);
        ASSERT_TRUE(QueueEmpties());
        EXPECT_FALSE(armed);
        EXPECT_TRUE(appliedInLoop);
        EXPECT_EQ(42, shownInLoop);
        SetHostHandler(nullptr);
        grid.DestroyWindow();
    }
}

// A painter that notes the prices it paints.
class CPriceRecorder : public CCustomDraw
{
public:
    void DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) override
    {
        if (recording && cell.GetColumn() != nullptr && cell.GetColumn()->GetFid() == kPrice)
            painted.insert(static_cast<long>(cell.GetValue()));
        CCustomDraw::DrawCell(cell, context, flags);
    }

    bool recording = false;
    std::set<long> painted;
};

// Two rows changed in one slice; the second one's notice runs a loop that repaints the grid: both new
// values are painted in that loop.
TEST_F(ChangesUnderWay, WhatWasAppliedBeforeANoticeIsPaintedWhileItsHandlerLoops)
{
    CPriceRecorder recorder;
    CGrid grid;
    CreateGrid(grid, Host(), 1, CRect(0, 0, 300, 200));
    ICustomDraw* previous = grid.SetCustomDraw(&recorder);
    std::unique_ptr<CDynamicObject> first(NewObject(1, 1)), second(NewObject(2, 2));
    grid.Add(first.get(), ScrollableRootHandle, LastPositionHandle);
    grid.Add(second.get(), ScrollableRootHandle, LastPositionHandle);
    ASSERT_TRUE(QueueEmpties());
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return !::GetUpdateRect(grid.GetSafeHwnd(), NULL, FALSE); }));

    bool handled = false;
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        const NM_GRIDITEM* notice = ItemNotice(message, lParam, NotifyItemUpdated);
        if (!handled && notice != nullptr && notice->object == second.get()) {
            handled = true;
            recorder.recording = true;
            RunLoopFor(300, [&] { ::UpdateWindow(grid.GetSafeHwnd()); });
            recorder.recording = false;
        }
        return false;
    });
    first->SetLong(kPrice, 11);
    second->SetLong(kPrice, 22);
    first->NotifyUpdate(kPrice);
    second->NotifyUpdate(kPrice);
    ASSERT_TRUE(QueueEmpties());
    ASSERT_TRUE(handled);
    EXPECT_EQ(1u, recorder.painted.count(11)) << "the first changed row painted in the handler's loop";
    EXPECT_EQ(1u, recorder.painted.count(22)) << "the second changed row painted in the handler's loop";
    SetHostHandler(nullptr);
    grid.SetCustomDraw(previous);
    grid.DestroyWindow();
}

}  // namespace UnderWay
}  // namespace
