// Where the print preview puts its pages: the pages on view in each mode, the fitted and the magnified
// page boxes, the printed area inside a box, and the scroll ranges.
#include "Print/PreviewLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Ostrel::GUI::CPreviewLayout;

// A printable page of 745 x 1074 screen pixels (the test printer's) in a view of 800 x 540.
const CSize kPrintable(745, 1074);
const CRect kView(1, 31, 801, 571);

TEST(PreviewLayout, PagesOnViewAndTheFirstPageByMode)
{
    struct Case
    {
        int mode;
        int pages;
        int onView;
        int firstAtPosition2;
    } cases[] = {
        {CPreviewLayout::OnePage, 6, 1, 2},    {CPreviewLayout::TwoPages, 6, 2, 4},
        {CPreviewLayout::ThreePages, 6, 3, 6}, {CPreviewLayout::ThreePages, 2, 2, 4},
        {CPreviewLayout::TwoPages, 1, 1, 2},   {CPreviewLayout::ThreePages, 0, 0, 0},
        {CPreviewLayout::Zoom200, 6, 1, 0},   // position 2 is within the first page's stride
    };
    for (const Case& c : cases) {
        const CPreviewLayout layout(c.mode, c.pages, kPrintable, kView);
        EXPECT_EQ(c.onView, layout.GetPagesOnView()) << "mode " << c.mode << ", " << c.pages << " pages";
        EXPECT_EQ(c.firstAtPosition2, layout.GetFirstPage(2)) << "mode " << c.mode << ", " << c.pages << " pages";
    }
}

TEST(PreviewLayout, FittedPagesAreTheLargestBoxesOfThePagesProportionsInTheirColumns)
{
    // One page: as high as the view less the gaps (500), 347 wide, centred.
    EXPECT_EQ(std::vector<CRect>({CRect(228, 51, 574, 551)}),
              CPreviewLayout(CPreviewLayout::OnePage, 6, kPrintable, kView).GetPageBoxes(0, 0));
    // Three pages: columns of 266.7 leave 226.7 in width, which sets the height (326.8).
    EXPECT_EQ(std::vector<CRect>({CRect(21, 138, 248, 464), CRect(288, 138, 514, 464), CRect(554, 138, 781, 464)}),
              CPreviewLayout(CPreviewLayout::ThreePages, 6, kPrintable, kView).GetPageBoxes(0, 0));
}

TEST(PreviewLayout, AMagnifiedPageIsScaledAndScrolled)
{
    const CPreviewLayout layout(CPreviewLayout::Zoom200, 6, kPrintable, kView);
    // Twice the printable size, 20 pixels into the view, moved by the positions within the page.
    const CRect box(CPoint(21 - 30, 51 - 100), CSize(1490, 2148));
    EXPECT_EQ(std::vector<CRect>({box}), layout.GetPageBoxes(layout.GetVerticalStride() * 2 + 100, 30));
    // Small enough to be centred both ways.
    EXPECT_EQ(std::vector<CRect>({CRect(278, 124, 523, 478)}),
              CPreviewLayout(CPreviewLayout::Zoom33, 6, kPrintable, kView).GetPageBoxes(0, 0));
}

TEST(PreviewLayout, ScrollRangesByMode)
{
    struct Case
    {
        int mode;
        int pages;
        int verticalMax, horizontalMax;
    } cases[] = {
        {CPreviewLayout::OnePage, 6, 5, 0},
        {CPreviewLayout::TwoPages, 6, 2, 0},
        {CPreviewLayout::ThreePages, 6, 1, 0},
        {CPreviewLayout::ThreePages, 3, 0, 0},
        // 200%: a page of 2148 + 40 in a view of 540 scrolls 1648 positions, 2 x 745 + 40 in 800
        // scrolls 730.
        {CPreviewLayout::Zoom200, 6, 6 * 1648 - 1, 729},
        {CPreviewLayout::Zoom33, 6, 6 * 1 - 1, 0},
        {CPreviewLayout::Zoom200, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const CPreviewLayout layout(c.mode, c.pages, kPrintable, kView);
        EXPECT_EQ(c.verticalMax, layout.GetVerticalMax()) << "mode " << c.mode << ", " << c.pages << " pages";
        EXPECT_EQ(c.horizontalMax, layout.GetHorizontalMax()) << "mode " << c.mode << ", " << c.pages << " pages";
    }
}

TEST(PreviewLayout, ThePrintedAreaIsTheAreaInsideTheMarginsAtTheBoxsScale)
{
    const CPreviewLayout layout(CPreviewLayout::Zoom200, 1, kPrintable, kView);
    EXPECT_EQ(CRect(110, 72, 1450, 2198), layout.GetPrintedRect(CRect(20, 50, 1510, 2198), CRect(45, 11, 715, 1074)));
}

}  // namespace
