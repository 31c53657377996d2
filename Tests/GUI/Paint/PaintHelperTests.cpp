// The drawing and colour rules of a cell, read back pixel by pixel from a 32-bit canvas.
#include "FakeTick.h"
#include "PaintTestSupport.h"
#include "Rows/RowNode.h"
#include "TestResources.h"

#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/MsImg32.h>
#include <Ostrel/GUI/PaintHelper.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxcmn.h>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

using namespace PaintTest;
using OstrelTest::PixelIs;

namespace {

// Columns 1, 2 and 3 of widths 50, 60 and 90 fill the canvas's 200 pixels; column 1 shows the tree.
class PaintHelper : public PaintFixture
{
protected:
    void SetUp() override
    {
        // The base fixture's setup runs before any column is added. Adding columns 1, 2 and 3 in
        // that order puts their left edges at 0, 50 and 110, which is where the cell rectangles in
        // the tests below come from.
        PaintFixture::SetUp();
        AddColumn(1, 50);
        AddColumn(2, 60);
        AddColumn(3, 90);
    }

    // Each column's cell of the line, drawn with draw(cell).
    template <typename Draw>
    void ForEachCell(const CGridLine& line, Draw draw)
    {
        // Field ids 1 to 3 are the columns added in SetUp. A fresh cell is made for each one, so a
        // draw that changes its cell leaves the next cell untouched.
        for (long fid = 1; fid <= 3; ++fid) {
            CGridCell cell = Cell(line, fid);
            draw(cell);
        }
    }

    // This is the appearance's blend for selected lines. The tests use it as the expected
    // selection tint, not as a value the helper is required to copy.
    CColorBlend Selection() const { return m_grid.GetAppearance().GetSelectedLineColor(); }
};

// This composes the expected colours the same way the tests assume the helper does: the blend's
// colour laid over below at the blend's own opacity.
COLORREF Mix(COLORREF below, const CColorBlend& blend)
{
    return CMsImg32::AlphaBlend(below, blend.GetColor(), blend.GetOpacity());
}

}  // namespace

TEST_F(PaintHelper, TintsOfSelectionSortingAndFocusMixIntoTheBackOnly)
{
    CGridItem* row = AddRow();
    AddRow();
    m_grid.Select(row, true);
    m_header->SetSort(0, CSortInfo(2, false));
    // The last argument puts the focus on row 0, which is the selected row. Contexts built without
    // that argument carry no focus, as the second focus check shows.
    const CPaintContext focused = Context(CRect(0, 0, 200, 84), CDropPosition(), CRect(), 0);
    CGridLine line = Line(row);
    // The header sorts on column 2 only. So this cell can get the sorting tint, and the cell of
    // column 1 cannot.
    CGridCell sorted = Cell(line, 2);
    CGridCell unsorted = Cell(line, 1);
    const CAppearance& appearance = m_grid.GetAppearance();

    // The selection blend takes its colour from the appearance.
    EXPECT_EQ(Selection().GetColor(), CPaintHelper::GetSelectionColorBlend(sorted, focused, PaintAll).GetColor());
    // Dropping PaintSelection from the flags leaves the colour in place but brings the opacity to
    // 0.
    EXPECT_EQ(0, CPaintHelper::GetSelectionColorBlend(sorted, focused, PaintAll & ~PaintSelection).GetOpacity());
    // Here the sorting tint comes at opacity 50 and the focus tint at 30. An unsorted column, or a
    // context without focus, gives 0 for that tint.
    EXPECT_EQ(50, CPaintHelper::GetSortedColumnColorBlend(sorted, focused, PaintAll).GetOpacity());
    EXPECT_EQ(0, CPaintHelper::GetSortedColumnColorBlend(unsorted, focused, PaintAll).GetOpacity());
    EXPECT_EQ(30, CPaintHelper::GetFocusedRowColorBlend(sorted, focused, PaintAll).GetOpacity());
    EXPECT_EQ(0, CPaintHelper::GetFocusedRowColorBlend(sorted, Context(CRect(0, 0, 200, 84)), PaintAll).GetOpacity());

    // Selection, then sorting, then focus, each over the previous.
    const COLORREF expected = Mix(Mix(Mix(kWhite, Selection()), appearance.GetSortedColumnColor()),
                                  appearance.GetFocusedLineColor());
    // White is the cell's plain back colour. Each tint is laid over the result of the previous
    // ones, so swapping the order would give a different colour.
    EXPECT_EQ(expected, CPaintHelper::GetResultingBackColor(sorted, focused, PaintAll));
    // With no focus in the context and the sorting flag cleared, only the selection tint remains
    // over white.
    EXPECT_EQ(Mix(kWhite, Selection()),
              CPaintHelper::GetResultingBackColor(sorted, Context(CRect()), PaintAll & ~PaintSortedColumn));
    // None of the three tints reaches the text, which stays black.
    EXPECT_EQ(kBlack, CPaintHelper::GetResultingTextColor(sorted, focused, PaintAll));
}

TEST_F(PaintHelper, HighlightTintsFollowTheMode)
{
    // The Advance call further down moves elapsed time by 50000, half of the 100000 period used
    // here, which is what the fading check after it relies on.
    OstrelTest::CFakeClock clock;
    CGridItem* row = AddRow();
    // Highlighting must be allowed on the grid for the fore tint to count. The end of this test
    // turns it off again to show the difference.
    m_grid.AllowHighlight(true);
    // This marks the row's fields as updated at time 1, so the highlight checks below measure
    // elapsed time from there.
    CRowNode(*row).SetFieldUpdateTime(1);
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    CGridLine line = Line(row);

    // Each case gives one mode and the blends and text colour it should produce for the same cell
    // and settings.
    struct Case
    {
        CHighlightSettings::Mode mode;
        COLORREF fore;  // the resulting text colour
        BYTE foreOpacity;
        COLORREF back;  // the back blend's colour
        BYTE backOpacity;
    };
    // Fore colour green at alpha 100, back colour blue at alpha 200; the cell is black on white.
    const Case cases[] = {
        {CHighlightSettings::HighlightInverse, kWhite, 255, kBlack, 255},
        {CHighlightSettings::HighlightForeSolid, kGreen, 255, 0, 0},
        {CHighlightSettings::HighlightBackSolid, kBlack, 0, kBlue, 255},
        {CHighlightSettings::HighlightForeBackSolid, kGreen, 255, kBlue, 255},
        {CHighlightSettings::HighlightForeAlpha, CMsImg32::AlphaBlend(kBlack, kGreen, 100), 100, 0, 0},
        {CHighlightSettings::HighlightBackAlpha, kBlack, 0, kBlue, 200},
        {CHighlightSettings::HighlightForeBackAlpha, CMsImg32::AlphaBlend(kBlack, kGreen, 100), 100, kBlue, 200},
    };
    for (const Case& c : cases) {
        // A fresh cell is taken in each pass so that no settings left over from the previous mode
        // can carry over.
        CGridCell cell = Cell(line, 1);
        // Only the mode changes between cases. The period is 100000, green is the fore colour at
        // alpha 100, blue is the back colour at alpha 200, and the sixth argument is 0.
        cell.GetPaintInfo().SetHighlightSettings(CHighlightSettings(100000, kGreen, kBlue, 100, 200, 0, c.mode));
        const CColorBlend fore = CPaintHelper::GetHighlightForeColorBlend(cell, context, PaintAll);
        const CColorBlend back = CPaintHelper::GetHighlightBackColorBlend(cell, context, PaintAll);
        EXPECT_EQ(c.foreOpacity, fore.GetOpacity()) << "mode " << c.mode;
        EXPECT_EQ(c.backOpacity, back.GetOpacity()) << "mode " << c.mode;
        // The colour of a back blend with opacity 0 is left unchecked, because it cannot change
        // the result.
        if (c.backOpacity != 0) {
            EXPECT_EQ(c.back, back.GetColor()) << "mode " << c.mode;
        }
        // In the alpha modes the text is black blended toward green at 100. The solid modes give
        // plain green, and the inverse mode turns the text white.
        EXPECT_EQ(c.fore, CPaintHelper::GetResultingTextColor(cell, context, PaintAll)) << "mode " << c.mode;
        // Whatever the mode, the resulting back colour is the back blend laid over the cell's
        // white.
        EXPECT_EQ(Mix(kWhite, back), CPaintHelper::GetResultingBackColor(cell, context, PaintAll)) << "mode " << c.mode;
        // Clearing PaintHighlight takes the fore tint away in every mode.
        EXPECT_EQ(0, CPaintHelper::GetHighlightForeColorBlend(cell, context, PaintAll & ~PaintHighlight).GetOpacity());
    }

    // Fading right after the update: the full alpha.
    CGridCell fading = Cell(line, 1);
    fading.GetPaintInfo().SetHighlightSettings(
        CHighlightSettings(100000, kGreen, kBlue, 100, 200, 0, CHighlightSettings::HighlightForeBackFading));
    EXPECT_EQ(100, CPaintHelper::GetHighlightForeColorBlend(fading, context, PaintAll).GetOpacity());
    EXPECT_EQ(200, CPaintHelper::GetHighlightBackColorBlend(fading, context, PaintAll).GetOpacity());
    // The period is 100000000, so the elapsed time is a tiny fraction of it. The fade has hardly
    // begun and the back alpha still reads the full 200.
    fading.GetPaintInfo().SetHighlightSettings(
        CHighlightSettings(100000000, kGreen, kBlue, 100, 200, 0, CHighlightSettings::HighlightForeBackFading));
    EXPECT_EQ(200, CPaintHelper::GetHighlightBackColorBlend(fading, context, PaintAll).GetOpacity())
        << "a period of 28 hours";
    // Each one-sided fading mode tints its own side only.
    fading.GetPaintInfo().SetHighlightSettings(
        CHighlightSettings(100000, kGreen, kBlue, 100, 200, 0, CHighlightSettings::HighlightForeFading));
    // In HighlightForeFading only the fore blend is tinted; the back blend stays at 0.
    EXPECT_EQ(100, CPaintHelper::GetHighlightForeColorBlend(fading, context, PaintAll).GetOpacity());
    EXPECT_EQ(0, CPaintHelper::GetHighlightBackColorBlend(fading, context, PaintAll).GetOpacity());
    fading.GetPaintInfo().SetHighlightSettings(
        CHighlightSettings(100000, kGreen, kBlue, 100, 200, 0, CHighlightSettings::HighlightBackFading));
    // In HighlightBackFading the roles are swapped: the fore blend is 0 and the back blend carries
    // the fading alpha.
    EXPECT_EQ(0, CPaintHelper::GetHighlightForeColorBlend(fading, context, PaintAll).GetOpacity());
    EXPECT_EQ(200, CPaintHelper::GetHighlightBackColorBlend(fading, context, PaintAll).GetOpacity());
    // Half the period later, half the alpha.
    clock.Advance(50000);
    // 50000 of a 100000 period have passed, so the back alpha of 200 falls to 100.
    EXPECT_EQ(100, CPaintHelper::GetHighlightBackColorBlend(fading, context, PaintAll).GetOpacity());

    // Without permission the text keeps its colour and the back blend is left out of the result.
    m_grid.AllowHighlight(false);
    // A new cell is read after AllowHighlight(false), so its state reflects the change.
    CGridCell solid = Cell(line, 1);
    solid.GetPaintInfo().SetHighlightSettings(
        CHighlightSettings(100000, kGreen, kBlue, 100, 200, 0, CHighlightSettings::HighlightForeBackSolid));
    EXPECT_EQ(0, CPaintHelper::GetHighlightForeColorBlend(solid, context, PaintAll).GetOpacity());
    EXPECT_EQ(255, CPaintHelper::GetHighlightBackColorBlend(solid, context, PaintAll).GetOpacity());
    EXPECT_EQ(kWhite, CPaintHelper::GetResultingBackColor(solid, context, PaintAll));
}

TEST_F(PaintHelper, NoHighlightOutsideThePeriod)
{
    CGridItem* row = AddRow();
    m_grid.AllowHighlight(true);
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    CGridLine line = Line(row);
    CGridCell cell = Cell(line, 1);
    // Inside a period far longer than any pause of a loaded machine between two calls.
    cell.GetPaintInfo().SetHighlightSettings(CHighlightSettings(60000, kGreen, kBlue, 100, 200, 0,
                                                                CHighlightSettings::HighlightForeBackSolid));
    // No field of the row has been marked as updated yet, so even a solid mode gives no tint.
    EXPECT_EQ(0, CPaintHelper::GetHighlightBackColorBlend(cell, context, PaintAll).GetOpacity()) << "never updated";

    CRowNode(*row).SetFieldUpdateTime(1);
    // Right after the update, and inside the 60000 period, the solid back tint is at full opacity.
    EXPECT_EQ(255, CPaintHelper::GetHighlightBackColorBlend(cell, context, PaintAll).GetOpacity());

    cell.GetPaintInfo().SetHighlightSettings(CHighlightSettings(20, kGreen, kBlue, 100, 200, 0,
                                                                CHighlightSettings::HighlightForeBackSolid));
    ::Sleep(40);  // the elapsed time can only have grown past the period of 20 ms
    // Once the period has passed, both tints drop to 0, even in a solid mode.
    EXPECT_EQ(0, CPaintHelper::GetHighlightBackColorBlend(cell, context, PaintAll).GetOpacity());
    EXPECT_EQ(0, CPaintHelper::GetHighlightForeColorBlend(cell, context, PaintAll).GetOpacity());

    // The row is marked as updated again so that elapsed time starts over near zero before the
    // period-0 check.
    CRowNode(*row).SetFieldUpdateTime(1);
    cell.GetPaintInfo().SetHighlightSettings(CHighlightSettings(0, kGreen, kBlue, 100, 200, 0,
                                                                CHighlightSettings::HighlightForeBackSolid));
    // With a period of 0 there is no time inside the period, so nothing is tinted right after an
    // update either.
    EXPECT_EQ(0, CPaintHelper::GetHighlightBackColorBlend(cell, context, PaintAll).GetOpacity()) << "no period";
}

TEST_F(PaintHelper, RubberBandFillsItsPartOfTheCellAndDrawsOnlyTheEdgesCrossingIt)
{
    CGridItem* row = AddRow();
    CGridLine line = Line(row);
    CGridCell cell = Cell(line, 2);  // (50, 0)-(110, 14)
    // The third rectangle is the rubber band, (30, 5)-(80, 40). It overlaps the cell only from x
    // 50 to 80 and from y 5 to the cell's bottom at 14.
    const CPaintContext context = Context(CRect(0, 0, 200, 84), CDropPosition(), CRect(30, 5, 80, 40));
    // The cell's clip rectangle limits the drawing to the cell. Neither of the fills below spills
    // past it.
    CPaintHelper::DrawMouseTrackSelection(cell.GetPaintInfo().GetClipRect(), CColorBlend(kRed, 255), kBlue, context);

    PixelImage image = Read();
    // The part (50, 5)-(80, 14): its top edge (y 5) and right edge (x 79) in blue, the rest red; the
    // band's left and bottom edges lie outside the cell.
    EXPECT_EQ(CRect(50, 5, 80, 14), image.BoundsOfAllBut(kWhite));
    EXPECT_EQ(CRect(50, 5, 80, 14), image.BoundsOf(kBlue));
    // The top edge covers x 50 to 79 (30 pixels) and the right edge covers y 5 to 13 (9 pixels).
    // They share the corner pixel, so the total is 30 + 9 - 1 = 38.
    EXPECT_EQ(30 + 9 - 1, image.CountOf(kBlue));
    // The overlap is 30 x 9 = 270 pixels. Taking away the 38 blue edge pixels leaves 232 red ones.
    EXPECT_EQ(30 * 9 - 38, image.CountOf(kRed));

    // Translucent, and nothing for a band that misses the cell or is empty.
    m_canvas.Fill(kWhite);
    CPaintHelper::DrawMouseTrackSelection(CRect(50, 0, 110, 14), CColorBlend(kBlack, 128), kBlue,
                                          Context(CRect(0, 0, 200, 84), CDropPosition(), CRect(0, 0, 200, 84)));
    // Black at opacity 128 over white gives a middle grey. A tolerance of 1 allows for rounding in
    // the blend.
    EXPECT_TRUE(PixelIs(Read(), 60, 7, RGB(127, 127, 127), 1));
    m_canvas.Fill(kWhite);
    // This band, from x 120 to 150, lies wholly to the right of the cell, which ends at x 110.
    CPaintHelper::DrawMouseTrackSelection(CRect(50, 0, 110, 14), CColorBlend(kRed, 255), kBlue,
                                          Context(CRect(0, 0, 200, 84), CDropPosition(), CRect(120, 0, 150, 84)));
    // This context is built without a band rectangle, so it carries an empty one.
    CPaintHelper::DrawMouseTrackSelection(CRect(50, 0, 110, 14), CColorBlend(kRed, 255), kBlue,
                                          Context(CRect(0, 0, 200, 84)));
    EXPECT_TRUE(Read().BoundsOfAllBut(kWhite).IsRectEmpty());
}

TEST_F(PaintHelper, ABlockOfSelectedRowsGetsOneFrame)
{
    std::vector<CGridItem*> rows;
    // The rows are 14 pixels high, so rows 0 to 3 cover y 0 to 56.
    for (int i = 0; i < 4; ++i)
        rows.push_back(AddRow());
    // Only rows 0 to 2 are selected. Row 3 is drawn as well, to show that an unselected row adds
    // nothing.
    for (int i = 0; i < 3; ++i)
        m_grid.Select(rows[i], true);
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    for (CGridItem* row : rows) {
        CGridLine line = Line(row);
        ForEachCell(line, [&](CGridCell& cell) { CPaintHelper::DrawSelectionFrame(cell, kRed, context); });
    }
    PixelImage image = Read();
    // Three selected rows of 14 pixels end at y 42.
    EXPECT_EQ(CRect(0, 0, 200, 42), image.BoundsOfAllBut(kWhite));
    // The frame is the perimeter of 200 x 42. The four corner pixels are shared by two edges each,
    // which gives 400 + 84 - 4 = 480.
    EXPECT_EQ(2 * 200 + 2 * 42 - 4, image.CountOf(kRed)) << "one frame: no lines between the rows or the cells";
}

TEST_F(PaintHelper, TheFocusFrameIsDottedAlongTheFocusedRowOnly)
{
    AddRow();
    CGridItem* focused = AddRow();
    CGridItem* other = AddRow();
    // The last argument puts the focus on row 1.
    const CPaintContext context = Context(CRect(0, 0, 200, 84), CDropPosition(), CRect(), 1);
    // Both the focused row and an unfocused one are drawn. Only row 1, y 14 to 28, may show
    // anything.
    for (CGridItem* row : {focused, other}) {
        CGridLine line = Line(row);
        ForEachCell(line, [&](CGridCell& cell) { CPaintHelper::DrawFocus(cell, kRed, context); });
    }
    PixelImage image = Read();
    EXPECT_EQ(CRect(0, 14, 200, 28), image.BoundsOfAllBut(kWhite));
    // Dots on every second pixel from x 0, continued across the cells' edges at 50 and 110.
    for (int x = 0; x < 199; ++x)
        EXPECT_EQ(x % 2 == 0, image.IsPixel(x, 14, kRed)) << "x " << x;
    // x 199 is odd, yet it is drawn, because the right edge of the last cell is closed off.
    EXPECT_TRUE(image.IsPixel(199, 14, kRed)) << "the right edge of the last cell";
}

TEST_F(PaintHelper, ExpandBoxAtTheRowsIndent)
{
    CGridItem* parent = AddRow();
    CGridItem* child = AddRow(parent);
    AddRow(child);
    const CPaintContext context = Context(CRect(0, 0, 200, 84));

    // Collapsed with children: a 9 x 9 frame with a 5-pixel plus.
    {
        CGridLine line = Line(parent);
        CGridCell cell = Cell(line, 1);
        // The parent has a child and has not been expanded, so the box shows a plus.
        CPaintHelper::DrawCollapseExpandIcon(cell, kRed, context);
    }
    PixelImage image = Read();
    // The frame is 9 x 9 from (3, 3). Its perimeter holds 4 * 9 - 4 = 32 pixels.
    EXPECT_EQ(CRect(3, 3, 12, 12), image.BoundsOf(kRed));
    EXPECT_EQ(32, image.CountOf(kRed));
    EXPECT_EQ(CRect(5, 5, 10, 10), image.BoundsOf(kBlack));
    // The plus has two arms of 5 pixels crossing at their shared middle pixel: 5 + 5 - 1 = 9.
    EXPECT_EQ(9, image.CountOf(kBlack));

    // Expanded, at level 1: the minus only, one row height further right.
    CRowNode(*parent).Expand(false);
    // Both parent and child are expanded, so the child has its own child shown and draws a minus.
    CRowNode(*child).Expand(false);
    m_canvas.Fill(kWhite);
    {
        CGridLine line = Line(child);
        // The check that the child sits on row 1 guards the coordinates below: row 1 starts at y
        // 14.
        ASSERT_EQ(1, line.GetRow());
        CGridCell cell = Cell(line, 1);
        CPaintHelper::DrawCollapseExpandIcon(cell, kRed, context);
    }
    image = Read();
    // The frame is moved 14 to the right for level 1 and 14 down for row 1, from (3, 3) to (17,
    // 17).
    EXPECT_EQ(CRect(17, 17, 26, 26), image.BoundsOf(kRed));
    // The minus is 5 pixels wide at the middle of the box, y 17 + 4 = 21, with no vertical arm.
    EXPECT_EQ(CRect(19, 21, 24, 22), image.BoundsOf(kBlack));
}

// Hides one row from the grid.
class HideOneRow : public IGridFilter
{
public:
    // The row is only compared by address and is never dereferenced or owned.
    explicit HideOneRow(const CGridItem* row) : m_row(row) {}
    // The filter is a local of the test, so it reports false.
    bool AutoDelete() const override { return false; }
    // Only the one stored item is filtered; every other item passes.
    bool IsFiltered(CGrid&, CGridItem* item, Ostrel::Common::CDataObject*) override { return item == m_row; }

private:
    const CGridItem* m_row;
};

TEST_F(PaintHelper, ExpandBoxOnlyWhereItCanDoSomething)
{
    CGridItem* leaf = AddRow();
    CGridItem* hiding = AddRow();
    CRowNode(*hiding).Expand(false);
    // The hidden row is the expanded row's only child, so the row has children but none that can
    // be shown.
    HideOneRow filter(AddRow(hiding));   // expanded, but its only child is not shown
    m_grid.SetFilter(&filter);
    const CPaintContext context = Context(CRect(0, 0, 200, 84));

    // The leaf has no children at all.
    EXPECT_FALSE(CPaintHelper::CanShowExpandOrCollapseIcon(Line(leaf), context));
    // The hiding row is expanded, but the filter hides its only child, so the box would have
    // nothing to show or hide.
    EXPECT_FALSE(CPaintHelper::CanShowExpandOrCollapseIcon(Line(hiding), context));
    // An empty line at row 4 has no row behind it.
    EXPECT_FALSE(CPaintHelper::CanShowExpandOrCollapseIcon(EmptyLine(4), context));
    m_grid.ShowAlwaysPlusMinus(true);
    // With ShowAlwaysPlusMinus on, the box is allowed for the leaf and the hiding row as well.
    EXPECT_TRUE(CPaintHelper::CanShowExpandOrCollapseIcon(Line(leaf), context));
    EXPECT_TRUE(CPaintHelper::CanShowExpandOrCollapseIcon(Line(hiding), context));
    // This clears the grid's filter before the local filter goes out of scope at the end of the
    // test.
    m_grid.SetFilter(nullptr);
}

TEST_F(PaintHelper, TreeLinesLeadFromTheParentsBoxColumn)
{
    CGridItem* top = AddRow();
    CRowNode(*top).Expand(false);
    CGridItem* first = AddRow(top);
    CGridItem* last = AddRow(top);
    CRowNode(*first).Expand(false);
    CGridItem* grandchild = AddRow(first);
    // The grandchild must sit on row 2, between first and last. The y ranges below are read from
    // that row order: rows 1, 2 and 3 start at 14, 28 and 42.
    ASSERT_EQ(2, grandchild->GetContext()->GetRow(grandchild));
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    auto draw = [&](CGridItem* row) {
        // Each row is drawn on a freshly whitened canvas, so the bounds read back belong to that
        // row alone.
        m_canvas.Fill(kWhite);
        CGridLine line = Line(row);
        CGridCell cell = Cell(line, 1);
        CPaintHelper::DrawHierarchicalLines(cell, kRed, context);
        return Read();
    };

    EXPECT_TRUE(draw(top).BoundsOf(kRed).IsRectEmpty()) << "level 0 has no tree lines";
    // The last child (row 3): a half line down to the middle (x 7, y 42 to 47), then across to 7 + 14 + 7 - 1.
    EXPECT_EQ(CRect(7, 42, 26, 49), draw(last).BoundsOf(kRed));
    // Not the last child, with an expand box: the line runs through the row and stops before the box.
    EXPECT_EQ(CRect(7, 14, 18, 27), draw(first).BoundsOf(kRed));
    // Level 2 under a parent with a later sibling: the parent's line passes through this row too.
    PixelImage image = draw(grandchild);
    // Row 2 runs from y 28 to 42. The drawing spans from the top-level line at x 7 to the
    // grandchild's own lines, as far as x 39.
    EXPECT_EQ(CRect(7, 28, 40, 41), image.BoundsOf(kRed));
    // x 21 is one row height to the right of x 7. It is the line of the grandchild's own parent,
    // which starts at the very top of the row.
    EXPECT_TRUE(image.IsPixel(21, 28, kRed));
}

TEST_F(PaintHelper, DropBarsStraddleTheInsertionPoint)
{
    std::vector<CGridItem*> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back(AddRow());
    auto draw = [&](const CDropPosition& drop) {
        m_canvas.Fill(kWhite);
        const CPaintContext context = Context(CRect(0, 0, 200, 84), drop);
        for (CGridItem* row : rows) {
            CGridLine line = Line(row);
            ForEachCell(line, [&](CGridCell& cell) { CPaintHelper::DrawDropPosition(cell, kRed, context); });
        }
        return Read();
    };
    // After row 1: one pixel at the bottom of row 1 and one at the top of row 2, from both rows.
    EXPECT_EQ(CRect(0, 27, 200, 29), draw(CDropPosition(ScrollableContext, 1, true, -1)).BoundsOfAllBut(kWhite));
    // Before row 2: the top two pixels of row 2 only.
    EXPECT_EQ(CRect(0, 28, 200, 30), draw(CDropPosition(ScrollableContext, 2, false, -1)).BoundsOfAllBut(kWhite));
    // Rows run from 0 to 3, so a drop after row 4 matches no drawn row.
    EXPECT_TRUE(draw(CDropPosition(ScrollableContext, 4, true, -1)).BoundsOfAllBut(kWhite).IsRectEmpty());
    // The rows live in the scrollable context, so a drop position in the fixed context marks none
    // of them.
    EXPECT_TRUE(draw(CDropPosition(FixedContext, 1, true, -1)).BoundsOfAllBut(kWhite).IsRectEmpty());
}

TEST_F(PaintHelper, TheDropParentMarkFillsTwoTrianglesInTheFirstCell)
{
    AddRow();
    CGridItem* parent = AddRow();
    // The last argument names row 1 as the drop parent. The drop index and the after flag play no
    // part in this mark.
    const CPaintContext context = Context(CRect(0, 0, 200, 84), CDropPosition(ScrollableContext, 0, true, 1));
    CGridLine line = Line(parent);
    ForEachCell(line, [&](CGridCell& cell) { CPaintHelper::DrawDropParentPosition(cell, kRed, context); });
    PixelImage image = Read();
    // Two squares of the row height inside the first cell (0 to 50), 2 pixels in from each side and
    // deflated by 2: the right-pointing triangle in (4, 16)-(14, 26), the left-pointing one in
    // (36, 16)-(46, 26).
    const CRect drawn = image.BoundsOfAllBut(kWhite);
    EXPECT_GE(drawn.left, 4);
    EXPECT_LE(drawn.right, 47);
    EXPECT_GE(drawn.top, 16);
    EXPECT_LE(drawn.bottom, 27);
    // (7, 21) lies inside the right-pointing triangle and (43, 21) inside the left-pointing one.
    // Both are at the middle height of row 1.
    EXPECT_TRUE(image.IsPixel(7, 21, kRed));
    EXPECT_TRUE(image.IsPixel(43, 21, kRed));
    // The middle of the cell, between the triangles, is left white.
    EXPECT_TRUE(image.IsPixel(25, 21, kWhite));
    const COLORREF outline = CMsImg32::AlphaBlend(kRed, kWhite, 120);
    // The outline pixel is a blend of red and white at 120. A tolerance of 1 allows for rounding.
    EXPECT_TRUE(image.IsPixel(4, 21, outline, 1));

    m_canvas.Fill(kWhite);
    // The new row is row 2, not the drop parent, so none of its cells gets the mark.
    CGridLine other = Line(AddRow());
    ForEachCell(other, [&](CGridCell& cell) { CPaintHelper::DrawDropParentPosition(cell, kRed, context); });
    EXPECT_TRUE(Read().BoundsOfAllBut(kWhite).IsRectEmpty());
}

TEST_F(PaintHelper, GridLinesAreDottedAlongTheRightAndBottomEdges)
{
    AddRow();
    CGridLine line = Line(AddRow());
    CGridCell cell = Cell(line, 2);  // (50, 14)-(110, 28)
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    CPaintHelper::DrawVerticalLines(cell, kRed, context);
    CPaintHelper::DrawHorizontalLines(cell, kBlue, context);
    PixelImage image = Read();
    // The vertical line is the cell's last column, x 109, from y 14 to 26. The bottom pixel is
    // left to the horizontal line.
    EXPECT_EQ(CRect(109, 14, 110, 27), image.BoundsOf(kRed));
    // Dotting 13 pixels on every second one, starting at y 14, gives 7.
    EXPECT_EQ(7, image.CountOf(kRed));
    // The horizontal line is the cell's last row, y 27, from x 50 to 108.
    EXPECT_EQ(CRect(50, 27, 109, 28), image.BoundsOf(kBlue));
    // Dotting those 59 pixels from x 50 gives 30.
    EXPECT_EQ(30, image.CountOf(kBlue));
}

TEST_F(PaintHelper, ImagesAreCentredOrCutOrScaled)
{
    CImageList images;
    // The strip holds four 16 x 16 images side by side, and magenta becomes transparent.
    ASSERT_TRUE(CMsImg32::Load32BitImage(images, IDB_STRIP_64X16, true, RGB(255, 0, 255)));
    CGridLine line = Line(AddRow());
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    auto draw = [&](bool stretch, const CRect& rect) {
        m_canvas.Fill(kWhite);
        // Image 2 of the strip is blue. The stretch flag chooses between placing the image as it
        // is and scaling it.
        CGridCell cell(line.GetPaintInfo(), line, NULL, &images, 2, stretch, NULL);  // the blue image
        CPaintHelper::DrawImage(cell, context, rect, kWhite, true);
        return Read().BoundsOf(kBlue);
    };
    // The image is 16 high in a rectangle 28 high, so it starts at (28 - 16) / 2 = 6. It keeps the
    // rectangle's left edge of 10.
    EXPECT_EQ(CRect(10, 6, 26, 22), draw(false, CRect(10, 0, 30, 28))) << "lower than the rectangle: centred";
    // The rectangle is only 10 high, so the image is cut at the bottom.
    EXPECT_EQ(CRect(10, 0, 26, 10), draw(false, CRect(10, 0, 30, 10))) << "taller: cut";
    // The image is scaled to the 28 x 28 rectangle less 1 on each side, which gives 26 x 26 from
    // (1, 1).
    EXPECT_EQ(CRect(1, 1, 27, 27), draw(true, CRect(0, 0, 28, 28))) << "stretched into the rectangle less 1";

    // Id 9 is past the four images of the strip, so nothing is drawn.
    CGridCell missing(line.GetPaintInfo(), line, NULL, &images, 9, false, NULL);
    m_canvas.Fill(kWhite);
    CPaintHelper::DrawImage(missing, context, CRect(0, 0, 28, 28), kWhite, true);
    EXPECT_TRUE(Read().BoundsOfAllBut(kWhite).IsRectEmpty());
}

TEST_F(PaintHelper, ThePaintableRectangleLeavesOutTheIndentAndTheImage)
{
    CImageList images;
    ASSERT_TRUE(CMsImg32::Load32BitImage(images, IDB_STRIP_64X16, true, RGB(255, 0, 255)));
    CGridItem* top = AddRow();
    CRowNode(*top).Expand(false);
    CGridItem* child = AddRow(top);
    CRowNode(*child).Expand(false);
    CGridItem* grandchild = AddRow(child);
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    auto paintable = [&](CGridItem* row, unsigned int flags) {
        CGridLine line = Line(row);
        CGridCell cell = Cell(line, 1);  // 50 wide, the hierarchical column
        cell.SetImageList(&images);
        cell.SetImageId(0);
        cell.SetStretchImage(true);  // 16 x 16 stretched to the row height: 14 wide
        return CPaintHelper::GetCellPaintableRectangle(cell, context, flags);
    };
    // At level 1 the indent is 28, and the stretched image adds 14, so the left edge is 42.
    EXPECT_EQ(CRect(42, 14, 50, 28), paintable(child, PaintAll));
    // Without PaintHierarchy only the image's 14 pixels are left out.
    EXPECT_EQ(CRect(14, 14, 50, 28), paintable(child, PaintAll & ~PaintHierarchy));
    // Without PaintCellImage only the 28-pixel indent is left out.
    EXPECT_EQ(CRect(28, 14, 50, 28), paintable(child, PaintAll & ~PaintCellImage));
    // At level 2 the indent of 42 plus the image's 14 reaches 56, past the cell's right edge of
    // 50. The rectangle is pinned to an empty one at x 50.
    EXPECT_EQ(CRect(50, 28, 50, 42), paintable(grandchild, PaintAll)) << "wider than the cell: empty at its right";
}

TEST_F(PaintHelper, EveryHelperLeavesTheDeviceContextAsItFoundIt)
{
    CImageList images;
    ASSERT_TRUE(CMsImg32::Load32BitImage(images, IDB_STRIP_64X16, true, RGB(255, 0, 255)));
    CGridItem* top = AddRow();
    CRowNode(*top).Expand(false);
    CGridItem* child = AddRow(top);
    // The child is selected so the selection frame has something to draw, and its own child gives
    // the expand box something to show.
    m_grid.Select(child, true);
    AddRow(child);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, _T("Tahoma"), &m_dc));
    CBrush brush(kGreen);
    CPen pen(PS_SOLID, 3, kGreen);
    // Font, brush, pen, colours and back mode are all set to values the helpers would not choose
    // themselves. A helper that leaves its own choices behind therefore shows up as a difference.
    m_dc.SelectObject(&font);
    m_dc.SelectObject(&brush);
    m_dc.SelectObject(&pen);
    m_dc.SetTextColor(kGreen);
    m_dc.SetBkColor(kBlue);
    m_dc.SetBkMode(OPAQUE);
    const DCState before(m_dc);

    // The context is set so that every step has something to draw. The drop is after row 1 with
    // row 1 as parent, the band covers (0, 0)-(100, 50), and the focus is on row 1, which is the
    // child's row.
    const CPaintContext context = Context(CRect(0, 0, 200, 84), CDropPosition(ScrollableContext, 1, true, 1),
                                          CRect(0, 0, 100, 50), 1);
    CGridLine line = Line(child);
    CGridCell cell = Cell(line, 1);
    cell.SetImageList(&images);
    cell.SetImageId(1);
    cell.GetPaintInfo().SetFont(&font);
    cell.SetStretchImage(true);
    // Each step is named so that a failure reports which helper changed the device context.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"background", [&] { CPaintHelper::DrawBackground(CRect(0, 0, 50, 14), kRed, context); }},
        {"rubber band",
         [&] { CPaintHelper::DrawMouseTrackSelection(CRect(0, 14, 50, 28), CColorBlend(kRed, 100), kBlue, context); }},
        {"text",
         [&] {
             CPaintHelper::DrawText(StlString(_T("Text")), kRed, CRect(0, 14, 50, 28), 0, cell.GetPaintInfo(), context);
         }},
        {"selection frame", [&] { CPaintHelper::DrawSelectionFrame(cell, kRed, context); }},
        {"focus", [&] { CPaintHelper::DrawFocus(cell, kRed, context); }},
        {"expand box", [&] { CPaintHelper::DrawCollapseExpandIcon(cell, kRed, context); }},
        {"tree lines", [&] { CPaintHelper::DrawHierarchicalLines(cell, kRed, context); }},
        {"drop bar", [&] { CPaintHelper::DrawDropPosition(cell, kRed, context); }},
        {"drop parent", [&] { CPaintHelper::DrawDropParentPosition(cell, kRed, context); }},
        {"vertical lines", [&] { CPaintHelper::DrawVerticalLines(cell, kRed, context); }},
        {"horizontal lines", [&] { CPaintHelper::DrawHorizontalLines(cell, kRed, context); }},
        {"image", [&] { CPaintHelper::DrawImage(cell, context, CRect(0, 14, 14, 28), kWhite, true); }},
    };
    for (const auto& step : steps) {
        m_canvas.Fill(kWhite);
        step.second();
        // The device context must match the snapshot taken before any step ran, so each helper has
        // to undo everything it selected or set.
        EXPECT_TRUE(before == DCState(m_dc)) << step.first;
        // A step that drew nothing would pass the state check without testing anything.
        EXPECT_FALSE(Read().BoundsOfAllBut(kWhite).IsRectEmpty()) << step.first << " drew nothing";
    }
    // Stock objects are selected so that the local font, brush and pen are no longer selected in
    // the device context when they are destroyed.
    m_dc.SelectStockObject(SYSTEM_FONT);
    m_dc.SelectStockObject(BLACK_PEN);
    m_dc.SelectStockObject(WHITE_BRUSH);
}

// The helper may draw a single line that fits without DrawText; every pixel must be what DrawText
// draws, whether the text fits or needs the ellipsis, at each alignment, at odd and even heights, in a
// rectangle lower than the text, left of the canvas, and with characters DrawText treats apart.
TEST_F(PaintHelper, TextIsDrawnPixelForPixelAsDrawTextDrawsIt)
{
    CGridItem* row = AddRow();
    CGridLine line = Line(row);
    CGridCell cell = Cell(line, 1);
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    CFont tahoma, large;
    ASSERT_TRUE(tahoma.CreatePointFont(90, _T("Tahoma"), &m_dc));
    // A large bold italic font makes glyphs lean past their advance width. That exposes any
    // difference between the helper and DrawText at the rectangle's edges.
    LOGFONT big = {};
    big.lfHeight = -22;
    big.lfWeight = FW_BOLD;
    big.lfItalic = TRUE;
    _tcscpy(big.lfFaceName, _T("Tahoma"));
    ASSERT_TRUE(large.CreateFontIndirect(&big));
    CFont* const fonts[] = {CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))), &tahoma,
                            &large};

    // The single-line, vertically centred, end-ellipsis format is the base that most cases add
    // their alignment to.
    const UINT line1 = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    struct Case
    {
        const TCHAR* text;
        // The width is derived from the text itself, so one case works for every font. A widthPlus
        // of 0 fits exactly, and a negative one forces the ellipsis.
        int left, top, widthPlus, height;   // width: the text's own width plus widthPlus
        UINT format;
    };
    // The cases include negative left and top values to put the rectangle partly off the canvas,
    // heights both odd and even, and a rectangle lower than the text. They also include an
    // ampersand with and without DT_NOPREFIX, a tab and a line break, and one case without
    // DT_SINGLELINE.
    const Case cases[] = {
        {_T("Text B"), 3, 2, 20, 14, line1 | DT_LEFT},
        {_T("Text B"), 3, 2, 21, 13, line1 | DT_CENTER},
        {_T("Text B"), 3, 2, 20, 15, line1 | DT_CENTER},
        {_T("40007"), 3, 2, 20, 14, line1 | DT_RIGHT},
        {_T("40007"), -9, 3, 5, 17, line1 | DT_CENTER},
        {_T("40007"), -9, 3, 4, 17, line1 | DT_RIGHT},
        {_T("Exact"), 10, 4, 0, 14, line1 | DT_LEFT},
        {_T("Exact"), 10, 4, 0, 14, line1 | DT_RIGHT},
        {_T("One too wide"), 10, 4, -1, 14, line1 | DT_LEFT},
        {_T("Far too wide"), 10, 4, -30, 14, line1 | DT_RIGHT},
        {_T("Lower than the text"), 10, 20, 10, 7, line1 | DT_CENTER},
        {_T("Above the canvas"), -9, -9, 6, 11, line1 | DT_CENTER},
        {_T("Top"), 10, 20, 10, 30, DT_SINGLELINE | DT_RIGHT},
        {_T("R&D"), 10, 4, 10, 14, line1 | DT_LEFT},
        {_T("R&D"), 10, 4, 10, 14, line1 | DT_LEFT | DT_NOPREFIX},
        {_T("Tab\tand\nbreak"), 10, 4, 10, 14, line1 | DT_LEFT},
        {_T("Several\nlines"), 10, 4, 10, 40, DT_LEFT | DT_END_ELLIPSIS},
    };
    for (CFont* font : fonts) {
        cell.GetPaintInfo().SetFont(font);
        // The font is selected so that GetTextExtent measures with the font the cell is drawn
        // with.
        CFont* previous = m_dc.SelectObject(font);
        for (const Case& c : cases) {
            const StlString text(c.text);
            const int width = m_dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx + c.widthPlus;
            const CRect rect(c.left, c.top, c.left + width, c.top + c.height);

            m_canvas.Fill(kWhite);
            m_dc.SetTextColor(kRed);
            // A transparent back mode makes the reference show only the glyph pixels, with no
            // filled background.
            m_dc.SetBkMode(TRANSPARENT);
            CRect target(rect);
            ::DrawText(m_dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &target, c.format);
            const PixelImage expected = Read();
            // Black and opaque are restored so the helper cannot pass just by inheriting the red
            // text colour and transparent mode left by the reference drawing.
            m_dc.SetTextColor(kBlack);
            m_dc.SetBkMode(OPAQUE);

            m_canvas.Fill(kWhite);
            CPaintHelper::DrawText(text, kRed, rect, c.format, cell.GetPaintInfo(), context);
            const PixelImage drawn = Read();
            // The reference must show something; otherwise comparing it with the helper's output
            // would prove nothing.
            EXPECT_FALSE(expected.BoundsOfAllBut(kWhite).IsRectEmpty()) << c.text;
            EXPECT_TRUE(drawn.GetBits() == expected.GetBits())
                << c.text << " in " << OstrelTest::RectText(rect) << ", format " << c.format
                << ": drawn over " << OstrelTest::RectText(drawn.BoundsOfAllBut(kWhite)) << ", DrawText over "
                << OstrelTest::RectText(expected.BoundsOfAllBut(kWhite));
        }
        // The previous font is selected back so that no local font is still selected when it is
        // destroyed.
        m_dc.SelectObject(previous);
    }
}
