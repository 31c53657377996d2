// The default cell painter: its steps under the paint filter, its layout, its highlight requests and
// its editing and embedded-control hooks; and the progress painter.
#include "FakeTick.h"
#include "PaintTestSupport.h"
#include "Rows/RowNode.h"
#include "TestResources.h"

#include <Ostrel/GUI/BackgroundImage.h>
#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/MsImg32.h>
#include <Ostrel/GUI/ProgressCellPaintFormat.h>

#include <afxcmn.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace PaintTest;
using OstrelTest::PixelIs;

namespace {

// An editing protocol that takes the text away before a cell is painted and counts its hooks.
struct SpyEditor : CEditInPlace
{
    // Counts the call and hands back the flags with only PaintText cleared, so the painter skips
    // the text while every other step still runs.
    unsigned int PrePaintCell(CGridCell&, const CPaintContext&, unsigned int flags) override
    {
        ++prePaints;
        return flags & ~static_cast<unsigned int>(PaintText);
    }
    // Counted only when the painter calls the post hook, which the editor test uses to tell when
    // hints are drawn.
    void PostPaintCell(CGridCell&, const CPaintContext&, unsigned int) override { ++postPaints; }
    int prePaints = 0;
    int postPaints = 0;
};

// An adapter without a control that paints the cell's colours over to see that they come back.
struct SpyAdapter : CEmbeddedControlAdapter
{
    SpyAdapter() : CEmbeddedControlAdapter(NULL, CEmbeddedControlParams()) {}
    // Paints both cell colours red and then defers to the base. The test later finds the cell's
    // own colours again, which shows the painter puts them back after the adapter returns.
    bool PaintControl(CGridCell& cell, const CPaintContext& context, unsigned int flags) override
    {
        ++calls;
        cell.GetPaintInfo().SetBackColor(kRed);
        cell.GetPaintInfo().SetForeColor(kRed);
        return CEmbeddedControlAdapter::PaintControl(cell, context, flags);
    }
    int calls = 0;
};

// A painter of the host that overrides every step of the default one and keeps, from step to step,
// which ran.
class StepRecorder : public CCellPaintFormat
{
public:
    // Step names in the order their overrides ran. The test compares the whole list at once.
    std::vector<std::string> steps;

protected:
    void OnNextPaintRequest(CGridCell&, const CPaintContext&, unsigned int) override { Note("request"); }
    void OnDrawBackGround(CGridCell&, const CPaintContext&, unsigned int) override { Note("background"); }
    void OnDrawMouseSelection(CGridCell&, const CPaintContext&, unsigned int) override { Note("rubber band"); }
    void OnDrawText(CGridCell&, const CPaintContext&, unsigned int) override { Note("text"); }
    void OnDrawImage(CGridCell&, const CPaintContext&, unsigned int) override { Note("image"); }
    void OnDrawFocusedLineFrame(CGridCell&, const CPaintContext&, unsigned int) override { Note("focus"); }
    void OnDrawSelectedLineFrame(CGridCell&, const CPaintContext&, unsigned int) override { Note("selection"); }
    void OnDrawHierarchy(CGridCell&, const CPaintContext&, unsigned int) override { Note("hierarchy"); }
    void OnDrawDropPosition(CGridCell&, const CPaintContext&, unsigned int) override { Note("drop"); }
    void OnDrawDropParentPosition(CGridCell&, const CPaintContext&, unsigned int) override { Note("drop parent"); }
    void OnDrawVerticalLines(CGridCell&, const CPaintContext&, unsigned int) override { Note("vertical"); }
    void OnDrawHorizontalLines(CGridCell&, const CPaintContext&, unsigned int) override { Note("horizontal"); }
    void OnDrawEditInPlace(CGridCell&, const CPaintContext&, unsigned int) override { Note("editing"); }

private:
    // Appends one entry per call, so a step that ran twice would show up twice.
    void Note(const char* step) { steps.push_back(step); }
};

// Columns 1 (string, 60 wide), 2 (number, 60 wide) and 3 (90 wide).
class CellPainter : public PaintFixture
{
protected:
    // The three columns get fids 1, 2 and 3. The third is given 80, so it spans 120 to 200 after
    // the first two take 0 to 120. Both odd and even text colours are red, so a row's text shows
    // as red pixels whatever its parity.
    void SetUp() override
    {
        PaintFixture::SetUp();
        AddColumn(1, 60, CColumn::AlignAuto);
        AddColumn(2, 60, CColumn::AlignAuto);
        AddColumn(3, 80);
        CAppearance appearance = m_grid.GetAppearance();
        appearance.SetTextOddColor(kRed);
        appearance.SetTextEvenColor(kRed);
        m_grid.SetAppearance(appearance);
        // The one row holds a string in fid 1, a long in fid 2 and a string in fid 3.
        m_row = AddRow();
        ObjectOf(m_row).SetStlString(1, StlString(_T("Wide")));
        ObjectOf(m_row).SetLong(2, 12);
        ObjectOf(m_row).SetStlString(3, StlString(_T("Text")));
    }

    // Draws one cell of the fixture row with the given flags. It uses a 200 x 84 context unless
    // the caller passes its own, as the picture test must.
    void Paint(long fid, unsigned int flags, const CPaintContext* context = NULL)
    {
        CGridLine line = Line(m_row);
        CGridCell cell = Cell(line, fid);
        m_painter.DrawCell(cell, context != NULL ? *context : Context(CRect(0, 0, 200, 84)), flags);
    }

    // Set in SetUp. Every test paints this row.
    CGridItem* m_row = NULL;
    CCellPaintFormat m_painter;
};

}  // namespace

// A cell is painted through a constant painter, and the steps run on that very painter: a derived
// painter's own steps are the ones that run, each once, in their fixed order.
TEST_F(CellPainter, TheStepsOfThePainterAskedRunInTheirOrder)
{
    // DrawCell is reached through a const reference to the interface, so the derived overrides
    // must be the ones dispatched. The expected list fixes both which steps run and their order,
    // with each step once.
    StepRecorder recorder;
    const ICellPaintFormat& painter = recorder;
    CGridLine line = Line(m_row);
    CGridCell cell = Cell(line, 1);
    painter.DrawCell(cell, Context(CRect(0, 0, 200, 84)), PaintAll);
    const std::vector<std::string> expected = {"request", "background", "rubber band", "text", "image",
                                               "focus", "selection", "hierarchy", "drop", "drop parent",
                                               "vertical", "horizontal", "editing"};
    EXPECT_EQ(expected, recorder.steps);
}

// Even with the row selected, PaintText alone leaves ink only inside the cell's 2-pixel inset: 2
// to 58 across the 60-wide cell and within the 14-pixel row. That ink is red, the text colour, not
// a selection tint.
TEST_F(CellPainter, WithOnlyTheTextBitOnlyTheTextIsDrawnInTheTextColour)
{
    m_grid.Select(m_row, true);
    Paint(1, PaintText);
    PixelImage image = Read();
    const CRect text = image.BoundsOfAllBut(kWhite);
    ASSERT_FALSE(text.IsRectEmpty());
    EXPECT_TRUE(CRect(2, 0, 58, 14).PtInRect(text.TopLeft()) && text.right <= 58 && text.bottom <= 14);
    EXPECT_GT(image.CountOf(kRed), 0) << "the selection does not tint the text";
}

// With AlignAuto, the string in fid 1 (0 to 60) starts within 4 pixels of the cell's left edge.
// The long in fid 2 (60 to 120) ends between 116 and 118, inside its right offset.
TEST_F(CellPainter, AutoAlignmentPutsNumbersRightAndTextLeft)
{
    Paint(1, PaintText);
    Paint(2, PaintText);
    PixelImage image = Read();
    const CRect text = image.BoundsOfAllBut(kWhite, CRect(0, 0, 60, 14));
    const CRect number = image.BoundsOfAllBut(kWhite, CRect(60, 0, 120, 14));
    EXPECT_LE(text.left, 4) << "left, after the 2-pixel offset";
    EXPECT_GE(number.right, 120 - 2 - 2) << "right, before the 2-pixel offset";
    EXPECT_LE(number.right, 118);
}

// The clip rectangle, not the cell's full width, bounds the fill. Only 70 to 100 across by 14 down
// gets the selection colour, which is the selected-line colour alpha-blended over white at its own
// opacity. Exactly 30 x 14 = 420 pixels must match.
TEST_F(CellPainter, TheBackgroundFillsTheClipRectInTheResultingBackColour)
{
    m_grid.Select(m_row, true);
    CGridLine line = Line(m_row);
    CGridCell cell = Cell(line, 2);
    cell.GetPaintInfo().SetClipRect(CRect(70, 0, 100, 14));
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    m_painter.DrawCell(cell, context, PaintBackground | PaintSelection);
    const COLORREF selected = CMsImg32::AlphaBlend(kWhite, m_grid.GetAppearance().GetSelectedLineColor().GetColor(),
                                                   m_grid.GetAppearance().GetSelectedLineColor().GetOpacity());
    PixelImage image = Read();
    EXPECT_EQ(CRect(70, 0, 100, 14), image.BoundsOf(selected));
    EXPECT_EQ(30 * 14, image.CountOf(selected));
}

// The context carries the picture and the area it covers, 30 to 200. Left of that area the white
// background is painted solid. Inside it, the white is blended over the green canvas at the
// image's opacity.
TEST_F(CellPainter, TheBackgroundIsTranslucentOverThePicture)
{
    CBitmap picture;
    ASSERT_TRUE(picture.CreateBitmap(1, 1, 1, 32, NULL));
    CBackgroundImage background;
    background.SetBitmap(&picture);
    background.SetOpacity(128);
    m_grid.SetBackgroundImage(background);
    m_canvas.Fill(kGreen);  // as if the picture were drawn already
    // The picture lies under the right half of the first cell.
    const CPaintContext context(m_grid, m_header, CRect(0, 0, 200, 84), m_dc, CDropPosition(), CRect(), NoContext,
                                -1, NULL, false, &picture, CRect(30, 0, 200, 84));
    Paint(1, PaintBackground, &context);
    PixelImage image = Read();
    EXPECT_EQ(CRect(0, 0, 30, 14), image.BoundsOf(kWhite)) << "solid beside the picture";
    EXPECT_TRUE(PixelIs(image, 45, 7, CMsImg32::AlphaBlend(kGreen, kWhite, 128), 1)) << "laid over it";

    // At full opacity nothing of the green shows: all 60 x 14 pixels of the cell are white.
    background.SetOpacity(255);
    m_grid.SetBackgroundImage(background);
    m_canvas.Fill(kGreen);
    Paint(1, PaintBackground, &context);
    EXPECT_EQ(60 * 14, Read().CountOf(kWhite)) << "an opaque background hides the picture";
}

// Painting a highlighted cell sets the row's next deadline. A solid or alpha highlight, or a
// fading one with no span, asks for the end of the 1500 ms period: 1500 - 7 = 1493 ms after the
// paint. A fading one with a 30 ms span asks again after 30 ms.
TEST_F(CellPainter, AHighlightedCellAsksForItsNextPaint)
{
    OstrelTest::CFakeClock clock;
    m_grid.AllowHighlight(true);
    const int kPaintedAfter = 7;   // the paint comes a little after the update
    const int kUntilTheEnd = 1500 - kPaintedAfter;
    struct Case
    {
        CHighlightSettings::Mode mode;
        int fadingSpan;
        int delay;  // from the paint
    };
    const Case cases[] = {
        {CHighlightSettings::HighlightBackSolid, 30, kUntilTheEnd},  // a steady one: when it ends
        {CHighlightSettings::HighlightBackFading, 30, 30},           // a fading one: every fading span
        {CHighlightSettings::HighlightBackFading, 0, kUntilTheEnd},  // no span: when it ends
        {CHighlightSettings::HighlightForeFading, 30, 30},
        {CHighlightSettings::HighlightForeBackFading, 30, 30},
        {CHighlightSettings::HighlightForeBackAlpha, 30, kUntilTheEnd},
    };
    for (const Case& c : cases) {
        // Each case re-marks the update and the cell highlight before advancing 7 ms and painting,
        // so no case inherits the previous case's state.
        m_grid.SetHighlightSettings(CHighlightSettings(1500, kGreen, kBlue, 100, 150, c.fadingSpan, c.mode));
        CRowNode(*m_row).SetFieldUpdateTime(1);
        CRowNode(*m_row).SetCellHighlight(1, -1);
        clock.Advance(kPaintedAfter);
        Paint(1, PaintAll);
        EXPECT_EQ(c.delay, m_row->GetNextDeadline() - CGridItem::GetTickTime())
            << "mode " << c.mode << ", span " << c.fadingSpan;
    }

    // A deadline of -1 means no further paint is asked for. Three cases are checked: flags without
    // PaintHighlight, a grid that disallows highlight, and a paint 30 ms into a 10 ms period.
    CRowNode(*m_row).SetCellHighlight(1, -1);
    Paint(1, PaintAll & ~PaintHighlight);
    EXPECT_EQ(-1, m_row->GetNextDeadline()) << "without the highlight bit";
    m_grid.AllowHighlight(false);
    Paint(1, PaintAll);
    EXPECT_EQ(-1, m_row->GetNextDeadline()) << "while the grid does not highlight";
    m_grid.AllowHighlight(true);
    m_grid.SetHighlightSettings(CHighlightSettings(10, kGreen, kBlue, 100, 150, 0,
                                                   CHighlightSettings::HighlightBackSolid));
    clock.Advance(30);  // past the period of 10 ms
    Paint(1, PaintAll);
    EXPECT_EQ(-1, m_row->GetNextDeadline()) << "after the period";
}

// Column 3 spans 120 to 200 and the row is 14 high, so the image is 14 square. Left: image 120 to
// 134, text from 136 to 198. Right: image 186 to 200, text 122 to 184. Centre: image at 120 + (80
// - 14) / 2 = 153, with the text keeping 122 to 198.
TEST_F(CellPainter, ImageAndTextRectanglesFollowTheImageAlignment)
{
    CImageList images;
    ASSERT_TRUE(CMsImg32::Load32BitImage(images, IDB_STRIP_64X16, true, RGB(255, 0, 255)));
    CColumn* column = m_header->GetColumnByFid(3);  // 120 to 200
    CGridLine line = Line(m_row);
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    auto layout = [&](CColumn::ImageAlignment alignment, CRect& image, CRect& text) {
        column->SetImageAlignement(alignment);
        CGridCell cell = Cell(line, 3);
        cell.SetImageList(&images);
        cell.SetImageId(0);
        image = m_painter.GetImageRect(cell, context, PaintAll);
        text = m_painter.GetTextRect(cell, context, PaintAll);
    };
    CRect image, text;
    layout(CColumn::ImageAlignLeft, image, text);
    EXPECT_EQ(CRect(120, 0, 134, 14), image) << "one row height wide";
    EXPECT_EQ(CRect(136, 0, 198, 14), text);
    layout(CColumn::ImageAlignRight, image, text);
    EXPECT_EQ(CRect(186, 0, 200, 14), image);
    EXPECT_EQ(CRect(122, 0, 184, 14), text) << "the text ends before the image";
    layout(CColumn::ImageAlignCenter, image, text);
    EXPECT_EQ(CRect(153, 0, 167, 14), image);
    EXPECT_EQ(CRect(122, 0, 198, 14), text) << "the text keeps the whole width";

    // A fresh cell has no image list set, and its image rectangle has zero width.
    CGridCell cell = Cell(line, 3);
    EXPECT_EQ(0, m_painter.GetImageRect(cell, context, PaintAll).Width()) << "no image list";
}

// The optimal width is the text extent plus 2 pixels on each side. PaintHierarchy adds one row
// height, 14, of indent for a top-level row. Without that bit the indent is left out.
TEST_F(CellPainter, TheOptimalWidthIsTheTextWithItsOffsetsAndTheIndent)
{
    CGridLine line = Line(m_row);
    CGridCell cell = Cell(line, 1);
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    const CSize extent = m_dc.GetTextExtent(_T("Wide"), 4);
    EXPECT_EQ(2 + extent.cx + 2 + 14, m_painter.GetOptimalCellWidth(cell, context, PaintAll))
        << "the hierarchical column indents a top-level row by one row height";
    EXPECT_EQ(2 + extent.cx + 2, m_painter.GetOptimalCellWidth(cell, context, PaintAll & ~PaintHierarchy));
}

// The grid's editor is consulted on each paint, and here its pre hook takes the text away. The
// post hook runs only while there are hints to draw, so turning off the hot frame and hot thumb
// stops it. Disabling editing stops both hooks and the red text comes back.
TEST_F(CellPainter, TheGridsOwnEditorAdjustsTheFlagsAndDrawsTheHints)
{
    SpyEditor editor;
    // SetEditInPlace returns the editor it replaces: none at first, and this spy when the test
    // puts null back.
    EXPECT_EQ(nullptr, m_grid.SetEditInPlace(&editor));
    Paint(1, PaintAll);
    EXPECT_EQ(1, editor.prePaints);
    EXPECT_EQ(1, editor.postPaints);
    EXPECT_TRUE(Read().BoundsOf(kRed).IsRectEmpty()) << "the editor took the text away";

    CEditInPlaceSettings settings;
    settings.SetDrawHotFrame(false);
    settings.SetDrawHotThumb(false);
    m_grid.SetEditInPlaceSettings(settings);
    Paint(1, PaintAll);
    EXPECT_EQ(2, editor.prePaints);
    EXPECT_EQ(1, editor.postPaints) << "no hints to draw";

    settings.SetEnabled(false);
    settings.SetDrawHotFrame(true);
    m_grid.SetEditInPlaceSettings(settings);
    m_canvas.Fill(kWhite);
    Paint(1, PaintAll);
    EXPECT_EQ(2, editor.prePaints) << "editing is off";
    EXPECT_EQ(1, editor.postPaints);
    EXPECT_FALSE(Read().BoundsOf(kRed).IsRectEmpty());
    EXPECT_EQ(&editor, m_grid.SetEditInPlace(NULL));
}

// Without PaintEmbeddedControls the adapter is not called. With it, it is called once. Afterwards
// the cell's back colour is white and its fore colour red, although the adapter painted both red.
TEST_F(CellPainter, AnEmbeddedControlGetsTheCellAndTheCellKeepsItsColours)
{
    SpyAdapter adapter;
    CRowNode(*m_row).SetControl(1, &adapter);
    CGridLine line = Line(m_row);
    CGridCell cell = Cell(line, 1);
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    m_painter.DrawCell(cell, context, PaintAll & ~PaintEmbeddedControls);
    EXPECT_EQ(0, adapter.calls);
    m_painter.DrawCell(cell, context, PaintAll);
    EXPECT_EQ(1, adapter.calls);
    EXPECT_EQ(kWhite, cell.GetPaintInfo().GetBackColor());
    EXPECT_EQ(kRed, cell.GetPaintInfo().GetForeColor()) << "the row's own text colour";
    // Removing the control leaves the row reporting no control for that field.
    CRowNode(*m_row).RemoveControl(1);
    EXPECT_EQ(nullptr, m_row->GetControl(1));
}

// A vertical line is drawn only in a column's cell: blue one pixel wide at column 2's right edge,
// x = 119, stopping above the bottom row. The green horizontal line along row 13 also runs through
// the cell after the last column, which is given 120 to 200.
TEST_F(CellPainter, GridLinesWhereTheAppearanceAsksForThem)
{
    CAppearance appearance = m_grid.GetAppearance();
    appearance.EnableVerticalLines(true);
    appearance.SetVerticalLinesColor(kBlue);
    appearance.EnableHorizontalLines(true);
    appearance.SetHorizontalLinesColor(kGreen);
    m_grid.SetAppearance(appearance);
    CGridLine line = Line(m_row);
    CGridCell rest(line.GetPaintInfo(), line, NULL, NULL, -1, false, NULL);  // after the last column
    rest.GetPaintInfo().SetVirtualRect(CRect(120, 0, 200, 14));
    const CPaintContext context = Context(CRect(0, 0, 200, 84));
    Paint(2, PaintVerticalLines | PaintHorizontalLines);
    m_painter.DrawCell(rest, context, PaintVerticalLines | PaintHorizontalLines);
    PixelImage image = Read();
    EXPECT_EQ(CRect(119, 0, 120, 13), image.BoundsOf(kBlue)) << "only in the column's cell";
    EXPECT_EQ(CRect(60, 13, 199, 14), image.BoundsOf(kGreen)) << "also after the last column";

    m_canvas.Fill(kWhite);
    // With neither line bit set, no blue appears even though the appearance still enables lines.
    Paint(2, PaintAll & ~(PaintVerticalLines | PaintHorizontalLines));
    EXPECT_TRUE(Read().BoundsOf(kBlue).IsRectEmpty());
}

// The setup gives most steps something to do: an image, a font, highlight, selection, a child row
// for the hierarchy, grid lines and a drop position. The DC state after painting must equal the
// snapshot for both the plain and the progress painter, so whatever a step selects or changes must
// be put back.
TEST_F(CellPainter, PaintingLeavesTheDeviceContextAsItFoundIt)
{
    CImageList images;
    ASSERT_TRUE(CMsImg32::Load32BitImage(images, IDB_STRIP_64X16, true, RGB(255, 0, 255)));
    m_grid.AllowHighlight(true);
    CRowNode(*m_row).SetFieldUpdateTime(1);
    m_grid.Select(m_row, true);
    CRowNode(*m_row).Expand(false);
    AddRow(m_row);
    CAppearance appearance = m_grid.GetAppearance();
    appearance.EnableVerticalLines(true);
    appearance.EnableHorizontalLines(true);
    m_grid.SetAppearance(appearance);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, _T("Tahoma"), &m_dc));
    const DCState before(m_dc);

    CGridLine line = Line(m_row);
    CGridCell cell = Cell(line, 1);
    cell.SetImageList(&images);
    cell.SetImageId(1);
    cell.GetPaintInfo().SetFont(&font);
    const CPaintContext context = Context(CRect(0, 0, 200, 84), CDropPosition(ScrollableContext, 0, true, 0),
                                          CRect(0, 0, 100, 50), 0);
    m_painter.DrawCell(cell, context, PaintAll);
    EXPECT_TRUE(before == DCState(m_dc));
    CProgressCellPaintFormat progress(kBlue, 0, 100);
    progress.DrawCell(cell, context, PaintAll);
    EXPECT_TRUE(before == DCState(m_dc));
}

// The bar width is the value's share of the range over 74 pixels, kept within 0 to 74. 50 of 0 to
// 100 and 15 of 10 to 20 give 37. A value of 5 below the minimum gives 0. Values of 20 and 30, at
// or above the maximum, give 74. The reversed range 20 to 10 gives 0.
TEST_F(CellPainter, ProgressBarsFillTheirShareOfTheTextRectangle)
{
    struct Case
    {
        long minimum, maximum, value;
        int width;  // of the bar
    };
    // Column 3 is 80 wide: the text rectangle 122 to 198, less one pixel each side: 74.
    const Case cases[] = {
        {0, 100, 50, 37}, {10, 20, 15, 37}, {10, 20, 5, 0}, {10, 20, 30, 74}, {10, 20, 20, 74}, {20, 10, 15, 0},
    };
    for (const Case& c : cases) {
        m_canvas.Fill(kWhite);
        ObjectOf(m_row).SetLong(3, c.value);
        CProgressCellPaintFormat progress(kBlue, c.minimum, c.maximum);
        CGridLine line = Line(m_row);
        CGridCell cell = Cell(line, 3);
        progress.DrawCell(cell, Context(CRect(0, 0, 200, 84)), PaintAll & ~PaintText);
        const CRect bar = Read().BoundsOf(kBlue);
        EXPECT_EQ(c.width, bar.Width()) << c.minimum << " to " << c.maximum << ": " << c.value;
        if (c.width > 0) {
            // A drawn bar starts one pixel inside the text rectangle at 123 and spans rows 1 to
            // 13.
            EXPECT_EQ(CRect(123, 1, 123 + c.width, 13), bar);
        }
    }

    // A string value, even one holding digits, draws no bar.
    ObjectOf(m_row).SetStlString(3, StlString(_T("50")));
    m_canvas.Fill(kWhite);
    CProgressCellPaintFormat progress(kBlue, 0, 100);
    CGridLine line = Line(m_row);
    CGridCell cell = Cell(line, 3);
    progress.DrawCell(cell, Context(CRect(0, 0, 200, 84)), PaintAll);
    EXPECT_TRUE(Read().BoundsOf(kBlue).IsRectEmpty()) << "a text value draws no bar";
}

// Even with a 100000 ms solid highlight and a freshly updated field, the progress painter sets no
// deadline and draws no blue tint. Its clone is not a progress painter, and it reports the plain
// painter's format name.
TEST_F(CellPainter, ProgressCellsAreNeverHighlightedAndCopyAsThePlainPainter)
{
    m_grid.AllowHighlight(true);
    m_grid.SetHighlightSettings(CHighlightSettings(100000, kGreen, kBlue, 100, 255, 0,
                                                   CHighlightSettings::HighlightBackSolid));
    ObjectOf(m_row).SetLong(3, 50);
    CRowNode(*m_row).SetFieldUpdateTime(3);
    CProgressCellPaintFormat progress(kRed, 0, 100);
    CGridLine line = Line(m_row);
    CGridCell cell = Cell(line, 3);
    progress.DrawCell(cell, Context(CRect(0, 0, 200, 84)), PaintAll);
    EXPECT_EQ(-1, m_row->GetNextDeadline());
    EXPECT_TRUE(Read().BoundsOf(kBlue).IsRectEmpty()) << "no highlight tint";

    std::unique_ptr<ICellPaintFormat> clone(progress.Clone());
    EXPECT_EQ(nullptr, dynamic_cast<CProgressCellPaintFormat*>(clone.get()));
    EXPECT_EQ(CString(_T("GUI::CCellPaintFormat")), progress.GetFormatName());
    EXPECT_EQ(1, progress.IsSerializableType());
}
