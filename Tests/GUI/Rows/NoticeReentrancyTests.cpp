// A parent window whose handler deletes a row while the rows tell it something: each kind of notice,
// from the step that sends it, with the handler deleting the row it hears of, its parent or another
// row the step goes on with. The step stops cleanly: nothing is told of or done to a deleted row, and
// the rows stay consistent. The grid's filter is the host's code as well: its questions count as
// notices here ("asked"), whose handler deletes a row or adds one.
#include "RowTestSupport.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

namespace RowsTesting {

using namespace Ostrel::GUI;

namespace {

class NoticeReentrancy;

struct NoticeCase
{
    const char* title;
    // The recorded notice the handler acts on ("filter", "notice focus", ...), and the row it names
    // (empty: any row).
    const char* notice;
    const char* heard;
    // The row the handler deletes: the one it heard of when empty, else this one ("other" below); a
    // name after "+" is a row it adds beside the one it heard of instead.
    const char* victim;
    std::function<void(NoticeReentrancy&)> setUp;
    // Runs the step; answers what the step answered, where it answers something.
    std::function<std::string(NoticeReentrancy&)> run;
    // The step's answer; empty for a step that answers nothing.
    const char* answer;
};

void PrintTo(const NoticeCase& c, std::ostream* out)
{
    *out << c.title;
}

class NoticeReentrancy : public RowsTest, public testing::WithParamInterface<NoticeCase>
{
public:
    // The case table's steps use the fixture's rows.
    using RowsTest::Add;
    using RowsTest::AddKeyed;
    using RowsTest::m_model;
    using RowsTest::m_selection;
    using RowsTest::Row;
    using RowsTest::Rows;

    // A deleted row is named so, and never read: a line that names it shows the step used it.
    NoticeReentrancy()
    {
        m_host.name = [this](CGridItem* item) { return m_deleted.count(item) != 0 ? "<deleted>" : NameOf(item); };
    }

    void Expand(const std::string& name) { CRowNode(*Row(name)).Expand(false); }
    void SortByKey()
    {
        CGridContext::Impl::Of(m_scrollable).SetSortLevel(0, CSortInfo(kKey, false));
        CGridContext::Impl::Of(m_scrollable).Resort();
    }
    // A filter that hides nothing and tells the handler of each question.
    void AskingFilter()
    {
        m_host.filter = [this](CGridItem* item) {
            if (m_host.onNotice)
                m_host.onNotice("asked", item);
            return false;
        };
    }
    void HideKeySeven()
    {
        m_host.filter = [this](CGridItem* item) { return m_deleted.count(item) == 0 && item->GetDataObject()->GetLong(kKey) == 7; };
    }
    std::string Update(const std::string& name, long key)
    {
        CGridItem* row = Row(name);
        SetKey(name, kKey, CValue(key));
        m_model.UpdateItem(row, kKey);
        return std::string();
    }
    static std::string Answer(bool answer) { return answer ? "true" : "false"; }
    // a, collapsed, with a1, expanded, holding a11 and a12.
    void AddExpandedChild()
    {
        CGridItem* a1 = Add("a1", Add("a"));
        Add("a11", a1);
        Add("a12", a1);
        CRowNode(*a1).Expand(false);
    }
    // a with a1 (holding a111 under a11) and a2, then b; all collapsed.
    void AddChain()
    {
        CGridItem* a = Add("a");
        Add("a111", Add("a11", Add("a1", a)));
        Add("a2", a);
        Add("b");
    }

    // The handler: deletes its victim once, noting every handle that goes with it.
    void Arm(const NoticeCase& c)
    {
        m_host.onNotice = [this, &c](const std::string& notice, CGridItem* item) {
            if (m_fired || notice != c.notice || m_deleted.count(item) != 0)
                return;
            if (*c.heard != '\0' && NameOf(item) != c.heard)
                return;
            if (*c.victim == '+') {
                m_fired = true;
                Add(c.victim + 1, item->GetParent());
                return;
            }
            CGridItem* victim = *c.victim == '\0' ? item : Row(c.victim);
            if (std::string(c.victim) == "other")
                victim = NameOf(item) == "a" ? m_b : m_a;
            ASSERT_NE(nullptr, victim);
            m_fired = true;
            std::vector<CGridItem*> gone{victim};
            CRowNode(*victim).CollectDescendants(gone);
            EXPECT_TRUE(m_model.Delete(victim));
            m_deleted.insert(gone.begin(), gone.end());
        };
    }

    std::set<const CGridItem*> m_deleted;
    bool m_fired = false;
    CGridItem* m_a = nullptr;
    CGridItem* m_b = nullptr;
};

const NoticeCase kNoticeCases[] = {
    {"FilterHidingTheRow", "filter", "a", "",
     [](NoticeReentrancy& t) { t.AddKeyed("a", 1); t.AddKeyed("b", 2); t.HideKeySeven(); },
     [](NoticeReentrancy& t) { return t.Update("a", 7); }, ""},
    {"FilterHidingAChildDeletesItsParent", "filter", "c", "p",
     [](NoticeReentrancy& t) { t.AddKeyed("c", 1, t.AddKeyed("p", 1)); t.Expand("p"); t.HideKeySeven(); },
     [](NoticeReentrancy& t) { return t.Update("c", 7); }, ""},
    {"FilterShowingTheRowWithItsChild", "visibility", "a", "",
     [](NoticeReentrancy& t) { t.HideKeySeven(); t.AddKeyed("a1", 1, t.AddKeyed("a", 7)); t.Expand("a"); },
     [](NoticeReentrancy& t) { return t.Update("a", 1); }, ""},
    {"FocusLeavingWhileTheFilterHidesARow", "notice focus", "b", "a",
     [](NoticeReentrancy& t) {
         t.AddKeyed("a", 1);
         t.AddKeyed("b", 2);
         t.HideKeySeven();
         t.m_selection.MoveFocus(1, ScrollableContext, false);
     },
     [](NoticeReentrancy& t) { return t.Update("a", 7); }, ""},
    {"SortedUpdateMovingTheRow", "moved", "a", "",
     [](NoticeReentrancy& t) { t.AddKeyed("a", 1); t.AddKeyed("b", 2); t.AddKeyed("c", 3); t.SortByKey(); },
     [](NoticeReentrancy& t) { return t.Update("a", 4); }, ""},
    {"SortedUpdateMovingAChildDeletesItsParent", "moved", "c1", "p",
     [](NoticeReentrancy& t) {
         CGridItem* p = t.AddKeyed("p", 1);
         t.AddKeyed("c1", 1, p);
         t.AddKeyed("c2", 2, p);
         t.Expand("p");
         t.SortByKey();
     },
     [](NoticeReentrancy& t) { return t.Update("c1", 3); }, ""},
    {"CollapseTakingABlockOut", "visibility", "a12", "a11",
     [](NoticeReentrancy& t) {
         CGridItem* a1 = t.Add("a1", t.Add("a"));
         t.Add("a11", a1);
         t.Add("a12", a1);
         t.Expand("a");
         t.Expand("a1");
     },
     [](NoticeReentrancy& t) { CRowNode(*t.Row("a")).Collapse(false); return std::string(); }, ""},
    {"ExpandingTheRow", "expand", "a", "",
     [](NoticeReentrancy& t) { t.Add("a2", t.Add("a")); },
     [](NoticeReentrancy& t) { t.m_model.Expand(t.Row("a"), false); return std::string(); }, ""},
    {"RecursiveExpandTellingAGrandchildDeletesTheTop", "expand", "a11", "a",
     [](NoticeReentrancy& t) { t.AddChain(); },
     [](NoticeReentrancy& t) { t.m_model.Expand(t.Row("a"), true); return std::string(); }, ""},
    {"RecursiveExpandTellingAGrandchildDeletesIt", "expand", "a11", "",
     [](NoticeReentrancy& t) { t.AddChain(); },
     [](NoticeReentrancy& t) { t.m_model.Expand(t.Row("a"), true); return std::string(); }, ""},
    {"RecursiveCollapseTellingAGrandchildDeletesTheTop", "expand", "a11", "a",
     [](NoticeReentrancy& t) { t.AddChain(); t.m_model.Expand(t.Row("a"), true); },
     [](NoticeReentrancy& t) { t.m_model.Collapse(t.Row("a"), true); return std::string(); }, ""},
    {"FocusLeavingTheDeletedRow", "notice focus", "a", "",
     [](NoticeReentrancy& t) { t.Add("a2", t.Add("a")); t.Add("b"); t.m_selection.MoveFocus(0, ScrollableContext, false); },
     [](NoticeReentrancy& t) { return NoticeReentrancy::Answer(t.m_model.Delete(t.Row("a"))); }, "true"},
    {"DeletingTheSubtree", "deleting", "a1", "a",
     [](NoticeReentrancy& t) { CGridItem* a = t.Add("a"); t.Add("a1", a); t.Add("a2", a); t.Expand("a"); },
     [](NoticeReentrancy& t) { return NoticeReentrancy::Answer(t.m_model.Delete(t.Row("a"))); }, "true"},
    {"DetachingTheRow", "detached", "a", "",
     [](NoticeReentrancy& t) { t.Add("a1", t.Add("a")); t.Expand("a"); t.Add("b"); },
     [](NoticeReentrancy& t) { return NoticeReentrancy::Answer(t.m_model.Detach(t.Row("a"))); }, "false"},
    {"AttachingTheRow", "attached", "a", "",
     [](NoticeReentrancy& t) { t.m_a = t.Add("a"); t.m_model.Detach(t.m_a); },
     [](NoticeReentrancy& t) { return NoticeReentrancy::Answer(t.m_model.Attach(t.m_a, ScrollableRootHandle, LastPositionHandle)); },
     "false"},
    {"AddingTheRow", "added", "x", "", [](NoticeReentrancy&) {},
     [](NoticeReentrancy& t) { return t.Add("x") == nullptr ? "null" : "a row"; }, "null"},
    {"ClearingTheSelectionDeletesTheOtherSelectedRow", "selection", "", "other",
     [](NoticeReentrancy& t) {
         t.m_a = t.Add("a");
         t.m_b = t.Add("b");
         t.m_selection.SelectItem(t.m_a, true);
         t.m_selection.SelectItem(t.m_b, true);
     },
     [](NoticeReentrancy& t) { t.m_selection.ClearSelection(); return std::string(); }, ""},
    {"FilterAskedAboutAnAddedRowDeletesIt", "asked", "x", "", [](NoticeReentrancy& t) { t.AskingFilter(); },
     [](NoticeReentrancy& t) { return t.Add("x") == nullptr ? "null" : "a row"; }, "null"},
    {"FilterAskedAboutAChildShownDeletesIt", "asked", "a1", "",
     [](NoticeReentrancy& t) { t.Add("a1", t.Add("a")); t.AskingFilter(); },
     [](NoticeReentrancy& t) { t.m_model.Expand(t.Row("a"), false); return std::string(); }, ""},
    {"FilterAskedAboutADescendantShownDeletesIt", "asked", "a11", "",
     [](NoticeReentrancy& t) { t.AddExpandedChild(); t.AskingFilter(); },
     [](NoticeReentrancy& t) { t.m_model.Expand(t.Row("a"), false); return std::string(); }, ""},
    {"FilterAskedAboutADescendantShownDeletesItsParent", "asked", "a11", "a1",
     [](NoticeReentrancy& t) { t.AddExpandedChild(); t.AskingFilter(); },
     [](NoticeReentrancy& t) { t.m_model.Expand(t.Row("a"), false); return std::string(); }, ""},
    {"FilterAskedAboutADescendantShownAddsASibling", "asked", "a11", "+a13",
     [](NoticeReentrancy& t) { t.AddExpandedChild(); t.AskingFilter(); },
     [](NoticeReentrancy& t) { t.m_model.Expand(t.Row("a"), false); return t.Rows(ScrollableContext); },
     "a a1 a11 a12 a13"},
    {"FilterAskedAboutAnAttachedRowDeletesIt", "asked", "a", "",
     [](NoticeReentrancy& t) {
         t.m_a = t.Add("a");
         t.Add("a1", t.m_a);
         t.Expand("a");
         t.m_model.Detach(t.m_a);
         t.AskingFilter();
     },
     [](NoticeReentrancy& t) { return NoticeReentrancy::Answer(t.m_model.Attach(t.m_a, ScrollableRootHandle, LastPositionHandle)); },
     "false"},
    {"SelectingAllDeletesTheOtherRow", "selection", "", "other",
     [](NoticeReentrancy& t) {
         t.m_a = t.Add("a");
         t.m_b = t.Add("b");
     },
     [](NoticeReentrancy& t) { t.m_selection.SelectAll(); return std::string(); }, ""},
};

}  // namespace

TEST_P(NoticeReentrancy, TheStepStopsWhereTheHandlerDeletedWhatItGoesOnWith)
{
    const NoticeCase& c = GetParam();
    c.setUp(*this);
    m_host.Clear();
    Arm(c);
    const std::string answer = c.run(*this);
    m_host.onNotice = nullptr;
    EXPECT_TRUE(m_fired) << "the handler heard its notice";
    EXPECT_EQ(c.answer, answer);
    for (const std::string& line : m_host.lines)
        EXPECT_EQ(std::string::npos, line.find("<deleted>")) << "used after the handler deleted it: " << line;
    EXPECT_ROWS_CONSISTENT();
}

INSTANTIATE_TEST_SUITE_P(EachNotice, NoticeReentrancy, testing::ValuesIn(kNoticeCases),
                         [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.title); });

// A handler that reaches a row whose deletion goes on (as a call carried from another thread does when
// the handler handles messages): the row is unlinked and out of the row list by then, so nothing the
// handler puts under it or shows of it enters the rows, and it all goes with the row (told of it, as
// RowAddedWhileRowsAreDeleted shows).
class RowBeingDeleted;

struct DeletedRowCase
{
    const char* title;
    // What the handler does to the row it heard leave.
    std::function<void(RowBeingDeleted&, CGridItem* row)> act;
};

void PrintTo(const DeletedRowCase& c, std::ostream* out)
{
    *out << c.title;
}

class RowBeingDeleted : public RowsTest, public testing::WithParamInterface<DeletedRowCase>
{
public:
    using RowsTest::Add;
    using RowsTest::m_model;
};

const DeletedRowCase kDeletedRowCases[] = {
    {"AddingAChild", [](RowBeingDeleted& t, CGridItem* row) { t.Add("x", row); }},
    {"ExpandingIt", [](RowBeingDeleted& t, CGridItem* row) { t.m_model.Expand(row, true); }},
};

TEST_P(RowBeingDeleted, AHandlerShowsNothingUnderIt)
{
    CGridItem* p = Add("p");
    Add("p1", Add("p0", p));
    CRowNode(*p).Expand(false);
    Add("b");
    ASSERT_EQ("p p0 b", Rows(ScrollableContext));
    bool fired = false;
    m_host.onNotice = [&](const std::string& notice, CGridItem* item) {
        if (fired || notice != "visibility" || item != p)
            return;
        fired = true;
        GetParam().act(*this, p);
        EXPECT_EQ("b", Rows(ScrollableContext)) << "rows while the deletion goes on";
    };
    EXPECT_TRUE(m_model.Delete(p));
    m_host.onNotice = nullptr;
    EXPECT_TRUE(fired) << "the handler heard the row leave";
    EXPECT_EQ("b", Rows(ScrollableContext));
    EXPECT_ROWS_CONSISTENT();
}

INSTANTIATE_TEST_SUITE_P(EachStep, RowBeingDeleted, testing::ValuesIn(kDeletedRowCases),
                         [](const testing::TestParamInfo<DeletedRowCase>& info) { return std::string(info.param.title); });

// A handler that adds a row while rows are deleted, in a deleting notice or in a visibility notice of
// the rows leaving: a row it adds under a row that goes (or anywhere, when every row goes) goes too,
// and like every other row that goes it is told of it first, once.
struct AddedRowCase
{
    const char* title;
    bool all;             // DeleteAll; else the deletion of a
    const char* notice;   // the notice the handler adds its row x in
    const char* heard;    // and the row that notice names
    const char* parent;   // the parent of x; empty: the top level
    const char* gone;     // the rows that go (each told once)
    const char* left;     // the scrollable rows afterwards
};

void PrintTo(const AddedRowCase& c, std::ostream* out)
{
    *out << c.title;
}

class RowAddedWhileRowsAreDeleted : public RowsTest, public testing::WithParamInterface<AddedRowCase>
{
};

const AddedRowCase kAddedRowCases[] = {
    {"AllAddingARowInADeletingNotice", true, "deleting", "b", "", "f0 a a1 a2 b c x", ""},
    {"AllAddingAChildUnderARowToldAlready", true, "deleting", "a1", "a1", "f0 a a1 a2 b c x", ""},
    {"AllAddingAChildUnderARowStillToBeTold", true, "deleting", "a2", "a", "f0 a a1 a2 b c x", ""},
    {"AllAddingARowInAVisibilityNotice", true, "visibility", "c", "", "f0 a a1 a2 b c x", ""},
    {"AllAddingAChildUnderARowLeaving", true, "visibility", "a", "a", "f0 a a1 a2 b c x", ""},
    {"AllAddingAScrollableRowInAFixedRowsDeletingNotice", true, "deleting", "f0", "", "f0 a a1 a2 b c x", ""},
    {"OneAddingAChildInADeletingNotice", false, "deleting", "a1", "a", "a a1 a2 x", "b c"},
    {"OneAddingAChildInAVisibilityNotice", false, "visibility", "a", "a", "a a1 a2 x", "b c"},
};

TEST_P(RowAddedWhileRowsAreDeleted, IsToldOfItsDeletionLikeEveryRowThatGoes)
{
    const AddedRowCase& c = GetParam();
    Add("f0", FixedRootHandle);
    CGridItem* a = Add("a");
    Add("a1", a);
    Add("a2", a);
    CRowNode(*a).Expand(false);
    Add("b");
    Add("c");
    ASSERT_EQ("a a1 a2 b c", Rows(ScrollableContext));
    m_host.Clear();
    // Found before: rows leave without their objects once told of their deletion.
    CGridItem* heard = Row(c.heard);
    CGridItem* parent = *c.parent == '\0' ? ScrollableRootHandle : Row(c.parent);
    bool fired = false;
    m_host.onNotice = [&](const std::string& notice, CGridItem* item) {
        if (fired || notice != c.notice || item != heard)
            return;
        fired = true;
        ASSERT_NE(nullptr, Add("x", parent));
    };
    if (c.all)
        m_model.DeleteAll(AllContexts);
    else
        EXPECT_TRUE(m_model.Delete(a));
    m_host.onNotice = nullptr;
    EXPECT_TRUE(fired) << "the handler heard its notice";
    std::istringstream gone(c.gone);
    for (std::string name; gone >> name;) {
        EXPECT_EQ(nullptr, Row(name)) << name << " went";
        const std::vector<std::string> told = m_host.Lines("deleting " + name);
        EXPECT_EQ(1u, std::count(told.begin(), told.end(), "deleting " + name)) << name << " was told of it once";
    }
    EXPECT_EQ(c.left, Rows(ScrollableContext));
    EXPECT_ROWS_CONSISTENT();
}

INSTANTIATE_TEST_SUITE_P(EachNotice, RowAddedWhileRowsAreDeleted, testing::ValuesIn(kAddedRowCases),
                         [](const testing::TestParamInfo<AddedRowCase>& info) { return std::string(info.param.title); });

}  // namespace RowsTesting
