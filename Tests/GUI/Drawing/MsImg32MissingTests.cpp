// Runs with msimg32.dll refused by the loader: the translucent drawing gives up, the colour mix works.
#include <Ostrel/GUI/MsImg32.h>

#include "PixelAsserts.h"

#include <gtest/gtest.h>

using namespace Ostrel::GUI;
using OstrelTest::Canvas;

TEST(MsImg32MissingTest, TheLibraryIsReallyMissing)
{
    EXPECT_EQ(LoadLibrary(_T("msimg32.dll")), HMODULE(NULL));
    // IsAvailable agrees with the refused load, so the false answers below come from the missing
    // library.
    EXPECT_FALSE(CMsImg32::IsAvailable());
}

TEST(MsImg32MissingTest, TranslucentDrawingAnswersNoAndDrawsNothing)
{
    Canvas canvas(8, 6, RGB(255, 255, 255));
    CDC dc;
    dc.Attach(canvas.GetDC());
    EXPECT_FALSE(CMsImg32::AlphaBlend(dc, CRect(1, 1, 5, 5), RGB(0, 0, 0), 128));
    dc.Detach();

    Canvas source(8, 6, RGB(0, 0, 0));
    // Full constant opacity: had this blend drawn, black would cover the white canvas.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, 0};
    EXPECT_EQ(CMsImg32::AlphaBlend(canvas.GetDC(), 0, 0, 8, 6, source.GetDC(), 0, 0, 8, 6, blend), 0);
    EXPECT_EQ(CMsImg32::TransparentBlt(canvas.GetDC(), 0, 0, 8, 6, source.GetDC(), 0, 0, 8, 6, 0), 0);
    // A black gradient over the whole canvas, drawn only if the library were there.
    TRIVERTEX vertices[2] = {{0, 0, 0, 0, 0, 0}, {8, 6, 0, 0, 0, 0}};
    GRADIENT_RECT mesh = {0, 1};
    EXPECT_EQ(CMsImg32::GradientFill(canvas.GetDC(), vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_H), 0);
    // All 48 pixels still white: none of the four calls drew anything.
    EXPECT_EQ(canvas.Read().CountOf(RGB(255, 255, 255)), 8 * 6);
}

TEST(MsImg32MissingTest, TheColourMixNeedsNoLibrary)
{
    // Black and white mixed at 128 give 0x80 in each channel, computed with no library loaded.
    EXPECT_EQ(CMsImg32::AlphaBlend(0x000000, 0xFFFFFF, 128), 0x808080u);
}
