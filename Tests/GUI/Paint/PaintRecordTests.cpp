// The records of a paint pass: defaults, the answers derived from the row handle, the copies, and the
// grid's record that a context carries to the painters.
#include "PaintTestSupport.h"
#include "Paint/PaintPassState.h"

#include <gtest/gtest.h>

using namespace PaintTest;

// The fixture adds nothing to PaintFixture; the grid, canvas and device context all come from it.
class PaintRecords : public PaintFixture
{
};

// The defaults need no grid, so a plain test is used instead of the fixture.
TEST(PaintRecordDefaults, PaintInfoAndDropPosition)
{
    CPaintInfo info;
    EXPECT_EQ(0x000000u, info.GetForeColor());
    EXPECT_EQ(0xFFFFFFu, info.GetBackColor());
    EXPECT_EQ(CRect(0, 0, 0, 0), info.GetVisibleRect());
    EXPECT_EQ(CRect(0, 0, 0, 0), info.GetVirtualRect());
    EXPECT_EQ(CRect(0, 0, 0, 0), info.GetClipRect());
    EXPECT_EQ(nullptr, info.GetFont());
    EXPECT_EQ(2, info.GetLeftTextOffset());
    EXPECT_EQ(2, info.GetRightTextOffset());
    EXPECT_EQ(1000, info.GetHighlightSettings().GetHighlightPeriod());

    CDropPosition drop;
    EXPECT_EQ(NoContext, drop.GetDropContext());
    EXPECT_EQ(-1, drop.GetDropIndex());
    EXPECT_TRUE(drop.GetDropAfter());
    EXPECT_EQ(-1, drop.GetDropParentIndex());
    // Assigning a position must carry over every one of its four fields. All of them are set away
    // from the defaults so that a field left out would show.
    CDropPosition copy(FixedContext, 3, false, 1);
    drop = copy;
    EXPECT_EQ(FixedContext, drop.GetDropContext());
    EXPECT_EQ(3, drop.GetDropIndex());
    EXPECT_FALSE(drop.GetDropAfter());
    EXPECT_EQ(1, drop.GetDropParentIndex());
}

TEST_F(PaintRecords, ALineWithoutRowAndACellWithoutColumnAnswerNothing)
{
    AddColumn(1, 50);
    CGridItem* row = AddRow();
    ObjectOf(row).SetLong(1, 42);
    m_grid.Select(row, true);

    // The empty line at row 3 has no row. Even with a selected row in the grid, it answers as
    // unselected, at level 0, collapsed and without data.
    CGridLine empty = EmptyLine(3);
    EXPECT_FALSE(empty.IsRowSelected());
    EXPECT_EQ(0, empty.GetHierarchicalLevel());
    EXPECT_FALSE(empty.IsExpanded());
    EXPECT_EQ(nullptr, empty.GetDataObject());

    CGridLine line = Line(row);
    // A cell without a column (NULL and -1) has no value to format and no field to time.
    CGridCell rest(line.GetPaintInfo(), line, NULL, NULL, -1, false, NULL);
    EXPECT_TRUE(rest.GetFormattedStlString().empty());
    EXPECT_TRUE(rest.GetFormattedMfcString().IsEmpty());
    EXPECT_EQ(Ostrel::Common::TypeEmpty, rest.GetValue().GetType());
    rest.RequestNextPaint(100);
    // A time of -1 means the field has never been marked as updated, so the request above had no
    // effect.
    EXPECT_EQ(-1, m_grid.GetTimeElapsedSinceLastUpdate(0, ScrollableContext, 1)) << "no request without a column";

    CGridCell cell = Cell(line, 1);
    EXPECT_TRUE(line.IsRowSelected());
    EXPECT_EQ(StlString(_T("42")), cell.GetFormattedStlString());
    EXPECT_TRUE(cell.GetValue() == 42L);
    cell.RequestNextPaint(100);
    // A request from a cell that has a column marks field 1 of row 0 as updated, so the elapsed
    // time is 0 or more.
    EXPECT_GE(m_grid.GetTimeElapsedSinceLastUpdate(0, ScrollableContext, 1), 0)
        << "a highlight request makes the field count as updated now";
    // The request also gives the row a next deadline.
    EXPECT_GT(row->GetNextDeadline(), 0);
}

TEST_F(PaintRecords, ACellCopiesItsLinesPaintInfo)
{
    CGridItem* row = AddRow();
    CGridLine line = Line(row);
    CGridCell cell(line.GetPaintInfo(), line, NULL, NULL, -1, false, NULL);
    // The cell's paint info is its own copy, so changing it leaves the line's white back colour
    // alone.
    cell.GetPaintInfo().SetBackColor(kRed);
    EXPECT_EQ(kWhite, line.GetPaintInfo().GetBackColor());
    CGridCell copy(cell);
    // Copying the cell copies its paint info as well, while the copy still refers to the same
    // line.
    copy.GetPaintInfo().SetBackColor(kBlue);
    EXPECT_EQ(kRed, cell.GetPaintInfo().GetBackColor());
    EXPECT_EQ(&line, &copy.GetGridLine());
}

// The painters read what the context carries: a context a host makes finds the record through its
// grid, one the library makes is handed the record, and a copy carries what its original did.
TEST_F(PaintRecords, AContextCarriesItsGridsRecordOrTheOneItWasHanded)
{
    m_grid.GetAppearance().SetBackOddColor(kRed);
    CGrid other;
    other.GetAppearance().SetBackOddColor(kBlue);
    // This context is made the way a host makes one: from the other grid, without a record handed
    // to it.
    const CPaintContext ofOther(other, NULL, CRect(0, 0, 10, 10), m_dc, CDropPosition(), CRect(), NoContext, -1, NULL,
                                false, NULL, CRect());
    const IPaintPassState& otherRecord = IPaintPassState::Of(ofOther);
    EXPECT_EQ(kBlue, otherRecord.GetAppearance().GetBackOddColor());

    const CPaintContext made = Context(CRect(0, 0, 10, 10));
    EXPECT_EQ(kRed, IPaintPassState::Of(made).GetAppearance().GetBackOddColor());
    // The two grids have separate records, so their appearances, red and blue, do not mix.
    EXPECT_NE(&otherRecord, &IPaintPassState::Of(made)) << "each grid has a record of its own";

    CPaintContext handed = Context(CRect(0, 0, 10, 10));
    // Handing overrides what the context would find through its own grid.
    IPaintPassState::Hand(handed, otherRecord);
    EXPECT_EQ(&otherRecord, &IPaintPassState::Of(handed));
    // A copy keeps the handed record rather than looking it up again through its grid.
    const CPaintContext copy(handed);
    EXPECT_EQ(&otherRecord, &IPaintPassState::Of(copy));
}
