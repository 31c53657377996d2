// CDC mapping modes: conversions between logical and device units, and stretching under them.
#include <afxwin.h>

#include "PixelAsserts.h"

#include <gtest/gtest.h>

using OstrelTest::Canvas;
using OstrelTest::PixelImage;

namespace {

using OstrelTest::kWhite;
using OstrelTest::kRed;

// Logical 100 x 100 onto device 200 x 300: isotropic mode keeps the aspect, so both axes scale by 2.
TEST(DCMapping, IsotropicModeScalesBothAxesAlike)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    EXPECT_EQ(dc.SetMapMode(MM_ISOTROPIC), MM_TEXT);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(CSize(200, 300));
    EXPECT_EQ(dc.GetMapMode(), MM_ISOTROPIC);
    EXPECT_EQ(dc.GetWindowExt(), CSize(100, 100));

    CPoint points[2] = {CPoint(10, 20), CPoint(0, 0)};
    dc.LPtoDP(points, 2);
    EXPECT_EQ(points[0], CPoint(20, 40));
    dc.DPtoLP(points, 2);
    EXPECT_EQ(points[0], CPoint(10, 20));

    CSize size(30, 40);
    dc.LPtoDP(&size);
    EXPECT_EQ(size, CSize(60, 80));
    dc.DPtoLP(&size);
    EXPECT_EQ(size, CSize(30, 40));

    EXPECT_EQ(dc.SetViewportOrg(5, 5), CPoint(0, 0));
    CRect rc(0, 0, 10, 10);
    dc.LPtoDP(&rc);
    EXPECT_EQ(rc, CRect(5, 5, 25, 25));
    dc.DPtoLP(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 10, 10));
}

// The printing path: a band of a bitmap stretched under MM_ISOTROPIC onto the target.
TEST(DCMapping, StretchBltUnderIsotropicMappingScalesThePicture)
{
    Canvas source(10, 10);
    CDC* pSource = CDC::FromHandle(source.GetDC());
    pSource->FillSolidRect(0, 0, 5, 5, kRed);

    Canvas target(40, 40);
    CDC* pTarget = CDC::FromHandle(target.GetDC());
    int nSaved = pTarget->SaveDC();
    pTarget->SetMapMode(MM_ISOTROPIC);
    pTarget->SetWindowExt(10, 10);
    pTarget->SetViewportExt(20, 20);
    ASSERT_TRUE(pTarget->StretchBlt(0, 0, 10, 10, pSource, 0, 0, 10, 10, SRCCOPY));
    pTarget->RestoreDC(nSaved);

    PixelImage image = target.Read();
    EXPECT_EQ(image.BoundsOf(kRed), CRect(0, 0, 10, 10));
    EXPECT_EQ(image.BoundsOfAllBut(kWhite), CRect(0, 0, 10, 10));
    EXPECT_EQ(image.CountOf(kWhite, CRect(0, 0, 20, 20)), 400 - 100);
}

}  // namespace
