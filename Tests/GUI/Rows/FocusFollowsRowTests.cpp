// The focus through changes of the row list around the focused row: rows the filter hides or shows,
// rows added, attached, expanded with their own expanded children, collapsed, moved by a sorted update
// or by a sort of the whole list, and rows a handler deletes meanwhile. The focus is a row index: every
// notice sent during the change finds it on the focused row (or on none, where the change clears it),
// and its notices name only the row that lost it and the row that got it.
#include "RowTestSupport.h"

#include <Ostrel/GUI/Header.h>

#include <functional>
#include <string>
#include <vector>

namespace RowsTesting {

using namespace Ostrel::GUI;

namespace {

typedef std::vector<std::string> Lines;

class FocusFollowsRow;

struct FocusCase
{
    const char* title;
    // Makes the rows; the fixture then gives the focus to the row named focused.
    std::function<void(FocusFollowsRow&)> setUp;
    const char* focused;
    // The change, and what a parent's handler does on one notice (may be empty).
    std::function<void(FocusFollowsRow&)> run;
    std::function<void(FocusFollowsRow&, const std::string& notice, CGridItem* item)> handler;
    // The rows afterwards, the row with the focus ("" for none) and the focus notices sent.
    const char* rows;
    const char* focusAfter;
    Lines focusNotices;
};

void PrintTo(const FocusCase& c, std::ostream* out)
{
    *out << c.title;
}

class FocusFollowsRow : public RowsTest, public testing::WithParamInterface<FocusCase>
{
public:
    using RowsTest::Add;
    using RowsTest::AddKeyed;
    using RowsTest::m_host;
    using RowsTest::m_model;
    using RowsTest::NameOf;
    using RowsTest::Row;

    // r0 .. r<count - 1>, each keyed by its number.
    void AddNumbered(int count)
    {
        for (int i = 0; i < count; ++i)
            AddKeyed("r" + std::to_string(i), i);
    }
    void Hide(const std::string& name)
    {
        CGridItem* hidden = Row(name);
        m_host.filter = [hidden](CGridItem* item) { return item == hidden; };
    }
    void Update(const std::string& name, long key)
    {
        SetKey(name, kKey, CValue(key));
        m_model.UpdateItem(Row(name), kKey);
    }
    void SortByKey()
    {
        CGridContext::Impl::Of(m_scrollable).SetSortLevel(0, CSortInfo(kKey, false));
        CGridContext::Impl::Of(m_scrollable).Resort();
    }
    // p with c1 (expanded, holding g1 and g2) and c2, collapsed, between a and z.
    void AddParentWithExpandedChild()
    {
        Add("a");
        CGridItem* p = Add("p");
        CGridItem* c1 = Add("c1", p);
        Add("g1", c1);
        Add("g2", c1);
        Add("c2", p);
        m_model.Expand(c1, false);
        Add("z");
    }

    CHeader m_header{false};
    CGridItem* m_detached = nullptr;
};

const FocusCase kFocusCases[] = {
    {"TheFilterHidesARowAbove", [](FocusFollowsRow& t) { t.AddNumbered(11); }, "r8",
     [](FocusFollowsRow& t) { t.Hide("r3"); t.m_model.UpdateFilter(); }, nullptr,
     "r0 r1 r2 r4 r5 r6 r7 r8 r9 r10", "r8", {}},
    {"TheFilterHidesARowAboveTheLastRow", [](FocusFollowsRow& t) { t.AddNumbered(10); }, "r9",
     [](FocusFollowsRow& t) { t.Hide("r3"); t.m_model.UpdateFilter(); }, nullptr,
     "r0 r1 r2 r4 r5 r6 r7 r8 r9", "r9", {}},
    {"TheFilterShowsARowAbove",
     [](FocusFollowsRow& t) {
         t.m_host.filter = [](CGridItem* item) { return item->GetDataObject()->GetLong(kKey) == 3; };
         t.AddNumbered(10);
     },
     "r7",
     [](FocusFollowsRow& t) {
         t.m_host.filter = nullptr;
         t.m_model.UpdateFilter();
     },
     nullptr, "r0 r1 r2 r3 r4 r5 r6 r7 r8 r9", "r7", {}},
    // An update that hides or shows a row takes the focus away: from the focused row.
    {"AnUpdateHidesARowAbove", [](FocusFollowsRow& t) { t.AddNumbered(10); }, "r7",
     [](FocusFollowsRow& t) {
         t.m_host.filter = [](CGridItem* item) { return item->GetDataObject()->GetLong(kKey) < 0; };
         t.Update("r3", -1);
     },
     nullptr, "r0 r1 r2 r4 r5 r6 r7 r8 r9", "", {"notice focus r7"}},
    {"ARowAddedAbove", [](FocusFollowsRow& t) { t.AddNumbered(4); }, "r2",
     [](FocusFollowsRow& t) { t.Add("x", ScrollableRootHandle, FirstPositionHandle); }, nullptr,
     "x r0 r1 r2 r3", "r2", {}},
    {"ASubtreeAttachedAbove",
     [](FocusFollowsRow& t) {
         t.m_detached = t.Add("d");
         t.Add("d2", t.Add("d1", t.m_detached));
         t.m_model.Expand(t.m_detached, true);
         t.m_model.Detach(t.m_detached);
         t.AddNumbered(3);
     },
     "r1", [](FocusFollowsRow& t) { t.m_model.Attach(t.m_detached, ScrollableRootHandle, FirstPositionHandle); },
     nullptr, "d d1 d2 r0 r1 r2", "r1", {}},
    {"AnExpandAboveShowsAnExpandedChildsOwnRows", [](FocusFollowsRow& t) { t.AddParentWithExpandedChild(); }, "z",
     [](FocusFollowsRow& t) { t.m_model.Expand(t.Row("p"), false); }, nullptr, "a p c1 g1 g2 c2 z", "z", {}},
    {"ACollapseAbove",
     [](FocusFollowsRow& t) {
         t.AddParentWithExpandedChild();
         t.m_model.Expand(t.Row("p"), false);
     },
     "z", [](FocusFollowsRow& t) { t.m_model.Collapse(t.Row("p"), false); }, nullptr, "a p z", "z", {}},
    // A sorted update that moves a shown row takes the focus away: from the focused row.
    {"ASortedUpdateMovesTheFocusedRow",
     [](FocusFollowsRow& t) {
         t.AddNumbered(5);
         t.SortByKey();
     },
     "r1", [](FocusFollowsRow& t) { t.Update("r1", 9); }, nullptr, "r0 r2 r3 r4 r1", "", {"notice focus r1"}},
    {"ASortedUpdateMovesARowPastIt",
     [](FocusFollowsRow& t) {
         t.AddNumbered(5);
         t.SortByKey();
     },
     "r2", [](FocusFollowsRow& t) { t.Update("r0", 9); }, nullptr, "r1 r2 r3 r4 r0", "", {"notice focus r2"}},
    {"ASortOfTheWholeList", [](FocusFollowsRow& t) { t.AddNumbered(5); }, "r1",
     [](FocusFollowsRow& t) {
         t.m_header.SetSort(0, CSortInfo(kKey, true));
         t.m_host.header = &t.m_header;
         t.m_model.UpdateSort();
     },
     nullptr, "r4 r3 r2 r1 r0", "r1", {}},
    // A deletion takes the focus away: from the focused row, even while another change is under way.
    {"ARowDeletedAboveInsideANotice", [](FocusFollowsRow& t) { t.AddNumbered(11); }, "r8",
     [](FocusFollowsRow& t) { t.Hide("r3"); t.m_model.UpdateFilter(); },
     [](FocusFollowsRow& t, const std::string& notice, CGridItem* item) {
         if (notice == "visibility" && t.NameOf(item) == "r3")
             t.m_model.Delete(t.Row("r1"));
     },
     "r0 r2 r4 r5 r6 r7 r8 r9 r10", "", {"notice focus r8"}},
};

}  // namespace

TEST_P(FocusFollowsRow, EveryNoticeFindsTheFocusOnItsRow)
{
    const FocusCase& c = GetParam();
    c.setUp(*this);
    CGridItem* focused = Row(c.focused);
    ASSERT_TRUE(m_selection.MoveFocus(CGridContext::Impl::Of(m_scrollable).FindRowPosition(focused), ScrollableContext, false));
    ASSERT_EQ(focused, m_selection.GetFocusedItem());
    m_host.Clear();
    std::vector<std::string> misplaced;
    m_host.onNotice = [&](const std::string& notice, CGridItem* item) {
        const bool none = m_selection.GetFocusedContext() == NoContext && m_selection.GetFocusedRow() == -1;
        if (!none && m_selection.GetFocusedItem() != focused)
            misplaced.push_back(notice + " " + NameOf(item) + ": the focus is on row " +
                                std::to_string(m_selection.GetFocusedRow()) + " (" +
                                NameOf(m_selection.GetFocusedItem()) + ")");
        if (c.handler)
            c.handler(*this, notice, item);
    };
    c.run(*this);
    m_host.onNotice = nullptr;
    EXPECT_EQ(Lines{}, misplaced) << "the notices read the focus";
    EXPECT_EQ(c.rows, Rows(ScrollableContext));
    EXPECT_EQ(*c.focusAfter == '\0' ? "null" : c.focusAfter, NameOf(m_selection.GetFocusedItem()));
    if (*c.focusAfter == '\0') {
        EXPECT_EQ(NoContext, m_selection.GetFocusedContext());
    }
    EXPECT_EQ(c.focusNotices, m_host.Lines("notice focus"));
    EXPECT_ROWS_CONSISTENT();
}

INSTANTIATE_TEST_SUITE_P(EachChange, FocusFollowsRow, testing::ValuesIn(kFocusCases),
                         [](const testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.title); });

}  // namespace RowsTesting
