// The grid's paint pass: the records each row is painted with (colours by index, the neighbours'
// selection across the two contexts, empty rows below the last one), the same pixels with and without
// the back buffer, a painted grid against its reference picture, and the highlight timer's chain of
// repaints driven by a tick source of the test's own.
#include "GridLayoutSupport.h"
#include "PixelAsserts.h"
#include "Rows/RowNode.h"
#include "TestResources.h"
#include "TickCount.h"

#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/HighlightSettings.h>
#include <Ostrel/GUI/PaintInfo.h>

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <vector>

namespace {

using namespace GridLayoutTest;
using OstrelTest::PixelImage;

// Named by 0-based index: index 1, 3, … get kOddIndexBack.
const COLORREF kOddIndexBack = RGB(250, 240, 230);    // the 2nd, 4th, ... row
const COLORREF kEvenIndexBack = RGB(230, 240, 250);   // the 1st, 3rd, ... row

// One line as the recorder sees it when it is handed the line, compared field by field.
struct Line
{
    ContextType context;
    int row;
    bool shown;   // a row handle, not an empty row
    COLORREF back;
    bool previousSelected, nextSelected;
    int top, bottom;   // the row's whole band

    bool operator==(const Line& other) const
    {
        return context == other.context && row == other.row && shown == other.shown && back == other.back &&
               previousSelected == other.previousSelected && nextSelected == other.nextSelected &&
               top == other.top && bottom == other.bottom;
    }
};

// Lets gtest print a Line in failure messages.
void PrintTo(const Line& line, std::ostream* os)
{
    *os << "{context " << line.context << ", row " << line.row << (line.shown ? "" : " (empty)") << ", back 0x"
        << std::hex << line.back << std::dec << ", neighbours selected " << line.previousSelected << "/"
        << line.nextSelected << ", band " << line.top << ".." << line.bottom << "}";
}

// Records each line it is handed, then paints it as the default strategy does; its rows are as high
// as it is told.
class LineRecorder : public CCustomDraw
{
public:
    explicit LineRecorder(int height = kRowHeight) : m_height(height) {}

    // Records before delegating, so the record holds what the pass handed in, not what painting
    // made of it.
    void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags) override
    {
        const CRect& band = line.GetPaintInfo().GetVirtualRect();
        lines.push_back(Line{line.GetContextType(), line.GetRow(), line.GetItem() != nullptr,
                             line.GetPaintInfo().GetBackColor(), line.IsPreviusRowSelected(),
                             line.IsNextRowSelected(), band.top, band.bottom});
        CCustomDraw::DrawLine(line, context, flags);
    }
    // The grid asks the custom draw for its row height, so every band here is m_height high.
    int GetOptimalRowHeight(CFont*, CDC&) const override { return m_height; }

    std::vector<Line> lines;

private:
    int m_height;
};

// A template over the fixture, so the plain fixture and the one with a row-height parameter share
// these helpers.
template <class Fixture>
class PaintPassTest : public Fixture
{
protected:
    // The custom draws are locals of the test body and are gone by TearDown, so the grid is given
    // none before the fixture's own teardown runs.
    void TearDown() override
    {
        this->m_grid.SetCustomDraw(nullptr);
        Fixture::TearDown();
    }

    // Invalidates the whole client area without erasing, and UpdateWindow paints it at once, so
    // the recorders are filled when this returns.
    void PaintAll()
    {
        this->m_grid.Invalidate(FALSE);
        this->m_grid.UpdateWindow();
    }

    // The appearance counts rows from one: its even colour goes to indices 1, 3, … and its odd
    // colour to 0, 2, …, which is why the constants are crossed here.
    CAppearance TwoColours()
    {
        CAppearance appearance = this->m_grid.GetAppearance();
        appearance.SetBackEvenColor(kOddIndexBack);
        appearance.SetBackOddColor(kEvenIndexBack);
        return appearance;
    }
};

using GridPaintPass = PaintPassTest<GridFixture>;
using GridPaintPassAtHeight = PaintPassTest<GridFixtureAtHeight>;
// Each test of this fixture runs once at kRowHeight and once at 21.
INSTANTIATE_TEST_SUITE_P(RowHeights, GridPaintPassAtHeight, testing::Values(kRowHeight, 21));

TEST_P(GridPaintPassAtHeight, LinesTakeTheirColoursByIndexAndSeeTheirNeighboursSelectionAcrossTheContexts)
{
    // Header 20, two fixed rows, the separator of 2, three rows, then empty rows to the bottom at 132.
    const int h = RowHeight();
    // Worked at h = 21: the fixed rows span 20–41 and 41–62, and the scrollable rows start at 64
    // and span 64–85, 85–106 and 106–127. One empty row follows at 127–148, since 127 < 132; the
    // next would start at 148 and is not painted.
    MakeGrid(CSize(200, 132), {60, 60});
    m_grid.SetAppearance(TwoColours());
    CGridItem* fixed[2] = {AddRow(FixedRootHandle), AddRow(FixedRootHandle)};
    CGridItem* first = AddRow();
    CGridItem* second = AddRow();
    AddRow();
    m_grid.ResetScroll();
    m_grid.SetFirstVisibleRow(0);
    // The selected rows are the last fixed row and the second scrollable row. Scrollable row 0
    // sees both, one across the contexts and one below it; row 2 sees the one above it.
    m_grid.Select(fixed[1], true);
    m_grid.Select(second, true);
    (void)first;
    LineRecorder recorder(h);
    m_grid.SetCustomDraw(&recorder);
    PaintAll();

    const int rows = 20 + 2 * h + 2;   // the scrollable rows' top
    std::vector<Line> expected = {
        {FixedContext, 0, true, kEvenIndexBack, false, true, 20, 20 + h},
        {FixedContext, 1, true, kOddIndexBack, false, false, 20 + h, 20 + 2 * h},
        {ScrollableContext, 0, true, kEvenIndexBack, true, true, rows, rows + h},   // under the selected last fixed row
        {ScrollableContext, 1, true, kOddIndexBack, false, false, rows + h, rows + 2 * h},
        {ScrollableContext, 2, true, kEvenIndexBack, true, false, rows + 2 * h, rows + 3 * h},
    };
    // The colours go on alternating in empty rows, the last one cut off by the client's bottom.
    for (int row = 3; rows + row * h < 132; ++row)
        expected.push_back(Line{ScrollableContext, row, false, row % 2 ? kOddIndexBack : kEvenIndexBack, false, false,
                                rows + row * h, rows + (row + 1) * h});
    EXPECT_EQ(expected, recorder.lines);
}

TEST_P(GridPaintPassAtHeight, TheEmptyRowsEndWhateverTheDefaultRowHeightIsSetTo)
{
    const int h = RowHeight();
    MakeGrid(CSize(200, 132), {60});
    AddRow();
    LineRecorder recorder(h);
    m_grid.SetCustomDraw(&recorder);
    for (int height : {0, -3}) {
        m_grid.SetOptimalRowHeight(ScrollableContext, height);
        recorder.lines.clear();
        PaintAll();
        // One real row plus enough empty rows to reach the bottom, rounded up. At h = 21 that is 1
        // + (91 + 20) / 21 = 6 lines, with bands starting 20, 41, 62, 83, 104, 125. A height of 0
        // or -3 leaves the count unchanged.
        EXPECT_EQ(1 + (132 - 20 - h + h - 1) / h, static_cast<int>(recorder.lines.size()))
            << "a height of " << height << " is refused";
    }
}

TEST_P(GridPaintPassAtHeight, WithAndWithoutTheBackBufferThePixelsAreTheSame)
{
    MakeGrid(CSize(240, 120), {80, 80}, 1);
    m_grid.SetAppearance(TwoColours());
    for (int i = 0; i < 4; ++i)
        AddRow();
    m_grid.Select(2, ScrollableContext, true);
    // Paints what is pending before the two images are taken.
    m_grid.UpdateWindow();
    ASSERT_TRUE(m_grid.GetFlickerFreeDrawing());
    PaintAll();
    const PixelImage buffered = PixelImage::FromWindow(m_grid.GetSafeHwnd());
    m_grid.SetFlickerFreeDrawing(false);
    PaintAll();
    const PixelImage direct = PixelImage::FromWindow(m_grid.GetSafeHwnd());
    EXPECT_TRUE(OstrelTest::ImagesMatch(direct, buffered));
    // Row index 1, x 100 inside the second column.
    EXPECT_TRUE(OstrelTest::PixelIs(direct, 100, 20 + RowHeight() + 5, kOddIndexBack)) << "row 1, beside its text";
}

// The pass paints what the window's paint DC can show: with the host moved down until the screen's
// edge cuts the grid, the rows below the window's visible part are not painted, and the row across
// its edge is.
TEST_F(GridPaintPass, RowsBelowTheScreensEdgeAreNotPainted)
{
    MakeGrid(CSize(200, 132), {60});
    for (int i = 0; i < 6; ++i)
        AddRow();
    m_grid.ResetScroll();
    m_grid.SetFirstVisibleRow(0);
    CRect grid, host;
    m_grid.GetWindowRect(&grid);
    Host()->GetWindowRect(&host);
    // Moves the host so the grid's top sits 50 pixels above the screen's bottom.
    const int down = ::GetSystemMetrics(SM_CYSCREEN) - 50 - grid.top;
    ASSERT_TRUE(Host()->SetWindowPos(nullptr, host.left, host.top + down, 0, 0,
                                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    m_grid.UpdateWindow();
    CRect visible;
    {
        CClientDC dc(&m_grid);
        ASSERT_NE(ERROR, dc.GetClipBox(&visible));
    }
    // The grid's client is 132 high; a clip box that reaches it means the screen cut nothing off.
    if (visible.bottom >= 132)
        GTEST_SKIP() << "this display keeps the part of a window off the screen";
    LineRecorder recorder;
    m_grid.SetCustomDraw(&recorder);
    PaintAll();
    ASSERT_FALSE(recorder.lines.empty());
    for (const Line& line : recorder.lines)
        EXPECT_LT(line.top, visible.bottom) << "row " << line.row << " lies off the screen";
    // The last painted row reaches the visible bottom or crosses it.
    EXPECT_GE(recorder.lines.back().bottom, visible.bottom) << "the row across the edge is painted";
}

TEST_F(GridPaintPass, APaintedGridMatchesItsReferencePicture)
{
    MakeGrid(CSize(240, 120), {80, 60, 60}, 1);
    m_grid.SetAppearance(TwoColours());
    AddRow(FixedRootHandle);
    for (int i = 0; i < 4; ++i)
        AddRow();
    m_grid.Select(1, ScrollableContext, true);
    PaintAll();
    const PixelImage image = PixelImage::FromWindow(m_grid.GetSafeHwnd());
    EXPECT_TRUE(OstrelTest::MatchesReference(image, IDR_PAINTED_GRID_PNG, "painted-grid", 8));
}

TEST_F(GridPaintPass, WithoutAHeaderOnlyTheWindowColourIsPainted)
{
    MakeGrid(CSize(120, 80), {60});
    AddRows(3);
    m_grid.SetHeader(nullptr);
    PaintAll();
    const PixelImage image = PixelImage::FromWindow(m_grid.GetSafeHwnd());
    // One point in the header's band, above 20, and one in the row area.
    EXPECT_TRUE(OstrelTest::PixelsAre(image, {{5, 5, ::GetSysColor(COLOR_WINDOW)}, {60, 40, ::GetSysColor(COLOR_WINDOW)}}));
    // Deleted only after SetHeader(nullptr) has detached it from the grid.
    delete m_header;
    m_header = nullptr;
}

// Records where the grid puts its control; the control itself is a plain child window of the grid.
class PlacementRecorder : public CEmbeddedControlAdapter
{
public:
    explicit PlacementRecorder(CWnd* control) : CEmbeddedControlAdapter(control, CEmbeddedControlParams()) {}

    // Records, then delegates, so the control still moves.
    void MoveControl(const CRect& cell) override
    {
        cells.push_back(cell);
        CEmbeddedControlAdapter::MoveControl(cell);
    }
    void MoveAway() override
    {
        ++movedAway;
        CEmbeddedControlAdapter::MoveAway();
    }

    std::vector<CRect> cells;
    int movedAway = 0;
};

TEST_P(GridPaintPassAtHeight, AnEmbeddedControlFollowsItsCellAndGoesOutOfSightOnceItsRowLeavesTheView)
{
    const int h = RowHeight();
    // Ten rows in view. Column 2 spans x 60–130, after the first column's 60.
    MakeGrid(CSize(200, 20 + 10 * h), {60, 70});
    AddRows(30);
    CWnd control;
    ASSERT_TRUE(control.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_grid, 99));
    PlacementRecorder adapter(&control);
    CGridItem* row = m_grid.GetItem(2, ScrollableContext);
    CRowNode(*row).SetControl(2, &adapter);
    PaintAll();
    ASSERT_FALSE(adapter.cells.empty());
    EXPECT_EQ(CRect(60, 20 + 2 * h, 130, 20 + 3 * h), adapter.cells.back()) << "column 2 of row 2";

    m_grid.SetFirstVisibleRow(1);
    m_grid.UpdateWindow();
    // With the first visible row at 1, row 2 sits one band higher.
    EXPECT_EQ(CRect(60, 20 + h, 130, 20 + 2 * h), adapter.cells.back()) << "moved with the rows";
    EXPECT_EQ(0, adapter.movedAway);
    // Row 2 leaves the view, so the control is moved away exactly once; a repaint while the row is
    // still out of view does not repeat it.
    m_grid.SetFirstVisibleRow(5);
    m_grid.UpdateWindow();
    EXPECT_EQ(1, adapter.movedAway);
    PaintAll();
    EXPECT_EQ(1, adapter.movedAway) << "once";

    m_grid.SetFirstVisibleRow(0);
    m_grid.UpdateWindow();
    // The control is removed from the row before the row is deleted, because the adapter and the
    // control are locals.
    CRowNode(*row).RemoveControl(2);
    m_grid.Delete(row);
    PaintAll();   // the gone row is no longer looked at
    EXPECT_EQ(1, adapter.movedAway);
    control.DestroyWindow();
}

// --- the highlight timer -------------------------------------------------------------------------------

std::atomic<unsigned long long> g_now{0};
// The clock the grid reads while the tick source is set; tests move it only by adding to g_now.
unsigned long long FakeTick() { return g_now; }

// Ten rows in view, the test's clock, highlighting allowed for 100 ms, fading every 30 ms.
class GridHighlightChain : public GridPaintPass
{
protected:
    // The id sent as WM_TIMER's wParam to make the grid run its highlight tick.
    static constexpr UINT kHighlightTimer = 0;

    void SetUp() override
    {
        GridPaintPass::SetUp();
        // Set before anything reads the time and cleared in TearDown before the base teardown.
        Ostrel::Common::Detail::SetTickSource(&FakeTick);
        g_now = 7000000000ull;
        MakeGrid(CSize(200, 20 + 10 * kRowHeight), {60, 60});
        AddRows(30);
        m_grid.SetHighlightSettings(CHighlightSettings(100, RGB(0, 0, 0), RGB(255, 0, 0), 0, 255, 30,
                                                       CHighlightSettings::HighlightBackFading));
        m_grid.AllowHighlight(true);
    }
    void TearDown() override
    {
        Ostrel::Common::Detail::SetTickSource(nullptr);
        GridPaintPass::TearDown();
    }

    CGridItem* Row(int row) { return m_grid.GetItem(row, ScrollableContext); }
    // Forward to the row's earliest deadline, and the highlight timer's message.
    void FireAtDeadline(CGridItem* row)
    {
        // Advances the clock by exactly the gap to the row's deadline, then runs one tick. For a
        // deadline 30 ahead of now, g_now grows by 30.
        g_now += static_cast<unsigned>(row->GetNextDeadline() - CGridItem::GetTickTime());
        m_grid.SendMessage(WM_TIMER, kHighlightTimer);
    }
    CRect Cell(int row, long fid) { return m_grid.GetCellVisibleRect(Row(row), fid); }
};

TEST_F(GridHighlightChain, AnUpdatedCellFadesInStepsAndEndsWithOneRepaintWithoutHighlight)
{
    CGridItem* row = Row(2);
    // Marks fid 1 of row 2 as updated now, which starts its highlight.
    CRowNode(*row).SetFieldUpdateTime(1);
    PaintAll();
    const CRect cell = Cell(2, 1);
    const CPoint inside(cell.right - 3, cell.top + 3);
    // Requests of 30 ms at 0, 30 and 60, then the 10 ms left of the period at 90.
    std::vector<int> waits;
    std::vector<COLORREF> shades;
    // The cap of ten stops the loop if the deadline never clears.
    while (row->GetNextDeadline() != -1 && waits.size() < 10) {
        const int start = CGridItem::GetTickTime();
        FireAtDeadline(row);
        waits.push_back(CGridItem::GetTickTime() - start);
        EXPECT_EQ(cell, UpdateBounds(m_grid)) << "only the cell is repainted";
        m_grid.UpdateWindow();
        shades.push_back(PixelImage::FromWindow(m_grid.GetSafeHwnd()).GetPixel(inside.x, inside.y));
    }
    EXPECT_EQ((std::vector<int>{30, 30, 30, 10}), waits);
    ASSERT_EQ(4u, shades.size());
    // Row index 2 takes the appearance's odd colour, and the last repaint leaves it unblended.
    EXPECT_EQ(m_grid.GetAppearance().GetBackOddColor(), shades.back())
        << "the last repaint draws no highlight";
    // The excess of red over blue at the cell must be larger at the first step than at the third.
    EXPECT_GT(GetRValue(shades[0]) - GetBValue(shades[0]), GetRValue(shades[2]) - GetBValue(shades[2]))
        << "the blend weakens";
    // A tick after the chain has ended invalidates nothing.
    m_grid.SendMessage(WM_TIMER, kHighlightTimer);
    EXPECT_TRUE(UpdateBounds(m_grid).IsRectEmpty()) << "the chain has ended";
}

// Paints as the default strategy does and notes the watched row's deadline right after its line.
class DeadlineWatcher : public CCustomDraw
{
public:
    explicit DeadlineWatcher(CGridItem* row) : m_row(row) {}

    void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags) override
    {
        CCustomDraw::DrawLine(line, context, flags);
        // Read right after this line is painted, while the pass is still running.
        if (line.GetItem() == m_row)
            seen.push_back(m_row->GetNextDeadline());
    }
    int GetOptimalRowHeight(CFont*, CDC&) const override { return kRowHeight; }

    std::vector<int> seen;

private:
    CGridItem* m_row;
};

TEST_F(GridHighlightChain, TheCellPainterOnlyReportsAndTheGridSetsTheDeadlineWhenThePassEnds)
{
    CGridItem* row = Row(2);
    CRowNode(*row).SetFieldUpdateTime(1);
    DeadlineWatcher watcher(row);
    m_grid.SetCustomDraw(&watcher);
    PaintAll();
    m_grid.SetCustomDraw(nullptr);
    ASSERT_FALSE(watcher.seen.empty());
    EXPECT_EQ(std::vector<int>(watcher.seen.size(), -1), watcher.seen) << "nothing is set while the pass runs";
    // Only after the pass does the row hold the deadline: the 30 ms fading step from now.
    EXPECT_EQ(CGridItem::GetTickTime() + 30, row->GetNextDeadline()) << "the fading span the painter reported";
}

TEST_F(GridHighlightChain, DeadlinesOfRowsOutOfViewWaitUntilTheRowsComeBack)
{
    // Row 1 is in view and row 25 is not; both ask for a repaint in 50 ms, so they share one
    // deadline.
    m_grid.InvalidateCell(Row(1), 2, 50);
    m_grid.InvalidateCell(Row(25), 2, 50);
    const int deadline = Row(25)->GetNextDeadline();
    ASSERT_NE(-1, deadline);
    // Validated, not painted: a paint of the cells, within their period, would ask anew.
    m_grid.ValidateRect(NULL);
    FireAtDeadline(Row(1));
    EXPECT_EQ(-1, Row(1)->GetNextDeadline());
    EXPECT_EQ(Cell(1, 2), UpdateBounds(m_grid));
    EXPECT_EQ(deadline, Row(25)->GetNextDeadline()) << "not in view: not served";

    // Once row 25 comes into view, the next tick serves its deadline, which is already due.
    m_grid.SetFirstVisibleRow(20);
    m_grid.ValidateRect(NULL);
    m_grid.SendMessage(WM_TIMER, kHighlightTimer);
    EXPECT_EQ(-1, Row(25)->GetNextDeadline());
    EXPECT_EQ(Cell(25, 2), UpdateBounds(m_grid));
}

TEST_F(GridHighlightChain, ARowsRequestRepaintsTheWholeRowAtItsDeadline)
{
    Validate();
    m_grid.InvalidateRow(Row(4), 40);
    // A delayed request invalidates nothing until its deadline.
    EXPECT_TRUE(UpdateBounds(m_grid).IsRectEmpty());
    FireAtDeadline(Row(4));
    EXPECT_EQ(m_grid.GetLineVisibleRect(Row(4)), UpdateBounds(m_grid));
    EXPECT_EQ(-1, Row(4)->GetNextDeadline());
    // -1: no field update time was recorded for fid 1.
    EXPECT_EQ(-1, m_grid.GetTimeElapsedSinceLastUpdate(Row(4), 1)) << "a repaint request is no update";
}

// The cells and rows due at one tick are repainted, each and nothing between them.
TEST_F(GridHighlightChain, ATickRepaintsEveryDueCellAndRowAndNothingBetweenThem)
{
    Validate();
    // All four requests ask for 40 ms at the same time, so the first row's deadline makes all of
    // them due at once.
    m_grid.InvalidateCell(Row(1), 1, 40);
    m_grid.InvalidateCell(Row(5), 2, 40);
    m_grid.InvalidateCell(Row(5), 1, 40);
    m_grid.InvalidateRow(Row(8), 40);
    ASSERT_TRUE(UpdateBounds(m_grid).IsRectEmpty());
    FireAtDeadline(Row(1));
    CRgn expected, region, one;
    // The combine target and GetUpdateRgn both need an existing region to write into.
    expected.CreateRectRgn(0, 0, 0, 0);
    region.CreateRectRgn(0, 0, 0, 0);
    for (const CRect& rect : {Cell(1, 1), Cell(5, 2), Cell(5, 1), m_grid.GetLineVisibleRect(Row(8))}) {
        ASSERT_FALSE(rect.IsRectEmpty());
        // A CRgn holds one handle, so the previous one is freed before the region is created
        // again.
        one.DeleteObject();
        one.CreateRectRgnIndirect(&rect);
        expected.CombineRgn(&expected, &one, RGN_OR);
    }
    m_grid.GetUpdateRgn(&region, FALSE);
    // Equality with the union shows that nothing between the cells and the row, such as rows 2–4,
    // was invalidated.
    EXPECT_TRUE(region.EqualRgn(&expected));
    for (int row : {1, 5, 8})
        EXPECT_EQ(-1, Row(row)->GetNextDeadline()) << "row " << row;
}

TEST_F(GridHighlightChain, ARequestOfZeroRepaintsAtOnceAndSetsNoDeadline)
{
    Validate();
    // A delay of 0 invalidates the cell at once and sets no deadline; the 500 ms request that
    // follows invalidates nothing yet.
    m_grid.InvalidateCell(Row(3), 1, 0);
    EXPECT_EQ(Cell(3, 1), UpdateBounds(m_grid));
    EXPECT_EQ(-1, Row(3)->GetNextDeadline());
    Validate();
    m_grid.InvalidateCell(Row(3), 1, 500);
    EXPECT_TRUE(UpdateBounds(m_grid).IsRectEmpty()) << "a later repaint is not one now";
}

}  // namespace
