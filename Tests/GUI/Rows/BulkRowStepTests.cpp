// Steps that change many rows in one walk (collapsing, the filter applied to every row, expanding)
// find each row at the place their walk expects it, rather than by a search: the rows cached before
// the step are off by every row that entered or left before them. A handler that deletes or adds rows
// inside a notice of the walk makes those places wrong; the step then finds its rows where they are.
// The rows are many children with equal keys under a sorted parent, so that the rows they cached go
// stale by more than the few places that are looked at around them.
#include "RowTestSupport.h"

#include <functional>
#include <ostream>
#include <map>
#include <set>
#include <tuple>

namespace RowsTesting {

using namespace Ostrel::GUI;

namespace {

constexpr int kChildren = 600;
// The child of p whose notice the handler acts in.
constexpr int kHeard = 300;

class BulkRowSteps;

struct BulkStep
{
    const char* title;
    // The notice the handler acts in, about the child kHeard (an even one) or the one after it.
    const char* notice;
    // Before the step: the rows as the step finds them.
    std::function<void(BulkRowSteps&)> setUp;
    std::function<void(BulkRowSteps&)> run;
};

void PrintTo(const BulkStep& step, std::ostream* out)
{
    *out << step.title;
}

struct HandlerAct
{
    const char* title;
    // The child deleted (by its number), or -1; a negative number other than -1 adds a child to p.
    int victim;
};

constexpr int kAddsAChild = -2;

void PrintTo(const HandlerAct& act, std::ostream* out)
{
    *out << act.title;
}

std::string Child(int number)
{
    return "c" + std::to_string(number);
}

bool IsEven(const std::string& name)
{
    return name.size() > 1 && name[0] == 'c' && std::stoi(name.substr(1)) % 2 == 0;
}

class BulkRowSteps : public RowsTest, public testing::WithParamInterface<std::tuple<BulkStep, HandlerAct>>
{
public:
    using RowsTest::m_host;
    using RowsTest::m_model;
    using RowsTest::NameOf;
    using RowsTest::Row;

    // p, expanded, with kChildren children of equal keys, then q, expanded, with two; sorted by the
    // key, so that the children keep the order they were added in.
    BulkRowSteps()
    {
        CGridContext::Impl::Of(m_scrollable).SetSortLevel(0, CSortInfo(kKey, false));
        CGridItem* p = AddKeyed("p", 0);
        for (int number = 0; number < kChildren; ++number)
            AddKeyed(Child(number), 0, p);
        CGridItem* q = AddKeyed("q", 1);
        AddKeyed("q0", 0, q);
        AddKeyed("q1", 0, q);
        m_model.Expand(p, false);
        m_model.Expand(q, false);
    }

    // The filter hides the children of even numbers while m_hideEven is set.
    void FilterEven()
    {
        m_host.filter = [this](CGridItem* item) { return m_hideEven && m_deleted.count(item) == 0 && IsEven(NameOf(item)); };
    }

    // The rows that should be shown: the handles under expanded ones, in the order of their child
    // lists, that the filter lets through.
    std::string ExpectedRows()
    {
        std::vector<CGridItem*> shown;
        std::function<void(CGridItem*)> walk = [&](CGridItem* parent) {
            for (CGridItem* child : parent->GetChildren()) {
                if (m_host.filter && m_host.filter(child))
                    continue;
                shown.push_back(child);
                if (child->IsExpanded())
                    walk(child);
            }
        };
        walk(m_scrollable.GetRoot());
        return Names(shown);
    }

    bool m_hideEven = false;
    std::set<const CGridItem*> m_deleted;
};

const BulkStep kSteps[] = {
    {"CollapsingTheParent", "visibility", [](BulkRowSteps&) {},
     [](BulkRowSteps& t) { t.m_model.Collapse(t.Row("p"), false); }},
    {"CollapsingEveryRow", "visibility", [](BulkRowSteps&) {},
     [](BulkRowSteps& t) { t.m_model.Collapse(ScrollableRootHandle, true); }},
    {"FilterHidingEveryOtherChild", "filter", [](BulkRowSteps& t) { t.FilterEven(); },
     [](BulkRowSteps& t) {
         t.m_hideEven = true;
         t.m_model.UpdateFilter();
     }},
    {"FilterShowingThemAgain", "filter",
     [](BulkRowSteps& t) {
         t.FilterEven();
         t.m_hideEven = true;
         t.m_model.UpdateFilter();
     },
     [](BulkRowSteps& t) {
         t.m_hideEven = false;
         t.m_model.UpdateFilter();
     }},
    {"ExpandingEveryRowUnderAFilter", "visibility",
     [](BulkRowSteps& t) {
         t.m_model.Collapse(ScrollableRootHandle, true);
         t.FilterEven();
         t.m_hideEven = true;
     },
     [](BulkRowSteps& t) { t.m_model.Expand(ScrollableRootHandle, true); }},
};

const HandlerAct kActs[] = {
    {"NothingElse", -1},
    {"DeletesALaterChild", kHeard + 3},
    {"DeletesAnEarlierChild", kHeard - 101},
    {"AddsAChild", kAddsAChild},
};

}  // namespace

TEST_P(BulkRowSteps, EachRowIsFoundWhereItIsAndToldOfOnce)
{
    const BulkStep& step = std::get<0>(GetParam());
    const HandlerAct& act = std::get<1>(GetParam());
    // The heard child is one the step changes: under the filter, an even one.
    const std::string heard = Child(step.notice == std::string("filter") ? kHeard : kHeard + 1);
    step.setUp(*this);
    m_host.Clear();
    bool fired = false;
    m_host.onNotice = [&](const std::string& notice, CGridItem* item) {
        if (fired || notice != step.notice || NameOf(item) != heard)
            return;
        fired = true;
        if (act.victim == kAddsAChild) {
            AddKeyed("x", 0, Row("p"));
        } else if (act.victim >= 0) {
            CGridItem* victim = Row(Child(act.victim));
            m_deleted.insert(victim);
            EXPECT_TRUE(m_model.Delete(victim));
        }
    };
    step.run(*this);
    m_host.onNotice = nullptr;
    EXPECT_TRUE(fired) << "the handler heard its notice";
    EXPECT_ROWS_CONSISTENT();
    EXPECT_EQ(ExpectedRows(), Rows(ScrollableContext));
    std::map<std::string, int> told;
    for (const std::string& line : m_host.Lines("visibility "))
        ++told[line.substr(std::string("visibility ").size())];
    for (const auto& [name, times] : told)
        EXPECT_EQ(1, times) << name << " told of its visibility that often";
}

INSTANTIATE_TEST_SUITE_P(EachStep, BulkRowSteps, testing::Combine(testing::ValuesIn(kSteps), testing::ValuesIn(kActs)),
                         [](const testing::TestParamInfo<std::tuple<BulkStep, HandlerAct>>& info) {
                             return std::string(std::get<0>(info.param).title) + "_" + std::get<1>(info.param).title;
                         });

// A child that enters the row list follows the block of the nearest shown sibling before it; a long
// run of hidden siblings before it leaves its place to the search of the row list. In both kinds of
// child list (kept in order, or sorted with equal keys), every run length around the number of
// siblings stepped over.
class EnteringAfterHiddenSiblings : public RowsTest, public testing::WithParamInterface<bool>
{
};

TEST_P(EnteringAfterHiddenSiblings, TheChildEntersAfterTheBlockOfTheShownOneBefore)
{
    const bool sorted = GetParam();
    if (sorted)
        CGridContext::Impl::Of(m_scrollable).SetSortLevel(0, CSortInfo(kKey, false));
    CGridItem* p = AddKeyed("p", 0);
    std::vector<std::string> names;
    // Runs of hidden children of 1, 63, 64, 65 and 200 between shown ones, each shown one with a
    // shown child of its own.
    const int runs[] = {1, 63, 64, 65, 200};
    std::set<std::string> hidden;
    int number = 0;
    for (int run : runs) {
        CGridItem* shown = AddKeyed(Child(number), 0, p);
        AddKeyed(Child(number) + "x", 0, shown);
        m_model.Expand(shown, false);
        ++number;
        for (int i = 0; i < run; ++i, ++number) {
            AddKeyed(Child(number), 0, p);
            hidden.insert(Child(number));
        }
    }
    AddKeyed("last", 0, p);
    bool hide = true;
    m_host.filter = [&](CGridItem* item) { return hide && hidden.count(NameOf(item)) != 0; };
    m_model.Expand(p, false);
    const std::string withoutHidden = Rows(ScrollableContext);
    hide = false;
    m_model.UpdateFilter();
    EXPECT_ROWS_CONSISTENT();
    std::string expected = "p";
    for (CGridItem* child : p->GetChildren()) {
        expected += " " + NameOf(child);
        if (!child->GetChildren().empty())
            expected += " " + NameOf(child->GetChildren()[0]);
    }
    EXPECT_EQ(expected, Rows(ScrollableContext));
    // Shown one at a time, from the last: each enters after a run of hidden ones.
    hide = true;
    m_model.UpdateFilter();
    EXPECT_EQ(withoutHidden, Rows(ScrollableContext));
    hide = false;
    for (int i = number - 1; i >= 0; --i)
        if (hidden.count(Child(i)) != 0)
            m_model.UpdateItem(Row(Child(i)), kKey);
    EXPECT_ROWS_CONSISTENT();
    EXPECT_EQ(expected, Rows(ScrollableContext));
}

INSTANTIATE_TEST_SUITE_P(KeptOrSorted, EnteringAfterHiddenSiblings, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Sorted" : "InOrder"; });

}  // namespace RowsTesting
