// The tooltip window beside the real cursor: placed by the grid's settings and kept on the screen.
#include "TooltipTestSupport.h"

#include "Tooltip/TooltipPlacement.h"

#include <Ostrel/GUI/TooltipSettings.h>

#include <algorithm>

namespace {

using namespace TooltipTest;

// The test moves the real cursor with SetCursorPos, so SetUp saves its position and TearDown puts
// it back.
class TooltipOnDesktop : public TooltipFixture
{
protected:
    void SetUp() override
    {
        TooltipFixture::SetUp();
        AddColumn(1, 100);
        ::GetCursorPos(&m_savedCursor);
    }
    void TearDown() override
    {
        ::SetCursorPos(m_savedCursor.x, m_savedCursor.y);
        TooltipFixture::TearDown();
    }

    POINT m_savedCursor = {};
};

TEST_F(TooltipOnDesktop, ActivatePlacesTheWindowBesideTheCursorAndKeepsItOnTheScreen)
{
    CGridItem* row = AddRow(_T("a tooltip text"));
    const CGridLine line = Line(row);
    CGridCell cell = Cell(line, 1);
    CTooltipCtrl window(false);
    ASSERT_TRUE(window.Attach(m_grid));
    // Every expected rectangle reuses this size for the cell; the placement changes only the
    // top-left corner.
    const CSize size = window.GetSize(m_grid, cell);
    // The virtual screen spans all monitors, so its left and top may be negative.
    const CRect screen(CPoint(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN)),
                       CSize(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)));
    // The cursor's height, capped at 22, is how far below the hotspot a window placed below is
    // moved, on top of the offset.
    const int cursorHeight = std::min(::GetSystemMetrics(SM_CYCURSOR), 22);
    // A vertical offset of 4 separates the cursor and the window in every case.
    m_grid.GetTooltipSettings().SetToolTipOffset(CSize(0, 4));
    struct Case
    {
        CPoint cursor;
        CTooltipSettings::Position position;
        CPoint topLeft;
    };
    // At (300,300) above, the window is centred (300 - cx/2) and ends 4 above the cursor. Near the
    // right edge, it is pushed left until its right side meets screen.right. Near the top-left
    // corner, both coordinates are clamped to the screen's corner.
    const Case cases[] = {
        {CPoint(300, 300), CTooltipSettings::PositionAbove, CPoint(300 - size.cx / 2, 300 - size.cy - 4)},
        {CPoint(300, 300), CTooltipSettings::PositionBelow, CPoint(300 - size.cx / 2, 300 + 4 + cursorHeight)},
        {CPoint(screen.right - 2, 300), CTooltipSettings::PositionAbove, CPoint(screen.right - size.cx, 300 - size.cy - 4)},
        {CPoint(screen.left + 1, screen.top + 1), CTooltipSettings::PositionAbove, screen.TopLeft()},
    };
    for (const Case& c : cases) {
        m_grid.GetTooltipSettings().SetPosition(c.position);
        ASSERT_TRUE(::SetCursorPos(c.cursor.x, c.cursor.y));
        EXPECT_TRUE(window.Activate(m_grid, cell));
        CRect placed;
        window.GetWindowRect(&placed);
        EXPECT_EQ(CRect(c.topLeft, size), placed) << c.cursor.x << "," << c.cursor.y;
    }
    window.Detach();
}

}  // namespace
