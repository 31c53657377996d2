// Scrolling a grid: the vertical scroll-bar steps with a full last page, the band a partial scroll
// paints, the vertical bar drawn once a run of scrolls pauses, the wheel at the user's setting,
// bringing rows into view between two paints, the horizontal steps that land on column edges, and the
// rectangles of rows and cells. What depends on the rows' height runs at the default height and at
// another.
#include "GridLayoutSupport.h"

#include "Layout/WheelScroll.h"
#include "PixelImage.h"
#include "WindowTest.h"

#include <Ostrel/GUI/BackgroundImage.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintInfo.h>

#include <gtest/gtest.h>

namespace {

using namespace GridLayoutTest;
using Ostrel::GUI::ReadWheelScrollLines;

// A header strip of 20 and a scrollable area of 10 rows; one narrow column, so that no horizontal bar
// takes height away.
template <class Fixture>
class ScrollingTest : public Fixture
{
protected:
    void MakeTenRowGrid() { this->MakeGrid(CSize(200, 20 + 10 * this->RowHeight()), {50}); }

    void Scroll(UINT code) { this->m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0); }
    void PaintNow()
    {
        this->m_grid.Invalidate(FALSE);
        this->m_grid.UpdateWindow();
    }

    // The band [top, bottom) of the client area's width.
    CRect Band(int top, int bottom) const
    {
        CRect client;
        this->m_grid.GetClientRect(&client);
        return CRect(client.left, top, client.right, bottom);
    }
};

using GridScrolling = ScrollingTest<GridFixture>;
using GridScrollingAtHeight = ScrollingTest<GridFixtureAtHeight>;
INSTANTIATE_TEST_SUITE_P(RowHeights, GridScrollingAtHeight, testing::Values(kRowHeight, 21));

TEST_P(GridScrollingAtHeight, ScrollBarStepsKeepTheLastPageFull)
{
    MakeTenRowGrid();
    AddRows(30);
    EXPECT_EQ((ScrollState{0, 29, 10, 0}), ReadScroll(m_grid, SB_VERT));
    struct Step
    {
        UINT code;
        int first;
    };
    for (const Step& step : {Step{SB_LINEDOWN, 1}, Step{SB_PAGEDOWN, 10}, Step{SB_BOTTOM, 20}, Step{SB_LINEDOWN, 20},
                             Step{SB_PAGEDOWN, 20}, Step{SB_PAGEUP, 11}, Step{SB_LINEUP, 10}, Step{SB_TOP, 0},
                             Step{SB_LINEUP, 0}}) {
        Scroll(step.code);
        EXPECT_EQ(step.first, m_grid.GetFirstVisibleRow()) << "code " << step.code;
        EXPECT_EQ(step.first, ReadScroll(m_grid, SB_VERT).position) << "code " << step.code;
    }
    SCROLLINFO thumb = {sizeof thumb, SIF_POS, 0, 0, 0, 7, 0};
    m_grid.SetScrollInfo(SB_VERT, &thumb, FALSE);
    Scroll(SB_THUMBPOSITION);
    EXPECT_EQ(7, m_grid.GetFirstVisibleRow()) << "the thumb's position, read from the bar";
    EXPECT_EQ(16, m_grid.GetLastVisibleRow(ScrollableContext));
    EXPECT_EQ(10, m_grid.GetLinesPerPage(true));
    EXPECT_EQ(8, m_grid.GetLinesPerPage(false)) << "rows 7 to 0";

    Scroll(SB_BOTTOM);
    m_grid.SetWindowPos(NULL, 0, 0, 200, 20 + 15 * RowHeight(), SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(15, m_grid.GetFirstVisibleRow()) << "a grown window shows a full last page";
    EXPECT_EQ((ScrollState{0, 29, 15, 15}), ReadScroll(m_grid, SB_VERT));
}

TEST_F(GridScrolling, FirstVisibleRowsOutsideTheListAreRefused)
{
    MakeTenRowGrid();
    EXPECT_EQ(-1, m_grid.GetFirstVisibleRow()) << "no rows yet";
    AddRows(30);
    for (int row : {-1, 30, 31})
        m_grid.SetFirstVisibleRow(row);
    EXPECT_LE(m_grid.GetFirstVisibleRow(), 0);
    m_grid.SetFirstVisibleRow(29);
    EXPECT_EQ(29, m_grid.GetFirstVisibleRow()) << "any row of the list may be the first";
    EXPECT_EQ(29, m_grid.GetLastVisibleRow(ScrollableContext));
    EXPECT_EQ(-1, m_grid.GetLastVisibleRow(FixedContext)) << "no fixed rows";
    EXPECT_EQ(-1, m_grid.GetLastVisibleRow(AllContexts));
}

// Paints as the default strategy does, and gathers what it was asked to paint: the union of the
// lines' clip rectangles, and whether the header strip was painted.
class PaintedArea : public CCustomDraw
{
public:
    void DrawHeader(CHeaderPaintInfo& header, const CPaintContext& context, unsigned int flags) override
    {
        headerPainted = true;
        CCustomDraw::DrawHeader(header, context, flags);
    }
    void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags) override
    {
        rows.UnionRect(&rows, &line.GetPaintInfo().GetClipRect());
        CCustomDraw::DrawLine(line, context, flags);
    }
    int GetOptimalRowHeight(CFont*, CDC&) const override { return height; }

    void Clear()
    {
        rows.SetRectEmpty();
        headerPainted = false;
    }

    int height = kRowHeight;
    CRect rows{0, 0, 0, 0};
    bool headerPainted = false;
};

// Scrolling blits the rows that stay in view and paints only the band uncovered plus the rows next to
// it that may have been cut off: read from what the rows were asked to paint, not from pixels (the
// pixels are compared in GridScrollPaintTests).
TEST_P(GridScrollingAtHeight, APartialScrollPaintsOnlyTheUncoveredBand)
{
    MakeTenRowGrid();
    PaintedArea painted;
    painted.height = RowHeight();
    m_grid.SetCustomDraw(&painted);
    AddRows(30);
    const int h = RowHeight();
    const int top = 20, bottom = 20 + 10 * h;
    struct Case
    {
        int from, to;
        int paintedTop, paintedBottom;   // what is painted again in the rows' area
    };
    // Down by two rows: two rows' height uncovered at the bottom, and twice the new first row above
    // them. Up by one: one row uncovered at the top, and the old first row below it.
    for (const Case& c : {Case{0, 2, bottom - 2 * 2 * h, bottom}, Case{2, 1, top, top + 2 * h},
                          Case{1, 20, top, bottom}}) {
        m_grid.SetFirstVisibleRow(c.from);
        Validate();
        painted.Clear();
        m_grid.SetFirstVisibleRow(c.to);
        m_grid.UpdateWindow();
        EXPECT_FALSE(painted.headerPainted) << "the header strip does not scroll";
        EXPECT_EQ(Band(c.paintedTop, c.paintedBottom), painted.rows) << c.from << " to " << c.to;
    }

    // A picture behind the rows does not move with them: the whole area is painted again.
    CBitmap picture;
    picture.CreateBitmap(8, 8, 1, 32, nullptr);
    CBackgroundImage image;
    image.SetBitmap(&picture);
    m_grid.SetBackgroundImage(image);
    OstrelTest::PumpPending();
    Validate();
    painted.Clear();
    m_grid.SetFirstVisibleRow(21);
    m_grid.UpdateWindow();
    EXPECT_EQ(Band(top, bottom), painted.rows);
    m_grid.SetBackgroundImage(CBackgroundImage());
    OstrelTest::PumpPending();
    m_grid.SetCustomDraw(nullptr);
}

// The vertical bar as the window shows it, read from the window's own device context.
OstrelTest::PixelImage VerticalBarPixels(CWnd& window)
{
    SCROLLBARINFO bar = {};
    bar.cbSize = sizeof bar;
    CRect frame;
    if (!::GetScrollBarInfo(window.GetSafeHwnd(), OBJID_VSCROLL, &bar) || !::GetWindowRect(window.GetSafeHwnd(), &frame))
        return OstrelTest::PixelImage();
    CRect area(bar.rcScrollBar);
    area.OffsetRect(-frame.left, -frame.top);
    HDC dc = ::GetWindowDC(window.GetSafeHwnd());
    OstrelTest::PixelImage image = OstrelTest::PixelImage::FromDC(dc, area);
    ::ReleaseDC(window.GetSafeHwnd(), dc);
    return image;
}

// Scrolls move the thumb's position at once, but the bar is drawn only once the run of scrolls
// pauses, and then with the thumb where the system draws it for that position.
TEST_F(GridScrolling, AfterARunOfScrollsTheBarShowsWhereTheRunEnded)
{
    MakeTenRowGrid();
    AddRows(30);
    OstrelTest::PumpPending();
    Validate();
    const OstrelTest::PixelImage atTop = VerticalBarPixels(m_grid);
    ASSERT_FALSE(atTop.IsEmpty());

    for (int step = 0; step < 5; ++step) {
        Scroll(SB_LINEDOWN);
        m_grid.UpdateWindow();
    }
    EXPECT_EQ(5, ReadScroll(m_grid, SB_VERT).position);
    EXPECT_EQ(0, VerticalBarPixels(m_grid).CountDifferences(atTop)) << "not drawn while the run goes on";

    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return VerticalBarPixels(m_grid).CountDifferences(atTop) != 0; }))
        << "the bar is drawn once the run pauses";
    const OstrelTest::PixelImage afterRun = VerticalBarPixels(m_grid);
    SCROLLINFO drawn = {sizeof drawn, SIF_POS, 0, 0, 0, 5, 0};
    m_grid.SetScrollInfo(SB_VERT, &drawn, TRUE);
    EXPECT_EQ(0, afterRun.CountDifferences(VerticalBarPixels(m_grid))) << "as the system draws position 5";
}

// The setting is read when a grid is made: these grids come after it was written.
TEST_F(GridScrolling, TheWheelScrollsTheUsersLinesAndKeepsWhatItScrolledBy)
{
    WheelSetting setting;
    int passedOn = 0;
    SetHostHandler([&passedOn](UINT message, WPARAM, LPARAM, LRESULT*) {
        passedOn += message == WM_MOUSEWHEEL;
        return false;
    });
    auto makeGrid = [this](CGrid& grid) {
        ASSERT_TRUE(grid.Create(_T("Grid"), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20 + 10 * kRowHeight),
                                Host(), 8));
        grid.SetHeader(new CHeader);
        grid.GetHeader()->SetHeaderHeight(20);
        for (int i = 0; i < 30; ++i) {
            m_objects.emplace_back(new CDynamicObject(false));
            grid.Add(m_objects.back().get(), ScrollableRootHandle, LastPositionHandle);
        }
        grid.ResetScroll();
        grid.SetFirstVisibleRow(0);
    };
    auto wheel = [](CGrid& grid, short delta) {
        grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(10, 10));
    };

    setting.WriteText(_T("2"));
    CGrid lines;
    makeGrid(lines);
    wheel(lines, -120);
    EXPECT_EQ(2, lines.GetFirstVisibleRow()) << "two lines a notch";
    wheel(lines, -60);
    EXPECT_EQ(3, lines.GetFirstVisibleRow()) << "half a notch: one line";
    wheel(lines, 3 * 120);
    EXPECT_EQ(0, lines.GetFirstVisibleRow());
    EXPECT_EQ(0, passedOn);
    wheel(lines, 120);
    EXPECT_EQ(1, passedOn) << "at the top the turn goes on to the parent";

    setting.WriteText(_T("-1"));
    CGrid pages;
    makeGrid(pages);
    wheel(pages, -120);
    EXPECT_EQ(9, pages.GetFirstVisibleRow()) << "a page a notch: the page less the row that stays";
}

TEST_P(GridScrollingAtHeight, RequestsToShowARowBetweenTwoPaintsCollapseIntoTheLast)
{
    MakeTenRowGrid();
    AddRows(40);
    PaintNow();   // every paint lets the next request scroll at once
    m_grid.EnsureVisible(5);
    EXPECT_EQ(0, m_grid.GetFirstVisibleRow()) << "in view already";
    m_grid.EnsureVisible(12);
    EXPECT_EQ(3, m_grid.GetFirstVisibleRow()) << "the row becomes the last whole row";
    m_grid.EnsureVisible(30);
    m_grid.EnsureVisible(2);
    m_grid.EnsureVisible(25);
    EXPECT_EQ(3, m_grid.GetFirstVisibleRow()) << "later requests wait for the deferred step";
    m_grid.SendMessage(WM_TIMER, 4);
    EXPECT_EQ(16, m_grid.GetFirstVisibleRow()) << "the last request wins";
    m_grid.SendMessage(WM_TIMER, 4);
    EXPECT_EQ(16, m_grid.GetFirstVisibleRow()) << "and is carried out once";

    PaintNow();
    m_grid.EnsureVisible(1);
    EXPECT_EQ(1, m_grid.GetFirstVisibleRow()) << "after a paint a request scrolls at once again";
    m_grid.EnsureVisible(m_grid.GetItem(39, ScrollableContext));
    EXPECT_EQ(1, m_grid.GetFirstVisibleRow());
    m_grid.SendMessage(WM_TIMER, 4);
    EXPECT_EQ(30, m_grid.GetFirstVisibleRow()) << "by handle too";
}

// Columns 1 to 5 of 50, 60, 70, 80 and 90 in a client 150 wide.
TEST_F(GridScrolling, HorizontalStepsLandOnColumnEdges)
{
    struct Case
    {
        int fixed;      // fixed columns
        int from;       // horizontal position
        UINT code;
        int to;
    };
    const Case cases[] = {
        // No fixed columns: the column at the left edge, its next or previous one, aligns there.
        {0, 0, SB_LINERIGHT, 50},   {0, 50, SB_LINERIGHT, 110}, {0, 110, SB_LINELEFT, 50},  {0, 80, SB_LINELEFT, 50},
        {0, 50, SB_LINELEFT, 0},    {0, 0, SB_PAGERIGHT, 110},  {0, 110, SB_PAGELEFT, 30}, {0, 40, SB_THUMBTRACK, 40},
        {0, 90, SB_LEFT, 0},        {0, 0, SB_RIGHT, 200},
        // One fixed column of 50: the steps work in the 100 pixels beside it.
        {1, 0, SB_LINERIGHT, 60},   {1, 60, SB_LINELEFT, 0},    {1, 30, SB_LINELEFT, 0},   {1, 0, SB_PAGERIGHT, 60},
        {1, 130, SB_PAGELEFT, 110},  {1, 0, SB_LINELEFT, 0},
    };
    MakeGrid(CSize(150, 200), {50, 60, 70, 80, 90});
    for (const Case& c : cases) {
        m_header->SetFixedColumnsCount(c.fixed);
        SCROLLINFO at = {sizeof at, SIF_POS, 0, 0, 0, c.from, 0};
        m_grid.SetScrollInfo(SB_HORZ, &at, FALSE);
        ASSERT_EQ(c.from, ReadScroll(m_grid, SB_HORZ).position);
        m_grid.SendMessage(WM_HSCROLL, MAKEWPARAM(c.code, 0), 0);
        const int range = ReadScroll(m_grid, SB_HORZ).max - ReadScroll(m_grid, SB_HORZ).page + 1;
        EXPECT_EQ(std::min(c.to, range), ReadScroll(m_grid, SB_HORZ).position)
            << c.fixed << " fixed, code " << c.code << " from " << c.from;
    }
}

TEST_F(GridScrolling, AColumnComesIntoViewBesideTheFixedOnes)
{
    MakeGrid(CSize(150, 200), {50, 60, 70, 80, 90}, 1);
    struct Case
    {
        int from;
        long fid;
        int to;
    };
    for (const Case& c : {Case{0, 3, 30}, Case{30, 3, 30}, Case{100, 2, 0}, Case{0, 1, 0}, Case{0, 5, 200},
                          Case{0, 42, 0}}) {
        SCROLLINFO at = {sizeof at, SIF_POS, 0, 0, 0, c.from, 0};
        m_grid.SetScrollInfo(SB_HORZ, &at, FALSE);
        m_grid.EnsureColumnVisible(c.fid);
        EXPECT_EQ(c.to, ReadScroll(m_grid, SB_HORZ).position) << "column " << c.fid << " from " << c.from;
    }
}

TEST_P(GridScrollingAtHeight, RowAndCellRectanglesFollowTheBandsAndTheColumns)
{
    const int h = RowHeight();
    MakeGrid(CSize(200, 20 + 10 * h), {50, 60});
    CGridItem* fixed = AddRow(FixedRootHandle);
    AddRow(FixedRootHandle);
    AddRows(30);
    const int area = 20 + 2 * h + 2;   // below two fixed rows and the separator
    EXPECT_EQ(CRect(0, 20, 200 - ::GetSystemMetrics(SM_CXVSCROLL), 20 + 2 * h),
              m_grid.GetContextVisibleRect(FixedContext));
    EXPECT_EQ(area, m_grid.GetContextVisibleRect(ScrollableContext).top);
    EXPECT_TRUE(m_grid.GetContextVirtualRect(ScrollableContext).IsRectEmpty()) << "left open";

    m_grid.SetFirstVisibleRow(3);
    CGridItem* first = m_grid.GetItem(3, ScrollableContext);
    CGridItem* above = m_grid.GetItem(1, ScrollableContext);
    CGridItem* last = m_grid.GetItem(10, ScrollableContext);
    const int width = m_grid.GetContextVisibleRect(ScrollableContext).Width();
    EXPECT_EQ(CRect(0, area, width, area + h), m_grid.GetLineVisibleRect(first));
    EXPECT_EQ(CRect(0, area - 2 * h, width, area - h), m_grid.GetLineVirtualRect(above));
    EXPECT_TRUE(m_grid.GetLineVisibleRect(above).IsRectEmpty()) << "above the first visible row";
    const int bottom = 20 + 10 * h;
    EXPECT_EQ(CRect(0, area + 7 * h, width, bottom), m_grid.GetLineVisibleRect(last)) << "cut off";
    EXPECT_EQ(CRect(0, area + 7 * h, width, area + 8 * h), m_grid.GetLineVirtualRect(last));
    EXPECT_EQ(CRect(50, area, 110, area + h), m_grid.GetCellVisibleRect(first, 2));
    EXPECT_EQ(CRect(0, 20, 50, 20 + h), m_grid.GetCellVirtualRect(fixed, 1));
    EXPECT_TRUE(m_grid.GetCellVisibleRect(above, 2).IsRectEmpty());
    EXPECT_TRUE(m_grid.IsInVisibleRect(first));
    EXPECT_TRUE(m_grid.IsInVisibleRect(last)) << "partly shown counts";
    EXPECT_FALSE(m_grid.IsInVisibleRect(above));
    EXPECT_TRUE(m_grid.IsInVisibleRect(1, FixedContext));
    EXPECT_FALSE(m_grid.IsInVisibleRect(2, FixedContext));
    EXPECT_FALSE(m_grid.IsInVisibleRect(3, NoContext));

    m_grid.AllowDrawContextSeparator(false);
    EXPECT_EQ(20 + 2 * h, m_grid.GetContextVisibleRect(ScrollableContext).top);
}

TEST_F(GridScrolling, WithoutFixedRowsTheSeparatorTakesNoSpace)
{
    MakeTenRowGrid();
    AddRows(3);
    EXPECT_TRUE(m_grid.CanDrawContextSeparator());
    EXPECT_EQ(2, m_grid.GetContextSeparatorHeight());
    EXPECT_EQ(20, m_grid.GetContextVisibleRect(ScrollableContext).top);
    EXPECT_EQ(20, m_grid.GetContextVisibleRect(FixedContext).top);
    EXPECT_EQ(0, m_grid.GetContextVisibleRect(FixedContext).Height());
}

TEST_F(GridScrolling, WithoutAWindowNothingIsLaidOut)
{
    CGrid windowless;
    windowless.SetFirstVisibleRow(0);
    windowless.EnsureVisible(0);
    EXPECT_EQ(-1, windowless.GetFirstVisibleRow());
    EXPECT_EQ(0, windowless.GetLinesPerPage(true));
    EXPECT_TRUE(windowless.GetContextVisibleRect(ScrollableContext).IsRectEmpty());
}

TEST(GridWheelSetting, TheUsersLinesAreReadAsTextOfTheRightTypeAndLength)
{
    WheelSetting setting;
    struct Case
    {
        const TCHAR* text;
        int lines;
    };
    for (const Case& c : {Case{_T("5"), 5}, Case{_T("-1"), -1}, Case{_T("0"), 0}, Case{_T("12 lines"), 12}}) {
        setting.WriteText(c.text);
        EXPECT_EQ(c.lines, ReadWheelScrollLines()) << c.text;
    }
    // Without a terminator the text still ends where the value ends.
    const TCHAR unterminated[] = {_T('7'), _T('2')};
    setting.Write(REG_SZ, unterminated, sizeof unterminated);
    EXPECT_EQ(72, ReadWheelScrollLines());

    const DWORD number = 9;
    setting.Write(REG_DWORD, &number, sizeof number);
    EXPECT_EQ(3, ReadWheelScrollLines()) << "a number, not a text: the default";
    std::vector<TCHAR> tooLong(200, _T('4'));
    tooLong.back() = 0;
    setting.Write(REG_SZ, tooLong.data(), static_cast<DWORD>(tooLong.size() * sizeof(TCHAR)));
    EXPECT_EQ(3, ReadWheelScrollLines()) << "longer than the buffer: the default";
    std::vector<TCHAR> full(128, _T('4'));
    setting.Write(REG_SZ, full.data(), static_cast<DWORD>(full.size() * sizeof(TCHAR)));
    EXPECT_EQ(3, ReadWheelScrollLines()) << "no room left for a terminator: the default";
    setting.Remove();
    EXPECT_EQ(3, ReadWheelScrollLines()) << "no value: the default";
}

}  // namespace
