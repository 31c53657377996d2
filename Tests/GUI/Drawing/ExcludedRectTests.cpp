// The clip-exclusion guard: the rectangle is kept out while the guard lives and added back, whole,
// when it ends.
#include <Ostrel/GUI/ExcludedRect.h>

#include "PixelAsserts.h"

#include <gtest/gtest.h>

using namespace Ostrel::GUI;
using OstrelTest::Canvas;
using OstrelTest::PixelImage;

namespace {

using OstrelTest::kWhite;
using OstrelTest::kRed;
using OstrelTest::kBlue;

}  // namespace

TEST(ExcludedRectTest, KeepsTheRectangleOutWhileItLives)
{
    Canvas canvas(12, 10, kWhite);
    CDC dc;
    dc.Attach(canvas.GetDC());
    {
        CExcludedRect excluded(&dc, CRect(2, 3, 6, 7));
        dc.FillSolidRect(0, 0, 12, 10, kRed);
    }
    PixelImage image = canvas.Read();
    EXPECT_EQ(image.BoundsOf(kWhite), CRect(2, 3, 6, 7));
    EXPECT_EQ(image.CountOf(kWhite), 16);

    dc.FillSolidRect(0, 0, 12, 10, kBlue);
    EXPECT_EQ(canvas.Read().CountOf(kBlue), 12 * 10);
    dc.Detach();
}

TEST(ExcludedRectTest, AddsTheWholeRectangleBackEvenWhereItWasNotPaintableBefore)
{
    Canvas canvas(12, 10, kWhite);
    CDC dc;
    dc.Attach(canvas.GetDC());
    dc.IntersectClipRect(0, 0, 5, 5);
    { CExcludedRect excluded(&dc, CRect(3, 3, 8, 8)); }
    dc.FillSolidRect(0, 0, 12, 10, kBlue);
    dc.Detach();

    PixelImage image = canvas.Read();
    // The former clip region (0, 0)-(5, 5) united with (3, 3)-(8, 8).
    EXPECT_EQ(image.CountOf(kBlue), 25 + 25 - 4);
    EXPECT_TRUE(image.IsPixel(7, 7, kBlue));
    EXPECT_TRUE(image.IsPixel(7, 1, kWhite));
}
