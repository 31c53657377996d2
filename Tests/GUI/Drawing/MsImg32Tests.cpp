// The run-time binding of msimg32.dll: the colour mix, translucent fills and the forwarders, with the
// library present (as on every Windows since 98). Its absence is tested by a program of its own.
#include <Ostrel/GUI/MsImg32.h>

#include "PixelAsserts.h"
#include "TestResources.h"

#include <afxcmn.h>

#include <gtest/gtest.h>

using namespace Ostrel::GUI;
using OstrelTest::Canvas;
using OstrelTest::PixelImage;
using OstrelTest::PixelIs;

TEST(MsImg32Test, ColourMixWeighsTheUpperColourByAlphaPerChannel)
{
    struct Case
    {
        unsigned long below, over;
        unsigned char alpha;
        unsigned long mixed;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 128, 0x808080},
        {0x123456, 0xABCDEF, 0, 0x123456},
        {0x123456, 0xABCDEF, 255, 0xABCDEF},
        // Red below, blue over: each channel keeps its place.
        {0x0000FF, 0xFF0000, 51, 0x3300CC},
        // Truncated, not rounded: (200 * 100 + 0 * 155) / 255 = 78.4.
        {0x000000, 0x0000C8, 100, 0x00004E},
        // The top byte of the inputs never reaches the result.
        {0xFF000000, 0xFF000000, 128, 0x000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMsImg32::AlphaBlend(c.below, c.over, c.alpha), c.mixed)
            << std::hex << c.below << " under " << c.over << " at " << std::dec << int(c.alpha);
}

TEST(MsImg32Test, TranslucentFillCoversExactlyItsRectangle)
{
    ASSERT_TRUE(CMsImg32::IsAvailable());
    Canvas canvas(12, 10, RGB(255, 255, 255));
    CDC dc;
    dc.Attach(canvas.GetDC());
    EXPECT_TRUE(CMsImg32::AlphaBlend(dc, CRect(2, 3, 7, 8), RGB(0, 0, 0), 128));
    const COLORREF textColor = dc.GetTextColor();
    dc.Detach();

    PixelImage image = canvas.Read();
    EXPECT_EQ(image.BoundsOfAllBut(RGB(255, 255, 255)), CRect(2, 3, 7, 8));
    EXPECT_TRUE(PixelIs(image, 2, 3, RGB(127, 127, 127), 1));
    EXPECT_TRUE(PixelIs(image, 6, 7, RGB(127, 127, 127), 1));
    EXPECT_EQ(textColor, GetTextColor(canvas.GetDC()));
}

TEST(MsImg32Test, ForwardersReachTheSystemFunctions)
{
    Canvas target(8, 4, RGB(255, 255, 255));
    Canvas source(8, 4, RGB(0, 255, 0));
    SetPixel(source.GetDC(), 1, 1, RGB(255, 0, 0));
    EXPECT_NE(CMsImg32::TransparentBlt(target.GetDC(), 0, 0, 8, 4, source.GetDC(), 0, 0, 8, 4, RGB(0, 255, 0)), 0);
    PixelImage image = target.Read();
    EXPECT_EQ(image.BoundsOfAllBut(RGB(255, 255, 255)), CRect(1, 1, 2, 2));  // the key colour stays out

    TRIVERTEX vertices[2] = {{0, 0, 0xFF00, 0, 0, 0}, {8, 4, 0, 0, 0xFF00, 0}};
    GRADIENT_RECT mesh = {0, 1};
    EXPECT_NE(CMsImg32::GradientFill(target.GetDC(), vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_H), 0);
    image = target.Read();
    EXPECT_GT(GetRValue(image.GetPixel(0, 0)), 200);
    EXPECT_GT(GetBValue(image.GetPixel(7, 0)), 200);

    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, 0};
    EXPECT_NE(CMsImg32::AlphaBlend(target.GetDC(), 0, 0, 8, 4, source.GetDC(), 0, 0, 8, 4, blend), 0);
    EXPECT_TRUE(PixelIs(target.Read(), 1, 1, RGB(255, 0, 0)));
}

TEST(MsImg32Test, LoadsAStripOfSquareImagesAsHighAsTheBitmap)
{
    CImageList list;
    ASSERT_TRUE(CMsImg32::Load32BitImage(list, IDB_STRIP_64X16, true, RGB(255, 0, 255)));
    ASSERT_EQ(list.GetImageCount(), 4);
    IMAGEINFO info = {};
    ASSERT_TRUE(list.GetImageInfo(2, &info));
    EXPECT_EQ(CRect(info.rcImage).Size(), CSize(16, 16));

    // The third image is blue, and the mask colour is left out.
    Canvas canvas(16, 16, RGB(255, 255, 255));
    CDC dc;
    dc.Attach(canvas.GetDC());
    list.Draw(&dc, 2, CPoint(0, 0), ILD_TRANSPARENT);
    dc.Detach();
    PixelImage image = canvas.Read();
    EXPECT_TRUE(PixelIs(image, 5, 5, RGB(0, 0, 255)));
    EXPECT_TRUE(PixelIs(image, 0, 0, RGB(255, 255, 255)));
}

TEST(MsImg32Test, AFailedLoadLeavesTheListAsItWas)
{
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32, 1, 1));
    const HIMAGELIST before = list.GetSafeHandle();
    EXPECT_FALSE(CMsImg32::Load32BitImage(list, IDB_TALL_16X32, false, 0));  // narrower than tall
    EXPECT_FALSE(CMsImg32::Load32BitImage(list, 4242, false, 0));            // no such resource
    EXPECT_EQ(list.GetSafeHandle(), before);

    EXPECT_TRUE(CMsImg32::Load32BitImage(list, IDB_STRIP_64X16, false, 0));
    EXPECT_NE(list.GetSafeHandle(), before);
    EXPECT_EQ(list.GetImageCount(), 4);
}
