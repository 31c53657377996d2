// The default drawing strategy: which painter draws each element, and the optimal sizes.
#include "PaintTestSupport.h"

#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/ColumnPaintFormat.h>
#include <Ostrel/GUI/Preferences.h>

#include <gtest/gtest.h>

using namespace PaintTest;

namespace {

// Painters that only count their calls.
struct CountingCellPainter : CCellPaintFormat
{
    // Counts the call instead of painting. Clone returns a fresh counter starting at zero.
    void DrawCell(CGridCell&, const CPaintContext&, unsigned int) const override { ++calls; }
    ICellPaintFormat* Clone() const override { return new CountingCellPainter; }
    mutable int calls = 0;
};

struct CountingColumnPainter : CColumnPaintFormat
{
    // Counts each column drawn so the test can tell the column's own painter was used.
    void DrawColumn(CColumnPaintInfo&, const CPaintContext&, unsigned int) const override { ++calls; }
    IColumnPaintFormat* Clone() const override { return new CountingColumnPainter; }
    mutable int calls = 0;
};

}  // namespace

// The plain paint fixture, named for this strategy's tests.
class CustomDraw : public PaintFixture
{
};

// A column built with its own cell and column painters is drawn by them. The plain column gets the
// preference default cell painter, and lines get the default line painter. GetCellPaintFormat
// reports the same choice DrawCell made.
TEST_F(CustomDraw, AColumnsOwnPaintersGoBeforeTheDefaults)
{
    CountingCellPainter* cellPainter = new CountingCellPainter;
    CountingColumnPainter* columnPainter = new CountingColumnPainter;
    m_header->Add(new CColumn(1, StlString(_T("Own")), 50, CColumn::AlignLeft, false, -1, -1, NULL, cellPainter,
                              columnPainter, StlString()));
    AddColumn(2, 50);
    CGridItem* row = AddRow();
    CGridLine line = Line(row);
    CCustomDraw draw;
    const CPaintContext context = Context(CRect(0, 0, 200, 100));

    CGridCell own = Cell(line, 1);
    CGridCell plain = Cell(line, 2);
    draw.DrawCell(own, context, PaintAll);
    draw.DrawCell(plain, context, PaintAll);
    EXPECT_EQ(1, cellPainter->calls);
    EXPECT_EQ(&CPreferences::GetDefaultCellPaintFormat(),
              &draw.GetCellPaintFormat(plain.GetColumn(), NULL, row, ScrollableContext, 0));
    EXPECT_EQ(cellPainter, &draw.GetCellPaintFormat(own.GetColumn(), NULL, row, ScrollableContext, 0));

    CHeaderPaintInfo strip(NULL, NULL, CHeaderPaintInfo::DropNone, false, NULL, NULL, kBlack);
    CColumnPaintInfo ownBox(strip, own.GetColumn(), CRect(0, 0, 50, 20), CRect(0, 0, 50, 20), 0, NULL, -1, kBlack);
    draw.DrawColumn(ownBox, context, PaintAll);
    EXPECT_EQ(1, columnPainter->calls);
    EXPECT_EQ(&CPreferences::GetDefaultLinePaintFormat(), &draw.GetLinePaintFormat(NULL, row, ScrollableContext, 0));
}

// A null font gives a row height of 0, and a font gives tmHeight plus half its internal leading.
// The header height is 20 with no font, or with no header in the context. Otherwise it is tmHeight
// plus the full internal leading plus 4.
TEST_F(CustomDraw, OptimalHeightsFollowTheFontsMetrics)
{
    CCustomDraw draw;
    CFont font;
    LOGFONT logFont = {};
    logFont.lfHeight = -11;
    _tcscpy(logFont.lfFaceName, _T("Tahoma"));
    ASSERT_TRUE(font.CreateFontIndirect(&logFont));
    // The metrics are read with the font selected and then deselected, so the DC snapshot taken
    // afterwards is the one the size queries must leave unchanged.
    CFont* previous = m_dc.SelectObject(&font);
    TEXTMETRIC metrics = {};
    ASSERT_TRUE(m_dc.GetTextMetrics(&metrics));
    m_dc.SelectObject(previous);
    const DCState before(m_dc);

    EXPECT_EQ(0, draw.GetOptimalRowHeight(NULL, m_dc));
    EXPECT_EQ(metrics.tmHeight + metrics.tmInternalLeading / 2, draw.GetOptimalRowHeight(&font, m_dc));

    const CPaintContext context = Context(CRect(0, 0, 200, 100));
    CHeaderPaintInfo noFont(NULL, NULL, CHeaderPaintInfo::DropNone, false, NULL, NULL, kBlack);
    EXPECT_EQ(20, draw.GetOptimalHeaderHeight(noFont, context, PaintAll));
    CHeaderPaintInfo withFont(NULL, NULL, CHeaderPaintInfo::DropNone, false, &font, NULL, kBlack);
    EXPECT_EQ(metrics.tmHeight + metrics.tmInternalLeading + 4, draw.GetOptimalHeaderHeight(withFont, context, 0));
    const CPaintContext headerless(m_grid, NULL, CRect(0, 0, 10, 10), m_dc, CDropPosition(), CRect(), NoContext, -1,
                                   NULL, false, NULL, CRect());
    EXPECT_EQ(20, draw.GetOptimalHeaderHeight(withFont, headerless, 0));
    EXPECT_TRUE(before == DCState(m_dc));
}

// The auto-delete flag comes from the constructor argument and is carried over by both copy
// construction and assignment. The shared default stays false.
TEST(CustomDrawOwnership, TheFlagIsKeptByCopies)
{
    CCustomDraw plain;
    CCustomDraw owned(true);
    EXPECT_FALSE(plain.AutoDelete());
    EXPECT_TRUE(owned.AutoDelete());
    CCustomDraw copy(owned);
    EXPECT_TRUE(copy.AutoDelete());
    plain = owned;
    EXPECT_TRUE(plain.AutoDelete());
    EXPECT_FALSE(CPreferences::GetDefaultCustomDraw().AutoDelete());

    // Deleting through the ownership base runs the whole chain.
    static int destroyed = 0;
    struct Counted : CCustomDraw
    {
        ~Counted() override { ++destroyed; }
    };
    // Deleting through an IAutoDelete pointer must reach the derived destructor, so the count
    // becomes 1 only if that base's destructor is virtual.
    IAutoDelete* base = new Counted;
    delete base;
    EXPECT_EQ(1, destroyed);
}
