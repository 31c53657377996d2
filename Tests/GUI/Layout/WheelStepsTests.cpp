// How a wheel turn scrolls: the steps of a delta at the user's lines per notch.
#include "Layout/WheelScroll.h"

#include <gtest/gtest.h>

namespace {

using Ostrel::GUI::CWheelSteps;
using Ostrel::GUI::GetWheelSteps;

// Each case is a wheel delta, the lines per notch, and the expected scroll code and step count.
// Positive deltas scroll up and negative ones down. A lines value of -1 switches to page codes.
TEST(WheelSteps, ADeltaBecomesLineOrPageSteps)
{
    struct Case
    {
        int delta;
        int lines;
        UINT code;
        int count;
    };
    // Fractions are dropped: 60 at 3 lines is 1.5 lines and expects 1, 30 at 3 is 0.75 and expects
    // 0, 60 at -1 is half a page and expects none, and 0 lines expects no step.
    for (const Case& c : {Case{120, 3, SB_LINEUP, 3}, Case{-120, 3, SB_LINEDOWN, 3}, Case{60, 3, SB_LINEUP, 1},
                          Case{-60, 3, SB_LINEDOWN, 1}, Case{30, 3, SB_LINEUP, 0}, Case{120, -1, SB_PAGEUP, 1},
                          Case{-240, -1, SB_PAGEDOWN, 2}, Case{60, -1, SB_PAGEUP, 0}, Case{360, 1, SB_LINEUP, 3},
                          Case{120, 0, SB_LINEUP, 0}}) {
        const CWheelSteps steps = GetWheelSteps(c.delta, c.lines);
        EXPECT_EQ(c.count, steps.count) << c.delta << " at " << c.lines;
        // A zero count carries no direction, so the code is compared only when steps are expected.
        if (c.count > 0) {
            EXPECT_EQ(c.code, steps.code) << c.delta << " at " << c.lines;
        }
    }
}

}  // namespace
