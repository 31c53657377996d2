// The rubber band held below the rows scrolls the view on each tick of the auto-scroll timer, and the
// rows scrolled out above the view stay selected. The cursor is the desktop's: these tests run alone.
#include "InteractionTestSupport.h"

namespace {

using namespace Ostrel::GUI;
using GridTest::Names;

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

}  // namespace
