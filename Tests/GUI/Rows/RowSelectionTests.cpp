// The selection component over a row model, without a window: the one rule of what may be selected
// and the order of its checks, every road that selects asking it, ranges within and across the
// contexts, the repaints of a change with the borders shared with selected neighbours (across the band
// between the contexts too), clearing, the settings, and the focus with its notices.
#include "RowTestSupport.h"

#include <functional>
#include <set>
#include <string>

namespace {

using namespace RowsTesting;
using Ostrel::GUI::AllContexts;
using Ostrel::GUI::FixedContext;
using Ostrel::GUI::NoContext;
using Ostrel::GUI::ScrollableContext;
using Lines = std::vector<std::string>;

// f0..f2 fixed, s0..s2 scrollable. Rows of other heights than the default (f1 20, s0 21) keep the
// repainted bands honest: the fake window lays each row out at its own height.
//   f0 0-14, f1 14-34, f2 34-48, band 48-51, s0 51-72, s1 72-86, s2 86-100 (client 100 x 300)
class RowSelection : public RowsTest
{
protected:
    RowSelection()
    {
        for (const char* name : {"f0", "f1", "f2"})
            Add(name, Ostrel::GUI::FixedRootHandle);
        for (const char* name : {"s0", "s1", "s2"})
            Add(name);
        Row("f1")->SetHeight(20);
        Row("s0")->SetHeight(21);
        m_host.firstVisibleRow = 0;
        m_host.Clear();
    }

    std::string Selected() { return Names(m_selection.GetSelection(AllContexts)); }

    // Selects exactly these rows, without recording it.
    void SelectOnly(const std::vector<std::string>& names)
    {
        m_selection.ClearSelection();
        for (const std::string& name : names)
            m_selection.SelectItem(Row(name), true);
        m_host.Clear();
    }
};

struct RuleCase
{
    const char* name;
    bool selection;
    bool multi;
    int selectable;
    std::vector<std::string> before;
    int row;
    ContextType context;
    bool result;
    std::string selected;
};

// The checks in the order of the row-selection core: the context, the rule (mask, permission,
// multi-selection), the row, and only then the row's own state. So without multi-selection even the
// one selected row is refused again: a row of the grid is selected.
TEST_F(RowSelection, SelectingARowAsksTheRuleBeforeTheRowsOwnState)
{
    const std::vector<RuleCase> cases = {
        {"allowed", true, true, AllContexts, {"s0"}, 1, ScrollableContext, true, "s0 s1"},
        {"already selected", true, true, AllContexts, {"s1"}, 1, ScrollableContext, true, "s1"},
        {"selection off", false, true, AllContexts, {}, 1, ScrollableContext, false, ""},
        {"context outside the mask", true, true, ScrollableContext, {}, 1, FixedContext, false, ""},
        {"a second row without multi-selection", true, false, AllContexts, {"s0"}, 1, ScrollableContext, false, "s0"},
        {"the selected row again without multi-selection", true, false, AllContexts, {"s0"}, 0, ScrollableContext,
         false, "s0"},
        {"the first row without multi-selection", true, false, AllContexts, {}, 0, FixedContext, true, "f0"},
        {"no context", true, true, AllContexts, {}, 0, NoContext, false, ""},
        {"a row beyond the context", true, true, AllContexts, {}, 3, ScrollableContext, false, ""},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_selection.TakeSettings(CRowSelection::CSettings());
        SelectOnly(c.before);
        CRowSelection::CSettings settings;
        settings.selectionAllowed = c.selection;
        settings.multiSelectionAllowed = c.multi;
        settings.selectableContexts = c.selectable;
        m_selection.TakeSettings(settings);
        EXPECT_EQ(c.result, m_selection.SelectRow(c.row, c.context, true));
        EXPECT_EQ(c.selected, Selected());
        const bool changed = c.selected.size() > 3 * c.before.size();
        EXPECT_EQ(changed ? 1u : 0u, m_host.Lines("selection").size()) << "the parent hears of a change only";
        EXPECT_ROWS_CONSISTENT();
    }
}

TEST_F(RowSelection, DeselectingIsNeverRefused)
{
    SelectOnly({"f1", "s0", "s2"});
    CRowSelection::CSettings settings;
    settings.selectionAllowed = false;
    settings.multiSelectionAllowed = false;
    m_selection.TakeSettings(settings);   // as a loaded archive would, without clearing
    EXPECT_TRUE(m_selection.SelectRow(1, FixedContext, false));
    m_selection.SelectRange(0, ScrollableContext, 2, ScrollableContext, false);
    EXPECT_EQ("", Selected());
}

// Every road that selects goes through the one rule: with the fixed context outside the mask no road
// selects a fixed row; without multi-selection no road selects a second row.
TEST_F(RowSelection, EveryRoadThatSelectsAsksTheOneRule)
{
    struct Road
    {
        const char* name;
        std::function<void(CRowSelection&)> select;
    };
    const std::vector<Road> roads = {
        {"the row-selection core", [](CRowSelection& s) { s.SelectRow(1, FixedContext, true); s.SelectRow(1, ScrollableContext, true); }},
        {"a range across the contexts", [](CRowSelection& s) { s.SelectRange(1, FixedContext, 1, ScrollableContext, true); }},
        {"a handle", [this](CRowSelection& s) { s.SelectItem(Row("f1"), true); s.SelectItem(Row("s1"), true); }},
        {"all rows of the grid", [](CRowSelection& s) { s.SelectAll(); }},
        {"a context's own select-all", [this](CRowSelection&) { m_fixed.SelectAll(); m_scrollable.SelectAll(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        m_selection.TakeSettings(CRowSelection::CSettings());
        SelectOnly({});
        m_selection.AllowSelectContext(ScrollableContext);
        road.select(m_selection);
        const std::string selected = Selected();
        EXPECT_EQ(std::string::npos, selected.find('f')) << selected;
        EXPECT_NE(std::string::npos, selected.find('s')) << "the scrollable rows may be selected";

        m_selection.AllowSelectContext(AllContexts);
        m_selection.AllowMultiSelection(false);
        road.select(m_selection);
        EXPECT_LE(m_selection.GetSelectedCount(), 1) << Selected();
        EXPECT_ROWS_CONSISTENT();
    }
}

// A handle that is not shown is selected only as the rule says (never, as it is not shown), keeps
// the flag it had while hidden, and is deselected without repaint.
TEST_F(RowSelection, AHiddenHandleIsNeverSelectedButKeepsItsFlag)
{
    CGridItem* child = Add("child", Row("s1"));
    m_host.Clear();
    EXPECT_TRUE(m_selection.SelectItem(child, true));
    EXPECT_FALSE(child->IsSelected());
    CRowNode(*Row("s1")).Expand(false);
    EXPECT_TRUE(m_selection.SelectItem(child, true));
    CRowNode(*Row("s1")).Collapse(false);
    EXPECT_TRUE(child->IsSelected()) << "a row keeps its flag while hidden";
    EXPECT_EQ("", Names(m_selection.GetSelection(AllContexts))) << "the selection lists shown rows";
    EXPECT_EQ(1, m_selection.GetSelectedCount());
    m_host.Clear();
    EXPECT_TRUE(m_selection.SelectItem(child, false));
    EXPECT_FALSE(child->IsSelected());
    EXPECT_EQ((Lines{"selection child"}), m_host.Lines("selection|invalidate"));
    EXPECT_FALSE(m_selection.SelectItem(nullptr, true));
    OtherGrid other;
    EXPECT_FALSE(m_selection.SelectItem(other.model.Add(Object("else"), Ostrel::GUI::ScrollableRootHandle,
                                                        Ostrel::GUI::LastPositionHandle, nullptr, false),
                                        true))
        << "a handle of another grid";
    EXPECT_ROWS_CONSISTENT();
}

struct RangeCase
{
    const char* name;
    int fromRow;
    ContextType fromContext;
    int toRow;
    ContextType toContext;
    int selectable;
    std::string selected;
};

TEST_F(RowSelection, RangesAsTheTableSays)
{
    const std::vector<RangeCase> cases = {
        {"within one context, either way", 2, ScrollableContext, 0, ScrollableContext, AllContexts, "s0 s1 s2"},
        {"from a fixed row down across", 1, FixedContext, 1, ScrollableContext, AllContexts, "f1 f2 s0 s1"},
        {"from a scrollable row up across", 0, ScrollableContext, 2, FixedContext, AllContexts, "f2 s0"},
        {"only in the selectable contexts", 1, FixedContext, 1, ScrollableContext, ScrollableContext, "s0 s1"},
        {"a row outside its context", 1, FixedContext, 3, ScrollableContext, AllContexts, ""},
        {"no context", 0, NoContext, 1, ScrollableContext, AllContexts, ""},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_selection.AllowSelectContext(static_cast<ContextType>(c.selectable));
        SelectOnly({});
        m_selection.SelectRange(c.fromRow, c.fromContext, c.toRow, c.toContext, true);
        EXPECT_EQ(c.selected, Selected());
        EXPECT_ROWS_CONSISTENT();
    }
}

struct RepaintCase
{
    const char* name;
    std::vector<std::string> before;
    int firstVisible;
    int row;
    ContextType context;
    bool select;
    std::string invalidated;
};

// A selected block is framed once: a row drawn beside a selected neighbour leaves out the line they
// share. So a change repaints the neighbour's edge as well, across the band between the contexts
// when the neighbour lies on its other side; without a selected neighbour only the row's own band.
TEST_F(RowSelection, AChangeRepaintsTheBordersSharedWithSelectedNeighbours)
{
    const std::vector<RepaintCase> cases = {
        {"no selected neighbour", {"s0"}, 0, 2, ScrollableContext, true, "invalidate 0 86 100 100"},
        {"the row above selected", {"s0"}, 0, 1, ScrollableContext, true, "invalidate 0 71 100 86"},
        {"both neighbours selected", {"s0", "s2"}, 0, 1, ScrollableContext, true, "invalidate 0 71 100 87"},
        {"the row below selected", {"f1"}, 0, 0, FixedContext, true, "invalidate 0 0 100 15"},
        {"not above the context's area", {"s0"}, 1, 1, ScrollableContext, true, "invalidate 0 51 100 65"},
        {"the first scrollable row below a selected last fixed row", {"f2"}, 0, 0, ScrollableContext, true,
         "invalidate 0 47 100 72"},
        {"the last fixed row above a selected first scrollable row", {"s0"}, 0, 2, FixedContext, true,
         "invalidate 0 34 100 52"},
        {"deselecting beside the band", {"f2", "s0"}, 0, 0, ScrollableContext, false, "invalidate 0 47 100 72"},
        {"the first scrollable row out of view: the top of the area", {"f2"}, 1, 0, ScrollableContext, true,
         "invalidate 0 47 100 52"},
    };
    for (const RepaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.firstVisibleRow = 0;
        SelectOnly(c.before);
        m_host.firstVisibleRow = c.firstVisible;
        ASSERT_TRUE(m_selection.SelectRow(c.row, c.context, c.select));
        EXPECT_EQ((Lines{c.invalidated}), m_host.Lines("invalidate"));
    }
}

// Across the contexts each row is repainted as above, and the band over the separator once more.
TEST_F(RowSelection, ARangeAcrossTheContextsRepaintsTheBandOverTheSeparator)
{
    m_selection.SelectRange(2, FixedContext, 0, ScrollableContext, true);
    EXPECT_EQ((Lines{"invalidate 0 34 100 48", "invalidate 0 47 100 72", "invalidate 0 43 100 50"}),
              m_host.Lines("invalidate"));
}

// A parent whose handler deletes a row or adds one while a range is selected: the range selects the
// rows that were in it when it began and are still there, each where it is by then, never a row that
// an index read before the notice names now; a select repaints its row where the row is after its
// notice.
struct RangeHandlerCase
{
    const char* name;
    int fromRow;
    ContextType fromContext;
    int toRow;
    ContextType toContext;
    const char* heard;     // the row whose selection notice the handler acts at
    const char* deleted;   // the row it deletes; none: it adds the row "n" above the scrollable rows
    std::string selected;
};

void PrintTo(const RangeHandlerCase& c, std::ostream* out)
{
    *out << c.name;
}

class RangeHandler : public RowSelection, public testing::WithParamInterface<RangeHandlerCase>
{
};

const RangeHandlerCase kRangeHandlerCases[] = {
    {"ARowOfTheRangeDeleted", 0, ScrollableContext, 1, ScrollableContext, "s0", "s1", "s0"},
    {"ARowAddedAboveTheRange", 1, ScrollableContext, 2, ScrollableContext, "s1", "", "s1 s2"},
    {"AFixedRowAboveTheRangeDeletedAcrossTheContexts", 1, FixedContext, 0, ScrollableContext, "f1", "f0", "f1 f2 s0"},
    {"TheLastRowOfTheRangeDeletedAcrossTheContexts", 2, FixedContext, 1, ScrollableContext, "f2", "s1", "f2 s0"},
};

TEST_P(RangeHandler, TheRangeSelectsItsRowsThatAreLeft)
{
    const RangeHandlerCase& c = GetParam();
    bool fired = false;
    m_host.onNotice = [this, &c, &fired](const std::string& notice, CGridItem* item) {
        if (fired || notice != "selection" || NameOf(item) != c.heard)
            return;
        fired = true;
        if (*c.deleted != '\0')
            EXPECT_TRUE(m_model.Delete(Row(c.deleted)));
        else
            Add("n", Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::FirstPositionHandle);
    };
    m_selection.SelectRange(c.fromRow, c.fromContext, c.toRow, c.toContext, true);
    m_host.onNotice = nullptr;
    EXPECT_TRUE(fired) << "the handler heard its notice";
    EXPECT_EQ(c.selected, Selected());
    EXPECT_ROWS_CONSISTENT();
}

INSTANTIATE_TEST_SUITE_P(EachHandler, RangeHandler, testing::ValuesIn(kRangeHandlerCases),
                         [](const testing::TestParamInfo<RangeHandlerCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RowSelection, ASelectRepaintsItsRowWhereTheNoticeLeftIt)
{
    m_host.onNotice = [this](const std::string& notice, CGridItem*) {
        if (notice == "selection" && Row("n") == nullptr)
            Add("n", Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::FirstPositionHandle);
    };
    ASSERT_TRUE(m_selection.SelectRow(1, ScrollableContext, true));
    m_host.onNotice = nullptr;
    EXPECT_EQ("s1", Selected());
    // n 51-65, s0 65-86, s1 86-100.
    EXPECT_EQ((Lines{"invalidate 0 86 100 100"}), m_host.Lines("invalidate"));
    EXPECT_ROWS_CONSISTENT();
}

// Clearing tells of each row and repaints the shown ones; a context's own clear leaves the other's
// selection; turning a permission off clears, turning it on does not; a context leaving the mask
// loses its selection and the window is repainted once.
TEST_F(RowSelection, ClearingAndTheSettingsThatClear)
{
    CGridItem* child = Add("child", Row("s1"));
    CRowNode(*Row("s1")).Expand(false);
    SelectOnly({"f0", "s1", "child"});
    CRowNode(*Row("s1")).Collapse(false);
    m_host.Clear();
    m_scrollable.ClearSelection();
    EXPECT_EQ("f0", Selected());
    EXPECT_FALSE(child->IsSelected()) << "hidden rows are deselected too";
    EXPECT_EQ(2u, m_host.Lines("selection").size());
    EXPECT_EQ((Lines{"invalidate 0 72 100 86"}), m_host.Lines("invalidate")) << "only the shown row is repainted";

    m_selection.AllowSelection(true);
    m_selection.AllowMultiSelection(true);
    EXPECT_EQ("f0", Selected()) << "turning a permission on clears nothing";
    m_selection.AllowMultiSelection(false);
    EXPECT_EQ("", Selected());
    m_selection.AllowMultiSelection(true);
    SelectOnly({"f0", "s0"});
    m_selection.AllowSelection(false);
    EXPECT_EQ("", Selected());
    m_selection.AllowSelection(true);

    SelectOnly({"f0", "f1", "s0"});
    m_selection.AllowSelectContext(ScrollableContext);
    EXPECT_EQ("s0", Selected());
    EXPECT_EQ((Lines{"invalidate all"}), m_host.Lines("invalidate")) << "the whole window once";
    EXPECT_ROWS_CONSISTENT();
}

// Selecting all needs both permissions, keeps to the selectable contexts and repaints each area once.
TEST_F(RowSelection, SelectAllRepaintsEachSelectableContextOnce)
{
    m_selection.AllowMultiSelection(false);
    m_selection.SelectAll();
    EXPECT_EQ("", Selected());
    m_selection.AllowMultiSelection(true);
    m_selection.SelectAll();
    EXPECT_EQ("f0 f1 f2 s0 s1 s2", Selected());
    EXPECT_EQ((Lines{"invalidate 0 0 100 48", "invalidate 0 51 100 300"}), m_host.Lines("invalidate"));
    EXPECT_EQ(6u, m_host.Lines("selection").size());
}

// Selecting all of many rows keeps only the flags and a count; every answer, the public set of
// selected handles among them, stays as it would be, whether the set is asked for between the changes
// or not, and rows that leave the context (deleted, detached) leave the count.
TEST_F(RowSelection, SelectingAllOfManyRowsKeepsEveryAnswer)
{
    constexpr int kMany = 1500;
    for (int row = 0; row < kMany; ++row)
        Add("r" + std::to_string(row));
    const int total = kMany + 6;
    m_host.Clear();

    m_selection.SelectAll();
    EXPECT_EQ(total, m_selection.GetSelectedCount());
    EXPECT_EQ(static_cast<size_t>(total), m_host.Lines("selection").size()) << "one notice per row";
    std::vector<CGridItem*> selection = m_selection.GetSelection(AllContexts);
    ASSERT_EQ(static_cast<size_t>(total), selection.size());
    EXPECT_EQ("f0", NameOf(selection.front()));
    EXPECT_EQ("s0", NameOf(selection[3]));
    EXPECT_EQ("r" + std::to_string(kMany - 1), NameOf(selection.back())) << "in row order";
    EXPECT_ROWS_CONSISTENT();

    // Changes before the set is asked for again, then the set.
    m_selection.SelectItem(Row("s1"), false);
    m_model.Delete(Row("r7"));
    CGridItem* detached = Row("r8");
    m_model.Detach(detached);
    EXPECT_TRUE(detached->IsSelected()) << "a detached row keeps its flag";
    EXPECT_EQ(total - 3, m_selection.GetSelectedCount());
    EXPECT_ROWS_CONSISTENT();
    const std::set<CGridItem*>& selected = m_scrollable.GetSelectedItems();
    EXPECT_EQ(static_cast<size_t>(kMany + 3 - 3), selected.size());
    EXPECT_EQ(0u, selected.count(Row("s1")));
    EXPECT_EQ(1u, selected.count(Row("s2")));
    EXPECT_EQ(0u, selected.count(detached));

    // The set is kept from now on, through single changes.
    m_selection.SelectItem(Row("s1"), true);
    EXPECT_EQ(1u, selected.count(Row("s1")));
    EXPECT_EQ(static_cast<size_t>(kMany + 1), selected.size());
    EXPECT_TRUE(m_model.Attach(detached, Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::LastPositionHandle));
    EXPECT_EQ(1u, selected.count(detached)) << "it comes back with its flag";
    EXPECT_EQ(total - 1, m_selection.GetSelectedCount());
    EXPECT_ROWS_CONSISTENT();

    m_host.Clear();
    m_selection.ClearSelection();
    EXPECT_EQ(0, m_selection.GetSelectedCount());
    EXPECT_EQ(static_cast<size_t>(total - 1), m_host.Lines("selection").size());
    EXPECT_TRUE(m_scrollable.GetSelectedItems().empty());
    EXPECT_TRUE(m_selection.GetSelection(AllContexts).empty());
    // Selected all again and cleared without the set being asked for in between.
    m_selection.SelectAll();
    m_selection.ClearSelection();
    EXPECT_EQ(0, m_selection.GetSelectedCount());
    EXPECT_TRUE(m_scrollable.GetSelectedItems().empty());
    EXPECT_ROWS_CONSISTENT();
}

// The focus: refusals, the row that had it repainted even when the mask refuses, the notices for the
// row at the old focus and then at the new one, and the focus leaving a context that may no longer
// hold it.
TEST_F(RowSelection, TheFocusMovesWithItsNoticesAndRepaints)
{
    EXPECT_TRUE(m_selection.SetFocusedRow(1, FixedContext));
    EXPECT_EQ((Lines{"invalidate 0 14 100 34", "notice focus f1"}), m_host.Lines("invalidate|notice"));
    m_host.Clear();
    EXPECT_TRUE(m_selection.MoveFocus(2, ScrollableContext, true));
    EXPECT_EQ((Lines{"invalidate 0 14 100 34", "invalidate 0 86 100 100", "notice focus f1", "notice focus s2"}),
              m_host.Lines("invalidate|notice"));
    m_host.Clear();
    EXPECT_FALSE(m_selection.SetFocusedRow(3, FixedContext));
    EXPECT_FALSE(m_selection.SetFocusedRow(-2, ScrollableContext));
    EXPECT_FALSE(m_selection.MoveFocus(0, NoContext, true));
    EXPECT_TRUE(m_host.lines.empty());
    EXPECT_EQ(m_selection.GetFocusedItem(), Row("s2"));

    m_selection.AllowFocusContext(ScrollableContext);
    EXPECT_FALSE(m_selection.SetFocusedRow(0, FixedContext));
    EXPECT_EQ((Lines{"invalidate 0 86 100 100"}), m_host.Lines("invalidate|notice")) << "the old row is repainted";
    EXPECT_EQ(m_selection.GetFocusedItem(), Row("s2"));
    m_host.Clear();
    m_selection.AllowFocusContext(FixedContext);
    EXPECT_EQ(-1, m_selection.GetFocusedRow());
    EXPECT_EQ(NoContext, m_selection.GetFocusedContext());
    EXPECT_EQ((Lines{"notice focus s2"}), m_host.Lines("notice"));
    EXPECT_ROWS_CONSISTENT();
}

// The rows move the focus through the component: it stays with its row while rows enter above it,
// and goes with a row that leaves.
TEST_F(RowSelection, TheRowsMoveTheFocusTheSelectionKeeps)
{
    ASSERT_TRUE(m_selection.SetFocusedRow(1, ScrollableContext));
    Add("new", Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::FirstPositionHandle);
    EXPECT_EQ(Row("s1"), m_selection.GetFocusedItem());
    EXPECT_EQ(2, m_selection.GetFocusedRow());
    ASSERT_TRUE(m_model.Delete(Row("s1")));
    EXPECT_EQ(nullptr, m_selection.GetFocusedItem());
    EXPECT_EQ(NoContext, m_selection.GetFocusedContext());
    EXPECT_ROWS_CONSISTENT();
}

}  // namespace
