// Row contexts: defaults, sort levels, updates in sorted and filtered contexts, selection of all
// rows, re-sorting and the context's archive.
#include "RowTestSupport.h"

#include "ByteStream.h"

#include <Ostrel/Common/FieldId.h>

#include <functional>
#include <string>
#include <vector>

namespace RowsTesting {

using namespace Ostrel::GUI;
using OstrelTest::Hex;

namespace {

typedef std::vector<std::string> Lines;

class GridContextTest : public RowsTest
{
protected:
    void SortByKey() { CGridContext::Impl::Of(m_scrollable).SetSortLevel(0, CSortInfo(kKey, false)); }

    void Update(const std::string& name, long key)
    {
        SetKey(name, kKey, CValue(key));
        m_model.UpdateItem(Row(name), kKey);
    }
};

}  // namespace

TEST_F(GridContextTest, ANewContextHasDefaultsAndNoRows)
{
    CGridContext context(nullptr, FixedContext);
    EXPECT_EQ(nullptr, context.GetGrid());
    EXPECT_EQ(FixedContext, context.GetContextType());
    EXPECT_EQ(14, context.GetRowHeight());
    EXPECT_EQ(0, context.GetRowCount());
    ASSERT_NE(nullptr, context.GetRoot());
    EXPECT_TRUE(context.GetRoot()->IsExpanded());
    EXPECT_FALSE(context.IsSorted());
    EXPECT_EQ(nullptr, context.GetItem(0));
    EXPECT_EQ(nullptr, context.GetItem(-1));
    EXPECT_EQ(-1, context.GetRoot()->GetHierarchicalLevel());
    EXPECT_EQ(nullptr, context.GetRoot()->GetParent());
    EXPECT_EQ(nullptr, context.GetRoot()->GetLastVisibleDescendant()) << "a root is never shown";
    EXPECT_FALSE(context.Contains(context.GetRoot())) << "the root is never entered";
}

TEST_F(GridContextTest, RowHeightsApplyToAllHandlesOnlyWhenAskedAndChanged)
{
    CGridItem* a = Add("a");
    EXPECT_EQ(14, a->GetHeight()) << "a handle takes its context's default";
    a->SetHeight(30);
    m_scrollable.SetRowHeight(14, true);
    EXPECT_EQ(30, a->GetHeight()) << "the same default changes no handle";
    m_scrollable.SetRowHeight(20, false);
    EXPECT_EQ(30, a->GetHeight());
    m_scrollable.SetRowHeight(22, true);
    EXPECT_EQ(22, a->GetHeight());
    EXPECT_EQ(22, Add("b")->GetHeight());
}

TEST_F(GridContextTest, SortLevelsAreBuiltFromZeroWithoutGaps)
{
    struct Case
    {
        int levelsBefore;
        int level;
        int levelsAfter;
    };
    const Case cases[] = {{0, 1, 0}, {1, 2, 1}, {1, 1, 2}, {1, 0, 1}, {5, 5, 5}, {2, -1, 2}};
    for (const Case& test : cases) {
        CGridContext::Impl::Of(m_scrollable).ClearSortLevels();
        for (int level = 0; level < test.levelsBefore; ++level)
            CGridContext::Impl::Of(m_scrollable).SetSortLevel(level, CSortInfo(level + 10, false));
        CGridContext::Impl::Of(m_scrollable).SetSortLevel(test.level, CSortInfo(99, true));
        EXPECT_EQ(static_cast<size_t>(test.levelsAfter), m_scrollable.GetSortLevels().size())
            << test.levelsBefore << " levels, set " << test.level;
    }
    CGridContext::Impl::Of(m_scrollable).ClearSortLevels();
    CGridContext::Impl::Of(m_scrollable).SetSortLevel(0, CSortInfo(1, false));
    CGridContext::Impl::Of(m_scrollable).SetSortLevel(0, CSortInfo(9, true));
    EXPECT_EQ(CSortInfo(9, true), m_scrollable.GetSortLevels()[0]) << "a lower level is replaced";
    EXPECT_TRUE(m_scrollable.IsSorted());
    CGridContext::Impl::Of(m_scrollable).ClearSortLevels();
    EXPECT_FALSE(m_scrollable.IsSorted());
}

TEST_F(GridContextTest, AHiddenRowMovesAmongItsSiblingsAndShowsThereLater)
{
    SortByKey();
    CGridItem* parent = AddKeyed("parent", 0);
    AddKeyed("x", 1, parent);
    AddKeyed("y", 2, parent);
    AddKeyed("z", 3, parent);
    ASSERT_TRUE(m_host.MoveFocus(0, ScrollableContext, false));
    m_host.Clear();
    Update("x", 5);
    EXPECT_EQ("y z x", Names(m_model.GetChildren(parent, false)));
    EXPECT_TRUE(m_host.Lines("focus|moved").empty()) << "a hidden row's move leaves the focus alone";
    CRowNode(*parent).Expand(false);
    EXPECT_EQ("parent y z x", Rows(ScrollableContext));
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(GridContextTest, AMovedShownRowClearsTheFocusOfAnyRowAndRepaintsTheRowsInView)
{
    SortByKey();
    for (const auto& [name, key] : std::vector<std::pair<std::string, long>>{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}})
        AddKeyed(name, key);
    ASSERT_TRUE(m_host.MoveFocus(4, ScrollableContext, false));
    m_host.firstVisibleRow = 1;
    m_host.lastVisibleRow = 2;
    m_host.Clear();
    Update("a", 4);
    EXPECT_EQ("b c a d e", Rows(ScrollableContext)) << "before the equal key when moving down";
    EXPECT_EQ((Lines{"repaint row scrollable 1-2 widen", "focus -1 none repaint", "moved a", "updated a"}),
              m_host.Lines("repaint row|focus|moved|updated"));
    EXPECT_ROWS_CONSISTENT();
}

// Parents with equal keys keep the order they were added in; a search for a row under one of them
// must not take the rows under the others for its equals.
TEST_F(GridContextTest, RowsUnderParentsWithEqualKeysAreFoundAtTheirRowsAfterMoves)
{
    SortByKey();
    for (const std::string parent : {"p", "q", "r"}) {
        CGridItem* row = AddKeyed(parent, 0);
        for (long key = 1; key <= 3; ++key)
            AddKeyed(parent + std::to_string(key), key, row);
        CRowNode(*row).Expand(false);
    }
    ASSERT_EQ("p p1 p2 p3 q q1 q2 q3 r r1 r2 r3", Rows(ScrollableContext));
    Update("q1", 9);
    Update("p3", 0);
    Update("r2", 7);
    EXPECT_EQ("p p3 p1 p2 q q2 q3 q1 r r1 r3 r2", Rows(ScrollableContext));
    CGridContext::Impl& rows = CGridContext::Impl::Of(m_scrollable);
    for (const auto& [name, row] : std::vector<std::pair<std::string, int>>{{"p1", 2}, {"q", 4}, {"q1", 7}, {"r1", 9}, {"r2", 11}})
        EXPECT_EQ(row, rows.FindRowPosition(Row(name))) << name;
    EXPECT_ROWS_CONSISTENT();
}

// An update whose row moves asks where its new keys send it, then looks for its row by its old keys,
// the order the row list is still in. That search orders siblings with equal keys by their places in
// the child list; a sibling whose cached place went stale beyond the pointers read around it is looked
// for there by a halving search over the key prefixes kept beside the siblings, which probes the
// middle first. Here every key is equal: 300 rows moved from the front to the end leave the cached
// places and rows of the others 300 off, and a hidden first row puts each row one before the row its
// place guesses, so the moving row is looked for by keys. The row in the middle of the child list
// gets a key that sends it to the top, whichever way the level sorts. The rows are updated through
// their handles: a look-up by object would find and cache their rows first.
TEST_F(GridContextTest, ARowMovingUpPastEqualSiblingsWithStalePlacesIsFoundAndMoved)
{
    constexpr int kRows = 1000;
    constexpr int kMovedToEnd = 300;
    struct Case
    {
        const char* name;
        bool descending;
        long toEnd, toTop;   // keys that sort after 0 and before it
    };
    const Case cases[] = {{"ascending", false, 1, -1}, {"descending", true, -1, 1}};
    m_host.filter = [](CGridItem* item) { return item->GetDataObject()->GetLong(kKey2) == 7; };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CGridContext::Impl::Of(m_scrollable).SetSortLevel(0, CSortInfo(kKey, test.descending));
        std::vector<CGridItem*> rows;
        for (int i = 0; i < kRows; ++i)
            rows.push_back(AddKeyed(std::string(test.name) + " " + std::to_string(i), 0));
        const auto update = [this](CGridItem* row, long fid, long value) {
            row->GetDataObject()->SetValue(fid, CValue(value));
            m_model.UpdateItem(row, fid);
        };
        for (int i = 0; i < kMovedToEnd; ++i)
            update(rows[i], kKey, test.toEnd);
        update(rows[kMovedToEnd], kKey2, 7);
        ASSERT_EQ(kRows - 1, m_scrollable.GetRowCount());
        CGridItem* middle = rows[kMovedToEnd + kRows / 2];
        ASSERT_EQ(kRows / 2, CRowNode(*m_scrollable.GetRoot()).FindChild(middle));

        update(middle, kKey, test.toTop);
        EXPECT_EQ(NameOf(middle), NameOf(m_scrollable.GetItem(0)));
        EXPECT_EQ(NameOf(rows[kMovedToEnd + 1]), NameOf(m_scrollable.GetItem(1)));
        EXPECT_EQ(kRows - 1, m_scrollable.GetRowCount());
        EXPECT_ROWS_CONSISTENT();
        m_model.DeleteAll(ScrollableContext);
    }
}

// An object whose key answers a new value at each reading once armed: a worker changing it while the
// grid reads it.
class CMovingKey : public CDynamicObject
{
public:
    CMovingKey() : CDynamicObject(false) {}

    CValue GetValue(long fid) const override
    {
        if (fid == kKey && next != 0)
            return CValue(next++);
        return CDynamicObject::GetValue(fid);
    }

    mutable long next = 0;   // the next reading's key; 0: the object's own
};

// An attached row is placed by the keys read as it enters its parent's children, and keeps them: a
// later reading that answers otherwise (the object changed meanwhile, which reaches the row as an
// update) would leave its keys apart from its place and from the key prefix beside it.
TEST_F(GridContextTest, AnAttachedRowKeepsTheKeysItWasPlacedBy)
{
    SortByKey();
    AddKeyed("a", 10);
    AddKeyed("c", 20);
    CMovingKey object;
    object.SetLong(kKey, 5);
    CGridItem* row = m_model.Add(&object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    ASSERT_NE(nullptr, row);
    ASSERT_TRUE(m_model.Detach(row));

    object.next = 15;
    ASSERT_TRUE(m_model.Attach(row, ScrollableRootHandle, LastPositionHandle));
    const long read = object.next;
    object.next = 0;
    EXPECT_EQ(16L, read) << "the keys are read once";
    EXPECT_EQ(15L, static_cast<long>(row->GetSortKey(0)));
    EXPECT_EQ(row, m_scrollable.GetItem(1));
    EXPECT_ROWS_CONSISTENT();
    EXPECT_TRUE(m_model.Delete(row));
}

TEST_F(GridContextTest, AnUpdateThatFiltersAShownRowRemovesItsRowsAndStillNotifies)
{
    CGridItem* a = Add("a");
    Add("a1", a);
    Add("b");
    CRowNode(*a).Expand(false);
    ASSERT_TRUE(m_host.MoveFocus(2, ScrollableContext, false));
    m_host.filter = [this](CGridItem* item) { return item->GetDataObject()->GetLong(kKey) == 7; };
    SetKey("a", kKey, CValue(7L));
    m_host.Clear();
    m_model.UpdateItem(a, kKey);
    EXPECT_EQ("b", Rows(ScrollableContext));
    EXPECT_EQ((Lines{"focus follows 0", "visibility a1", "visibility a", "filter a", "focus -1 none repaint",
                     "updated a"}),
              m_host.Lines("visibility|filter|focus|updated"));
    SetKey("a", kKey, CValue(1L));
    m_model.UpdateItem(a, kKey);
    EXPECT_EQ("a a1 b", Rows(ScrollableContext)) << "shown again with its unfiltered descendants";
    EXPECT_ROWS_CONSISTENT();
}

// An update asks the filter about its row once and keeps the answer for its notices (which read the
// row's state, as a grid's notices do), unless a later answer comes: the filter applied again in a
// handler, or an update of the same row inside the first. The filter hides rows keyed 7.
TEST_F(GridContextTest, TheFilterAnswerAnUpdateKeepsGivesWayToALaterOne)
{
    struct Case
    {
        const char* name;
        std::function<void(CGridItem* row)> atFilterNotice;
        size_t updates;   // the notices of the updates that reached the row
    };
    const Case cases[] = {
        {"the filter applied again",
         [this](CGridItem*) {
             m_host.filter = nullptr;
             CGridContext::Impl::Of(m_scrollable).RefilterAll();
         },
         1},
        {"an update of the row",
         [this](CGridItem* row) {
             SetKey(NameOf(row), kKey, CValue(1L));
             m_model.UpdateItem(row, kKey);
         },
         2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_host.filter = [](CGridItem* item) { return item->GetDataObject()->GetLong(kKey) == 7; };
        CGridItem* row = AddKeyed(test.name, 1);
        bool handled = false;
        std::vector<bool> filteredWhenUpdated;
        m_host.onNotice = [&](const std::string& notice, CGridItem* item) {
            if (item == row && notice == "filter" && !handled) {
                handled = true;
                test.atFilterNotice(row);
            } else if (item == row && notice == "updated") {
                filteredWhenUpdated.push_back(item->IsFiltered());
            }
        };
        SetKey(test.name, kKey, CValue(7L));
        m_model.UpdateItem(row, kKey);
        m_host.onNotice = nullptr;
        EXPECT_TRUE(handled);
        EXPECT_TRUE(row->IsVisible());
        EXPECT_EQ(std::vector<bool>(test.updates, false), filteredWhenUpdated);
        EXPECT_ROWS_CONSISTENT();
        ASSERT_TRUE(m_model.Delete(row));
    }
}

// A sorted update looks for its row only when the row's keys, read again, place it elsewhere: every
// other step runs whether it moves or not, and a row found out of place by keys that did not change
// still moves. Rows a, b, c keyed 1, 2, 3; the filter hides a row whose other field is 7.
namespace {

struct SortedUpdateCase
{
    const char* name;
    long key, other;   // b's new values (its key was 2, its other field 0)
    bool misplace;     // a's cached key becomes 9 beforehand, as if refreshed without a move; a is updated
    const char* rows;
    std::vector<std::string> notices;
};

void PrintTo(const SortedUpdateCase& c, std::ostream* os) { *os << c.name; }

class SortedUpdate : public GridContextTest, public testing::WithParamInterface<SortedUpdateCase>
{
};

}  // namespace

TEST_P(SortedUpdate, RunsEveryStepWhetherTheRowMovesOrNot)
{
    const SortedUpdateCase& c = GetParam();
    SortByKey();
    m_host.filter = [](CGridItem* item) { return item->GetDataObject()->GetLong(kKey2) == 7; };
    for (const auto& [name, key] : std::vector<std::pair<std::string, long>>{{"a", 1}, {"b", 2}, {"c", 3}})
        AddKeyed(name, key);
    CGridItem* updated = Row("b");
    if (c.misplace) {
        SetKey("a", kKey, CValue(9L));
        CRowNode(*Row("a")).RefreshSortKeys();
        updated = Row("a");
    }
    ASSERT_EQ("a b c", Rows(ScrollableContext));
    SetKey("b", kKey, CValue(c.key));
    SetKey("b", kKey2, CValue(c.other));
    m_host.Clear();
    m_model.UpdateItem(updated, c.other != 0 ? kKey2 : kKey);
    EXPECT_EQ(c.rows, Rows(ScrollableContext));
    EXPECT_EQ(c.notices, m_host.Lines("repaint|filter|moved|updated"));
    EXPECT_ROWS_CONSISTENT();
}

namespace {

const SortedUpdateCase kSortedUpdateCases[] = {
    {"another field", 2, 1, false, "a b c", {"repaint b 3", "updated b"}},
    {"a new key equal to the next row's", 3, 0, false, "a b c", {"repaint b 2", "updated b"}},
    {"another field that filters the row", 2, 7, false, "a c", {"filter b", "updated b"}},
    {"a new key past the next row", 4, 0, false, "a c b", {"repaint row scrollable 1-2 widen", "moved b", "repaint b 2", "updated b"}},
    {"the same key, a misplaced row", 2, 0, true, "b c a", {"repaint row scrollable 0-2 widen", "moved a", "repaint a 2", "updated a"}},
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(EachCase, SortedUpdate, testing::ValuesIn(kSortedUpdateCases));

TEST_F(GridContextTest, ResortOrdersEveryChildListAndRePointsTheBridges)
{
    CGridItem* c = AddKeyed("c", 3);
    AddKeyed("c2", 2, c);
    AddKeyed("c1", 1, c);
    AddKeyed("a", 1);
    AddKeyed("b", 2);
    CRowNode(*c).Expand(false);
    EXPECT_EQ("c c2 c1 a b", Rows(ScrollableContext));
    CGridRowBridge* first = CGridContext::Impl::Of(m_scrollable).GetRowList().front();
    SortByKey();
    CGridContext::Impl::Of(m_scrollable).Resort();
    EXPECT_EQ("a b c c1 c2", Rows(ScrollableContext));
    EXPECT_EQ(first, CGridContext::Impl::Of(m_scrollable).GetRowList().front()) << "the bridges stay; their handles change";
    EXPECT_ROWS_CONSISTENT();
}

// A context's own operations go through the grid's selection: only the first row without multiple
// selection, every shown row told and repainted.
TEST_F(GridContextTest, SelectAllAndClearSelection)
{
    Add("a");
    Add("b");
    Add("c", Row("b"));
    m_selection.AllowMultiSelection(false);
    m_host.Clear();
    m_scrollable.SelectAll();
    EXPECT_EQ(1u, m_scrollable.GetSelectedItems().size()) << "only the first row without multiple selection";
    EXPECT_TRUE(Row("a")->IsSelected());
    EXPECT_EQ((Lines{"selection a", "invalidate 0 0 100 300"}), m_host.Lines("selection|invalidate"));
    m_selection.AllowMultiSelection(true);
    m_scrollable.SelectAll();
    EXPECT_EQ(2u, m_scrollable.GetSelectedItems().size());
    m_host.Clear();
    m_scrollable.ClearSelection();
    EXPECT_TRUE(m_scrollable.GetSelectedItems().empty());
    EXPECT_EQ(4u, m_host.Lines("selection|invalidate").size()) << "each row told and repainted";
    CGridContext::GetDetachedContext()->SelectAll();
    EXPECT_TRUE(CGridContext::GetDetachedContext()->GetSelectedItems().empty()) << "no grid, no selection";
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(GridContextTest, TheArchiveHoldsTheVersionAndTheDefaultRowHeight)
{
    m_scrollable.SetRowHeight(21, false);
    EXPECT_EQ(Hex("01000000 15000000"), OstrelTest::Store([this](CArchive& ar) { m_scrollable.Serialize(ar); }));
    CGridItem* a = Add("a");
    OstrelTest::Load(Hex("01000000 20000000"), [this](CArchive& ar) { m_scrollable.Serialize(ar); });
    EXPECT_EQ(32, m_scrollable.GetRowHeight());
    EXPECT_EQ(21, a->GetHeight()) << "existing rows keep their heights";
    OstrelTest::Load(Hex("00000000 30000000"), [this](CArchive& ar) { m_scrollable.Serialize(ar); });
    EXPECT_EQ(32, m_scrollable.GetRowHeight()) << "version 0 reads only the version";
    EXPECT_EQ(CArchiveException::badSchema,
              OstrelTest::LoadFailure(Hex("02000000 30000000"), [this](CArchive& ar) { m_scrollable.Serialize(ar); }));
    EXPECT_EQ(32, m_scrollable.GetRowHeight());
}

}  // namespace RowsTesting
