// The grid window's own paint pass and layout, measured through its window messages:
//  - a full repaint of a 1920 x 1080 page (60 rows of 20 columns) through the paint pass, against bare
//    FillRect and ExtTextOut of the same cell rectangles and texts on the same window; where the
//    screen is smaller than the page, both paint only what the screen shows of it;
//  - the same for a page that the screen shows whole, so that every cell is painted on both sides;
//  - scrolling down by one row (the blit and the rows uncovered) against scrolling that repaints the
//    whole area;
//  - the layout after a resize of a grid of 100,000 rows and 200 columns, against the same with
//    10,000 rows: its cost must not grow with the row count.
#include "BareCells.h"
#include "Benchmark.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

namespace GridPaintBench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kColumns = 20;
constexpr int kColumnWidth = kWidth / kColumns;
constexpr int kRowHeight = 17;   // 60 rows below the header strip
constexpr int kRows = 400;
constexpr int kRepaints = 5;
constexpr int kScrolls = 50;

CColumn* MakeColumn(long fid, int width)
{
    return new CColumn(fid, StlString(_T("Column")), width, CColumn::AlignAuto, false, -1, -1, nullptr, nullptr,
                       nullptr, StlString());
}

// A grid window of a page with columns of numbers and texts: a full-HD page of twenty columns, or a
// page as large as the screen of as many columns as fit on it.
struct PageFixture
{
    PageFixture(int width, int height) : columns(std::min(kColumns, width / kColumnWidth))
    {
        grid.CreateEx(0, NULL, NULL, WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), NULL, 0);
        for (long fid = 1; fid <= columns; ++fid)
            header->Add(MakeColumn(fid, kColumnWidth));
        grid.SetHeader(header);
        grid.SetOptimalRowHeight(ScrollableContext, kRowHeight);
        for (int row = 0; row < kRows; ++row) {
            objects.emplace_back(new CDynamicObject(false));
            for (long fid = 1; fid <= kColumns; ++fid) {
                if (fid % 2 == 0)
                    objects.back()->SetLong(fid, row * 1000 + fid);
                else
                    objects.back()->SetStlString(fid, StlString(_T("Text ")) + StlString(1, TCHAR('A' + fid)));
            }
            grid.Add(objects.back().get(), ScrollableRootHandle, LastPositionHandle);
        }
        grid.ResetScroll();
        grid.SetFirstVisibleRow(0);
        grid.UpdateWindow();
        // The baseline draws what the first page shows.
        CRect client;
        grid.GetClientRect(&client);
        top = header->GetHeaderHeight();
        pageRows = (client.Height() - top) / kRowHeight;
        for (int row = 0; row < pageRows; ++row)
            for (long fid = 1; fid <= columns; ++fid)
                texts.push_back(grid.GetItem(row, ScrollableContext)->GetFormattedStlString(fid, nullptr));
    }

    const int columns;
    std::vector<std::unique_ptr<CDynamicObject>> objects;
    CGrid grid;
    CHeader* header = new CHeader;   // the grid's
    std::vector<StlString> texts;
    int top = 0;
    int pageRows = 0;
};

PageFixture* g_shown = nullptr;   // the page in front: the two lie on each other

// The page, alone on the screen: the other one is hidden.
PageFixture& Show(PageFixture& page)
{
    if (g_shown != &page) {
        if (g_shown != nullptr)
            g_shown->grid.ShowWindow(SW_HIDE);
        page.grid.ShowWindow(SW_SHOWNA);
        page.grid.UpdateWindow();
        g_shown = &page;
    }
    return page;
}

PageFixture& Page()
{
    static PageFixture fixture(kWidth, kHeight);
    return Show(fixture);
}

PageFixture& ScreenPage()
{
    static PageFixture fixture(std::min(kWidth, ::GetSystemMetrics(SM_CXSCREEN)),
                               std::min(kHeight, ::GetSystemMetrics(SM_CYSCREEN)));
    return Show(fixture);
}

void Repaint(PageFixture& f)
{
    for (int repeat = 0; repeat < kRepaints; ++repeat) {
        f.grid.Invalidate(FALSE);
        f.grid.UpdateWindow();
    }
}

void BareGdi(PageFixture& f)
{
    CClientDC dc(&f.grid);
    HDC hdc = dc.GetSafeHdc();
    HGDIOBJ previousFont = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(hdc, TRANSPARENT);
    HBRUSH brush = ::CreateSolidBrush(RGB(255, 255, 255));
    for (int repeat = 0; repeat < kRepaints; ++repeat) {
        OstrelBench::PaintBareCells(hdc, brush, f.texts, f.pageRows, f.columns, f.top, kColumnWidth, kRowHeight);
    }
    ::DeleteObject(brush);
    ::SelectObject(hdc, previousFont);
}

void FullRepaint() { Repaint(Page()); }
void BareGdiPage() { BareGdi(Page()); }
void ScreenRepaint() { Repaint(ScreenPage()); }
void BareGdiScreenPage() { BareGdi(ScreenPage()); }

// Scrolls that repaint the whole area (a page and more at a time) against one-row scrolls, the same
// number of each. Both move the scroll bar's thumb; the bar is drawn once the scrolls pause (on a
// timer that the timed loops never let run), so neither side pays for it and the ratio compares the
// blit and the painting.
void FullRepaints()
{
    PageFixture& f = Page();
    for (int repeat = 0; repeat < kScrolls; ++repeat) {
        f.grid.SetFirstVisibleRow(repeat % 2 == 0 ? f.pageRows + 1 : 0);
        f.grid.UpdateWindow();
    }
}

void OneRowScrolls()
{
    CGrid& grid = Page().grid;
    for (int repeat = 0; repeat < kScrolls; ++repeat) {
        grid.SetFirstVisibleRow(grid.GetFirstVisibleRow() + 1);
        grid.UpdateWindow();
    }
}

void BackToTheTop()
{
    CGrid& grid = Page().grid;
    grid.SetFirstVisibleRow(0);
    grid.UpdateWindow();
}

// Two grids of 200 columns, hidden, that differ only in their row count.
struct LayoutGrid
{
    explicit LayoutGrid(int rows)
    {
        grid.CreateEx(0, NULL, NULL, WS_POPUP, CRect(0, 0, kWidth, kHeight), NULL, 0);
        for (long fid = 1; fid <= 200; ++fid)
            header->Add(MakeColumn(fid, 80));
        grid.SetHeader(header);
        for (int row = 0; row < rows; ++row) {
            objects.emplace_back(new CDynamicObject(false));
            grid.Add(objects.back().get(), ScrollableRootHandle, LastPositionHandle);
        }
        grid.ResetScroll();
        grid.SetFirstVisibleRow(0);
    }

    // Resized back and forth, with the view at the last page, where a grown window has to move it.
    void Resize()
    {
        grid.SetFirstVisibleRow(static_cast<int>(grid.GetRowCount(ScrollableContext)) - 1);
        for (int repeat = 0; repeat < 20; ++repeat) {
            grid.MoveWindow(0, 0, kWidth - 300 * (repeat % 2), kHeight - 200 * (repeat % 2), FALSE);
            grid.ValidateRect(NULL);
        }
    }

    std::vector<std::unique_ptr<CDynamicObject>> objects;   // without fields: only the row count matters
    CGrid grid;
    CHeader* header = new CHeader;   // the grid's
};

LayoutGrid& TenThousand()
{
    static LayoutGrid grid(10000);
    return grid;
}

LayoutGrid& HundredThousand()
{
    static LayoutGrid grid(100000);
    return grid;
}

void ResizeTenThousand() { TenThousand().Resize(); }
void ResizeHundredThousand() { HundredThousand().Resize(); }

// Counts the rows it paints, and paints them as the default strategy does.
class CLineCounter : public CCustomDraw
{
public:
    void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags) override
    {
        ++lines;
        CCustomDraw::DrawLine(line, context, flags);
    }
    int GetOptimalRowHeight(CFont*, CDC&) const override { return kRowHeight; }

    int lines = 0;
};

// The share of a full repaint's rows that a one-row scroll paints, in percent: what the blit saves,
// whatever the display's fixed costs.
double RowsPaintedByAScroll()
{
    CGrid& grid = Page().grid;
    BackToTheTop();
    CLineCounter counter;
    grid.SetCustomDraw(&counter);
    grid.Invalidate(FALSE);
    grid.UpdateWindow();
    const int full = counter.lines;
    counter.lines = 0;
    grid.SetFirstVisibleRow(1);
    grid.UpdateWindow();
    const int scrolled = counter.lines;
    grid.SetCustomDraw(nullptr);
    return full > 0 ? 100.0 * scrolled / full : 100.0;
}

OstrelBench::Registration page({"grid paint pass of a 1920x1080 page, 60 rows of 20 columns", &BareGdiPage, &FullRepaint,
                                2.0});
OstrelBench::Registration screenPage({"grid paint pass of a page the screen shows whole", &BareGdiScreenPage,
                                      &ScreenRepaint, 2.0});
OstrelBench::Registration scroll({"grid scroll by one row, against a scroll that repaints all", &FullRepaints, &OneRowScrolls, 0.1,
                                  &BackToTheTop});
OstrelBench::FigureRegistration scrolledRows({"grid rows painted by a one-row scroll", &RowsPaintedByAScroll, 10,
                                              "% of a full repaint"});
OstrelBench::Registration layout({"grid layout after a resize, 100,000 rows against 10,000, 200 columns",
                                  &ResizeTenThousand, &ResizeHundredThousand, 1.2});

}  // namespace GridPaintBench
