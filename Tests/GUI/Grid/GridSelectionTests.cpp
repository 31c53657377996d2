// Selection and focus through a grid window: which selections are refused, what the parent hears and
// in which order, the focus pair and its mask, the selection's answers, and what a change repaints.
#include "InteractionTestSupport.h"
#include "PixelImage.h"

#include <Ostrel/GUI/GridContext.h>

#include <functional>

namespace {

using namespace Ostrel::GUI;
using GridTest::Names;

// Adds nothing to GridTest::Interaction. Each test below uses its grid, its row helpers and the
// notices list, which collects what the parent is told.
class GridSelection : public GridTest::Interaction
{
};

// One case of the refusal table. It gives the grid's three permissions, the rows selected
// beforehand and the row asked for. It also gives the answer Select must return and the selection
// that must remain.
struct Refusal
{
    const char* name;
    bool selection;
    bool multi;
    ContextType selectable;
    // Compared as whole lists with Selection(), so both the content and the order of the names
    // count.
    Names before;
    std::string row;
    bool result;
    Names after;
};

TEST_F(GridSelection, SelectingARowIsRefusedByMaskPermissionAndMultiSelection)
{
    // Two fixed rows and three scrollable ones. Later tests show that AddRows(2, 2) gives f0, f1,
    // s0 and s1.
    AddRows(2, 3);
    const std::vector<Refusal> cases = {
        {"allowed", true, true, AllContexts, {"s0"}, "s1", true, {"s0", "s1"}},
        {"selection off", false, true, AllContexts, {}, "s1", false, {}},
        {"context not selectable", true, true, ScrollableContext, {}, "f1", false, {}},
        {"second row without multi-selection", true, false, AllContexts, {"s0"}, "s1", false, {"s0"}},
        // The rule comes before the row's own state: a row of the grid is selected, so even that one
        // is refused again (and stays selected).
        {"already selected, multi-selection off", true, false, AllContexts, {"s0"}, "s0", false, {"s0"}},
        {"first row without multi-selection", true, false, AllContexts, {}, "f0", true, {"f0"}},
    };
    // Each case sets all three permissions again, and SelectOnly resets the selection, so no case
    // inherits state from the one before. The ASSERT ends the whole test if that reset fails.
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        grid.AllowSelection(c.selection);
        grid.AllowMultiSelection(c.multi);
        grid.AllowSelectContext(c.selectable);
        SelectOnly(c.before, "");
        ASSERT_EQ(c.before, Selection());
        CGridItem* row = Row(c.row);
        // The row's index and context come from the item itself, so this exercises the index
        // overload of Select. The last argument asks for selection, not deselection.
        EXPECT_EQ(c.result, grid.Select(grid.GetRow(row), grid.GetContextType(row), true));
        EXPECT_EQ(c.after, Selection());
    }
}

TEST_F(GridSelection, AnAlreadySelectedRowAnswersTrueAndTellsNobody)
{
    // No fixed rows and two scrollable ones. Index 5 further down is beyond them, and NoContext
    // names no rows, so both calls answer false.
    AddRows(0, 2);
    EXPECT_TRUE(grid.Select(0, ScrollableContext, true));
    EXPECT_EQ((Names{"selection s0"}), notices);
    notices.clear();
    EXPECT_TRUE(grid.Select(0, ScrollableContext, true));
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(grid.Select(0, NoContext, true));
    EXPECT_FALSE(grid.Select(5, ScrollableContext, true));
}

TEST_F(GridSelection, AHiddenChildAnswersTrueButStaysUnselected)
{
    // The child starts inside a collapsed parent, so it is not shown. Select answers true for it
    // and still leaves it unselected.
    CGridItem* parent = Add("parent");
    CGridItem* child = Add("child", parent);
    ASSERT_FALSE(grid.IsVisible(child));
    EXPECT_TRUE(grid.Select(child, true));
    EXPECT_FALSE(grid.IsSelected(child));
    EXPECT_TRUE(grid.Select(parent, true));
    EXPECT_TRUE(grid.IsSelected(parent));
}

TEST_F(GridSelection, SelectAllNeedsMultiSelectionAndKeepsToTheSelectableContexts)
{
    // SelectAll does nothing while multi-selection is off. With multi-selection on, it selects
    // only the rows of the contexts in the selectable mask.
    AddRows(2, 2);
    grid.AllowMultiSelection(false);
    grid.SelectAll();
    EXPECT_EQ(0, grid.GetSelectedCount());
    grid.AllowMultiSelection(true);
    grid.AllowSelectContext(ScrollableContext);
    grid.SelectAll();
    EXPECT_EQ((Names{"s0", "s1"}), Selection());
    grid.AllowSelectContext(AllContexts);
    grid.SelectAll();
    EXPECT_EQ((Names{"f0", "f1", "s0", "s1"}), Selection()) << "fixed rows first, each context in row order";
    EXPECT_EQ(4, grid.GetSelectedCount());
}

TEST_F(GridSelection, LeavingTheSelectableMaskDeselectsThatContextsRows)
{
    // The defaults let SelectAll take all four rows. Narrowing the mask then drops f0 and f1 from
    // the selection.
    AddRows(2, 2);
    grid.SelectAll();
    grid.AllowSelectContext(ScrollableContext);
    EXPECT_EQ((Names{"s0", "s1"}), Selection());
    grid.AllowMultiSelection(false);
    EXPECT_EQ(Names{}, Selection()) << "turning multi-selection off clears the selection";
}

TEST_F(GridSelection, GetSelectionListsShownRowsInRowOrderOnBothRoads)
{
    // The parent plus 300 rows crosses from the few-rows road to the many-rows road. The child is
    // hidden again by each Collapse, so neither list includes it. That leaves 301 shown rows: the
    // parent and r0 to r299.
    CGridItem* parent = Add("parent");
    CGridItem* child = Add("child", parent);
    for (int row = 0; row < 300; ++row)
        Add("r" + std::to_string(row));
    grid.Expand(parent, false);
    grid.Select(Row("r5"), true);
    grid.Select(child, true);
    grid.Select(Row("r2"), true);
    grid.Collapse(parent, false);
    EXPECT_EQ((Names{"r2", "r5"}), Selection()) << "few selected rows: read from the set";
    grid.SelectAll();
    grid.Expand(parent, false);
    grid.Collapse(parent, false);
    const Names all = Selection();
    ASSERT_EQ(301u, all.size()) << "many selected rows: the row list is scanned";
    EXPECT_EQ("parent", all.front());
    EXPECT_EQ("r299", all.back());
}

TEST_F(GridSelection, SetFocusedRowRefusesWhatItCannotHoldAndTellsOfBothRows)
{
    // Row 3 of the fixed context and row -2 lie outside the two rows of each context, and
    // NoContext has none. So these refusals leave the focus on s0 and send no notice.
    AddRows(2, 2);
    EXPECT_TRUE(grid.SetFocusedRow(1, FixedContext));
    EXPECT_EQ((Names{"focus f1"}), notices);
    notices.clear();
    EXPECT_TRUE(grid.SetFocusedRow(0, ScrollableContext));
    EXPECT_EQ((Names{"focus f1", "focus s0"}), notices) << "the row that lost it, then the one that got it";
    notices.clear();
    EXPECT_FALSE(grid.SetFocusedRow(3, FixedContext));
    EXPECT_FALSE(grid.SetFocusedRow(-2, ScrollableContext));
    EXPECT_FALSE(grid.SetFocusedRow(0, NoContext));
    EXPECT_EQ("s0", Focus());
    EXPECT_TRUE(notices.empty());
    // Leaving s0's context in the focus mask keeps the focus. Narrowing the mask to FixedContext
    // afterwards drops it, and the parent hears about s0 once.
    grid.AllowFocusContext(ScrollableContext);
    EXPECT_FALSE(grid.SetFocusedRow(0, FixedContext));
    EXPECT_EQ("s0", Focus());
    grid.AllowFocusContext(FixedContext);
    EXPECT_EQ(-1, grid.GetFocusedRow()) << "the focused context left the mask";
    EXPECT_EQ(NoContext, grid.GetFocusedContext());
    EXPECT_EQ((Names{"focus s0"}), notices);
}

// A block of selected rows is framed once, across the band between the contexts too: a row drawn
// beside a selected neighbour leaves out the line they share. After each change, repainted as far as
// the grid invalidated, the window shows what a repaint of the whole window shows; the last fixed row
// keeps no frame line of its own below it, nor loses one, when the first scrollable row changes.
TEST_F(GridSelection, EachChangeAcrossTheContextsRepaintsWhatAWholeRepaintShows)
{
    // Two fixed rows over three scrollable ones. Most steps change the rows on either side of the
    // band where the two contexts meet.
    AddRows(2, 3);
    struct Step
    {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"the last fixed row", [this] { grid.Select(1, FixedContext, true); }},
        {"the first scrollable row below it", [this] { grid.Select(0, ScrollableContext, true); }},
        {"the first scrollable row deselected", [this] { grid.Select(0, ScrollableContext, false); }},
        {"and selected again", [this] { grid.Select(Row("s0"), true); }},
        {"the last fixed row deselected above it", [this] { grid.Select(1, FixedContext, false); }},
        {"and selected again", [this] { grid.Select(1, FixedContext, true); }},
        {"a range across the contexts by Shift+click", [this] {
             grid.ClearSelection();
             // The focused f0 anchors the range. The Shift+click on s1 then selects from f0 down
             // to s1 in both contexts.
             grid.SetFocusedRow(0, FixedContext);
             grid.UpdateWindow();
             const CPoint s1 = grid.GetLineVisibleRect(Row("s1")).CenterPoint();
             Mouse(WM_LBUTTONDOWN, s1, MK_LBUTTON | MK_SHIFT);
             Mouse(WM_LBUTTONUP, s1, MK_SHIFT);
             ASSERT_EQ((Names{"f0", "f1", "s0", "s1"}), Selection());
         }},
    };
    grid.UpdateWindow();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        grid.UpdateWindow();
        // The image after painting only what the change invalidated.
        const OstrelTest::PixelImage changed = OstrelTest::PixelImage::FromWindow(grid.GetSafeHwnd());
        // Invalidates the whole window without erasing, so the next paint redraws every row. That
        // gives the reference image.
        grid.Invalidate(FALSE);
        grid.UpdateWindow();
        const OstrelTest::PixelImage whole = OstrelTest::PixelImage::FromWindow(grid.GetSafeHwnd());
        ASSERT_FALSE(whole.IsEmpty());
        POINT first = {-1, -1};
        // Any differing pixel means the change invalidated too little. The message gives the first
        // differing pixel.
        EXPECT_EQ(0, changed.CountDifferences(whole, 0, &first)) << "first at (" << first.x << ", " << first.y << ")";
    }
}

}  // namespace
