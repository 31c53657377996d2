// The grid as the listener of a header that other threads change: a grid destroyed while another
// thread's notice runs on it goes only once the notice has ended, and the parent window's handler of a
// notice carried from another thread may take the header from the grid.
#include "Common/Signal.h"
#include "Watchdog.h"
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/SortInfo.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::CValue;
using Ostrel::Common::StlString;
using OstrelTest::Signal;

constexpr DWORD kGridKeptWithin = 200;

CColumn* MakeColumn(long fid)
{
    return new CColumn(fid, StlString(_T("Column")), 50, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr,
                       nullptr, StlString());
}

// An object whose next read runs a hook first and another once it has read: a sort that reads it is
// held there.
class HeldObject : public CDynamicObject
{
public:
    HeldObject()
        : CDynamicObject(false)
    {
    }
    ~HeldObject() override { NotifyDelete(); }

    CValue GetValue(long fid) const override
    {
        const bool held = m_held.exchange(false);
        if (held)
            m_onRead();
        CValue value = CDynamicObject::GetValue(fid);
        if (held)
            m_onReturn();
        return value;
    }
    // Before the thread that reads is started.
    void HoldNextRead(std::function<void()> hook, std::function<void()> returned)
    {
        m_onRead = std::move(hook);
        m_onReturn = std::move(returned);
        m_held = true;
    }

private:
    std::function<void()> m_onRead;
    std::function<void()> m_onReturn;
    mutable std::atomic<bool> m_held{false};
};

class GridHeaderNotice : public OstrelTest::WindowTest
{
};

TEST_F(GridHeaderNotice, AGridGoesOnlyOnceANoticeRunningOnItHasEnded)
{
    // A grid without a window runs its header's notices on the thread that changed the header: the
    // re-sort of a sort change reads the rows' objects there.
    CHeader header(false);
    header.Add(MakeColumn(1));
    CGrid* grid = new CGrid;
    grid->SetHeader(&header);
    HeldObject first, second;
    first.SetLong(1, 2);
    second.SetLong(1, 1);
    grid->Add(&first, ScrollableRootHandle, LastPositionHandle);
    grid->Add(&second, ScrollableRootHandle, LastPositionHandle);

    Signal entered, release, deleted;
    std::atomic<int> sequence{0};
    int readReturned = -1;   // inside the notice
    int gridDeleted = -1;
    first.HoldNextRead(
        [&] {
            entered.Set();
            release.Wait();
        },
        [&] { readReturned = sequence++; });
    std::thread changer([&] { header.SetSort(0, CSortInfo(1, true)); });
    ASSERT_TRUE(entered.Wait());
    std::thread destroyer([&] {
        delete grid;
        gridDeleted = sequence++;
        deleted.Set();
    });
    EXPECT_FALSE(deleted.Wait(kGridKeptWithin)) << "the grid went while the re-sort ran on its rows";
    release.Set();
    changer.join();
    destroyer.join();
    EXPECT_LT(readReturned, gridDeleted);
}

TEST_F(GridHeaderNotice, TheParentsHandlerOfACarriedNoticeMayTakeTheHeaderAway)
{
    OstrelTest::SetTestTimeLimit(20);
    CHeader header(false);
    header.Add(MakeColumn(1));
    header.Add(MakeColumn(2));
    CGrid grid;
    ASSERT_TRUE(grid.Create(_T("Grid"), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), Host(), 7));
    grid.SetHeader(&header);
    int resized = 0;
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NotifyColumnResized) {
            ++resized;
            // On this thread, while the thread that resized the column waits for this notice.
            grid.SetHeader(nullptr);
        }
        return false;
    });
    Signal done;
    std::thread changer([&] {
        header.GetColumnByFid(1)->SetWidth(80);
        header.GetColumnByFid(2)->SetWidth(90);
        done.Set();
        ::PostMessage(HostHwnd(), WM_NULL, 0, 0);   // wakes the pump below
    });
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return done.IsSet(); }, Signal::kPatience));
    changer.join();
    EXPECT_EQ(1, resized) << "the grid heard the first change only";
    EXPECT_EQ(nullptr, grid.GetHeader());
}

}  // namespace
