// The line and header painters' walk over the columns, the area after the last column, and the
// column boxes with their background, sort marks, captions, images and the drop mark of a dragged
// column.
#include "PaintTestSupport.h"
#include "TestResources.h"

#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/ColumnPaintFormat.h>
#include <Ostrel/GUI/HeaderPaintFormat.h>
#include <Ostrel/GUI/LinePaintFormat.h>
#include <Ostrel/GUI/MsImg32.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxcmn.h>

#include <gtest/gtest.h>

using namespace PaintTest;
using OstrelTest::PixelIs;

namespace {

std::vector<long> FidsOf(const std::vector<RecordingCustomDraw::Cell>& cells)
{
    std::vector<long> fids;
    for (const RecordingCustomDraw::Cell& cell : cells)
        fids.push_back(cell.fid);
    return fids;
}

// Fills each cell's whole box in a colour of its column, ignoring the clip rect: what the walk keeps
// out of the clip region stays as it was.
struct BoxFillingDraw : CCustomDraw
{
    void DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int) override
    {
        static const COLORREF colors[] = {kBlack, kRed, kGreen, kBlue};
        const long fid = cell.GetColumn() ? cell.GetColumn()->GetFid() : 0;
        CRect box = cell.GetPaintInfo().GetVirtualRect();
        context.GetDC().FillSolidRect(&box, colors[fid % 4]);
    }
};

class LinePainter : public PaintFixture
{
protected:
    std::vector<RecordingCustomDraw::Cell> Walk(const CRect& clip)
    {
        RecordingCustomDraw draw;
        CGridLine line = Line(m_row);
        m_lines.DrawLine(line, Context(clip), PaintAll, &draw);
        return draw.cells;
    }

    // The grid takes header (owned from now on) with three columns and one row.
    void ShowOneRowUnder(CHeader* header)
    {
        m_grid.SetHeader(header);
        m_header = header;
        AddColumn(1, 50);
        AddColumn(2, 60);
        AddColumn(3, 60);
        m_row = AddRow();
    }

    CGridItem* m_row = NULL;
    CLinePaintFormat m_lines;
};

class HeaderPainter : public PaintFixture
{
protected:
    RecordingCustomDraw Paint(const CHeaderPaintInfo& info, const CRect& clip = CRect(0, 0, 200, 84),
                              unsigned int flags = PaintAll)
    {
        RecordingCustomDraw draw;
        CHeaderPaintInfo strip(info);
        m_strip.DrawHeader(strip, Context(clip), flags, &draw);
        return draw;
    }
    static CHeaderPaintInfo Strip(const CColumn* hot = NULL, bool captured = false, const CColumn* drop = NULL,
                                  CHeaderPaintInfo::DropPosition position = CHeaderPaintInfo::DropNone)
    {
        return CHeaderPaintInfo(hot, drop, position, captured, NULL, NULL, kBlack);
    }

    const COLORREF m_face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF m_light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF m_shadow = ::GetSysColor(COLOR_BTNSHADOW);
    CHeaderPaintFormat m_strip;
};

}  // namespace

TEST_F(LinePainter, TheWalkStartsAndEndsWithTheColumnsUnderTheClipEdges)
{
    AddColumn(1, 50);
    AddColumn(2, 60);
    AddColumn(3, 60);
    m_row = AddRow();

    std::vector<RecordingCustomDraw::Cell> cells = Walk(CRect(70, 0, 150, 84));
    ASSERT_EQ((std::vector<long>{2, 3}), FidsOf(cells));
    EXPECT_EQ(CRect(50, 0, 110, 14), cells[0].virtualRect);
    EXPECT_EQ(CRect(70, 0, 110, 14), cells[0].clip);
    EXPECT_EQ(CRect(110, 0, 150, 14), cells[1].clip);

    // Columns end at 170: the rest of the line is one more cell without column.
    cells = Walk(CRect(0, 0, 200, 84));
    ASSERT_EQ((std::vector<long>{1, 2, 3, 0}), FidsOf(cells));
    EXPECT_EQ(CRect(170, 0, 200, 14), cells[3].visible);
    EXPECT_EQ(CRect(170, 0, 200, 14), cells[3].clip);

    // The walk that reaches the clip's right edge while a column is still there draws no trailing cell.
    EXPECT_EQ((std::vector<long>{1, 2}), FidsOf(Walk(CRect(0, 0, 100, 84))));
    // A clip that misses the row draws nothing.
    EXPECT_TRUE(Walk(CRect(0, 30, 200, 84)).empty());
}

// A header that counts the questions for the column that shows the tree.
class CTreeCountingHeader : public CHeader
{
public:
    const CColumn* GetHierarchicalColumn() const override
    {
        ++questions;
        return CHeader::GetHierarchicalColumn();
    }
    mutable int questions = 0;
};

// A line painted outside the grid's paint pass is one moment: its cells ask the grid for the tree's
// column once, where each cell painter asks it for the text, the image and the tree lines.
TEST_F(LinePainter, ALineOutsideThePaintPassReadsTheTreesColumnOnce)
{
    CTreeCountingHeader* header = new CTreeCountingHeader;
    ShowOneRowUnder(header);
    CGridLine line = Line(m_row);
    header->questions = 0;
    m_lines.DrawLine(line, Context(CRect(0, 0, 200, 84)), PaintAll, nullptr);
    EXPECT_EQ(1, header->questions);

    header->questions = 0;
    CGridCell cell = Cell(line, 2);
    CCellPaintFormat().DrawCell(cell, Context(CRect(0, 0, 200, 84)), PaintAll);
    EXPECT_LT(1, header->questions) << "a cell painted alone is no moment: each question reads anew";
}

// A header that scrolls the grid's window when the walk first asks it for a box, as a header of a
// host's might; the scroll reaches the walk of the next line.
class CScrollingHeader : public CHeader
{
public:
    CRect GetVirtualRect(const CGrid& grid, long fid) override
    {
        if (scrollTo >= 0) {
            SCROLLINFO info = {sizeof info, SIF_POS, 0, 0, 0, scrollTo, 0};
            const_cast<CGrid&>(grid).SetScrollInfo(SB_HORZ, &info, FALSE);
            scrollTo = -1;
        }
        return CHeader::GetVirtualRect(grid, fid);
    }
    int scrollTo = -1;
};

// A line is one moment: every box of its walk is shifted by the horizontal scroll position read at its
// start, so its cells neither overlap nor leave gaps when the window scrolls meanwhile.
TEST_F(LinePainter, ALineShiftsItsColumnsByTheScrollPositionOfItsStart)
{
    CScrollingHeader* header = new CScrollingHeader;
    ShowOneRowUnder(header);
    header->scrollTo = 30;
    std::vector<RecordingCustomDraw::Cell> cells = Walk(CRect(0, 0, 200, 84));
    ASSERT_EQ((std::vector<long>{1, 2, 3, 0}), FidsOf(cells));
    EXPECT_EQ(CRect(0, 0, 50, 14), cells[0].virtualRect);
    EXPECT_EQ(CRect(50, 0, 110, 14), cells[1].virtualRect);
    EXPECT_EQ(CRect(110, 0, 170, 14), cells[2].virtualRect);

    cells = Walk(CRect(0, 0, 200, 84));
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(CRect(-30, 0, 20, 14), cells[0].virtualRect) << "the next line reads the new position";
    ScrollTo(10);
    EXPECT_EQ(CRect(40, 0, 100, header->GetHeaderHeight()), header->GetVirtualRect(m_grid, 2)) << "outside a line each question reads it";
}

TEST_F(LinePainter, AScrollableColumnUnderTheFixedOnesDrawsOnlyItsVisiblePart)
{
    AddColumn(1, 50);
    AddColumn(2, 60);
    AddColumn(3, 90);
    m_header->SetFixedColumnsCount(1);
    ScrollTo(30);
    m_row = AddRow();
    std::vector<RecordingCustomDraw::Cell> cells = Walk(CRect(0, 0, 200, 84));
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(CRect(20, 0, 80, 14), cells[1].virtualRect);
    EXPECT_EQ(CRect(50, 0, 80, 14), cells[1].visible);

    BoxFillingDraw fill;
    CGridLine line = Line(m_row);
    m_lines.DrawLine(line, Context(CRect(0, 0, 200, 84)), PaintAll, &fill);
    PixelImage image = Read();
    EXPECT_EQ(CRect(0, 0, 50, 14), image.BoundsOf(kRed)) << "the fixed column stays intact";
    EXPECT_EQ(CRect(50, 0, 80, 14), image.BoundsOf(kGreen));
    EXPECT_EQ(CRect(80, 0, 170, 14), image.BoundsOf(kBlue));
    EXPECT_EQ(CRect(170, 0, 200, 14), image.BoundsOf(kBlack));
}

TEST_F(LinePainter, NothingWithoutAHeaderAndTheDeviceContextIsLeftAsItWas)
{
    AddColumn(1, 50);
    AddColumn(2, 60);
    m_row = AddRow();
    m_grid.Select(m_row, true);
    const DCState before(m_dc);
    CGridLine line = Line(m_row);
    m_lines.DrawLine(line, Context(CRect(0, 0, 200, 84)), PaintAll, NULL);  // the default custom draw
    EXPECT_TRUE(before == DCState(m_dc));
    EXPECT_EQ(CRect(0, 0, 200, 14), Read().BoundsOfAllBut(kWhite)) << "the whole row, tinted";

    m_canvas.Fill(kWhite);
    const CPaintContext headerless(m_grid, NULL, CRect(0, 0, 200, 84), m_dc, CDropPosition(), CRect(), NoContext,
                                   -1, NULL, false, NULL, CRect());
    m_lines.DrawLine(line, headerless, PaintAll, NULL);
    EXPECT_TRUE(Read().BoundsOfAllBut(kWhite).IsRectEmpty());
}

TEST_F(HeaderPainter, AnEmptyHeaderIsOneButtonFaceFromTheClipsLeftEdge)
{
    RecordingCustomDraw draw = Paint(Strip(), CRect(10, 0, 200, 84));
    ASSERT_EQ(1u, draw.boxes.size());
    EXPECT_EQ(0, draw.boxes[0].fid);
    EXPECT_EQ(0, draw.boxes[0].state);
    EXPECT_EQ(10, draw.boxes[0].virtualRect.left);
    PixelImage image = Read();
    EXPECT_EQ(CRect(10, 0, 200, 20), image.BoundsOf(m_face));
    EXPECT_EQ(190 * 20, image.CountOf(m_face));
}

TEST_F(HeaderPainter, HotAndPressedBoxesAreHighlighted)
{
    AddColumn(1, 50);
    CColumn* hot = AddColumn(2, 60);
    for (bool captured : {false, true}) {
        m_canvas.Fill(kWhite);
        RecordingCustomDraw draw = Paint(Strip(hot, captured));
        ASSERT_EQ(3u, draw.boxes.size());
        EXPECT_EQ(0, draw.boxes[0].state);
        EXPECT_EQ(captured ? 2 : 1, draw.boxes[1].state);
        PixelImage image = Read();
        EXPECT_TRUE(PixelIs(image, 48, 17, m_face));
        EXPECT_TRUE(PixelIs(image, 107, 17, m_light));
        // The 3D edge: light at the top and left, shadow at the bottom and right.
        EXPECT_TRUE(PixelIs(image, 50, 0, m_light));
        EXPECT_TRUE(PixelIs(image, 50, 19, m_shadow));
        EXPECT_TRUE(PixelIs(image, 109, 5, m_shadow));
        EXPECT_TRUE(PixelIs(image, 150, 10, m_face)) << "the strip after the last column";
    }
}

TEST_F(HeaderPainter, TheDropMarkIsCentredOnTheEdgeOfTheDropColumn)
{
    CColumn* first = AddColumn(1, 50);
    AddColumn(2, 60);
    const COLORREF mark = 0x00FF8080;
    Paint(Strip(NULL, false, first, CHeaderPaintInfo::DropAfter));
    EXPECT_EQ(CRect(49, 0, 52, 20), Read().BoundsOf(mark));
    m_canvas.Fill(kWhite);
    Paint(Strip(NULL, false, first, CHeaderPaintInfo::DropBefore));
    EXPECT_EQ(CRect(0, 0, 2, 20), Read().BoundsOf(mark)) << "the part left of x 0 is off the canvas";
    m_canvas.Fill(kWhite);
    Paint(Strip(NULL, false, first, CHeaderPaintInfo::DropNone));
    EXPECT_TRUE(Read().BoundsOf(mark).IsRectEmpty());
}

TEST_F(HeaderPainter, SortMarksShowTheDirectionAndTheLevel)
{
    AddColumn(1, 50);
    AddColumn(2, 60);
    AddColumn(3, 90);
    m_header->SetSort(0, CSortInfo(2, false));
    m_header->SetSort(1, CSortInfo(1, true));
    m_header->SetSort(2, CSortInfo(3, false));
    Paint(Strip());
    PixelImage image = Read();
    // The first level: a triangle pointing down in the 12 pixels at the box's right, around y 9.
    EXPECT_EQ(CRect(98, 7, 107, 12), image.BoundsOf(m_shadow, CRect(98, 1, 109, 19)));
    // The third level: four level marks, two dark and two white, above a triangle moved down by 4.
    EXPECT_EQ(CRect(188, 5, 197, 16), image.BoundsOf(m_shadow, CRect(188, 1, 199, 19)));
    EXPECT_TRUE(PixelIs(image, 189, 6, m_shadow));
    EXPECT_TRUE(PixelIs(image, 191, 6, m_shadow));
    EXPECT_TRUE(PixelIs(image, 193, 6, kWhite));
    EXPECT_TRUE(PixelIs(image, 195, 6, kWhite));
    // The second level, descending: its triangle points up, its tip on top.
    const CRect second = image.BoundsOf(m_shadow, CRect(38, 10, 49, 19));
    EXPECT_EQ(CRect(38, 11, 47, 16), second);
    EXPECT_TRUE(PixelIs(image, 42, 11, m_shadow));
    EXPECT_FALSE(PixelIs(image, 38, 11, m_shadow));
}

TEST_F(HeaderPainter, CaptionsKeepClearOfTheSortMarkAndTheImage)
{
    CImageList images;
    ASSERT_TRUE(CMsImg32::Load32BitImage(images, IDB_STRIP_64X16, true, RGB(255, 0, 255)));
    m_header->SetImageList(&images);
    m_header->Add(new CColumn(1, StlString(_T("Caption")), 100, CColumn::AlignLeft, false, -1, 2, NULL, NULL, NULL,
                              StlString()));
    m_header->Add(new CColumn(2, StlString(_T("Caption")), 100, CColumn::AlignRight, false, -1, -1, NULL, NULL,
                              NULL, StlString()));
    m_header->SetSort(0, CSortInfo(2, false));
    CHeaderPaintInfo info(NULL, NULL, CHeaderPaintInfo::DropNone, false, NULL, &images, kRed);
    Paint(info);
    PixelImage image = Read();
    EXPECT_EQ(CRect(2, 2, 18, 18), image.BoundsOf(kBlue)) << "the image square, 2 in from the box";
    const CRect left = image.BoundsOf(kRed, CRect(0, 0, 100, 20));
    EXPECT_GE(left.left, 20 + 2) << "after the image";
    const CRect right = image.BoundsOf(kRed, CRect(100, 0, 200, 20));
    EXPECT_LE(right.right, 200 - 12 - 4) << "before the sort mark";
    EXPECT_GE(right.right, 200 - 12 - 4 - 3);

    m_canvas.Fill(kWhite);
    Paint(info, CRect(0, 0, 200, 84), PaintAll & ~PaintColumnImage);
    EXPECT_TRUE(Read().BoundsOf(kBlue).IsRectEmpty());
    EXPECT_LE(Read().BoundsOf(kRed, CRect(0, 0, 100, 20)).left, 2 + 2);
}

TEST_F(HeaderPainter, PaintingLeavesTheDeviceContextAsItFoundIt)
{
    CColumn* hot = AddColumn(1, 50);
    AddColumn(2, 60);
    m_header->SetSort(0, CSortInfo(1, true));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, _T("Tahoma"), &m_dc));
    const DCState before(m_dc);
    CHeaderPaintInfo info(hot, hot, CHeaderPaintInfo::DropAfter, true, &font, NULL, kRed);
    m_strip.DrawHeader(info, Context(CRect(0, 0, 200, 84)), PaintAll, NULL);
    EXPECT_TRUE(before == DCState(m_dc));
    EXPECT_FALSE(Read().BoundsOf(kRed).IsRectEmpty()) << "captions in the strip's text colour";
}
