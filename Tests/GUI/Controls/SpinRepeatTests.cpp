// The auto-repeat of a held spin button, driven tick by tick: the delays it asks the timer for.
#include "Controls/SpinRepeat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Ostrel::GUI::CSpinRepeat;

// The delays asked for: the press, then one per tick while held; 0 once the button is let go.
std::vector<int> DelaysOf(CSpinRepeat& repeat, int heldTicks)
{
    std::vector<int> delays{repeat.Press()};
    for (int i = 0; i < heldTicks; ++i)
        delays.push_back(repeat.Tick(true));
    delays.push_back(repeat.Tick(false));
    return delays;
}

TEST(SpinRepeat, AHeldButtonRepeatsAfterHalfASecondThenFasterDownToEvery30Ms)
{
    CSpinRepeat repeat;
    EXPECT_EQ(500, repeat.GetPeriod());
    const std::vector<int> expected = {500, 170, 140, 110, 80, 50, 30, 30, 30, 0};
    EXPECT_EQ(expected, DelaysOf(repeat, 8));
    // Let go, the repeat is idle; the next press starts the same sequence.
    EXPECT_EQ(500, repeat.GetPeriod());
    EXPECT_EQ(expected, DelaysOf(repeat, 8));
}

TEST(SpinRepeat, LeavingTheHalfOrReleasingStopsTheRepeat)
{
    CSpinRepeat repeat;
    const std::vector<int> leftAtOnce = {500, 0};
    EXPECT_EQ(leftAtOnce, DelaysOf(repeat, 0));

    repeat.Press();
    EXPECT_EQ(170, repeat.Tick(true));
    repeat.Stop();
    EXPECT_EQ(500, repeat.GetPeriod());
    // A stray tick after the stop asks for nothing more.
    EXPECT_EQ(0, repeat.Tick(false));
}

}  // namespace
