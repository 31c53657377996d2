// Selection and focus through a grid window: which selections are refused, what the parent hears and
// in which order, the focus pair and its mask, and the selection's answers.
#include "InteractionTestSupport.h"

#include <Ostrel/GUI/GridContext.h>

namespace {

using namespace Ostrel::GUI;
using GridTest::Names;

class GridSelection : public GridTest::Interaction
{
};

struct Refusal
{
    const char* name;
    bool selection;
    bool multi;
    ContextType selectable;
    Names before;
    std::string row;
    bool result;
    Names after;
};

TEST_F(GridSelection, SelectingARowIsRefusedByMaskPermissionAndMultiSelection)
{
    AddRows(2, 3);
    const std::vector<Refusal> cases = {
        {"allowed", true, true, AllContexts, {"s0"}, "s1", true, {"s0", "s1"}},
        {"selection off", false, true, AllContexts, {}, "s1", false, {}},
        {"context not selectable", true, true, ScrollableContext, {}, "f1", false, {}},
        {"second row without multi-selection", true, false, AllContexts, {"s0"}, "s1", false, {"s0"}},
        {"already selected, multi-selection off", true, false, AllContexts, {"s0"}, "s0", true, {"s0"}},
        {"first row without multi-selection", true, false, AllContexts, {}, "f0", true, {"f0"}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        grid.AllowSelection(c.selection);
        grid.AllowMultiSelection(c.multi);
        grid.AllowSelectContext(c.selectable);
        SelectOnly(c.before, "");
        ASSERT_EQ(c.before, Selection());
        CGridItem* row = Row(c.row);
        EXPECT_EQ(c.result, grid.Select(grid.GetRow(row), grid.GetContextType(row), true));
        EXPECT_EQ(c.after, Selection());
    }
}

TEST_F(GridSelection, AnAlreadySelectedRowAnswersTrueAndTellsNobody)
{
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
    AddRows(2, 2);
    grid.SelectAll();
    grid.AllowSelectContext(ScrollableContext);
    EXPECT_EQ((Names{"s0", "s1"}), Selection());
    grid.AllowMultiSelection(false);
    EXPECT_EQ(Names{}, Selection()) << "turning multi-selection off clears the selection";
}

TEST_F(GridSelection, GetSelectionListsShownRowsInRowOrderOnBothRoads)
{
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
    grid.AllowFocusContext(ScrollableContext);
    EXPECT_FALSE(grid.SetFocusedRow(0, FixedContext));
    EXPECT_EQ("s0", Focus());
    grid.AllowFocusContext(FixedContext);
    EXPECT_EQ(-1, grid.GetFocusedRow()) << "the focused context left the mask";
    EXPECT_EQ(NoContext, grid.GetFocusedContext());
    EXPECT_EQ((Names{"focus s0"}), notices);
}

}  // namespace
