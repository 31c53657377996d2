// The pressed mouse held beyond the rows scrolls the view on each tick of the auto-scroll timer: the
// rubber band, whose rows scrolled out above the view stay selected, and an OLE drag over the grid.
// The cursor is the desktop's: these tests run alone.
#include "DragDriver.h"
#include "InteractionTestSupport.h"
#include "SyntheticInput.h"
#include "TimerTicks.h"

#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DropTarget.h>

#include <vector>

namespace {

using namespace Ostrel::GUI;
using GridTest::Names;
namespace Input = OstrelTest::Input;

// The grid window's auto-scroll timer.
constexpr UINT_PTR kAutoScrollTimer = 1;

class GridAutoScroll : public GridTest::Interaction
{
protected:
    void TearDown() override
    {
        SetLeftButton(false);
        GridTest::Interaction::TearDown();
    }

    static void SetLeftButton(bool down)
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_LBUTTON] = down ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }

    void Tick() { grid.SendMessage(WM_TIMER, kAutoScrollTimer, 0); }
};

TEST_F(GridAutoScroll, TheBandKeepsTheRowsScrolledOutAboveTheView)
{
    AddRows(0, 40);
    const CRect area = grid.GetContextVisibleRect(ScrollableContext);
    ASSERT_FALSE(area.IsRectEmpty()) << "the rows have their place on screen";
    const CPoint press = grid.GetLineVisibleRect(Row("s2")).CenterPoint();
    const CPoint below(press.x + 10, area.bottom + 30);
    Mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
    SetLeftButton(true);
    CPoint screen = below;
    grid.ClientToScreen(&screen);
    ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
    Mouse(WM_MOUSEMOVE, below, MK_LBUTTON);
    for (int tick = 0; tick < 5; ++tick)
        Tick();
    const int first = grid.GetFirstVisibleRow();
    EXPECT_GT(first, 2) << "the view scrolled down";
    const int last = grid.GetLastVisibleRow(ScrollableContext);
    Names expected;
    for (int row = 2; row <= last; ++row)
        expected.push_back("s" + std::to_string(row));
    EXPECT_EQ(expected, Selection()) << "from the pressed row, scrolled out above, to the bottom of the view";
    SetLeftButton(false);
    Mouse(WM_LBUTTONUP, below);
    Tick();
    EXPECT_EQ(first, grid.GetFirstVisibleRow()) << "the release stopped the scrolling";
}

// Takes any drag and drops nothing of it: the grid's own side of the drop runs in full. It notes the
// moves it is told of, for the drag's steps to wait for.
class AcceptingDrops : public CDragDrop
{
public:
    DWORD OnDragEnter(const CDropTarget& target) override
    {
        moves.Note(target.GetPoint());
        return DROPEFFECT_COPY;
    }
    DWORD OnDragOver(const CDropTarget& target) override
    {
        moves.Note(target.GetPoint());
        return DROPEFFECT_COPY;
    }
    bool CanDrop(const CDropTarget&) const override { return true; }
    BOOL OnDrop(const CDropTarget&, DWORD) override
    {
        ++drops;
        return TRUE;
    }
    int drops = 0;
    OstrelTest::CMovesSeen moves;
};

// A drag that comes from outside the grid scrolls it while the cursor is held beyond its rows, as the
// pressed mouse of a rubber band does; the end of the drag, dropped on the grid or beside it, stops
// the scroll, and a rubber band scrolls again afterwards. The cursor stays over the rows until the grid
// was told of it there, and beyond them until the timer has ticked there: however slowly the machine
// runs, the drag does what each case says.
TEST_F(GridAutoScroll, ADragFromElsewhereScrollsTheGridUntilItEnds)
{
    AddRows(0, 40);
    AcceptingDrops drops;
    grid.SetDragDrop(&drops);
    grid.AllowDragAndDrop(true);
    OstrelTest::CTextDragSource source;
    ASSERT_TRUE(source.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(400, 20, 500, 120), Host(), 9));
    const OstrelTest::CTimerTicks ticks(grid.GetSafeHwnd(), kAutoScrollTimer);
    using OstrelTest::CDragDriver;
    CRect client;
    grid.GetClientRect(&client);
    const CRect area = grid.GetContextVisibleRect(ScrollableContext);
    const CPoint rows = area.CenterPoint();
    struct Case
    {
        const char* what;
        int firstBefore;
        CPoint held;          // client coordinates of the grid
        bool dropOnGrid;
        bool down;
    };
    const Case cases[] = {
        {"held below the grid, released beside it", 0, CPoint(rows.x, client.bottom + 40), false, true},
        {"held below the grid, dropped on it", 0, CPoint(rows.x, client.bottom + 40), true, true},
        {"held over the header, dropped on the grid", 30, CPoint(rows.x, area.top - 17), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.SetFirstVisibleRow(c.firstBefore);
        ASSERT_EQ(c.firstBefore, grid.GetFirstVisibleRow());
        const int dropsBefore = drops.drops;
        // Held beyond the rows until a tick was handled there (a tick is counted when it is taken, so
        // the second one taken follows a first one handled). Beside the grid, the first tick there
        // ends the scroll (the cursor left the grid's sides) before the button is released.
        const POINT beside = OstrelTest::ScreenPoint(source, CPoint(50, 50));
        std::vector<CDragDriver::Step> steps = {
            {OstrelTest::ScreenPoint(grid, rows), drops.moves.At(rows)},
            {OstrelTest::ScreenPoint(grid, c.held), CDragDriver::Grown(ticks.Count(), 2)},
        };
        if (c.dropOnGrid)
            steps.push_back({OstrelTest::ScreenPoint(grid, rows), drops.moves.At(rows)});
        else
            steps.push_back({beside, CDragDriver::Grown(ticks.Count(), 1)});
        Input::Activate(HostHwnd());
        {
            CDragDriver driver(beside, steps);
            source.m_pDriver = &driver;
            EXPECT_TRUE(OstrelTest::PumpUntil([&] { return source.m_nDrags > 0; }, 20000)) << "the drag ran";
            EXPECT_TRUE(driver.Finish()) << "stuck at step " << driver.StuckStep();
            source.m_pDriver = nullptr;
            source.m_nDrags = 0;
        }
        OstrelTest::PumpPending();
        const int first = grid.GetFirstVisibleRow();
        if (c.down)
            EXPECT_GT(first, c.firstBefore) << "the view scrolled down";
        else
            EXPECT_LT(first, c.firstBefore) << "the view scrolled up";
        EXPECT_EQ(c.dropOnGrid ? dropsBefore + 1 : dropsBefore, drops.drops);
        EXPECT_FALSE(::KillTimer(grid.GetSafeHwnd(), kAutoScrollTimer)) << "the scroll ended with the drag";
        // A rubber band held below the rows sets the timer again: the scroll is not taken for running.
        const CPoint press = grid.GetLineVisibleRect(grid.GetItem(first, ScrollableContext)).CenterPoint();
        Mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
        SetLeftButton(true);
        Mouse(WM_MOUSEMOVE, CPoint(rows.x, area.bottom + 30), MK_LBUTTON);
        EXPECT_TRUE(::KillTimer(grid.GetSafeHwnd(), kAutoScrollTimer)) << "the rubber band's scroll started";
        SetLeftButton(false);
        Mouse(WM_LBUTTONUP, CPoint(rows.x, area.bottom + 30));
    }
    grid.SetDragDrop(nullptr);
}

}  // namespace
