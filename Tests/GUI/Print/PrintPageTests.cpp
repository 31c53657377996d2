// How a grid is split into printed pages: the vertical pages down the fixed and then the scrollable
// rows, the header on the first page or on every one, the column bands across, the zoom, and what a
// prepared page puts onto a device context, all on memory DCs. Printing leaves the grid's view alone.
#include "GUI/Grid/GridLayoutSupport.h"
#include "PixelImage.h"

#include "Print/PrintPage.h"
#include "Print/VerticalPages.h"

#include <Ostrel/GUI/PrintSettings.h>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using namespace GridLayoutTest;

// One vertical page as the layout left it.
struct PageLayout
{
    ContextType lastContext;
    int lastRow;
    int printedHeight;
    int bands;

    bool operator==(const PageLayout& other) const
    {
        return lastContext == other.lastContext && lastRow == other.lastRow && printedHeight == other.printedHeight &&
               bands == other.bands;
    }
};

void PrintTo(const PageLayout& page, std::ostream* os)
{
    *os << "{last " << (page.lastContext == FixedContext ? "fixed " : page.lastContext == ScrollableContext ? "scrollable " : "none ")
        << page.lastRow << ", height " << page.printedHeight << ", bands " << page.bands << "}";
}

const int kHeader = 20;   // the fixture's header height

class PrintPageTest : public GridFixture
{
protected:
    // The grid: columns of 60, 60 and 60 pixels, fixed and scrollable rows of 14.
    void MakeRows(int fixed, int scrollable, std::vector<int> widths = {60, 60, 60})
    {
        MakeGrid(CSize(300, 200), widths);
        for (int i = 0; i < fixed; ++i)
            AddRow(FixedRootHandle);
        AddRows(scrollable);
    }

    std::vector<PageLayout> Layout(const CPrintSettings& settings, CSize area, bool draw = false,
                                   CVerticalPages::Start start = CVerticalPages::FirstPrintedRow)
    {
        std::vector<PageLayout> pages;
        CPrintPage page(&m_grid);
        CVerticalPages walk(&m_grid, settings, area, start);
        while (walk.Next(page, draw) && pages.size() < 100)
            pages.push_back(PageLayout{page.GetLastContext(), page.GetLastRow(), page.GetPrintedHeight(),
                                       page.GetHorizontalPageCount()});
        return pages;
    }
};

TEST_F(PrintPageTest, PagesRunDownTheFixedRowsAndThenTheScrollableOnes)
{
    MakeRows(2, 5);
    CPrintSettings settings;
    // The header and four rows fill a page of 76 pixels; the fixed rows share the first page.
    const std::vector<PageLayout> expected = {
        {ScrollableContext, 1, kHeader + 4 * kRowHeight, 1},
        {ScrollableContext, 4, 3 * kRowHeight, 1},
    };
    EXPECT_EQ(expected, Layout(settings, CSize(200, kHeader + 4 * kRowHeight)));
    EXPECT_EQ(expected, Layout(settings, CSize(200, kHeader + 4 * kRowHeight), true)) << "drawn as measured";
}

TEST_F(PrintPageTest, WhatIsPrintedDecidesThePages)
{
    MakeRows(3, 4);
    const CSize area(200, kHeader + 3 * kRowHeight);
    struct Case
    {
        const char* name;
        bool header, repeat, fixed, scrollable;
        double zoom;
        std::vector<PageLayout> pages;
    } cases[] = {
        {"header once", true, false, true, true, 1.0,
         {{FixedContext, 2, kHeader + 3 * kRowHeight, 1}, {ScrollableContext, 3, 4 * kRowHeight, 1}}},
        {"header on every page", true, true, true, true, 1.0,
         {{FixedContext, 2, kHeader + 3 * kRowHeight, 1}, {ScrollableContext, 2, kHeader + 3 * kRowHeight, 1},
          {ScrollableContext, 3, kHeader + kRowHeight, 1}}},
        {"no header", false, true, true, true, 1.0,
         {{ScrollableContext, 0, 4 * kRowHeight, 1}, {ScrollableContext, 3, 3 * kRowHeight, 1}}},
        {"fixed rows only", true, false, true, false, 1.0, {{FixedContext, 2, kHeader + 3 * kRowHeight, 1}}},
        {"scrollable rows only", true, false, false, true, 1.0,
         {{ScrollableContext, 2, kHeader + 3 * kRowHeight, 1}, {ScrollableContext, 3, kRowHeight, 1}}},
        {"neither", true, false, false, false, 1.0, {}},
        // At zoom 0.5 the page holds twice as many grid pixels: all rows.
        {"zoom 0.5", true, false, true, true, 0.5, {{ScrollableContext, 3, kHeader + 7 * kRowHeight, 1}}},
        // At zoom 2 not even one row fits under the header (and the columns need three bands): the
        // page stays the last.
        {"zoom 2", true, false, true, true, 2.0, {{NoContext, -1, kHeader, 3}}},
        {"zoom 0", true, false, true, true, 0.0, {{NoContext, -1, 0, 0}}},
    };
    for (const Case& c : cases) {
        CPrintSettings settings;
        settings.SetPrintHeader(c.header);
        settings.SetRepeatHeader(c.repeat);
        settings.SetPrintFixedRows(c.fixed);
        settings.SetPrintScrollableRows(c.scrollable);
        settings.SetZoomFactor(c.zoom);
        EXPECT_EQ(c.pages, Layout(settings, area)) << c.name;
    }
}

// Printed, a grid without rows has no page; the preview's walk lays out one page with only the header,
// drawn as measured, unless neither kind of row is printed.
TEST_F(PrintPageTest, AGridWithoutRowsHasNoPrintedPagesAndOneHeaderPageInThePreview)
{
    MakeRows(0, 0);
    EXPECT_EQ(std::vector<PageLayout>(), Layout(CPrintSettings(), CSize(200, 200)));
    EXPECT_EQ(std::vector<PageLayout>(), Layout(CPrintSettings(), CSize(0, 0)));

    const std::vector<PageLayout> header = {{NoContext, -1, kHeader, 1}};
    for (bool draw : {false, true})
        EXPECT_EQ(header, Layout(CPrintSettings(), CSize(200, 200), draw, CVerticalPages::FirstPrintedContext))
            << (draw ? "drawn" : "measured");
    CPrintSettings neither;
    neither.SetPrintFixedRows(false);
    neither.SetPrintScrollableRows(false);
    EXPECT_EQ(std::vector<PageLayout>(), Layout(neither, CSize(200, 200), false, CVerticalPages::FirstPrintedContext));
    EXPECT_EQ(std::vector<PageLayout>(),
              Layout(CPrintSettings(), CSize(0, 0), false, CVerticalPages::FirstPrintedContext));
}

TEST_F(PrintPageTest, ColumnsAreSplitIntoBandsOfWholeColumns)
{
    MakeRows(0, 1, {60, 200, 60});
    struct Case
    {
        int pageWidth;
        int bands;
    } cases[] = {
        {320, 1}, {319, 2}, {260, 2}, {259, 3},
        {100, 3},   // the wide column has a band of its own, cut at the page's edge
        {59, 3}, {0, 0},
    };
    for (const Case& c : cases) {
        CPrintPage page(&m_grid);
        page.Measure(c.pageWidth, 100, true, 0, ScrollableContext, CPrintSettings());
        EXPECT_EQ(c.bands, page.GetHorizontalPageCount()) << "page width " << c.pageWidth;
    }
}

const COLORREF kMarker = RGB(1, 2, 3);

// What band of the page puts onto a memory bitmap of that size filled with a marker colour.
OstrelTest::PixelImage PrintBand(CPrintPage& page, int band, const CRect& target, CSize size)
{
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, size.cx, size.cy);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, size.cx, size.cy, kMarker);
    page.Print(band, target, dc);
    OstrelTest::PixelImage image = OstrelTest::PixelImage::FromDC(dc, CRect(CPoint(0, 0), size));
    dc.SelectObject(old);
    return image;
}

TEST_F(PrintPageTest, ABandIsStretchedOntoTheTargetAtTheScaleOfTargetToPage)
{
    MakeRows(1, 3);
    CPrintPage page(&m_grid);
    // A page of 130 x 100 grid pixels: bands of 120 and 60 pixels, the header and four rows of height.
    page.Prepare(130, 100, true, 0, FixedContext, CPrintSettings());
    ASSERT_TRUE(page.IsPrepared());
    ASSERT_EQ(2, page.GetHorizontalPageCount());
    const int printed = kHeader + 4 * kRowHeight;
    struct Case
    {
        int band;
        CRect target;
        CRect painted;
    } cases[] = {
        {0, CRect(0, 0, 130, 100), CRect(0, 0, 120, printed)},
        {1, CRect(0, 0, 130, 100), CRect(0, 0, 60, printed)},
        {1, CRect(10, 5, 270, 205), CRect(10, 5, 130, 5 + 2 * printed)},   // twice as large
        {2, CRect(0, 0, 130, 100), CRect(0, 0, 0, 0)},
        {-1, CRect(0, 0, 130, 100), CRect(0, 0, 0, 0)},
        {0, CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.painted, PrintBand(page, c.band, c.target, CSize(300, 300)).BoundsOfAllBut(kMarker))
            << "band " << c.band;
}

// A page of paper as printing fills it: each band is stretched onto the part inside the margins, and
// a column wider than that part is cut at its right edge wherever its band falls, so the margins stay
// untouched. The page holds 100 pixels across at zoom 1, twice as many grid pixels at zoom 0.5 and
// half as many at zoom 2; the wide column is wider than the page at each zoom and lies in the middle.
TEST_F(PrintPageTest, EveryBandStaysInsideTheMarginsOfThePage)
{
    MakeRows(0, 2, {60, 400, 60});
    const CSize paper(140, 90);
    const CRect inside(20, 10, 120, 80);   // 100 x 70
    struct Case
    {
        double zoom;
        std::vector<int> bands;   // the printed width of each band, in grid pixels
        int printed;              // the height of the header and the rows that fit, in grid pixels
    } cases[] = {
        {0.5, {60, 200, 60}, kHeader + 2 * kRowHeight},
        {1.0, {60, 100, 60}, kHeader + 2 * kRowHeight},
        {2.0, {50, 50, 50}, kHeader + kRowHeight},
    };
    for (const Case& c : cases) {
        CPrintSettings settings;
        settings.SetZoomFactor(c.zoom);
        CPrintPage page(&m_grid);
        CVerticalPages walk(&m_grid, settings, inside.Size());
        ASSERT_TRUE(walk.Next(page, true));
        ASSERT_EQ(static_cast<int>(c.bands.size()), page.GetHorizontalPageCount()) << "zoom " << c.zoom;
        for (size_t band = 0; band < c.bands.size(); ++band) {
            SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", band " << band);
            const OstrelTest::PixelImage sheet = PrintBand(page, static_cast<int>(band), inside, paper);
            const CRect painted(inside.TopLeft(), CSize(static_cast<int>(c.bands[band] * c.zoom),
                                                        static_cast<int>(c.printed * c.zoom)));
            EXPECT_EQ(painted, sheet.BoundsOfAllBut(kMarker));
            const CRect margins[] = {CRect(0, 0, paper.cx, inside.top), CRect(0, 0, inside.left, paper.cy),
                                     CRect(inside.right, 0, paper.cx, paper.cy),
                                     CRect(0, inside.bottom, paper.cx, paper.cy)};
            for (const CRect& margin : margins)
                EXPECT_EQ(margin.Width() * margin.Height(), sheet.CountOf(kMarker, &margin)) << margin;
        }
    }
}

TEST_F(PrintPageTest, PagesAreDrawnFromTheGridsLeftEdgeAndLeaveItsViewAsItWas)
{
    MakeRows(0, 40, {200, 200, 200});
    const CRect target(0, 0, 600, 300);
    CPrintPage page(&m_grid);
    page.Prepare(600, 300, true, 0, ScrollableContext, CPrintSettings());
    const OstrelTest::PixelImage unscrolled = PrintBand(page, 0, target, target.Size());
    EXPECT_EQ(target, unscrolled.BoundsOfAllBut(kMarker));

    m_grid.SetScrollPos(SB_HORZ, 150, FALSE);
    const ScrollState horizontal = ReadScroll(m_grid, SB_HORZ);
    const ScrollState vertical = ReadScroll(m_grid, SB_VERT);
    ASSERT_EQ(150, horizontal.position);
    CRect client;
    m_grid.GetClientRect(&client);
    Validate();
    page.Prepare(600, 300, true, 0, ScrollableContext, CPrintSettings());
    EXPECT_EQ(0, PrintBand(page, 0, target, target.Size()).CountDifferences(unscrolled));

    EXPECT_EQ(horizontal, ReadScroll(m_grid, SB_HORZ));
    EXPECT_EQ(vertical, ReadScroll(m_grid, SB_VERT));
    CRect after;
    m_grid.GetClientRect(&after);
    EXPECT_EQ(client, after);
    EXPECT_EQ(CRect(0, 0, 0, 0), UpdateBounds(m_grid)) << "nothing of the grid was repainted";
}

TEST_F(PrintPageTest, APageOfNoKnownGridDrawsNothingAndPrintsPaper)
{
    int notAGrid = 0;
    CPrintPage page(reinterpret_cast<CGrid*>(&notAGrid));
    page.Prepare(200, 100, true, 0, ScrollableContext, CPrintSettings());
    EXPECT_FALSE(page.IsPrepared());
    EXPECT_EQ(0, page.GetGridWidth());
    EXPECT_EQ(CRect(10, 10, 50, 40),
              PrintBand(page, 0, CRect(10, 10, 50, 40), CSize(100, 100)).BoundsOf(RGB(255, 255, 255)));
}

}  // namespace
