// Row order: the comparison of cached keys, the meeting point of two handles, and the sorted places
// of new and updated rows.
#include "RowTestSupport.h"

#include "Registry/UpdatePacket.h"
#include "Printers.h"
#include "Rows/RowOrder.h"

#include <Ostrel/Common/FieldId.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace RowsTesting {

using namespace Ostrel::GUI;
using Ostrel::Common::StlString;

namespace {

class RowOrder : public RowsTest
{
protected:
    void SortBy(std::vector<CSortInfo> levels)
    {
        for (size_t level = 0; level < levels.size(); ++level)
            CGridContext::Impl::Of(m_scrollable).SetSortLevel(static_cast<int>(level), levels[level]);
    }

    // A row whose keys are the values given, level by level.
    CGridItem* Keyed(const std::string& name, const std::vector<CValue>& keys)
    {
        CDynamicObject* object = Object(name);
        for (size_t level = 0; level < keys.size(); ++level)
            object->SetValue(kKey + static_cast<long>(level), keys[level]);
        return m_model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    }

    int Compare(CGridItem* a, CGridItem* b) { return CGridContext::CompareItems(m_scrollable.GetSortLevels(), a, b); }

    // Updates the row's key as its object's report would.
    void Update(const std::string& name, long key)
    {
        SetKey(name, kKey, CValue(key));
        m_model.UpdateItem(Row(name), kKey);
    }
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// One level, ascending unless reverse: +1 when a's key sorts first.
TEST_F(RowOrder, KeysOfEveryKindCompareInOneStrictWeakOrder)
{
    struct Case
    {
        const char* what;
        CValue a;
        CValue b;
        bool reverse;
        int expected;
    };
    const Case cases[] = {
        {"smaller first", CValue(3L), CValue(5L), false, 1},
        {"descending: greater first", CValue(10L), CValue(2L), true, 1},
        {"equal", CValue(4L), CValue(4L), false, 0},
        {"empty before a value", CValue(), CValue(1L), false, 1},
        {"empty after a value when descending", CValue(), CValue(1L), true, -1},
        {"two empty keys are equal", CValue(), CValue(), false, 0},
        {"long (7) before double (12) by type code", CValue(100L), CValue(1.0), false, 1},
        {"string (2) before long (7) by type code", CValue(StlString(_T("z"))), CValue(1L), false, 1},
        {"NaN equals NaN", CValue(kNaN), CValue(kNaN), false, 0},
        {"NaN before every number", CValue(kNaN), CValue(-1e300), false, 1},
        {"a number after NaN", CValue(0.0), CValue(kNaN), false, -1},
        {"float NaN equals float NaN", CValue(std::nanf("")), CValue(std::nanf("")), false, 0},
        {"strings by their order", CValue(StlString(_T("abc"))), CValue(StlString(_T("abd"))), false, 1},
        // Each type at its own width and signedness.
        {"char: signed", CValue(static_cast<char>(-1)), CValue(static_cast<char>(1)), false, 1},
        {"unsigned char: 200 after 100", CValue(static_cast<unsigned char>(100)), CValue(static_cast<unsigned char>(200)), false, 1},
        {"short: signed", CValue(static_cast<short>(-300)), CValue(static_cast<short>(300)), false, 1},
        {"unsigned short: 60000 after 1", CValue(static_cast<unsigned short>(1)), CValue(static_cast<unsigned short>(60000)), false, 1},
        {"unsigned long: 0xFFFFFFFF after 1", CValue(1UL), CValue(0xFFFFFFFFUL), false, 1},
        {"int64 beyond 32 bits", CValue(static_cast<__int64>(1) << 40), CValue((static_cast<__int64>(1) << 40) + 1), false, 1},
        {"bool: false first", CValue(false), CValue(true), false, 1},
        {"float: 1.5 before 2.5", CValue(1.5f), CValue(2.5f), false, 1},
        {"float NaN before a float", CValue(std::nanf("")), CValue(-1.0f), false, 1},
        {"MFC strings by their order", CValue(CString(_T("b"))), CValue(CString(_T("c"))), false, 1},
        {"MFC strings equal", CValue(CString(_T("b"))), CValue(CString(_T("b"))), false, 0},
    };
    for (const Case& test : cases) {
        CGridContext::Impl::Of(m_scrollable).ClearSortLevels();
        SortBy({CSortInfo(kKey, test.reverse)});
        CGridContext::Impl::Of(m_scrollable).Resort();
        CGridItem* a = Keyed(std::string(test.what) + " a", {test.a});
        CGridItem* b = Keyed(std::string(test.what) + " b", {test.b});
        EXPECT_EQ(test.expected, Compare(a, b)) << test.what;
        EXPECT_EQ(-test.expected, Compare(b, a)) << test.what << ", the other way";
        EXPECT_EQ(0, Compare(a, a)) << test.what << ", itself";
        // The cached keys give back the values, each of its own type (a NaN is equal to nothing).
        for (const auto& [row, value] : {std::make_pair(a, test.a), std::make_pair(b, test.b)}) {
            EXPECT_EQ(value.GetType(), row->GetSortKey(0).GetType()) << test.what;
            if (value == value) {
                EXPECT_EQ(value, row->GetSortKey(0)) << test.what;
            }
        }
        EXPECT_EQ(Ostrel::Common::TypeEmpty, a->GetSortKey(1).GetType()) << test.what << ", beyond the levels";
    }
}

TEST_F(RowOrder, LaterLevelsDecideOnlyAfterEqualKeys)
{
    SortBy({CSortInfo(kKey, false), CSortInfo(kKey2, false)});
    CGridItem* three = Keyed("three", {CValue(1L), CValue(3L)});
    CGridItem* five = Keyed("five", {CValue(1L), CValue(5L)});
    EXPECT_EQ(1, Compare(three, five));
    CGridContext::Impl::Of(m_scrollable).SetSortLevel(1, CSortInfo(kKey2, true));
    CGridContext::Impl::Of(m_scrollable).Resort();
    EXPECT_EQ(-1, Compare(three, five)) << "the direction turns";
    CGridItem* empty = Keyed("empty", {CValue(), CValue(9L)});
    EXPECT_EQ(1, Compare(empty, three)) << "an empty level-0 key sorts first; level 1 is not consulted";
}

// Transitivity and irreflexivity over a pool of mixed keys: the order std::sort relies on.
TEST_F(RowOrder, MixedKeysNeverBreakTheStrictWeakOrder)
{
    SortBy({CSortInfo(kKey, false), CSortInfo(kKey2, true)});
    const std::vector<CValue> pool = {CValue(),     CValue(1L),   CValue(2L),   CValue(kNaN), CValue(0.5),
                                      CValue(-3.0), CValue(StlString(_T("a"))), CValue(true), CValue(1L)};
    std::vector<CGridItem*> rows;
    for (size_t i = 0; i < pool.size(); ++i)
        for (size_t j = 0; j < pool.size(); j += 2)
            rows.push_back(Keyed("k" + std::to_string(i) + "_" + std::to_string(j), {pool[i], pool[j]}));
    const CSortsBefore before(m_scrollable.GetSortLevels());
    for (CGridItem* a : rows) {
        EXPECT_FALSE(before(a, a));
        for (CGridItem* b : rows) {
            EXPECT_FALSE(before(a, b) && before(b, a));
            for (CGridItem* c : rows) {
                if (before(a, b) && before(b, c)) {
                    ASSERT_TRUE(before(a, c)) << NameOf(a) << " " << NameOf(b) << " " << NameOf(c);
                }
                const bool abEqual = !before(a, b) && !before(b, a);
                const bool bcEqual = !before(b, c) && !before(c, b);
                if (abEqual && bcEqual) {
                    ASSERT_TRUE(!before(a, c) && !before(c, a)) << NameOf(a) << " " << NameOf(b) << " " << NameOf(c);
                }
            }
        }
    }
    CGridContext::Impl::Of(m_scrollable).Resort();
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(RowOrder, TheMeetingPointOfTwoHandles)
{
    CGridItem* a = Add("a");
    CGridItem* a1 = Add("a1", a);
    CGridItem* a11 = Add("a11", a1);
    CGridItem* a2 = Add("a2", a);
    CGridItem* b = Add("b");
    CGridItem* b1 = Add("b1", b);
    struct Case
    {
        CGridItem* x;
        CGridItem* y;
        CGridItem* first;
        CGridItem* second;
        int relation;
    };
    const Case cases[] = {
        {a, a11, a, a, -1},     {a11, a, a, a, 1},      {a11, a2, a1, a2, 0}, {a11, b1, a, b, 0},
        {a1, a1, a1, a1, 0},    {a, m_scrollable.GetRoot(), m_scrollable.GetRoot(), m_scrollable.GetRoot(), 1},
        {nullptr, a, nullptr, a, 0},
    };
    for (const Case& test : cases) {
        CHierarchicalComparison meeting(test.x, test.y);
        EXPECT_EQ(NameOf(test.first), NameOf(meeting.first)) << NameOf(test.x) << " / " << NameOf(test.y);
        EXPECT_EQ(NameOf(test.second), NameOf(meeting.second)) << NameOf(test.x) << " / " << NameOf(test.y);
        EXPECT_EQ(test.relation, meeting.relation) << NameOf(test.x) << " / " << NameOf(test.y);
    }
}

TEST_F(RowOrder, AParentComesBeforeItsDescendantsWhateverTheirKeys)
{
    SortBy({CSortInfo(kKey, false)});
    CGridItem* parent = AddKeyed("parent", 50);
    CRowNode(*parent).Expand(false);
    AddKeyed("child 1", 99, parent);
    AddKeyed("child 0", 1, parent);
    AddKeyed("before", 10);
    AddKeyed("after", 60);
    EXPECT_EQ("before parent child 0 child 1 after", Rows(ScrollableContext));
    EXPECT_ROWS_CONSISTENT();
}

// The prefixes kept beside the children decide every search step where they differ: over a pool of
// keys of every kind, on two levels of opposite directions (whose codes fill and overrun the 16
// bytes), two prefixes that differ order the rows as the comparison does, and equal keys have equal
// prefixes. Numbers that differ on the first level are told apart by their prefixes alone.
TEST_F(RowOrder, KeyPrefixesOrderRowsAsTheirKeysWhereverThePrefixesDiffer)
{
    SortBy({CSortInfo(kKey, false), CSortInfo(kKey2, true)});
    const __int64 big = static_cast<__int64>(1) << 40;
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<CValue> pool = {
        CValue(),
        CValue(0L), CValue(1L), CValue(-1L), CValue(255L), CValue(256L), CValue(-256L), CValue(-257L),
        CValue(std::numeric_limits<long>::min()), CValue(std::numeric_limits<long>::max()),
        CValue(big), CValue(-big), CValue(std::numeric_limits<__int64>::min()), CValue(std::numeric_limits<__int64>::max()),
        CValue(0UL), CValue(0xFFFFFFFFUL), CValue(static_cast<unsigned char>(200)), CValue(false), CValue(true),
        CValue(kNaN), CValue(-0.0), CValue(0.0), CValue(-infinity), CValue(infinity), CValue(1.5), CValue(-1.5),
        CValue(1e-300), CValue(2.5f), CValue(StlString(_T("a"))), CValue(StlString(_T("b"))), CValue(CString(_T("a")))};
    std::vector<CGridItem*> rows;
    for (size_t i = 0; i < pool.size(); ++i)
        for (size_t j = 0; j < pool.size(); ++j)
            rows.push_back(Keyed("k" + std::to_string(i) + "_" + std::to_string(j), {pool[i], pool[j]}));
    std::vector<CKeyPrefix> prefixes;
    for (CGridItem* row : rows)
        prefixes.push_back(IndexedPosition<CGridItem>::PrefixOf(row));
    int wrong = 0;
    std::string firstWrong;
    for (size_t a = 0; a < rows.size(); ++a)
        for (size_t b = 0; b < rows.size(); ++b) {
            const int order = Compare(rows[a], rows[b]);   // +1: a first
            const int prefixOrder = CKeyPrefix::Compare(prefixes[a], prefixes[b]);   // -1: a first
            if ((order == 0 && prefixOrder != 0) || (prefixOrder != 0 && prefixOrder != -order)) {
                if (wrong++ == 0)
                    firstWrong = NameOf(rows[a]) + " against " + NameOf(rows[b]);
            }
        }
    EXPECT_EQ(0, wrong) << "first: " << firstWrong;
    // Two numbers of one type on the first level: the prefixes decide.
    int pair = 0;
    for (const auto& [low, high] : {std::make_pair(CValue(-257L), CValue(-256L)), std::make_pair(CValue(255L), CValue(256L)),
                                    std::make_pair(CValue(-infinity), CValue(-1.5)), std::make_pair(CValue(-0.0), CValue(1e-300))}) {
        ++pair;
        CGridItem* a = Keyed("low " + std::to_string(pair), {low, CValue(1L)});
        CGridItem* b = Keyed("high " + std::to_string(pair), {high, CValue(1L)});
        EXPECT_EQ(-1, CKeyPrefix::Compare(IndexedPosition<CGridItem>::PrefixOf(a), IndexedPosition<CGridItem>::PrefixOf(b)))
            << NameOf(a) << " against " << NameOf(b);
    }
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(RowOrder, ANewRowWithEqualKeysGoesAfterItsEqualSiblingsAndTheirBlocks)
{
    SortBy({CSortInfo(kKey, false)});
    CGridItem* first = AddKeyed("first", 5);
    CRowNode(*first).Expand(false);
    AddKeyed("first's child", 0, first);
    AddKeyed("second", 5);
    AddKeyed("low", 1);
    AddKeyed("high", 9);
    AddKeyed("third", 5);
    EXPECT_EQ("low first first's child second third high", Rows(ScrollableContext));
    EXPECT_EQ("low first second third high", Names(m_model.GetChildren(ScrollableRootHandle, false)));
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(RowOrder, AnUpdatedRowMovesPastSiblingsOnlyOnStrictlyOtherKeys)
{
    SortBy({CSortInfo(kKey, false)});
    for (const auto& [name, key] : std::vector<std::pair<std::string, long>>{{"a", 1}, {"b", 3}, {"c", 3}, {"d", 5}, {"e", 7}})
        AddKeyed(name, key);
    m_host.Clear();
    Update("d", 7);
    EXPECT_EQ("a b c d e", Rows(ScrollableContext)) << "equal to its right neighbour: it stays";
    EXPECT_TRUE(m_host.Lines("moved").empty());
    Update("e", 3);
    EXPECT_EQ("a b c e d", Rows(ScrollableContext)) << "behind the equal keys when moving up";
    Update("b", 4);
    EXPECT_EQ("a c e b d", Rows(ScrollableContext)) << "before the greater key when moving down";
    Update("a", 3);
    EXPECT_EQ("a c e b d", Rows(ScrollableContext)) << "before the equal keys when moving down";
    EXPECT_EQ((std::vector<std::string>{"moved e", "moved b"}), m_host.Lines("moved"));
    EXPECT_ROWS_CONSISTENT();
}

// A live grid starts with long runs of equal keys. Through updates among three thousand siblings of
// which most tie (every seventh with a child row, so that blocks move along), each row goes where
// the rules above send it, checked against a plain list that follows them: an update that keeps the
// row's key keeps its place, a row that comes up stops behind the equal keys, one that goes down
// stops before them. The rows drift far from their cached indexes, so that the child list's index
// of chunks finds them.
TEST_F(RowOrder, RowsAmongLongRunsOfEqualKeysKeepTheirPlacesThroughUpdates)
{
    SortBy({CSortInfo(kKey, false)});
    constexpr int kTop = 3000;
    std::vector<std::pair<std::string, long>> expected;   // the top-level rows and their keys
    for (int i = 0; i < kTop; ++i) {
        const std::string name = "r" + std::to_string(i);
        const long key = i % 10 == 0 ? 1 : 0;
        CGridItem* row = AddKeyed(name, key);
        if (i % 7 == 0) {
            CRowNode(*row).Expand(false);
            AddKeyed(name + "'s child", 0, row);
        }
        expected.emplace_back(name, key);
    }
    // The top-level rows in their order, as the plain list says.
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto shownOrder = [&] {
        std::string shown;
        for (const auto& [name, key] : expected)
            shown += (shown.empty() ? "" : " ") + name + (std::stoi(name.substr(1)) % 7 == 0 ? " " + name + "'s child" : "");
        return shown;
    };
    ASSERT_EQ(shownOrder(), Rows(ScrollableContext));
    unsigned seed = 4242;
    const auto next = [&seed](unsigned bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    };
    for (int step = 0; step < 1500; ++step) {
        const size_t from = next(kTop);
        const std::pair<std::string, long> row = expected[from];
        const long keys[] = {0, 0, 0, -1, 1, 2};
        const long key = keys[next(6)];
        Update(row.first, key);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(from));
        size_t to = from;
        if (from > 0 && expected[from - 1].second > key) {
            to = 0;   // up, behind every row of its key
            while (expected[to].second <= key)
                ++to;
        } else if (from < expected.size() && expected[from].second < key) {
            while (to < expected.size() && expected[to].second < key)
                ++to;   // down, before every row of its key
        }
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(to), {row.first, key});
        if (step % 250 == 0) {
            ASSERT_EQ(shownOrder(), Rows(ScrollableContext)) << "step " << step;
        }
    }
    EXPECT_EQ(shownOrder(), Rows(ScrollableContext));
    EXPECT_TRUE(m_scrollable.GetRoot()->GetChildren().IsIndexed()) << "the rows drifted far enough to need the index";
    EXPECT_ROWS_CONSISTENT();

    // A full sort puts every row in a new place at once; each is found where it went, and updates
    // and deletions after it find their rows.
    SortBy({CSortInfo(kKey, true)});
    CGridContext::Impl::Of(m_scrollable).Resort();
    EXPECT_ROWS_CONSISTENT();
    for (int step = 0; step < 300; ++step) {
        const std::string name = "r" + std::to_string(next(kTop));
        if (step % 3 == 0 && Row(name) != nullptr)
            m_model.Delete(Row(name));
        else if (Row(name) != nullptr)
            Update(name, static_cast<long>(next(3)));
    }
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(RowOrder, AnUpdatedRowTakesItsWholeBlockAlong)
{
    SortBy({CSortInfo(kKey, false)});
    CGridItem* top = AddKeyed("top", 1);
    CRowNode(*top).Expand(false);
    CGridItem* mid = AddKeyed("mid", 2, top);
    CRowNode(*mid).Expand(false);
    AddKeyed("leaf", 0, mid);
    AddKeyed("other", 5, top);
    AddKeyed("last", 9);
    Update("top", 10);
    EXPECT_EQ("last top mid leaf other", Rows(ScrollableContext));
    EXPECT_ROWS_CONSISTENT();
    Update("mid", 6);
    EXPECT_EQ("last top other mid leaf", Rows(ScrollableContext));
    Update("top", 1);
    EXPECT_EQ("top other mid leaf last", Rows(ScrollableContext));
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(RowOrder, RowLimitAndRowOrderOfHandles)
{
    CGridItem* a = Add("a");
    CGridItem* b = Add("b");
    CGridItem* hidden = Add("hidden", a);
    CGridItem* fixed = Add("fixed", FixedRootHandle);
    const CRowOrderLess less(m_scrollable);
    EXPECT_TRUE(less(a, b));
    EXPECT_FALSE(less(b, a));
    EXPECT_TRUE(less(b, hidden)) << "a hidden handle sorts last";
    const CRowLimitPredicate limit(m_scrollable, 1);
    EXPECT_TRUE(limit(a));
    EXPECT_FALSE(limit(b));
    EXPECT_TRUE(limit(nullptr));
    EXPECT_TRUE(limit(LastPositionHandle)) << "pseudo handles are compared, not read";
    EXPECT_TRUE(limit(fixed)) << "a handle of another context";
}

}  // namespace RowsTesting
