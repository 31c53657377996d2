// CDC drawing read back from a 32-bit memory bitmap: fills, frames, shapes, lines, paths and clipping.
#include <afxwin.h>

#include "PixelAsserts.h"

#include <gtest/gtest.h>

using OstrelTest::Canvas;
using OstrelTest::PixelImage;
using OstrelTest::PixelIs;
using OstrelTest::PixelsAre;

namespace {

using OstrelTest::kWhite;
using OstrelTest::kBlack;
using OstrelTest::kRed;
using OstrelTest::kGreen;
using OstrelTest::kBlue;

// A canvas with a CDC attached for the test's life.
class DrawTest : public testing::Test
{
protected:
    // The CDC wraps the canvas's DC only for the test's life. Detaching in the destructor keeps
    // CDC's destructor from deleting a DC the canvas still owns.
    DrawTest() : m_canvas(20, 16) { m_dc.Attach(m_canvas.GetDC()); }
    ~DrawTest() override { m_dc.Detach(); }
    PixelImage Read() const { return m_canvas.Read(); }

    Canvas m_canvas;
    CDC m_dc;
};

TEST_F(DrawTest, FillSolidRectFillsExactlyItsRectangleAndSetsTheBackColour)
{
    // Each way of naming the rectangle (2, 3)-(6, 8).
    const CRect rc(2, 3, 6, 8);
    // Form 2 gives a negative width and height from the opposite corner (6, 8), covering the same
    // 4 x 5 = 20 pixels.
    for (int nForm = 0; nForm < 3; ++nForm) {
        m_canvas.Fill(kWhite);
        if (nForm == 0)
            m_dc.FillSolidRect(&rc, kRed);
        else if (nForm == 1)
            m_dc.FillSolidRect(2, 3, 4, 5, kRed);
        else
            m_dc.FillSolidRect(6, 8, -4, -5, kRed);
        PixelImage image = Read();
        EXPECT_EQ(image.BoundsOf(kRed), rc) << "form " << nForm;
        EXPECT_EQ(image.CountOf(kRed), rc.Width() * rc.Height()) << "form " << nForm;
        // FillSolidRect paints by setting the background colour, and it leaves that colour behind.
        EXPECT_EQ(m_dc.GetBkColor(), kRed);
    }
}

TEST_F(DrawTest, Draw3dRectGivesTheSharedCornersToTheBottomRightColour)
{
    m_dc.Draw3dRect(CRect(2, 2, 8, 6), kRed, kBlue);
    PixelImage image = Read();
    EXPECT_TRUE(PixelsAre(image, {{2, 2, kRed},
                                  {6, 2, kRed},
                                  {7, 2, kBlue},  // top-right corner
                                  {2, 4, kRed},
                                  {2, 5, kBlue},  // bottom-left corner
                                  {7, 5, kBlue},
                                  {4, 5, kBlue},
                                  {7, 3, kBlue},
                                  {4, 3, kWhite},  // inside
                                  {8, 2, kWhite},
                                  {2, 6, kWhite}}));
    // The outline of a 6 x 4 rectangle is two rows of 6 plus two columns of 4, less the 4 corners
    // counted twice: 16 pixels.
    EXPECT_EQ(image.CountOf(kRed) + image.CountOf(kBlue), 2 * 6 + 2 * 4 - 4);
    // The bottom-right colour is filled last, so the background colour is left at kBlue.
    EXPECT_EQ(m_dc.GetBkColor(), kBlue);

    m_canvas.Fill(kWhite);
    m_dc.Draw3dRect(10, 2, 3, 3, kGreen, kBlack);
    // In the x, y, cx, cy form, a 3 x 3 rectangle at (10, 2) ends at (13, 5).
    EXPECT_EQ(Read().BoundsOfAllBut(kWhite), CRect(10, 2, 13, 5));
}

TEST_F(DrawTest, RectangleFramesWithThePenAndFillsWithTheBrush)
{
    CPen pen(PS_SOLID, 1, kBlue);
    CBrush brush(kGreen);
    CPen* pOldPen = m_dc.SelectObject(&pen);
    CBrush* pOldBrush = m_dc.SelectObject(&brush);
    m_dc.Rectangle(CRect(2, 2, 8, 6));
    // Selected back while the pen and brush are still alive, so the DC is not left holding them
    // when they go out of scope.
    m_dc.SelectObject(pOldPen);
    m_dc.SelectObject(pOldBrush);
    PixelImage image = Read();
    EXPECT_EQ(image.BoundsOfAllBut(kWhite), CRect(2, 2, 8, 6));
    EXPECT_TRUE(PixelsAre(image, {{2, 2, kBlue}, {7, 5, kBlue}, {7, 3, kBlue}, {3, 3, kGreen}, {6, 4, kGreen}}));
    // The pen takes the border rows and columns, leaving an inside of (6 - 2) x (4 - 2) = 8 pixels
    // for the brush.
    EXPECT_EQ(image.CountOf(kGreen), 4 * 2);
}

TEST_F(DrawTest, PolygonFillsTheInsideOfItsOutline)
{
    // With NULL_PEN no outline is drawn, so every red pixel comes from the brush.
    m_dc.SelectStockObject(NULL_PEN);
    CBrush brush(kRed);
    CBrush* pOldBrush = m_dc.SelectObject(&brush);
    const POINT triangle[] = {{2, 2}, {14, 2}, {2, 14}};
    ASSERT_TRUE(m_dc.Polygon(triangle, 3));
    m_dc.SelectObject(pOldBrush);
    PixelImage image = Read();
    // (11, 11) lies past the hypotenuse from (14, 2) to (2, 14), where x + y = 16.
    EXPECT_TRUE(PixelsAre(image, {{3, 3, kRed}, {10, 3, kRed}, {3, 10, kRed}, {11, 11, kWhite}, {15, 2, kWhite}}));
    CRect rcBounds = image.BoundsOf(kRed);
    EXPECT_EQ(rcBounds.TopLeft(), CPoint(2, 2));
    // The fill may leave out the right edge, so the red can end short of x = 14.
    EXPECT_LE(rcBounds.right, 14);
}

TEST_F(DrawTest, LinesLeaveOutTheirEndPointAndMoveTheCurrentPosition)
{
    CPen pen(PS_SOLID, 1, kBlack);
    CPen* pOldPen = m_dc.SelectObject(&pen);
    // On a fresh DC the current position is (0, 0), and MoveTo answers the old position.
    EXPECT_EQ(m_dc.MoveTo(1, 5), CPoint(0, 0));
    ASSERT_TRUE(m_dc.LineTo(10, 5));
    EXPECT_EQ(m_dc.GetCurrentPosition(), CPoint(10, 5));
    const POINT corner[] = {{12, 1}, {12, 4}, {16, 4}};
    // Polyline neither starts from nor moves the current position. Its segments give 3 pixels down
    // and 4 across.
    ASSERT_TRUE(m_dc.Polyline(corner, 3));
    m_dc.SelectObject(pOldPen);
    PixelImage image = Read();
    EXPECT_EQ(image.BoundsOf(kBlack, CRect(0, 5, 20, 6)), CRect(1, 5, 10, 6));
    EXPECT_EQ(image.BoundsOf(kBlack, CRect(11, 0, 20, 5)), CRect(12, 1, 16, 5));
    // 9 pixels of the first line (x = 1..9), plus the polyline's 3 and 4.
    EXPECT_EQ(image.CountOf(kBlack), 9 + 3 + 4);
}

// The grid's dotted lines: a geometric pen with the dot style draws some pixels of its line, not all.
TEST_F(DrawTest, GeometricDottedPenLeavesGaps)
{
    LOGBRUSH logBrush = {BS_SOLID, kBlack, 0};
    CPen dotted(PS_GEOMETRIC | PS_DOT, 1, &logBrush);
    CPen* pOldPen = m_dc.SelectObject(&dotted);
    m_dc.MoveTo(0, 8);
    m_dc.LineTo(20, 8);
    m_dc.SelectObject(pOldPen);
    PixelImage image = Read();
    int nDots = image.CountOf(kBlack);
    EXPECT_GT(nDots, 2);
    // The count must fall strictly between 2 and 18 of the 20 pixels, so neither a solid line nor
    // a nearly empty one passes.
    EXPECT_LT(nDots, 18);
    EXPECT_EQ(image.BoundsOf(kBlack).top, 8);
    EXPECT_EQ(image.BoundsOf(kBlack).bottom, 9);
}

TEST_F(DrawTest, PathsAreFilledAndStroked)
{
    CBrush brush(kBlue);
    CPen pen(PS_SOLID, 1, kRed);
    CBrush* pOldBrush = m_dc.SelectObject(&brush);
    CPen* pOldPen = m_dc.SelectObject(&pen);
    ASSERT_TRUE(m_dc.BeginPath());
    m_dc.MoveTo(2, 2);
    m_dc.LineTo(14, 2);
    m_dc.LineTo(14, 14);
    m_dc.CloseFigure();
    ASSERT_TRUE(m_dc.EndPath());
    // FillPath fills with the brush and discards the path without stroking it, hence no red.
    ASSERT_TRUE(m_dc.FillPath());
    PixelImage filled = Read();
    // (12, 4) lies inside the triangle, above the diagonal from (2, 2) to (14, 14); (4, 12) lies
    // below that diagonal.
    EXPECT_TRUE(PixelsAre(filled, {{12, 4, kBlue}, {4, 12, kWhite}}));
    EXPECT_EQ(filled.CountOf(kRed), 0);

    m_canvas.Fill(kWhite);
    m_dc.BeginPath();
    m_dc.MoveTo(2, 2);
    m_dc.LineTo(14, 2);
    m_dc.EndPath();
    ASSERT_TRUE(m_dc.StrokePath());
    m_dc.SelectObject(pOldBrush);
    m_dc.SelectObject(pOldPen);
    EXPECT_EQ(Read().BoundsOf(kRed), CRect(2, 2, 14, 3)) << "the end point left out, as LineTo does";
}

TEST_F(DrawTest, ExcludedRectangleStaysUntouchedUntilItIsAddedBack)
{
    CRect rcAll(0, 0, 20, 16);
    // Excluding takes the 5 x 5 = 25 pixels out of the clip region, so they stay white under the
    // full fill.
    ASSERT_NE(m_dc.ExcludeClipRect(5, 5, 10, 10), ERROR);
    m_dc.FillSolidRect(&rcAll, kRed);
    PixelImage excluded = Read();
    EXPECT_EQ(excluded.BoundsOf(kWhite), CRect(5, 5, 10, 10));
    EXPECT_EQ(excluded.CountOf(kWhite), 25);

    // Adding the rectangle back by union, as a scope guard around a control does.
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateRectRgn(5, 5, 10, 10));
    // RGN_OR unions the square back, making the clip a single rectangle again, so all 20 x 16
    // pixels turn green.
    EXPECT_EQ(m_dc.SelectClipRgn(&rgn, RGN_OR), SIMPLEREGION);
    m_dc.FillSolidRect(&rcAll, kGreen);
    EXPECT_EQ(Read().CountOf(kGreen), 20 * 16);

    m_canvas.Fill(kWhite);
    // Intersecting narrows the restored full clip to the 3 x 3 square.
    m_dc.IntersectClipRect(CRect(3, 3, 6, 6));
    m_dc.FillSolidRect(&rcAll, kBlue);
    EXPECT_EQ(Read().BoundsOf(kBlue), CRect(3, 3, 6, 6));
}

TEST_F(DrawTest, BrushFillsFramesAndInversion)
{
    CBrush red(kRed), blue(kBlue);
    m_dc.FillRect(CRect(1, 1, 9, 9), &red);
    // FrameRect draws a one-pixel border with the brush, so the perimeter of 8 x 8 gives 4 * 7 =
    // 28 pixels and the inside stays red.
    m_dc.FrameRect(CRect(1, 1, 9, 9), &blue);
    // Inverting white gives black over 2 x 2 = 4 pixels.
    m_dc.InvertRect(CRect(12, 1, 14, 3));
    PixelImage image = Read();
    EXPECT_TRUE(PixelsAre(image, {{1, 1, kBlue}, {8, 8, kBlue}, {2, 2, kRed}, {7, 7, kRed}, {12, 1, kBlack}}));
    EXPECT_EQ(image.CountOf(kBlack), 4);
    EXPECT_EQ(image.CountOf(kBlue), 4 * 7);
}

TEST_F(DrawTest, SystemDrawnEdgesAndControlsStayInsideTheirRectangle)
{
    CRect rcEdge(1, 1, 9, 9);
    EXPECT_TRUE(m_dc.DrawEdge(&rcEdge, EDGE_RAISED, BF_RECT));
    CRect rcCheck(10, 1, 19, 10);
    EXPECT_TRUE(m_dc.DrawFrameControl(&rcCheck, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
    m_dc.DrawFocusRect(CRect(1, 11, 9, 15));
    PixelImage image = Read();
    // EDGE_RAISED draws the outer bottom-right in COLOR_3DDKSHADOW and the outer top-left in
    // COLOR_3DLIGHT. (8, 8) is the last pixel inside rcEdge.
    EXPECT_TRUE(PixelIs(image, 8, 8, ::GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_TRUE(PixelIs(image, 1, 1, ::GetSysColor(COLOR_3DLIGHT)));
    // The search window is one pixel wider than rcCheck on each side, so ink leaking out of
    // rcCheck would be caught.
    CRect rcCheckDrawn = image.BoundsOfAllBut(kWhite, CRect(9, 0, 20, 11));
    EXPECT_FALSE(rcCheckDrawn.IsRectEmpty());
    EXPECT_EQ(rcCheckDrawn & rcCheck, rcCheckDrawn);
    EXPECT_FALSE(image.BoundsOfAllBut(kWhite, CRect(0, 10, 10, 16)).IsRectEmpty()) << "the focus rectangle";
}

TEST_F(DrawTest, PixelsAndBlocksCopy)
{
    EXPECT_EQ(m_dc.SetPixel(3, 4, kGreen), kGreen);
    EXPECT_EQ(m_dc.GetPixel(CPoint(3, 4)), kGreen);
    m_dc.FillSolidRect(0, 0, 2, 2, kRed);
    Canvas target(20, 16, kBlack);
    CDC* pTarget = CDC::FromHandle(target.GetDC());
    // Copies the 5 x 5 block at the source origin onto the black target at (10, 10). The block
    // holds the 2 x 2 red square and the green pixel at (3, 4), which lands at (13, 14).
    ASSERT_TRUE(pTarget->BitBlt(10, 10, 5, 5, &m_dc, 0, 0, SRCCOPY));
    ASSERT_TRUE(pTarget->PatBlt(0, 0, 2, 2, WHITENESS));
    PixelImage image = target.Read();
    EXPECT_EQ(image.BoundsOf(kRed), CRect(10, 10, 12, 12));
    // The 4 pixels from PatBlt, plus the 25 copied pixels less 4 red and 1 green.
    EXPECT_EQ(image.CountOf(kWhite), 4 + 25 - 4 - 1);
    EXPECT_TRUE(PixelIs(image, 13, 14, kGreen));
}

}  // namespace
