// The listener list of headers and columns with its notices on several threads: a listener removed is
// not called again, and its removal returns only once no other thread is inside a call to it, so that
// it may be freed; a listener removing itself or others from inside its notice, also when the notice
// was carried to the remover's thread by a sent message, does not wait for ever.
#include "Common/Signal.h"
#include "Watchdog.h"
#include "WindowTest.h"

#include "GUI/Header/HeaderTestSupport.h"
#include "Header/ListenerList.h"
#include "Support/PendingRecords.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Header.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Ostrel::GUI::CColumn;
using Ostrel::GUI::CHeader;
using Ostrel::GUI::CListenerList;
using Ostrel::GUI::CPendingRecord;
using Ostrel::GUI::CPendingRecords;
using OstrelTest::Signal;

// Long enough for a removal that does not wait to have returned; the result does not depend on it.
constexpr DWORD kNotReturnedWithin = 200;

struct Probe
{
    void OnNotice(int code)
    {
        codes.push_back(code);
        if (onNotice)
            onNotice(code);
    }
    std::vector<int> codes;
    std::function<void(int)> onNotice;
};

// One notifier of the library behind the same three operations, so that every user of the list is
// checked alike.
struct Notifier
{
    const char* name;
    std::function<void()> subscribe;
    std::function<void()> unsubscribe;
    std::function<void()> notify;   // any change that notifies
};

class ListenerRemoval : public OstrelTest::WindowTest
{
};

TEST_F(ListenerRemoval, ReturnsOnlyOnceNoOtherThreadIsInsideACallToTheListener)
{
    std::unique_ptr<CHeader> header(new CHeader(false));
    std::unique_ptr<CColumn> column(HeaderTest::MakeColumn(1, 50));
    HeaderTest::HeaderRecorder headerListener;
    HeaderTest::ColumnRecorder columnListener;
    CListenerList<Probe> list;
    Probe probe;
    int width = 60;
    const Notifier notifiers[] = {
        {"header", [&] { header->Subscribe(&headerListener); }, [&] { header->Unsubscribe(&headerListener); },
         [&] { header->SetHeaderHeight(++width); }},
        {"column", [&] { column->Subscribe(&columnListener); }, [&] { column->Unsubscribe(&columnListener); },
         [&] { column->SetWidth(++width); }},
        {"list", [&] { list.Add(&probe); }, [&] { list.Remove(&probe); }, [&] { list.Notify(&Probe::OnNotice, 1); }},
    };
    for (const Notifier& notifier : notifiers) {
        Signal entered, release, removed;
        std::atomic<int> sequence{0};
        int callEnded = -1;
        int removalReturned = -1;
        const auto held = [&] {
            entered.Set();
            release.Wait();
            callEnded = sequence++;
        };
        headerListener.onNotice = [&](CHeader*, CColumn*, int) { held(); };
        columnListener.onNotice = [&](CColumn*, CColumn::NotificationType) { held(); };
        probe.onNotice = [&](int) { held(); };
        notifier.subscribe();

        std::thread changer(notifier.notify);
        ASSERT_TRUE(entered.Wait()) << notifier.name;
        std::thread remover([&] {
            notifier.unsubscribe();
            removalReturned = sequence++;
            removed.Set();
        });
        EXPECT_FALSE(removed.Wait(kNotReturnedWithin)) << notifier.name << ": the removal returned during the call";
        release.Set();
        changer.join();
        remover.join();
        EXPECT_LT(callEnded, removalReturned) << notifier.name;

        // Removed: the next change calls nothing.
        entered.Reset();
        notifier.notify();
        EXPECT_FALSE(entered.IsSet()) << notifier.name;
    }
}

TEST_F(ListenerRemoval, AListenerRemovedDuringANoticeIsNotCalledByIt)
{
    CListenerList<Probe> list;
    Probe first, second, third;
    first.onNotice = [&](int) {
        list.Remove(&first);
        list.Remove(&second);
    };
    for (Probe* probe : {&first, &second, &third})
        list.Add(probe);
    // Run where a wait for ever would fail the test instead of hanging it.
    EXPECT_TRUE(HeaderTest::RunsOnAnotherThread([&] { list.Notify(&Probe::OnNotice, 7); }));
    EXPECT_EQ(std::vector<int>{7}, first.codes);
    EXPECT_EQ(std::vector<int>{}, second.codes) << "removed before its turn";
    EXPECT_EQ(std::vector<int>{7}, third.codes);
}

// A listener whose notice another thread carries here: it sends a message to the host window and waits.
class CarriedNotice : public OstrelTest::WindowTest
{
protected:
    static constexpr UINT kCarried = WM_APP + 31;
    static constexpr UINT_PTR kCode = 31;

    struct Record : CPendingRecord
    {
    };

    // Sends the notice to the host as the grid's call bridge does: a pending record on the stack.
    void Carry()
    {
        Record record;
        CPendingRecords::CSent pending(record, this, kCode);
        ::SendMessage(HostHwnd(), kCarried, 0, reinterpret_cast<LPARAM>(static_cast<CPendingRecord*>(&record)));
    }

    // The host's handling of a carried notice, with the record claimed as the grid claims its records.
    void OnCarried(const std::function<void()>& handle)
    {
        SetHostHandler([this, handle](UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
            if (message != kCarried)
                return false;
            CPendingRecords::CClaim claim = CPendingRecords::Instance().Claim(lParam, this, kCode);
            EXPECT_TRUE(claim);
            handle();
            *result = 0;
            return true;
        });
    }
};

TEST_F(CarriedNotice, ARemovalServesTheNoticeItWaitsFor)
{
    OstrelTest::SetTestTimeLimit(20);
    CListenerList<Probe> list;
    Probe probe;
    Signal entered, done;
    bool handled = false;
    probe.onNotice = [&](int) {
        entered.Set();
        Carry();
    };
    OnCarried([&] { handled = true; });
    list.Add(&probe);
    std::thread notifier([&] {
        list.Notify(&Probe::OnNotice, 1);
        done.Set();
        ::PostMessage(HostHwnd(), WM_NULL, 0, 0);   // wakes the pump below
    });
    ASSERT_TRUE(entered.Wait());
    // The call in flight waits for this thread; the removal waits for the call.
    list.Remove(&probe);
    EXPECT_TRUE(handled) << "the removal returned before the call it waits for";
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return done.IsSet(); }, Signal::kPatience));
    notifier.join();
}

TEST_F(CarriedNotice, AHandlerOfTheCarriedNoticeMayRemoveItsListener)
{
    OstrelTest::SetTestTimeLimit(20);
    CListenerList<Probe> list;
    Probe carried, other;
    Signal done;
    carried.onNotice = [&](int) { Carry(); };
    // The carrier is blocked on this thread while its notice is handled here: neither removal waits
    // for it.
    OnCarried([&] {
        list.Remove(&carried);
        list.Remove(&other);
    });
    list.Add(&carried);
    list.Add(&other);
    std::thread notifier([&] {
        list.Notify(&Probe::OnNotice, 2);
        done.Set();
        ::PostMessage(HostHwnd(), WM_NULL, 0, 0);   // wakes the pump below
    });
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return done.IsSet(); }, Signal::kPatience));
    notifier.join();
    EXPECT_EQ(std::vector<int>{2}, carried.codes);
    EXPECT_EQ(std::vector<int>{}, other.codes);
}

}  // namespace
