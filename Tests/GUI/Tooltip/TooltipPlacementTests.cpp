// Where a tooltip window goes beside the cursor, and how it is kept on the virtual screen.
#include "Tooltip/TooltipPlacement.h"

#include <gtest/gtest.h>

namespace {

using Ostrel::GUI::CTooltipSettings;
using Ostrel::GUI::KeepOnScreen;
using Ostrel::GUI::PlaceTooltip;

TEST(TooltipPlacement, EachPositionUsesItsOwnOffsetAndTheCappedCursorSize)
{
    struct Case
    {
        int position;
        CRect placed;
    };
    // Cursor (100, 200), window 41 x 21, offset (3, 7), cursor 22 x 20.
    const Case cases[] = {
        {CTooltipSettings::PositionAbove, CRect(CPoint(100 - 20, 200 - 21 - 7), CSize(41, 21))},
        {CTooltipSettings::PositionBelow, CRect(CPoint(100 - 20, 200 + 7 + 20), CSize(41, 21))},
        {CTooltipSettings::PositionLeft, CRect(CPoint(100 - 41 - 3, 200 - 10), CSize(41, 21))},
        {CTooltipSettings::PositionRight, CRect(CPoint(100 + 3 + 22, 200 - 10), CSize(41, 21))},
        {4, CRect(CPoint(0, 0), CSize(41, 21))},
        {-1, CRect(CPoint(0, 0), CSize(41, 21))},
    };
    for (const Case& c : cases) {
        CTooltipSettings settings;
        settings.SetToolTipOffset(CSize(3, 7));
        settings.SetPosition(static_cast<CTooltipSettings::Position>(c.position));
        EXPECT_EQ(c.placed, PlaceTooltip(CPoint(100, 200), CSize(41, 21), settings, CSize(22, 20))) << c.position;
    }
}

TEST(TooltipPlacement, AWindowIsMovedOntoTheVirtualScreenKeepingItsSize)
{
    // A virtual screen with a monitor left of the primary one.
    const CRect screen(-1280, 0, 1024, 768);
    struct Case
    {
        CRect rect;
        CRect kept;
    };
    const Case cases[] = {
        {CRect(10, 10, 60, 30), CRect(10, 10, 60, 30)},
        {CRect(1000, 10, 1050, 30), CRect(974, 10, 1024, 30)},
        {CRect(-1300, 10, -1250, 30), CRect(-1280, 10, -1230, 30)},
        {CRect(-100, -5, -50, 15), CRect(-100, 0, -50, 20)},
        {CRect(500, 760, 550, 780), CRect(500, 748, 550, 768)},
        {CRect(-1300, 760, 1100, 780), CRect(-1280, 748, 1120, 768)},   // wider than the screen: left edge wins
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kept, KeepOnScreen(c.rect, screen)) << c.rect.left << "," << c.rect.top;
}

}  // namespace
