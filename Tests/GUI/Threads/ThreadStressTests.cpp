// Every thread that may meet grids with windows at once (see ThreadStress.h), in both threading modes.
// The grids' parent window serves the other threads' calls inside some of its notices, as a parent
// that pumps messages in a handler does.
#include "ThreadStress.h"
#include "WindowTest.h"

#include <Ostrel/GUI/Grid.h>

#include <gtest/gtest.h>

namespace {

using namespace Ostrel::GUI;

constexpr unsigned kStressMs = 2000;
constexpr unsigned kPumpEveryNthNotice = 40;

// The grids' parent: it hears their notices and handles what is queued for its thread in some of them.
class PumpingParent : public CWnd
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            if (++m_notices % kPumpEveryNthNotice == 0)
                ThreadStress::PumpAWhile();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    unsigned m_notices = 0;
};

class ThreadStressWithWindows : public OstrelTest::WindowTest,
                                public testing::WithParamInterface<CPreferences::ThreadingMode>
{
};

TEST_P(ThreadStressWithWindows, EveryThreadAtOnceLeavesConsistentRowsWithTheLastReportedValues)
{
    const unsigned duration = ThreadStress::Duration(kStressMs);
    OstrelTest::SetTestTimeLimit(60 + 2 * duration / 1000);
    PumpingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), NULL, WS_CHILD | WS_VISIBLE, HostClientRect(), Host(), 1));
    const ThreadStress::Plan plan{GetParam(), 3, 1, 2};
    ThreadStress::Run(plan, ThreadStress::Seed(), duration, [&parent](size_t place) {
        CGrid* grid = new CGrid;
        const int left = static_cast<int>(place) * 160;
        EXPECT_TRUE(grid->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(left, 0, left + 150, 400), &parent,
                                 static_cast<UINT>(100 + place)));
        return grid;
    });
    parent.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Modes, ThreadStressWithWindows,
                         testing::Values(CPreferences::DirectAccess, CPreferences::MemorizedValues),
                         [](const testing::TestParamInfo<CPreferences::ThreadingMode>& info) {
                             return info.param == CPreferences::DirectAccess ? "DirectAccess" : "MemorizedValues";
                         });

}  // namespace
