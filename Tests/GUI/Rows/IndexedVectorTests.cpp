// The indexed vector: cached positions, the renumbering mark and the chunked storage.
#include "Rows/RowBridge.h"

#include "AssertionCheck.h"

#include <Ostrel/GUI/IndexedVector.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A repeatable sequence of numbers below a bound, for the long mixes of changes below.
class CRepeatable
{
public:
    explicit CRepeatable(unsigned seed) : m_seed(seed) {}
    int operator()(int bound)
    {
        m_seed = m_seed * 1103515245u + 12345u;
        return static_cast<int>((m_seed >> 8) % static_cast<unsigned>(bound));
    }

private:
    unsigned m_seed;
};

// What MoveBlock does, on a plain vector.
template <typename Element>
void MoveBlockOf(std::vector<Element*>& plain, int first, int count, int destination)
{
    std::vector<Element*> block(plain.begin() + first, plain.begin() + first + count);
    plain.erase(plain.begin() + first, plain.begin() + first + count);
    plain.insert(plain.begin() + destination, block.begin(), block.end());
}

// An element kind whose lists keep prefixes: the prefix is the key's tens, so that elements of one
// ten tie on their prefixes and only their keys tell them apart.
struct KeyedElement
{
    int position = -1;
    int key = 0;
};

Ostrel::GUI::CKeyPrefix TensOf(int key)
{
    Ostrel::GUI::CKeyPrefix prefix;
    prefix.high = static_cast<unsigned __int64>(key / 10);
    return prefix;
}

}  // namespace

namespace Ostrel::GUI {
template <> struct IndexedPosition<KeyedElement>
{
    static constexpr bool kKeyed = true;
    static int Get(const KeyedElement* element) { return element->position; }
    static void Set(KeyedElement* element, int position) { element->position = position; }
    static CKeyPrefix PrefixOf(const KeyedElement* element) { return TensOf(element->key); }
};
}  // namespace Ostrel::GUI

namespace {

using Ostrel::GUI::CGridRowBridge;
typedef Ostrel::GUI::CIndexedVector<CGridRowBridge> Vector;

// Elements owned by the test; the vector only points at them.
class IndexedVector : public testing::Test
{
protected:
    CGridRowBridge* Make()
    {
        m_owned.push_back(std::make_unique<CGridRowBridge>(-1, nullptr));
        return m_owned.back().get();
    }

    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
            m_vector.Insert(m_vector.size(), Make());
    }

    // Whether every element caches its true position.
    bool AllFresh()
    {
        for (int position = 0; position < m_vector.size(); ++position)
            if (m_vector[position]->GetRow() != position)
                return false;
        return true;
    }

    std::vector<std::unique_ptr<CGridRowBridge>> m_owned;
    Vector m_vector;
};

TEST_F(IndexedVector, StartsEmptyAndRenumberedThroughNothing)
{
    EXPECT_EQ(-1, m_vector.GetRenumberedThrough());
    EXPECT_TRUE(m_vector.empty());
    EXPECT_EQ(0, m_vector.size());
    EXPECT_EQ(0, m_vector.Find(nullptr));
}

TEST_F(IndexedVector, InsertLowersTheMarkOnlyWithinOrRightAfterTheRenumberedPart)
{
    struct Case
    {
        int mark;
        int position;
        int expected;
    };
    const Case cases[] = {{10, 0, 0}, {10, 11, 11}, {10, 5, 5}, {2, 7, 2}, {-1, 0, 0}, {2, 3, 3}};
    for (const Case& test : cases) {
        Vector vector;
        std::vector<std::unique_ptr<CGridRowBridge>> owned;
        for (int i = 0; i < 20; ++i) {
            owned.push_back(std::make_unique<CGridRowBridge>(-1, nullptr));
            vector.Insert(i, owned.back().get());
        }
        vector.SetRenumberedThrough(test.mark);
        owned.push_back(std::make_unique<CGridRowBridge>(-1, nullptr));
        EXPECT_EQ(test.position, vector.Insert(test.position, owned.back().get()));
        EXPECT_EQ(test.expected, vector.GetRenumberedThrough()) << "mark " << test.mark << ", insert at " << test.position;
        EXPECT_EQ(test.position, owned.back()->GetRow()) << "the new element caches its position in any case";
        vector.Clear(false);
    }
}

TEST_F(IndexedVector, EraseLowersTheMarkOnlyAtOrBelowIt)
{
    Fill(20);
    m_vector.SetRenumberedThrough(10);
    EXPECT_EQ(12, m_vector.Erase(12, false));
    EXPECT_EQ(10, m_vector.GetRenumberedThrough());
    EXPECT_EQ(3, m_vector.Erase(3, false));
    EXPECT_EQ(2, m_vector.GetRenumberedThrough());
    EXPECT_EQ(18, m_vector.size());
    EXPECT_EQ(18, m_vector.Erase(18, false)) << "the end erases nothing";
}

TEST_F(IndexedVector, FindRenumbersOnceAndThenTrustsTheCache)
{
    Fill(30);
    m_vector.RenumberThrough(10);
    CGridRowBridge* first = Make();
    m_vector.Insert(0, first);
    EXPECT_EQ(0, m_vector.GetRenumberedThrough());
    CGridRowBridge* last = m_vector.back();
    EXPECT_EQ(30, m_vector.Find(last));
    EXPECT_EQ(30, m_vector.GetRenumberedThrough()) << "renumbered up to the element";
    EXPECT_TRUE(AllFresh());
    for (int position = 0; position < m_vector.size(); ++position)
        EXPECT_EQ(position, m_vector.Find(m_vector[position]));
    EXPECT_EQ(30, m_vector.GetRenumberedThrough());
}

TEST_F(IndexedVector, AnAbsentElementIsNotFoundEvenWhenItsCachedPositionLiesInside)
{
    Fill(5);
    CGridRowBridge stranger(2, nullptr);
    EXPECT_EQ(5, m_vector.Find(&stranger));
    EXPECT_EQ(4, m_vector.GetRenumberedThrough()) << "the search ran to the end";
}

// The near search reads the pointers around the hint across chunk borders, and nothing beyond the
// radius; it neither renumbers nor trusts a cached position.
TEST_F(IndexedVector, FindNearLooksOnlyWithinTheRadiusOfTheHint)
{
    Fill(3 * Vector::kChunk);
    m_vector.MoveBlock(0, 1, m_vector.size() - 1);   // more than one chunk now
    const int border = Vector::kChunk;
    CGridRowBridge* element = m_vector[border + 3];
    struct Case
    {
        int hint;
        int radius;
        int expected;
    };
    const Case cases[] = {
        {border + 3, 0, border + 3},  {border - 5, 8, border + 3},      {border + 11, 8, border + 3},
        {border - 6, 8, m_vector.size()}, {border + 12, 8, m_vector.size()}, {-100, 2 * border, border + 3},
        {10 * border, 2 * border, border + 3},
    };
    const int mark = m_vector.GetRenumberedThrough();
    for (const Case& test : cases)
        EXPECT_EQ(test.expected, m_vector.FindNear(element, test.hint, test.radius)) << "hint " << test.hint << ", radius " << test.radius;
    EXPECT_EQ(mark, m_vector.GetRenumberedThrough());
    CGridRowBridge stranger(border, nullptr);
    EXPECT_EQ(m_vector.size(), m_vector.FindNear(&stranger, border, border));
    EXPECT_EQ(m_vector.size(), m_vector.FindNear(nullptr, border, border));
}

TEST_F(IndexedVector, ClearDeletesEveryElementOnceWhenAsked)
{
    Vector vector;
    for (int i = 0; i < 1500; ++i)
        vector.Insert(i, new CGridRowBridge(-1, nullptr));   // deleted by Clear; a leak shows in debug runs
    vector.RenumberThrough(20);
    vector.Clear(true);
    EXPECT_TRUE(vector.empty());
    EXPECT_EQ(-1, vector.GetRenumberedThrough());
}

// Against a plain vector: inserts, erasures and block moves across many chunks keep the order, and
// every lookup through the cache or the renumbering finds the true position.
TEST_F(IndexedVector, LongListsAgreeWithAPlainVector)
{
    std::vector<CGridRowBridge*> plain;
    CRepeatable next(12345);
    for (int step = 0; step < 6000; ++step) {
        const int size = static_cast<int>(plain.size());
        const int action = next(10);
        if (action < 6 || size < 2) {
            CGridRowBridge* element = Make();
            const int position = next(size + 1);
            m_vector.Insert(position, element);
            plain.insert(plain.begin() + position, element);
        } else if (action < 8) {
            const int position = next(size);
            m_vector.Erase(position, false);
            plain.erase(plain.begin() + position);
        } else {
            const int first = next(size);
            const int count = 1 + next(std::min(size - first, 40));
            const int destination = next(size - count + 1);
            m_vector.MoveBlock(first, count, destination);
            m_vector.LowerRenumberedThrough(std::min(first, destination));
            MoveBlockOf(plain, first, count, destination);
        }
        if (step % 500 == 0 || step == 5999) {
            ASSERT_EQ(plain, m_vector.ToVector()) << "step " << step;
            const int probe = next(static_cast<int>(plain.size()));
            ASSERT_EQ(probe, m_vector.Find(plain[static_cast<size_t>(probe)])) << "step " << step;
        }
    }
    for (int position = 0; position <= m_vector.GetRenumberedThrough(); ++position)
        ASSERT_EQ(position, m_vector[position]->GetRow()) << "exact up to the mark";
    EXPECT_EQ(plain, std::vector<CGridRowBridge*>(m_vector.begin(), m_vector.end())) << "iterators read the same";
    EXPECT_EQ(plain.back(), *m_vector.rbegin());
}

// A block or a range that lies outside the list is a caller's error: debug builds report it, and the
// list stays as it was (erasing past the end would otherwise never end). The list spans several chunks.
TEST_F(IndexedVector, BlocksAndRangesOutsideTheListAreRefused)
{
    Fill(Vector::kChunk * 3);
    const int size = m_vector.size();
    const std::vector<CGridRowBridge*> before = m_vector.ToVector();
    struct Case
    {
        const char* name;
        int first, count, destination;   // a block move; count -1: EraseRange(first, destination)
    };
    const Case cases[] = {
        {"a block starting at the end", size, 1, 0},
        {"a block reaching past the end", size - 1, 2, 0},
        {"a block starting before the list", -1, 1, 0},
        {"a destination past the end", 0, 1, size},
        {"a destination before the list", 1, 1, -1},
        {"a range starting at the end", size, -1, size + 1},
        {"a range reaching past the end", size - 1, -1, size + 1},
        {"a range ending before it starts", 2, -1, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        {
            OstrelTest::ExpectAssertions reported(OstrelTest::InDebugBuilds(1));
            if (test.count < 0)
                m_vector.EraseRange(test.first, test.destination);
            else
                m_vector.MoveBlock(test.first, test.count, test.destination);
        }
        EXPECT_EQ(before, m_vector.ToVector());
    }
}

// A sort leaves every element caching its new position, so that no look-up after it searches; the
// elements' positions were stale before it (each entered at the front). One element alone too.
TEST_F(IndexedVector, SortOrdersTheElementsAndNumbersEveryOne)
{
    for (const int count : {1200, 1}) {
        SCOPED_TRACE(count);
        m_vector.Clear(false);
        for (int i = 0; i < count; ++i)
            m_vector.Insert(0, Make());
        m_vector[0]->SetRow(7);
        std::vector<CGridRowBridge*> expected = m_vector.ToVector();
        std::sort(expected.begin(), expected.end());
        m_vector.Sort([](const CGridRowBridge* a, const CGridRowBridge* b) { return a < b; });
        EXPECT_EQ(expected, m_vector.ToVector());
        EXPECT_TRUE(AllFresh());
        EXPECT_EQ(count - 1, m_vector.GetRenumberedThrough());
    }
}

// FindExact against a plain vector, through inserts (single and in ranges), erasures (single and in
// ranges), block moves, replacements and reorders, while chunks split, join and go: every element is found at
// its place whatever it caches (no lookup renumbers), an element that left is not found, and a short
// list is read whole without an index. Clearing drops the index; the next long lookup makes it again.
TEST_F(IndexedVector, FindExactFindsEveryElementThroughEveryChange)
{
    std::vector<CGridRowBridge*> plain;
    CRepeatable next(999);
    const auto allFound = [&] {
        for (size_t position = 0; position < plain.size(); ++position)
            if (m_vector.FindExact(plain[position]) != static_cast<int>(position))
                return static_cast<int>(position);
        return -1;
    };
    Fill(Vector::kIndexedFrom / 2);
    plain = m_vector.ToVector();
    ASSERT_EQ(-1, allFound());
    EXPECT_FALSE(m_vector.IsIndexed()) << "a short list is read whole";
    for (int round = 0; round < 2; ++round) {
        for (int step = 0; step < 12000; ++step) {
            const int size = static_cast<int>(plain.size());
            // The list grows to several times kIndexedFrom, then shrinks far below it.
            const int action = next(12) + (step < 8000 ? 0 : 4);
            if (action < 4 || size < 50) {
                std::vector<CGridRowBridge*> added(static_cast<size_t>(1 + next(3) * next(30)));
                for (CGridRowBridge*& element : added)
                    element = Make();
                const int position = next(size + 1);
                if (added.size() == 1) {
                    m_vector.Insert(position, added[0]);
                } else {
                    m_vector.InsertRange(position, added.data(), added.data() + added.size());
                    m_vector.LowerRenumberedThrough(position);
                }
                plain.insert(plain.begin() + position, added.begin(), added.end());
            } else if (action < 8) {
                const int first = next(size);
                const int count = std::min(size - first, 1 + next(2) * next(40));
                m_vector.EraseRange(first, first + count);
                m_vector.LowerRenumberedThrough(first);
                EXPECT_EQ(m_vector.size(), m_vector.FindExact(plain[static_cast<size_t>(first)])) << "step " << step;
                plain.erase(plain.begin() + first, plain.begin() + first + count);
            } else if (action < 11) {
                const int first = next(size);
                const int count = std::min(size - first, 1 + next(2) * next(400));
                const int destination = next(size - count + 1);
                m_vector.MoveBlock(first, count, destination);
                m_vector.LowerRenumberedThrough(std::min(first, destination));
                MoveBlockOf(plain, first, count, destination);
            } else if (step % 97 == 0 && step < 8000) {
                // The same elements in another order, all at once, as a sort puts them.
                std::reverse(plain.begin(), plain.begin() + next(size));
                m_vector.Reorder(plain);
                ASSERT_EQ(static_cast<int>(plain.size()) - 1, m_vector.GetRenumberedThrough());
            } else {
                const int position = next(size);
                CGridRowBridge* element = Make();
                m_vector.Replace(position, element);
                EXPECT_EQ(m_vector.size(), m_vector.FindExact(plain[static_cast<size_t>(position)])) << "step " << step;
                plain[static_cast<size_t>(position)] = element;
            }
            const int probe = next(static_cast<int>(plain.size()));
            ASSERT_EQ(probe, m_vector.FindExact(plain[static_cast<size_t>(probe)])) << "round " << round << ", step " << step;
            if (step % 1000 == 999) {
                ASSERT_EQ(plain, m_vector.ToVector()) << "step " << step;
                ASSERT_EQ(-1, allFound()) << "round " << round << ", step " << step;
            }
        }
        EXPECT_TRUE(m_vector.IsIndexed()) << "made once the list was long";
        m_vector.Clear(false);
        plain.clear();
        EXPECT_FALSE(m_vector.IsIndexed());
        Fill(Vector::kIndexedFrom * 2);
        plain = m_vector.ToVector();
    }
    EXPECT_EQ(m_vector.size(), m_vector.FindExact(Make())) << "never in the list";
    EXPECT_EQ(m_vector.size(), m_vector.FindExact(nullptr));
}

// A keyed kind's list: through inserts, erasures, block moves, replacements and sorts across many
// chunks every prefix stays beside its element, a refreshed key is taken again, and the halving search
// by prefix and element agrees with the plain vector's partition point, ties included.
TEST(KeyedIndexedVector, PrefixesTravelWithTheirElementsAndDecideTheSearch)
{
    std::vector<std::unique_ptr<KeyedElement>> owned;
    Ostrel::GUI::CIndexedVector<KeyedElement> list;
    std::vector<KeyedElement*> plain;
    CRepeatable next(777);
    auto make = [&] {
        owned.push_back(std::make_unique<KeyedElement>());
        owned.back()->key = next(5000);
        return owned.back().get();
    };
    auto prefixesAgree = [&] {
        for (int position = 0; position < list.size(); ++position)
            if (list.PrefixAt(position) != TensOf(plain[static_cast<size_t>(position)]->key))
                return position;
        return -1;
    };
    for (int step = 0; step < 4000; ++step) {
        const int size = static_cast<int>(plain.size());
        const int action = next(12);
        if (action < 6 || size < 2) {
            KeyedElement* element = make();
            const int position = next(size + 1);
            list.Insert(position, element);
            plain.insert(plain.begin() + position, element);
        } else if (action < 8) {
            const int position = next(size);
            list.Erase(position, false);
            plain.erase(plain.begin() + position);
        } else if (action < 10) {
            const int first = next(size);
            const int count = 1 + next(std::min(size - first, 40));
            const int destination = next(size - count + 1);
            list.MoveBlock(first, count, destination);
            MoveBlockOf(plain, first, count, destination);
        } else if (action < 11) {
            const int position = next(size);
            KeyedElement* element = make();
            list.Replace(position, element);
            plain[static_cast<size_t>(position)] = element;
        } else {
            const int position = next(size);
            plain[static_cast<size_t>(position)]->key = next(5000);
            list.RefreshPrefix(position);
        }
        if (step % 400 == 0) {
            ASSERT_EQ(-1, prefixesAgree()) << "step " << step;
        }
    }
    ASSERT_EQ(plain, list.ToVector());
    ASSERT_EQ(-1, prefixesAgree());

    const auto byKey = [](const KeyedElement* a, const KeyedElement* b) { return a->key < b->key; };
    list.Sort(byKey);
    std::stable_sort(plain.begin(), plain.end(), byKey);
    ASSERT_EQ(-1, prefixesAgree()) << "after the sort";
    const int size = list.size();
    for (int key : {-1, 0, 7, 10, 15, 2500, 2509, 4999, 5000, plain[static_cast<size_t>(size / 3)]->key}) {
        for (const auto& [first, last] : {std::make_pair(0, size), std::make_pair(size / 4, size / 2), std::make_pair(size / 3, size / 3)}) {
            int reads = 0;
            const int found = list.PartitionPoint(first, last, [&](const Ostrel::GUI::CKeyPrefix& prefix, KeyedElement* const& element) {
                const int order = Ostrel::GUI::CKeyPrefix::Compare(prefix, TensOf(key));
                if (order != 0)
                    return order < 0;
                ++reads;
                return element->key < key;
            });
            const int expected = static_cast<int>(
                std::partition_point(plain.begin() + first, plain.begin() + last, [&](const KeyedElement* e) { return e->key < key; }) -
                plain.begin());
            EXPECT_EQ(expected, found) << "key " << key << " in [" << first << ", " << last << ")";
            EXPECT_LE(reads, 8) << "elements are read only among the ties of one ten";
        }
    }
}

}  // namespace
