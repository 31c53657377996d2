// The grid's highlight on a recording host: the requests' deadlines on the rows and the one timer
// they share, the tick that serves only the rows in view, and the settings. The rows are a grid's
// own, without a window; the host says which of them are in view, and time comes from the test's
// clock.
#include "Paint/GridHighlight.h"
#include "TickCount.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::FidAll;
using Calls = std::vector<std::string>;

// The test's clock: HighlightClock hands this counter to the highlight as its tick source, so time
// passes only when Advance moves it, and every deadline and timer period below follows from those
// steps alone.
std::atomic<unsigned long long> g_highlightClock{0};
unsigned long long HighlightClock() { return g_highlightClock; }

// Records timer and repaint requests as strings in call order. GetRowsInView reports
// firstInView..lastInView only for the scrollable context and -1 for both ends otherwise, so only
// scrollable rows can be in view for a tick.
class RecordingHighlightHost final : public IHighlightHost
{
public:
    explicit RecordingHighlightHost(CGrid& grid) : m_grid(grid) {}

    // The window flag is what the highlight checks before scheduling;
    // WithoutAWindowNothingIsScheduledAndNoTickRuns clears it.
    bool HasWindow() override { return window; }
    void SetHighlightTimer(UINT period) override { calls.push_back("set " + std::to_string(period)); }
    void KillHighlightTimer() override { calls.push_back("kill"); }
    void GetRowsInView(ContextType context, int& first, int& last) override
    {
        first = context == ScrollableContext ? firstInView : -1;
        last = context == ScrollableContext ? lastInView : -1;
    }
    // Rows come straight from the fixture's grid, so the deadlines the highlight sets are the ones
    // DeadlineIn reads back.
    CGridItem* GetItem(int row, ContextType context) override { return m_grid.GetItem(row, context); }
    void RepaintAll() override { calls.push_back("repaint"); }

    bool window = true;
    int firstInView = 0;
    int lastInView = 1;
    Calls calls;

private:
    CGrid& m_grid;
};

// Four scrollable rows of a grid without a window; rows 0 and 1 in view.
class GridHighlight : public testing::Test
{
protected:
    // Members are built in declaration order: grid, then the host that keeps a reference to it,
    // then the highlight that keeps a reference to the host. Reordering the members would bind a
    // reference to an object not yet constructed.
    GridHighlight() : m_host(m_grid), m_highlight(m_host) {}

    void SetUp() override
    {
        // The tick source is installed before any request, so every deadline is taken from the
        // test clock.
        Ostrel::Common::Detail::SetTickSource(&HighlightClock);
        g_highlightClock = 9000000000ull;
        for (int i = 0; i < 4; ++i) {
            // The grid gets raw pointers while m_objects owns the objects; m_objects is declared
            // first, so it is destroyed after the grid, and TearDown empties the grid before
            // either goes.
            m_objects.emplace_back(new CDynamicObject(false));
            m_grid.Add(m_objects.back().get(), ScrollableRootHandle, LastPositionHandle);
        }
    }
    void TearDown() override
    {
        m_grid.DeleteAll(AllContexts);
        // Removes this fixture's clock so the source installed here does not outlive the fixture.
        Ostrel::Common::Detail::SetTickSource(nullptr);
    }

    CGridItem* Row(int row) { return m_grid.GetItem(row, ScrollableContext); }
    // The row's earliest deadline in milliseconds from now, -1 for none.
    int DeadlineIn(int row)
    {
        // GetNextDeadline is an absolute tick, so the current tick time is subtracted; a request
        // of 5 ms made at tick T stores T+5 and gives 5 here, 1 once Advance(4) has run.
        const int deadline = Row(row)->GetNextDeadline();
        return deadline == -1 ? -1 : deadline - CGridItem::GetTickTime();
    }
    void Advance(int ms) { g_highlightClock += static_cast<unsigned>(ms); }
    // Moves the recorded calls out, so each check sees only the calls since the previous take.
    Calls TakeCalls() { return std::move(m_host.calls); }

    std::vector<std::unique_ptr<CDynamicObject>> m_objects;
    CGrid m_grid;
    RecordingHighlightHost m_host;
    CGridHighlight m_highlight;
};

// Trace: a 5 ms request sets the shortest timer, 10, while its row keeps 5; the 300 ms request
// and, 4 ms later, a 100 ms one need no new timer because 6 ms remain. Row 0 then shows 1, the 5
// ms deadline less the 4 ms passed. A 0 ms request stores no deadline and asks for no timer.
TEST_F(GridHighlight, RequestsLeaveDeadlinesOnTheirRowsAndShareOneTimerThatNeverRunsFasterThan10Ms)
{
    m_highlight.RepaintLater(Row(0), 1, 5);
    EXPECT_EQ(5, DeadlineIn(0)) << "the deadline itself is not raised";
    EXPECT_EQ(Calls{"set 10"}, TakeCalls());
    m_highlight.RepaintLater(Row(1), FidAll, 300);
    EXPECT_EQ(300, DeadlineIn(1)) << "the row's own deadline";
    Advance(4);
    m_highlight.RepaintLater(Row(0), 2, 100);
    EXPECT_EQ(Calls{}, TakeCalls()) << "the pending timer fires early enough for both";
    EXPECT_EQ(6, m_highlight.GetTimerRemaining());
    EXPECT_EQ(1, DeadlineIn(0)) << "the earliest of the row's deadlines";

    m_highlight.RepaintLater(Row(2), 1, 0);
    EXPECT_EQ(-1, DeadlineIn(2)) << "a repaint now is none for later";
    EXPECT_EQ(Calls{}, TakeCalls());
}

TEST_F(GridHighlight, WithoutAWindowNothingIsScheduledAndNoTickRuns)
{
    // Without a window a request stores no deadline and a tick asks for no timer and no repaint.
    m_host.window = false;
    m_highlight.RepaintLater(Row(0), 1, 50);
    EXPECT_EQ(-1, DeadlineIn(0));
    m_highlight.OnTimer();
    EXPECT_EQ(Calls{}, TakeCalls());
    EXPECT_EQ(-1, m_highlight.GetTimerRemaining());
}

// Trace: deadlines of 10, 40 and 20 ms on rows 0, 1 and 3. At 10 ms the tick kills the timer,
// serves row 0 and sets 30, the 40 ms deadline of row 1 less 10, though row 3 falls due sooner
// outside the view. At 40 ms row 1 is served and no timer is set. Row 3, 20 ms overdue, is served
// by the first tick after it comes into view.
TEST_F(GridHighlight, ATickServesTheRowsInViewAndWaitsForTheEarliestDeadlineLeftInView)
{
    m_highlight.RepaintLater(Row(0), 1, 10);
    m_highlight.RepaintLater(Row(1), 1, 40);
    m_highlight.RepaintLater(Row(3), 1, 20);   // out of view
    TakeCalls();

    Advance(10);
    m_highlight.OnTimer();
    EXPECT_EQ((Calls{"kill", "set 30"}), TakeCalls()) << "row 1's deadline, not the sooner one out of view";
    EXPECT_EQ(-1, DeadlineIn(0)) << "served";
    EXPECT_EQ(10, DeadlineIn(3)) << "kept until its row is in view";

    Advance(30);
    m_highlight.OnTimer();
    EXPECT_EQ(Calls{"kill"}, TakeCalls()) << "no deadline left in view: the chain ends";
    EXPECT_EQ(-1, DeadlineIn(1));

    m_host.firstInView = 2;
    m_host.lastInView = 3;
    m_highlight.OnTimer();
    EXPECT_EQ(Calls{"kill"}, TakeCalls());
    EXPECT_EQ(-1, DeadlineIn(3)) << "served once its row came into view";
}

TEST_F(GridHighlight, NewSettingsRepaintTheWholeWindowTheSwitchAndALoadDoNot)
{
    // The defaults: highlighting off and a period of 2000.
    EXPECT_FALSE(m_highlight.CanHighlight());
    EXPECT_EQ(2000, m_highlight.GetHighlightSettings().GetHighlightPeriod());
    // Switching highlighting on asks for no repaint.
    m_highlight.AllowHighlight(true);
    EXPECT_TRUE(m_highlight.CanHighlight());
    EXPECT_EQ(Calls{}, TakeCalls());

    // New settings repaint the whole window at once.
    m_highlight.SetHighlightSettings(
        CHighlightSettings(500, RGB(1, 2, 3), RGB(4, 5, 6), 10, 20, 0, CHighlightSettings::HighlightBackSolid));
    EXPECT_EQ(Calls{"repaint"}, TakeCalls());
    EXPECT_EQ(500, m_highlight.GetSettings().settings.GetHighlightPeriod());

    CGridHighlight::CSettings loaded;
    loaded.settings.SetHighlightPeriod(700);
    // Taking archive settings repaints nothing and replaces the switch as well: the loaded default
    // turns highlighting back off while the period becomes 700.
    m_highlight.TakeSettings(loaded);
    EXPECT_EQ(Calls{}, TakeCalls());
    EXPECT_FALSE(m_highlight.CanHighlight());
    EXPECT_EQ(700, m_highlight.GetHighlightSettings().GetHighlightPeriod());
}

}  // namespace
