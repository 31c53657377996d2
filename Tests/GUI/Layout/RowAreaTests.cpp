// A context's rows in their band of the client area: whole rows that fit, the last row in view, row
// bands, rows at points, the vertical scroll-bar steps and bringing a row into view, on plain row
// heights; and the lookups against a walk over the rows, for heights of every kind.
#include "Layout/RowArea.h"
#include "PlainHeights.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Ostrel::GUI::CRowArea;

using Heights = LayoutTest::PlainHeights;

// Ten rows of 10 pixels but row 4 of 30; an area of 45 pixels from y = 100.
const Heights kMixed({10, 10, 10, 10, 30, 10, 10, 10, 10, 10});

// CountFittingRows, traced on the 45 high area: from row 0 down, rows 0 to 3 make 40 and row 4
// would make 70, so 4; from 3 down, 10 and 30 make 40 and row 5 would make 50, so 2; from 5 down,
// rows 5 to 8 make 40, so 4; a start outside the list (10 or -1) fits nothing.
TEST(RowArea, WholeRowsFitWhileTheirHeightsStayWithinTheArea)
{
    struct Case
    {
        int start;
        bool downwards;
        int fitting;
    };
    // The arguments are the heights, the first shown row and the area's top and bottom, here 100
    // to 145.
    const CRowArea area(kMixed, 0, 100, 145);
    for (const Case& c : {Case{0, true, 4}, Case{3, true, 2}, Case{4, true, 2}, Case{5, true, 4}, Case{8, true, 2},
                          Case{9, false, 4}, Case{5, false, 2}, Case{4, false, 2}, Case{10, true, 0}, Case{-1, false, 0}})
        EXPECT_EQ(c.fitting, area.CountFittingRows(c.start, c.downwards)) << c.start << (c.downwards ? " down" : " up");
    // The area is 9 high and the first row 10, so the count is 0, not 1.
    EXPECT_EQ(0, CRowArea(kMixed, 0, 100, 109).CountFittingRows(0, true)) << "not even one row fits";
}

TEST(RowArea, BandsAndTheLastRowInViewAreWalkedFromTheFirstShownRow)
{
    const CRowArea area(kMixed, 2, 100, 145);
    // From row 2 at 100, row 3 lies at 110 and row 4 at 120; the walk stops there, as row 5 would
    // begin at 150, past the bottom.
    EXPECT_EQ(4, area.GetLastVisibleRow()) << "row 4 begins at 120 and is cut off at 145";
    struct Band
    {
        int row;
        bool shown;
        int top, bottom;       // visible
        int virtualTop, virtualBottom;
    };
    // Virtual bands extend past the area both ways: rows above the first shown row are placed
    // above its top by their heights (row 0 at 100 - 20), and a visible band is the virtual one
    // clipped to the area.
    for (const Band& b : {Band{2, true, 100, 110, 100, 110}, Band{4, true, 120, 145, 120, 150},
                          Band{5, false, 0, 0, 150, 160}, Band{0, false, 0, 0, 80, 90}, Band{1, false, 0, 0, 90, 100}}) {
        int top, bottom;
        EXPECT_EQ(b.shown, area.GetVisibleBand(b.row, top, bottom)) << "row " << b.row;
        EXPECT_EQ(b.top, top) << "row " << b.row;
        EXPECT_EQ(b.bottom, bottom) << "row " << b.row;
        EXPECT_TRUE(area.GetVirtualBand(b.row, top, bottom));
        EXPECT_EQ(b.virtualTop, top) << "row " << b.row;
        EXPECT_EQ(b.virtualBottom, bottom) << "row " << b.row;
    }
    int top, bottom;
    EXPECT_FALSE(area.GetVirtualBand(10, top, bottom));
    EXPECT_EQ(120, area.GetPositionTop(4)) << "where row 4 begins";
    // GetPositionTop keeps its answer inside the area's top and bottom.
    EXPECT_EQ(145, area.GetPositionTop(10)) << "past the bottom: the bottom";
    EXPECT_EQ(100, area.GetPositionTop(0)) << "above the first shown row: the top";

    const Heights none(std::vector<int>{});
    const CRowArea empty(none, -1, 0, 100);
    EXPECT_EQ(-1, empty.GetLastVisibleRow());
    EXPECT_EQ(9, CRowArea(kMixed, 9, 100, 145).GetLastVisibleRow()) << "the last row, however much room is left";
}

// The vertical scroll table over 20 rows of 10 pixels in an area of 45 (4 whole rows a page): every
// code from several first rows.
TEST(RowArea, ScrollBarCodesMoveTheFirstRowAndKeepALastPageFull)
{
    // Rows 16 to 19 fill 40 of 45 and row 15 would make 50, so the last page starts at row 16.
    const Heights rows(std::vector<int>(20, 10));
    struct Case
    {
        UINT code;
        int first;
        int target;   // -1: no move
    };
    const Case cases[] = {
        {SB_LINEUP, 0, -1},         {SB_LINEUP, 7, 6},
        {SB_LINEDOWN, 7, 8},        {SB_LINEDOWN, 15, 16},      {SB_LINEDOWN, 16, -1},   // 16..19 is the last page
        {SB_PAGEUP, 7, 4},          {SB_PAGEUP, 2, 0},           // a page less the row that stays
        {SB_PAGEDOWN, 7, 10},       {SB_PAGEDOWN, 14, 16},      {SB_PAGEDOWN, 16, 16},
        {SB_TOP, 7, 0},             {SB_BOTTOM, 7, 16},
        {SB_THUMBTRACK, 7, -1},     {SB_ENDSCROLL, 7, -1},
    };
    // The second argument is read only by the thumb codes; a page move is the 4 whole rows less
    // the one that stays, so 3 rows, and a page down from 14 stops at the last page's start.
    for (const Case& c : cases)
        EXPECT_EQ(c.target, CRowArea(rows, c.first, 0, 45).GetScrollTarget(c.code, -1)) << "code " << c.code << " from " << c.first;
    const CRowArea area(rows, 3, 0, 45);
    EXPECT_EQ(12, area.GetScrollTarget(SB_THUMBPOSITION, 12));
    EXPECT_EQ(19, area.GetScrollTarget(SB_THUMBTRACK, 19));
    // A thumb position is taken as given if it names a row, and rejected outside 0 to 19.
    EXPECT_EQ(-1, area.GetScrollTarget(SB_THUMBTRACK, 20)) << "outside the list";
    EXPECT_EQ(16, area.GetLastPageStart());

    const Heights one({10});
    // One row gives a last page start of 0, where the first row already is, so the bottom code
    // moves nothing.
    EXPECT_EQ(-1, CRowArea(one, 0, 0, 45).GetScrollTarget(SB_BOTTOM, 0)) << "a single row has no bottom to go to";
    // With a page of 0 rows the page codes answer the current first row, 3, rather than -1.
    EXPECT_EQ(3, CRowArea(rows, 3, 0, 9).GetScrollTarget(SB_PAGEDOWN, 0)) << "no whole row fits: a page is 0 rows";
    EXPECT_EQ(3, CRowArea(rows, 3, 0, 9).GetScrollTarget(SB_PAGEUP, 0));
}

TEST(RowArea, ARowComesIntoViewAsTheFirstRowAboveOrTheLastWholeRowBelow)
{
    struct Case
    {
        int first;
        int row;
        int target;   // -1: no move
    };
    // From first row 5 in an area 45 high, rows 5 to 8 are whole; row 9 needs rows 6 to 9 (40)
    // above it, so 6; from 0, row 4 with row 3 makes 40 and row 2 would make 50, so 3.
    for (const Case& c : {Case{5, 2, 2}, Case{5, 5, -1}, Case{5, 8, -1}, Case{5, 9, 6}, Case{0, 4, 3}, Case{0, 3, -1},
                          Case{0, 10, -1}, Case{0, -1, -1}})
        EXPECT_EQ(c.target, CRowArea(kMixed, c.first, 0, 45).GetEnsureVisibleTarget(c.row)) << c.first << " " << c.row;
    // Row 4 is 30 high in an area of 25, so it becomes the first row instead of the last.
    EXPECT_EQ(4, CRowArea(kMixed, 0, 0, 25).GetEnsureVisibleTarget(4)) << "a row taller than the area is shown from its top";
}

TEST(RowArea, PointsFindTheRowWhoseBandHoldsThem)
{
    const CRowArea area(kMixed, 2, 100, 145);
    struct Case
    {
        int y;
        int visible;   // -1: none
        int nearest;
    };
    // GetRowAt answers only inside 100 to 145; GetNearestRow also uses the virtual bands beyond it
    // (y 99 is in row 1's band 90..100, y 145 in row 4's 120..150) and clamps to row 0 or 9 far
    // outside.
    for (const Case& c : {Case{99, -1, 1}, Case{100, 2, 2}, Case{109, 2, 2}, Case{110, 3, 3}, Case{120, 4, 4},
                          Case{144, 4, 4}, Case{145, -1, 4}, Case{150, -1, 5}, Case{90, -1, 1}, Case{80, -1, 0},
                          Case{-500, -1, 0}, Case{500, -1, 9}}) {
        EXPECT_EQ(c.visible, area.GetRowAt(c.y)) << "y " << c.y;
        EXPECT_EQ(c.nearest, area.GetNearestRow(c.y)) << "y " << c.y;
    }
    // From row 8 at 100, rows 8 and 9 end at 120, so y 130 holds no row.
    EXPECT_EQ(-1, CRowArea(kMixed, 8, 100, 145).GetRowAt(130)) << "below the last row";
    const Heights none(std::vector<int>{});
    EXPECT_EQ(-1, CRowArea(none, -1, 0, 100).GetNearestRow(10));
    // The range is half open: rows 2, 3 and 4 make 10 + 10 + 30; a reversed range gives 0, and
    // -3..20 is clamped to the whole list, 9 rows of 10 and one of 30.
    EXPECT_EQ(50, area.GetRowsHeight(2, 5)) << "rows 2, 3 and 4";
    EXPECT_EQ(0, area.GetRowsHeight(5, 2));
    EXPECT_EQ(120, area.GetRowsHeight(-3, 20)) << "kept inside the list";
}

// Rows without height take no room: no point finds them, and they fit anywhere.
TEST(RowArea, RowsWithoutHeightArePassedOver)
{
    const Heights rows({10, 0, 0, 10, 0});
    const CRowArea area(rows, 0, 0, 20);
    // Rows 1 and 2 both begin at 10 with no height, so the point falls in row 3's band 10..20.
    EXPECT_EQ(3, area.GetRowAt(10));
    EXPECT_EQ(0, area.GetRowAt(9));
    EXPECT_EQ(5, area.CountFittingRows(0, true)) << "every row, the empty last one too";
    // Row 4 has no height but begins at 20, the area's bottom, so it is not in view.
    EXPECT_EQ(3, area.GetLastVisibleRow()) << "row 4 begins at the area's bottom";
    EXPECT_EQ(4, area.CountFittingRows(3, false));
}

// The lookups agree with adding up the heights row by row, from any first row, for lists of one height,
// of mixed heights and with rows without height.
TEST(RowArea, LookupsAgreeWithAWalkOverTheRows)
{
    // A fixed seed repeats the same 40 lists on every run.
    std::mt19937 random(7);
    for (int list = 0; list < 40; ++list) {
        const int count = 1 + static_cast<int>(random() % 60);
        // Every fourth list is all 14 high; list kinds 1 and 2 take heights 0 to 39, kind 3
        // multiples of 7 up to 21, so zero heights occur.
        std::vector<int> heights(static_cast<size_t>(count), list % 4 == 0 ? 14 : 0);
        if (list % 4 != 0)
            for (int& height : heights)
                height = static_cast<int>(random() % (list % 4 == 3 ? 4 : 40)) * (list % 4 == 3 ? 7 : 1);
        const Heights rows(heights);
        const int first = static_cast<int>(random() % static_cast<unsigned>(count));
        const int top = 50;
        // The area is 0 to 199 high, so it can be empty or smaller than one row.
        const int bottom = top + static_cast<int>(random() % 200);
        const CRowArea area(rows, first, top, bottom);
        // The walk: tops from the first row's, and each row's sum.
        auto topOf = [&](int row) {
            int y = top;
            for (int walk = first; walk < row; ++walk)
                y += heights[static_cast<size_t>(walk)];
            for (int walk = row; walk < first; ++walk)
                y -= heights[static_cast<size_t>(walk)];
            return y;
        };
        int last = first;
        // The last visible row starts at the first row even if that row does not fit, and grows
        // while the next row's top lies above the bottom.
        while (last + 1 < count && topOf(last + 1) < bottom)
            ++last;
        ASSERT_EQ(last, area.GetLastVisibleRow()) << "list " << list;
        for (int start = 0; start < count; ++start) {
            for (bool downwards : {true, false}) {
                int fitting = 0;
                // A row is counted while the running sum stays within the area's height; the first
                // row that passes it ends the count.
                for (int sum = 0, row = start; row >= 0 && row < count; row += downwards ? 1 : -1) {
                    sum += heights[static_cast<size_t>(row)];
                    if (sum > bottom - top)
                        break;
                    ++fitting;
                }
                ASSERT_EQ(fitting, area.CountFittingRows(start, downwards)) << "list " << list << " from " << start;
            }
            int bandTop, bandBottom;
            ASSERT_TRUE(area.GetVirtualBand(start, bandTop, bandBottom));
            ASSERT_EQ(topOf(start), bandTop) << "list " << list << " row " << start;
        }
        for (int y = top - 30; y < bottom + 30; ++y) {
            int expected = -1;
            // Only rows from the first shown one and points inside the area can match; a row
            // without height holds no point.
            for (int row = first; row < count && y >= top && y < bottom; ++row)
                if (y >= topOf(row) && y < topOf(row) + heights[static_cast<size_t>(row)])
                    expected = row;
            ASSERT_EQ(expected, area.GetRowAt(y)) << "list " << list << " y " << y;
        }
    }
}

}  // namespace
