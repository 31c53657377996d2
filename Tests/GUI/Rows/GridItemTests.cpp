// Row handles: the tree and the row list, expanding and collapsing, selection, the focus kept across
// row changes, and the grid time with its update times and highlights.
#include "RowTestSupport.h"

#include "Registry/UpdatePacket.h"
#include "TickCount.h"
#include "Watchdog.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace RowsTesting {

using namespace Ostrel::GUI;
using Ostrel::Common::FidAll;
using Ostrel::Common::FidNone;

namespace {

typedef std::vector<std::string> Lines;

class GridItem : public RowsTest
{
protected:
    // Far deeper than a thread's stack could follow one call per level (a block pasted from another
    // process may nest every row in the one before).
    static constexpr int kDeepChain = 100000;

    // Rows r0, r1, ..., each the only child of the one before it; all collapsed.
    std::vector<CGridItem*> AddChain(int depth)
    {
        std::vector<CGridItem*> chain{Add(ChainName(0))};
        for (int level = 1; level < depth; ++level)
            chain.push_back(Add(ChainName(static_cast<size_t>(level)), chain.back()));
        return chain;
    }
    static std::string ChainName(size_t level) { return "r" + std::to_string(level); }

    // The first recorded line with one of the prefixes that differs from the expected ones, which the
    // function makes from each index; empty when there are count lines, each as expected.
    std::string FirstDifference(const std::string& prefixes, size_t count,
                                const std::function<std::string(size_t)>& expected) const
    {
        const Lines lines = m_host.Lines(prefixes);
        for (size_t index = 0; index < std::min(count, lines.size()); ++index)
            if (lines[index] != expected(index))
                return "line " + std::to_string(index) + ": " + lines[index] + " instead of " + expected(index);
        return lines.size() == count ? std::string() : std::to_string(lines.size()) + " lines";
    }
};

}  // namespace

TEST_F(GridItem, ChildrenOfACollapsedRowShowWhenItExpandsInDisplayOrder)
{
    CGridItem* a = Add("a");
    Add("b");
    CGridItem* a1 = Add("a1", a);
    CGridItem* a2 = Add("a2", a);
    Add("a11", a1);
    CRowNode(*a1).Expand(false);
    EXPECT_EQ("a b", Rows(ScrollableContext)) << "a collapsed row's children are only linked";
    EXPECT_EQ(0, a->GetShownDescendantCount());
    m_host.Clear();
    CRowNode(*a).Expand(false);
    EXPECT_EQ("a a1 a11 a2 b", Rows(ScrollableContext));
    EXPECT_EQ(3, a->GetShownDescendantCount());
    EXPECT_EQ(5, m_scrollable.GetRoot()->GetShownDescendantCount());
    EXPECT_EQ((Lines{"expand a", "visibility a1", "visibility a11", "visibility a2"}), m_host.Lines("expand|visibility"));
    EXPECT_EQ(a2, a->GetLastVisibleDescendant());
    EXPECT_EQ(2, a1->GetChildren()[0]->GetHierarchicalLevel());
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(GridItem, CollapsingTakesOutExactlyTheShownDescendants)
{
    CGridItem* a = Add("a");
    CGridItem* a1 = Add("a1", a);
    Add("a11", a1);
    Add("b");
    m_model.Expand(ScrollableRootHandle, true);
    EXPECT_EQ("a a1 a11 b", Rows(ScrollableContext));
    CRowNode(*a).Collapse(false);
    EXPECT_EQ("a b", Rows(ScrollableContext));
    EXPECT_EQ(0, a->GetShownDescendantCount());
    EXPECT_TRUE(a1->IsExpanded()) << "a hidden row keeps its own state";
    CRowNode(*a).Expand(false);
    EXPECT_EQ("a a1 a11 b", Rows(ScrollableContext));
    CRowNode(*m_scrollable.GetRoot()).Collapse(true);
    EXPECT_EQ("a b", Rows(ScrollableContext)) << "collapsing the root keeps the top-level rows";
    EXPECT_FALSE(a1->IsExpanded());
    EXPECT_TRUE(m_scrollable.GetRoot()->IsExpanded());
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(GridItem, TheLastVisibleDescendantIsAChildNeverAGrandchild)
{
    CGridItem* a = Add("a");
    CGridItem* a1 = Add("a1", a);
    Add("a11", a1);
    CGridItem* a2 = Add("a2", a);
    m_model.Expand(a, true);
    m_host.filter = [a2](CGridItem* item) { return item == a2; };
    CGridContext::Impl::Of(m_scrollable).RefilterAll();
    EXPECT_EQ("a a1 a11", Rows(ScrollableContext));
    EXPECT_EQ(a1, a->GetLastVisibleDescendant());
    EXPECT_EQ(nullptr, a2->GetLastVisibleDescendant()) << "not shown";
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(GridItem, TheFocusStaysWithItsRowWhileRowsMoveAndGoesWithARemovedRow)
{
    CGridItem* a = Add("a");
    Add("a1", a);
    CGridItem* b = Add("b");
    ASSERT_TRUE(m_host.MoveFocus(1, ScrollableContext, true));
    m_host.Clear();
    CRowNode(*a).Expand(false);
    EXPECT_EQ(2, m_selection.GetFocusedRow()) << "the row moved down; the focus went with it";
    EXPECT_EQ(b, m_model.GetFocusedItem());
    EXPECT_EQ((Lines{"focus follows 2"}), m_host.Lines("focus")) << "no repaint or notice of its own";
    CRowNode(*a).Collapse(false);
    EXPECT_EQ(b, m_model.GetFocusedItem());
    m_host.Clear();
    m_host.filter = [b](CGridItem* item) { return item == b; };
    CGridContext::Impl::Of(m_scrollable).RefilterItem(b);
    EXPECT_EQ((Lines{"focus -1 none repaint"}), m_host.Lines("focus")) << "a focused row that leaves loses the focus";
    EXPECT_EQ(nullptr, m_model.GetFocusedItem());
    EXPECT_ROWS_CONSISTENT();
}

// The selected bit and the contexts' sets travel with the handle: kept while hidden and detached,
// entered again in the context the handle is attached to.
TEST_F(GridItem, ASelectedRowKeepsItsFlagWhileHiddenAndDetached)
{
    CGridItem* a = Add("a");
    CGridItem* a1 = Add("a1", a);
    CRowNode(*a).Expand(false);
    ASSERT_TRUE(m_selection.SelectItem(a1, true));
    CRowNode(*a).Collapse(false);
    EXPECT_TRUE(a1->IsSelected());
    EXPECT_EQ(1u, m_scrollable.GetSelectedItems().count(a1));
    ASSERT_TRUE(m_model.Detach(a1));
    EXPECT_TRUE(a1->IsSelected());
    EXPECT_EQ(0u, m_scrollable.GetSelectedItems().size());
    ASSERT_TRUE(m_model.Attach(a1, FixedRootHandle, LastPositionHandle));
    EXPECT_EQ(1u, m_fixed.GetSelectedItems().count(a1));
    EXPECT_ROWS_CONSISTENT();
    EXPECT_TRUE(m_selection.SelectItem(a1, false));
    EXPECT_FALSE(a1->IsSelected());
    EXPECT_TRUE(m_fixed.GetSelectedItems().empty());
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(GridItem, AddingAtEveryPlaceKeepsTheLazyPositionsRight)
{
    CGridItem* parent = Add("parent");
    CRowNode(*parent).Expand(false);
    std::vector<CGridItem*> children;
    for (int i = 0; i < 40; ++i) {
        CGridItem* position = i % 3 == 0 ? FirstPositionHandle : (children.empty() ? nullptr : children[static_cast<size_t>(i * 7) % children.size()]);
        children.push_back(Add("c" + std::to_string(i), parent, position));
        if (i % 5 == 0)
            Add("g" + std::to_string(i), children.back());
        ASSERT_EQ(std::string(), CheckRows(m_model)) << "after child " << i;
    }
    m_model.Expand(parent, true);
    EXPECT_ROWS_CONSISTENT();
    EXPECT_EQ(48, parent->GetShownDescendantCount());
}

// Expanding recursively tells each row's expansion before its children's and shows a child's rows
// once its own subtree is expanded; collapsing recursively takes a child's rows out before it
// collapses the child's subtree.
TEST_F(GridItem, RecursiveExpandAndCollapseTellEachRowInTreeOrder)
{
    CGridItem* a = Add("a");
    CGridItem* a1 = Add("a1", a);
    Add("a11", a1);
    Add("a12", a1);
    Add("a21", Add("a2", a));
    Add("b");
    m_host.Clear();
    m_model.Expand(a, true);
    EXPECT_EQ("a a1 a11 a12 a2 a21 b", Rows(ScrollableContext));
    EXPECT_EQ((Lines{"expand a", "expand a1", "expand a11", "expand a12", "visibility a1", "visibility a11",
                     "visibility a12", "expand a2", "expand a21", "visibility a2", "visibility a21"}),
              m_host.Lines("expand|visibility"));
    EXPECT_ROWS_CONSISTENT();
    m_host.Clear();
    m_model.Collapse(ScrollableRootHandle, true);
    EXPECT_EQ("a b", Rows(ScrollableContext));
    EXPECT_EQ((Lines{"expand a", "visibility a12", "visibility a11", "visibility a1", "expand a1", "expand a11",
                     "expand a12", "visibility a21", "visibility a2", "expand a2", "expand a21"}),
              m_host.Lines("expand|visibility"));
    EXPECT_ROWS_CONSISTENT();
}

// A chain nested far deeper than a thread's stack could follow one call per level expands and
// collapses recursively, each row told in the order of a shallow tree, and every row counts exactly
// its block of shown descendants.
TEST_F(GridItem, AChainDeeperThanTheStackExpandsAndCollapsesRecursively)
{
    constexpr int kDepth = kDeepChain;
    OstrelTest::SetTestTimeLimit(180);   // a debug build on a loaded machine takes a while for so many rows
    const std::vector<CGridItem*> chain = AddChain(kDepth);
    const size_t depth = kDepth;

    m_host.Clear();
    m_model.Expand(chain.front(), true);
    ASSERT_EQ(static_cast<unsigned>(kDepth), m_model.GetRowCount(ScrollableContext));
    for (int level = 0; level < kDepth; ++level) {
        ASSERT_EQ(chain[level], m_model.GetItem(level, ScrollableContext)) << "row " << level;
        ASSERT_EQ(kDepth - 1 - level, chain[level]->GetShownDescendantCount()) << "row " << level;
    }
    EXPECT_EQ("", FirstDifference("expand", depth, [&](size_t index) { return "expand " + ChainName(index); }));
    EXPECT_EQ("", FirstDifference("visibility", depth - 1, [&](size_t index) { return "visibility " + ChainName(index + 1); }));
    EXPECT_ROWS_CONSISTENT();

    m_host.Clear();
    m_model.Collapse(chain.front(), true);
    EXPECT_EQ("r0", Rows(ScrollableContext));
    EXPECT_EQ(0, chain.front()->GetShownDescendantCount());
    EXPECT_EQ(1, m_scrollable.GetRoot()->GetShownDescendantCount());
    EXPECT_EQ("", FirstDifference("expand", depth, [&](size_t index) { return "expand " + ChainName(index); }));
    EXPECT_EQ("", FirstDifference("visibility", depth - 1, [&](size_t index) { return "visibility " + ChainName(depth - 1 - index); }))
        << "the last row first";
    for (CGridItem* row : chain)
        ASSERT_FALSE(row->IsExpanded());
    EXPECT_ROWS_CONSISTENT();
}

// The filter applied again walks a chain nested far deeper than a thread's stack could follow one call
// per level: it asks about each shown row from the top down, takes a row it hides out with the rows
// below it, and shows them all again once the filter lets it be.
TEST_F(GridItem, AChainDeeperThanTheStackIsFilteredAgain)
{
    constexpr int kDepth = kDeepChain;
    OstrelTest::SetTestTimeLimit(180);   // a debug build on a loaded machine takes a while for so many rows
    const std::vector<CGridItem*> chain = AddChain(kDepth);
    m_model.Expand(chain.front(), true);
    ASSERT_EQ(static_cast<unsigned>(kDepth), m_model.GetRowCount(ScrollableContext));
    const size_t depth = kDepth;
    const size_t middle = depth / 2;
    auto hidden = std::make_shared<CGridItem*>(nullptr);   // the one row the filter hides
    m_host.filter = [this, hidden](CGridItem* item) {
        m_host.lines.push_back("asked " + NameOf(item));
        return item == *hidden;
    };
    // The expected lines: what, then each row from the first one on.
    const auto fromRow = [](const std::string& what, size_t first) {
        return [what, first](size_t index) { return what + " " + ChainName(first + index); };
    };

    *hidden = chain.back();
    m_host.Clear();
    m_model.UpdateFilter();
    EXPECT_EQ(static_cast<unsigned>(kDepth - 1), m_model.GetRowCount(ScrollableContext));
    EXPECT_EQ("", FirstDifference("asked", depth, fromRow("asked", 0))) << "each row once, from the top down";
    EXPECT_EQ((Lines{"visibility " + ChainName(depth - 1), "filter " + ChainName(depth - 1)}),
              m_host.Lines("visibility|filter"));
    EXPECT_ROWS_CONSISTENT();

    *hidden = chain[middle];
    m_host.Clear();
    m_model.UpdateFilter();
    EXPECT_EQ(static_cast<unsigned>(middle), m_model.GetRowCount(ScrollableContext));
    EXPECT_EQ("", FirstDifference("asked", middle + 1, fromRow("asked", 0))) << "none below the row it hides";
    EXPECT_EQ("", FirstDifference("visibility", depth - 1 - middle,
                                  [&](size_t index) { return "visibility " + ChainName(depth - 2 - index); }))
        << "the last row first";
    EXPECT_EQ(Lines{"filter " + ChainName(middle)}, m_host.Lines("filter"));
    EXPECT_ROWS_CONSISTENT();

    *hidden = nullptr;
    m_host.Clear();
    m_model.UpdateFilter();
    EXPECT_EQ(static_cast<unsigned>(kDepth), m_model.GetRowCount(ScrollableContext));
    EXPECT_EQ("", FirstDifference("visibility", depth - middle, fromRow("visibility", middle)));
    EXPECT_EQ(Lines{"filter " + ChainName(middle)}, m_host.Lines("filter"));
    EXPECT_ROWS_CONSISTENT();
    m_host.filter = nullptr;
}

// A handler of a notice of a recursive expand or collapse, or of the filter applied again, that deletes,
// detaches or moves a row the walk is in, or one of its siblings: the walk goes on with the right next
// row, so that every row still below the top ends expanded, or collapsed, and shown just when its
// parents show it and the filter passes it. Rows a (holding a0, a1 with a11, and a2 with a21) and b,
// all collapsed; the handler acts once, when it hears a11's expand bit change (or the notice that the
// test names: a11 leaving the rows, a1's filter state changing), and a host's filter that changes rows
// acts when it is asked about a1.
namespace {

class HandlerInRecursiveWalk;

struct WalkCase
{
    const char* title;
    std::function<void(HandlerInRecursiveWalk& t)> act;
    const char* expanded;   // the rows once a is expanded recursively, or shown again by the filter
    const char* hidden;     // the rows once the filter hides a1 and a2 under a expanded
};

void PrintTo(const WalkCase& c, std::ostream* out)
{
    *out << c.title;
}

class HandlerInRecursiveWalk : public RowsTest, public testing::WithParamInterface<WalkCase>
{
public:
    // The case table's steps use the fixture's rows.
    using RowsTest::m_model;
    using RowsTest::Row;

    void Detach(const std::string& name)
    {
        CGridItem* row = Row(name);
        EXPECT_TRUE(m_model.Detach(row));
        m_detached.emplace_back(row);   // a detached row is its host's to delete
    }

protected:
    void SetUp() override
    {
        m_a = Add("a");
        Add("a0", m_a);
        Add("a11", Add("a1", m_a));
        Add("a21", Add("a2", m_a));
        Add("b");
    }

    // The handler acts once, when it hears that notice about that row.
    void Arm(const std::string& heard = "expand", const std::string& about = "a11")
    {
        m_host.onNotice = [this, heard, about](const std::string& notice, CGridItem* item) {
            if (m_fired || notice != heard || NameOf(item) != about)
                return;
            m_fired = true;
            GetParam().act(*this);
        };
    }
    // The filter hides the named rows; with act, it runs the case's step once when it is asked about
    // a1, as a host's filter that changes rows would. It tells rows by their addresses alone: a row
    // the step deleted is never read.
    void FilterOut(const std::vector<std::string>& names, bool act = false)
    {
        std::vector<CGridItem*> hidden;
        for (const std::string& name : names)
            hidden.push_back(Row(name));
        m_host.filter = [this, hidden, act, a1 = Row("a1")](CGridItem* item) {
            if (act && !m_fired && item == a1) {
                m_fired = true;
                GetParam().act(*this);
            }
            return std::find(hidden.begin(), hidden.end(), item) != hidden.end();
        };
    }
    // The step ran, the rows are the expected ones, and each row is shown just when its parents show it
    // and the filter passes it.
    void ExpectFilteredRows(const char* rows)
    {
        m_host.onNotice = nullptr;
        EXPECT_TRUE(m_fired) << "the step ran";
        EXPECT_EQ(rows, Rows(ScrollableContext));
        EXPECT_ROWS_CONSISTENT();
    }
    // The rows below a whose expand bit is not the one expected.
    std::string OtherwiseExpandedBelowA(bool expanded) const
    {
        std::vector<CGridItem*> below;
        CRowNode(*m_a).CollectDescendants(below);
        std::string names;
        for (CGridItem* row : below)
            if (row->IsExpanded() != expanded)
                names += (names.empty() ? "" : " ") + NameOf(row);
        return names;
    }

    CGridItem* m_a = nullptr;
    bool m_fired = false;
    std::vector<std::unique_ptr<CGridItem>> m_detached;
};

const WalkCase kWalkCases[] = {
    {"DeletingTheParent", [](HandlerInRecursiveWalk& t) { EXPECT_TRUE(t.m_model.Delete(t.Row("a1"))); },
     "a a0 a2 a21 b", "a a0 b"},
    {"DeletingASiblingOfTheParentWalkedBefore",
     [](HandlerInRecursiveWalk& t) { EXPECT_TRUE(t.m_model.Delete(t.Row("a0"))); }, "a a1 a11 a2 a21 b", "a b"},
    {"DetachingTheParent", [](HandlerInRecursiveWalk& t) { t.Detach("a1"); }, "a a0 a2 a21 b", "a a0 b"},
    {"MovingTheParentUnderAnotherRow",
     [](HandlerInRecursiveWalk& t) { EXPECT_TRUE(t.m_model.MoveBefore(t.Row("a1"), t.Row("b"), LastPositionHandle)); },
     "a a0 a2 a21 b", "a a0 b"},
    {"MovingTheParentAfterItsNextSibling",
     [](HandlerInRecursiveWalk& t) { EXPECT_TRUE(t.m_model.MoveAfter(t.Row("a1"), t.Row("a"), t.Row("a2"))); },
     "a a0 a2 a21 a1 a11 b", "a a0 b"},
    {"DeletingTheRow", [](HandlerInRecursiveWalk& t) { EXPECT_TRUE(t.m_model.Delete(t.Row("a11"))); },
     "a a0 a1 a2 a21 b", "a a0 b"},
};

}  // namespace

TEST_P(HandlerInRecursiveWalk, ExpandingGoesOnWithTheRightNextRow)
{
    Arm();
    m_model.Expand(m_a, true);
    m_host.onNotice = nullptr;
    EXPECT_TRUE(m_fired) << "the handler heard its notice";
    EXPECT_EQ(GetParam().expanded, Rows(ScrollableContext));
    EXPECT_EQ("", OtherwiseExpandedBelowA(true));
    EXPECT_ROWS_CONSISTENT();
}

TEST_P(HandlerInRecursiveWalk, CollapsingGoesOnWithTheRightNextRow)
{
    m_model.Expand(m_a, true);
    ASSERT_EQ("a a0 a1 a11 a2 a21 b", Rows(ScrollableContext));
    Arm();
    m_model.Collapse(m_a, true);
    m_host.onNotice = nullptr;
    EXPECT_TRUE(m_fired) << "the handler heard its notice";
    EXPECT_EQ("a b", Rows(ScrollableContext));
    EXPECT_EQ("", OtherwiseExpandedBelowA(false));
    EXPECT_ROWS_CONSISTENT();
}

// The filter applied again hides a1 and a2, the subtree of a1 leaving the rows as a1 does; the handler
// acts when it hears a11 leave.
TEST_P(HandlerInRecursiveWalk, HidingByTheFilterGoesOnWithTheRightNextRow)
{
    m_model.Expand(m_a, true);
    Arm("visibility");
    FilterOut({"a1", "a2"});
    m_model.UpdateFilter();
    ExpectFilteredRows(GetParam().hidden);
}

// The filter applied again shows a1 and a2 with their subtrees, as an expand would; the handler acts
// when it hears that a1's filter state changed.
TEST_P(HandlerInRecursiveWalk, ShowingByTheFilterGoesOnWithTheRightNextRow)
{
    m_model.Expand(m_a, true);
    FilterOut({"a1", "a2"});
    m_model.UpdateFilter();
    ASSERT_EQ("a a0 b", Rows(ScrollableContext));
    Arm("filter", "a1");
    FilterOut({});
    m_model.UpdateFilter();
    ExpectFilteredRows(GetParam().expanded);
}

// The host's filter itself changes rows while it is asked about a1, and hides a1 and a2.
TEST_P(HandlerInRecursiveWalk, AFilterThatChangesRowsGoesOnWithTheRightNextRow)
{
    m_model.Expand(m_a, true);
    FilterOut({"a1", "a2"}, true);
    m_model.UpdateFilter();
    ExpectFilteredRows(GetParam().hidden);
}

INSTANTIATE_TEST_SUITE_P(EachAction, HandlerInRecursiveWalk, testing::ValuesIn(kWalkCases),
                         [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.title); });

#ifdef _WIN64
TEST(PseudoHandles, TheirPageIsReservedSoNoHandleCanLieThere)
{
    MEMORY_BASIC_INFORMATION info = {};
    ASSERT_NE(0u, ::VirtualQuery(reinterpret_cast<void*>(ScrollableRootHandle), &info, sizeof info));
    EXPECT_EQ(static_cast<DWORD>(MEM_RESERVE), info.State);
}
#endif

namespace {

std::atomic<unsigned long long> g_now{0};
unsigned long long FakeTick() { return g_now; }

class GridTime : public RowsTest
{
protected:
    void SetUp() override
    {
        Ostrel::Common::Detail::SetTickSource(&FakeTick);
        g_now = 5000000000ull;
    }
    void TearDown() override { Ostrel::Common::Detail::SetTickSource(nullptr); }
};

}  // namespace

TEST_F(GridTime, TicksComeFromTheTickSourceAndAreNeverMinusOne)
{
    const int start = CGridItem::GetTickTime();
    g_now += 250;
    EXPECT_EQ(250, static_cast<int>(static_cast<unsigned>(CGridItem::GetTickTime()) - static_cast<unsigned>(start)));
    // Forward to where the tick would read -1 as an int.
    g_now += 0xFFFFFFFFull - static_cast<unsigned>(CGridItem::GetTickTime());
    EXPECT_EQ(0, CGridItem::GetTickTime()) << "-1 means no time";
}

TEST_F(GridTime, ElapsedTimesComeFromTheFieldElseFromTheRowAcrossTheSignTurn)
{
    CGridItem* row = Add("row");
    EXPECT_EQ(-1, row->GetTimeSinceFieldUpdate(5)) << "never updated";
    CRowNode(*row).SetRowUpdateTime();
    g_now += 40;
    EXPECT_EQ(40, row->GetTimeSinceFieldUpdate(5)) << "the row's time for a field without record";
    CRowNode(*row).SetCellHighlight(7, 500);
    EXPECT_EQ(0, row->GetTimeSinceFieldUpdate(7)) << "a highlight makes the field count as updated now";
    g_now += 0x80000000ull;   // ticks turn negative as ints on the way
    EXPECT_EQ(static_cast<int>(0x80000000u + 0u), row->GetTimeSinceFieldUpdate(7)) << "modulo 2^32";
}

TEST_F(GridTime, UpdatesRecordTimesAndReachTheContext)
{
    CGridItem* row = Add("row");
    m_host.Clear();
    CRowNode(*row).OnUpdate(UpdatePacket(row->GetDataObject(), FidNone));
    EXPECT_EQ(-1, row->GetTimeSinceRowUpdate()) << "no field, no time";
    EXPECT_EQ(-1, row->GetTimeSinceFieldUpdate(7));
    CRowNode(*row).OnUpdate(UpdatePacket(row->GetDataObject(), FidAll));
    g_now += 10;
    EXPECT_EQ(10, row->GetTimeSinceRowUpdate());
    EXPECT_EQ(10, row->GetTimeSinceFieldUpdate(7)) << "the row's time for a field without record";
    CRowNode(*row).OnUpdate(UpdatePacket(row->GetDataObject(), 7));
    g_now += 5;
    EXPECT_EQ(5, row->GetTimeSinceFieldUpdate(7));
    EXPECT_EQ(15, row->GetTimeSinceRowUpdate());
    g_now += 100;
    CRowNode(*row).OnUpdate(UpdatePacket(row->GetDataObject(), FidAll));
    EXPECT_EQ(105, row->GetTimeSinceFieldUpdate(7)) << "a field's own record keeps running after a whole-row update";
    EXPECT_EQ(0, row->GetTimeSinceFieldUpdate(8));
    EXPECT_EQ((Lines{"updated row", "updated row", "updated row", "updated row"}), m_host.Lines("updated"));
}

TEST_F(GridTime, HighlightsEndAtTheirDeadlinesAndRepaintTheirCells)
{
    CGridItem* row = Add("row");
    CRowNode(*row).SetCellHighlight(3, 100);
    CRowNode(*row).SetCellHighlight(4, 300);
    CRowNode(*row).SetRowHighlight(200);
    const int now = CGridItem::GetTickTime();
    EXPECT_EQ(now + 100, row->GetNextDeadline());
    m_host.Clear();
    g_now += 200;
    CRowNode(*row).ProcessHighlights();
    EXPECT_EQ((Lines{"repaint row -1", "repaint row 3"}), m_host.Lines("repaint"));
    EXPECT_EQ(now + 300, row->GetNextDeadline());
    CRowNode(*row).SetCellHighlight(4, -1);
    EXPECT_EQ(-1, row->GetNextDeadline());
}

TEST_F(GridTime, AHighlightWithoutDurationEndsARunningOneWithoutRepaintAndStillMakesTheRecord)
{
    CGridItem* row = Add("row");
    CRowNode(*row).SetCellHighlight(3, 100);
    CRowNode(*row).SetRowHighlight(100);
    g_now += 40;
    m_host.Clear();
    CRowNode(*row).SetCellHighlight(3, -1);
    CRowNode(*row).SetRowHighlight(-1);
    CRowNode(*row).SetCellHighlight(4, -1);
    EXPECT_EQ(-1, row->GetNextDeadline());
    EXPECT_EQ(40, row->GetTimeSinceFieldUpdate(3)) << "only the deadline of an existing record changes";
    EXPECT_EQ(0, row->GetTimeSinceFieldUpdate(4)) << "a field without record counts as updated now";
    g_now += 100;
    CRowNode(*row).ProcessHighlights();
    EXPECT_TRUE(m_host.Lines("repaint").empty());
}

TEST_F(GridTime, DeadlinesOfHiddenRowsEndWithoutCellRepaintsAndDetachedRowsKeepTheirs)
{
    CGridItem* parent = Add("parent");
    CGridItem* hidden = Add("hidden", parent);
    ASSERT_FALSE(hidden->IsVisible()) << "under a collapsed parent";
    CGridItem* detached = Add("detached");
    ASSERT_TRUE(m_model.Detach(detached));
    const std::unique_ptr<CGridItem> owned(detached);   // a detached row is its host's to delete
    for (CGridItem* row : {hidden, detached}) {
        CRowNode(*row).SetCellHighlight(3, 10);
        CRowNode(*row).SetRowHighlight(10);
    }
    const int deadline = CGridItem::GetTickTime() + 10;
    g_now += 10;
    m_host.Clear();
    CRowNode(*hidden).ProcessHighlights();
    CRowNode(*detached).ProcessHighlights();
    EXPECT_EQ(Lines{"repaint hidden -1"}, m_host.Lines("repaint")) << "the row's band, not the cell of a hidden row";
    EXPECT_EQ(-1, hidden->GetNextDeadline());
    EXPECT_EQ(deadline, detached->GetNextDeadline()) << "the detached context serves no highlight";
}

namespace {

typedef RowsTest RowSnapshots;

// A row's snapshot of one field, its two texts alike.
CMemValue Snapshot(long value, const TCHAR* text)
{
    return CMemValue{CValue(value), Ostrel::Common::StlString(text), CString(text)};
}

}  // namespace

TEST_F(RowSnapshots, AnswerInTheMemorizedModeOnceTheRowHasAnyAndOnlyThen)
{
    CGridItem* row = AddKeyed("row", 7);
    m_host.threadingMode = Threading::MemorizedValues;
    EXPECT_EQ(7L, static_cast<long>(row->GetValue(kKey))) << "no snapshot yet: the object";
    CRowNode(*row).MemorizeValue(FidAll, Snapshot(1, _T("1")));
    CRowNode(*row).MemorizeValue(FidNone, Snapshot(1, _T("1")));
    EXPECT_EQ(nullptr, row->GetMemorizedValues()) << "no field, no snapshot";

    CRowNode(*row).MemorizeValue(kKey, Snapshot(8, _T("eight")));
    EXPECT_EQ(8L, static_cast<long>(row->GetValue(kKey)));
    EXPECT_EQ(Ostrel::Common::StlString(_T("eight")), row->GetFormattedStlString(kKey, nullptr));
    EXPECT_EQ(CString(_T("eight")), row->GetFormattedMfcString(kKey, nullptr));
    EXPECT_EQ(Ostrel::Common::TypeEmpty, row->GetValue(kName).GetType()) << "a field without snapshot";
    EXPECT_TRUE(row->GetFormattedStlString(kName, nullptr).empty());

    const Ostrel::Common::CLongFormat hex(Ostrel::Common::CLongFormat::StyleHex);
    const Ostrel::Common::StlString hexText = hex.FormatStl(CValue(8L), nullptr);
    CRowNode(*row).RefreshMemorizedTexts(kKey, nullptr);
    CRowNode(*row).RefreshMemorizedTexts(FidAll, &hex);
    CRowNode(*row).RefreshMemorizedTexts(kName, &hex);
    EXPECT_EQ(Ostrel::Common::StlString(_T("eight")), row->GetFormattedStlString(kKey, nullptr)) << "nothing to re-make";
    EXPECT_EQ(1u, row->GetMemorizedValues()->size()) << "no snapshot made by re-making texts";
    CRowNode(*row).RefreshMemorizedTexts(kKey, &hex);
    EXPECT_EQ(hexText, row->GetFormattedStlString(kKey, nullptr));
    EXPECT_EQ(CString(hexText.c_str()), row->GetFormattedMfcString(kKey, nullptr));

    UpdatePacket empty(row->GetDataObject(), kKey);
    CRowNode(*row).OnUpdate(empty);
    EXPECT_EQ(8L, static_cast<long>(row->GetValue(kKey))) << "an update without value keeps the snapshot";
    m_host.threadingMode = Threading::DirectAccess;
    UpdatePacket packet(row->GetDataObject(), kKey);
    packet.memValue = Snapshot(9, _T("9"));
    packet.hasMemValue = true;
    CRowNode(*row).OnUpdate(packet);
    EXPECT_EQ(7L, static_cast<long>(row->GetValue(kKey))) << "the direct mode reads the object and stores nothing";
    m_host.threadingMode = Threading::MemorizedValues;
    EXPECT_EQ(8L, static_cast<long>(row->GetValue(kKey)));
    CRowNode(*row).ClearMemorizedValues();
    EXPECT_EQ(7L, static_cast<long>(row->GetValue(kKey)));
    m_host.threadingMode = Threading::DirectAccess;
}

namespace {

typedef RowsTest RowControls;

// An adapter without window that notes what the row asks of it, and whether the row may delete it.
class NotingAdapter : public CEmbeddedControlAdapter
{
public:
    NotingAdapter(std::vector<std::string>& calls, const char* name, bool autoDelete)
        : CEmbeddedControlAdapter(nullptr, CEmbeddedControlParams()), m_calls(calls), m_name(name), m_autoDelete(autoDelete)
    {
    }
    ~NotingAdapter() override { m_calls.push_back(m_name + " deleted"); }
    void ShowControl() override { m_calls.push_back(m_name + " shown"); }
    void HideControl() override { m_calls.push_back(m_name + " hidden"); }
    bool AutoDelete() const override { return m_autoDelete; }

private:
    std::vector<std::string>& m_calls;
    std::string m_name;
    bool m_autoDelete;
};

}  // namespace

TEST_F(RowControls, FollowTheirRowInAndOutOfTheRowListAndOnlyAutoDeletingOnesAreDeleted)
{
    CGridItem* parent = Add("parent");
    CRowNode(*parent).Expand(false);
    CGridItem* row = Add("row", parent);
    std::vector<std::string> calls;
    NotingAdapter kept(calls, "kept", false);
    CRowNode(*row).SetControl(1, new NotingAdapter(calls, "owned", true));
    CRowNode(*row).SetControl(2, &kept);
    CRowNode(*parent).Collapse(false);
    CRowNode(*parent).Expand(false);
    EXPECT_EQ((Lines{"owned hidden", "kept hidden", "owned shown", "kept shown"}), calls) << "by field id";

    calls.clear();
    CRowNode(*row).DestroyControls();
    EXPECT_EQ(Lines{"owned deleted"}, calls);
    EXPECT_EQ(nullptr, row->GetControls());
    EXPECT_FALSE(row->HasControl(2));
    CRowNode(*row).SetControl(2, &kept);
    CRowNode(*row).RemoveControl(2);
    EXPECT_EQ(nullptr, row->GetControls()) << "the last control's removal drops the map";
    EXPECT_EQ(nullptr, row->GetControl(1));
}

}  // namespace RowsTesting
