// CDC text: what DrawText, TextOut and ExtTextOut put on the pixels, measured against live metrics
// (the fonts here are not Windows' fonts, so no size is written down).
#include <afxwin.h>

#include "AssertionCheck.h"
#include "PixelAsserts.h"

#include <gtest/gtest.h>

#include <cstdlib>

using OstrelTest::Canvas;
using OstrelTest::PixelImage;

namespace {

using OstrelTest::kWhite;
using OstrelTest::kBlack;

class TextTest : public testing::Test
{
protected:
    TextTest() : m_canvas(200, 60)
    {
        m_dc.Attach(m_canvas.GetDC());
        m_font.CreatePointFont(90, _T("Tahoma"));
        m_pOldFont = m_dc.SelectObject(&m_font);
        m_dc.SetTextColor(kBlack);
        m_dc.SetBkMode(TRANSPARENT);
        m_dc.GetTextMetrics(&m_metrics);
    }
    ~TextTest() override
    {
        m_dc.SelectObject(m_pOldFont);
        m_dc.Detach();
    }
    // The box of everything drawn over the white background.
    CRect Ink() const { return m_canvas.Read().BoundsOfAllBut(kWhite); }

    Canvas m_canvas;
    CDC m_dc;
    CFont m_font;
    CFont* m_pOldFont;
    TEXTMETRIC m_metrics;
};

TEST_F(TextTest, MetricsComeFromTheSelectedFont)
{
    EXPECT_GT(m_metrics.tmHeight, 8);
    CString strFace;
    TCHAR szFace[LF_FACESIZE];
    EXPECT_GT(m_dc.GetTextFace(strFace), 0);
    EXPECT_GT(m_dc.GetTextFace(LF_FACESIZE, szFace), 0);
    EXPECT_EQ(strFace, CString(szFace));
    CSize size = m_dc.GetTextExtent(CString(_T("Hello")));
    EXPECT_EQ(size.cy, m_metrics.tmHeight);
    EXPECT_EQ(m_dc.GetOutputTextExtent(_T("Hello"), 5), size);
    EXPECT_LT(m_dc.GetTextExtent(_T("Hel"), 3).cx, size.cx);
}

// Single-line text in a wide rectangle, by horizontal alignment: the ink stays inside the rectangle,
// is centred vertically, and hugs the side the flags name.
TEST_F(TextTest, DrawTextHonoursAlignment)
{
    const CRect rc(10, 10, 190, 50);
    const CString str(_T("Hello grid"));
    const int nTextWidth = m_dc.GetTextExtent(str).cx;
    const struct
    {
        UINT nAlign;
        int nExpectedLeft;
    } cases[] = {
        {DT_LEFT, rc.left}, {DT_RIGHT, rc.right - nTextWidth}, {DT_CENTER, rc.left + (rc.Width() - nTextWidth) / 2}};
    for (const auto& c : cases) {
        m_canvas.Fill(kWhite);
        CRect rcText = rc;
        m_dc.DrawText(str, &rcText, c.nAlign | DT_SINGLELINE | DT_VCENTER);
        CRect rcInk = Ink();
        ASSERT_FALSE(rcInk.IsRectEmpty()) << c.nAlign;
        EXPECT_EQ(rcInk & rc, rcInk) << "inside the rectangle, alignment " << c.nAlign;
        EXPECT_LE(std::abs(rcInk.left - c.nExpectedLeft), 2) << "alignment " << c.nAlign;
        EXPECT_LE(rcInk.Width(), nTextWidth);
        int nMiddle = (rcInk.top + rcInk.bottom) / 2;
        EXPECT_LE(std::abs(nMiddle - rc.CenterPoint().y), m_metrics.tmHeight / 2) << "alignment " << c.nAlign;
    }
}

TEST_F(TextTest, DrawTextMeasuresWithoutDrawing)
{
    CRect rc(0, 0, 100, 0);
    int nHeight = m_dc.DrawText(_T("first\nsecond"), -1, &rc, DT_CALCRECT);
    EXPECT_EQ(nHeight, 2 * m_metrics.tmHeight);
    EXPECT_EQ(rc.Height(), 2 * m_metrics.tmHeight);
    EXPECT_TRUE(Ink().IsRectEmpty());
}

TEST_F(TextTest, EllipsisKeepsLongTextInsideANarrowRectangle)
{
    const CRect rc(10, 10, 50, 30);
    CRect rcText = rc;
    m_dc.DrawText(CString(_T("A rather long caption that does not fit")), &rcText,
                  DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    CRect rcInk = Ink();
    ASSERT_FALSE(rcInk.IsRectEmpty());
    EXPECT_EQ(rcInk & rc, rcInk);
}

// Asking the system to write the shortened text back would overrun the caller's string: the flag is
// refused and the string stays as it was.
TEST_F(TextTest, DrawTextNeverWritesIntoTheCallersString)
{
    TCHAR szText[] = _T("A rather long caption");
    CRect rc(10, 10, 40, 30);
    {
        OstrelTest::ExpectAssertions expected(OstrelTest::InDebugBuilds(1));
        m_dc.DrawText(szText, -1, &rc, DT_END_ELLIPSIS | DT_SINGLELINE | DT_MODIFYSTRING);
    }
    EXPECT_STREQ(szText, _T("A rather long caption"));
    EXPECT_FALSE(Ink().IsRectEmpty());
}

TEST_F(TextTest, TextOutStartsAtItsReferencePoint)
{
    ASSERT_TRUE(m_dc.TextOut(20, 15, CString(_T("Mw"))));
    CRect rcInk = Ink();
    EXPECT_GE(rcInk.left, 20);
    EXPECT_LE(rcInk.left, 22);
    EXPECT_GE(rcInk.top, 15);
    EXPECT_LE(rcInk.bottom, 15 + m_metrics.tmHeight);

    m_canvas.Fill(kWhite);
    m_dc.SetTextAlign(TA_RIGHT | TA_TOP);
    m_dc.TextOut(100, 15, _T("Mw"), 2);
    m_dc.SetTextAlign(TA_LEFT | TA_TOP);
    rcInk = Ink();
    EXPECT_LE(rcInk.right, 100);
    EXPECT_GE(rcInk.right, 98);
}

TEST_F(TextTest, OpaqueExtTextOutFillsItsRectangleWithTheBackColour)
{
    using OstrelTest::kYellow;
    m_dc.SetBkColor(kYellow);
    CRect rc(30, 5, 120, 40);
    ASSERT_TRUE(m_dc.ExtTextOut(32, 8, ETO_OPAQUE | ETO_CLIPPED, &rc, CString(_T("Cell")), NULL));
    PixelImage image = m_canvas.Read();
    EXPECT_EQ(image.BoundsOfAllBut(kWhite), rc);
    EXPECT_GT(image.CountOf(kBlack, &rc, 64), 0) << "the text over the fill";
}

}  // namespace
