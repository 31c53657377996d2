#pragma once

#include <afx.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace Ostrel::GUI {

// How an element kind reads and sets the position it caches; specialised beside each kind (the row
// handle caches its index among its siblings, the row bridge its row). A kind whose lists are searched
// by the elements' keys also says kKeyed and gives PrefixOf(element), the prefix its lists keep beside
// its pointer; the others say kKeyed false.
template <class T> struct IndexedPosition;

// An order-preserving image of the beginning of an element's keys, 16 bytes read as two big-endian
// words: where the prefixes of two elements differ, they order the elements as their keys do; equal
// prefixes say nothing, and the keys themselves decide.
struct CKeyPrefix
{
    unsigned __int64 high = 0;
    unsigned __int64 low = 0;

    // -1, 0 or +1 as a's prefix orders before, with or after b's.
    static int Compare(const CKeyPrefix& a, const CKeyPrefix& b)
    {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        return 0;
    }
    bool operator==(const CKeyPrefix& other) const { return high == other.high && low == other.low; }
    bool operator!=(const CKeyPrefix& other) const { return !(*this == other); }
};

// A list of element pointers in which every element caches its own position, renumbered lazily.
//
// The renumbered-through mark is the last position up to which every element is known to cache its
// position exactly (-1: none). Inserting and erasing only lower the mark; Find trusts a cached
// position that holds and otherwise renumbers forward from the mark only as far as the element, so
// long lists are never renumbered on every change. Whole-list work (sort, block moves) lowers the mark
// to just before the first position it changed.
//
// Storage: the pointers live in chunks of at most 2 * kChunk, so that inserting, erasing or moving a
// block copies at most one chunk instead of shifting the whole list. A Fenwick tree over the chunk
// sizes finds the chunk of a position and keeps the chunk starts in O(log chunks); a position in the
// chunk read last is found at once. Memory: one pointer per element plus the chunks' spare room, and
// nothing while the list is empty (one null pointer).
//
// A list of a keyed kind keeps beside each chunk of pointers the elements' key prefixes in the same
// order (16 bytes more per element), so that a search by keys (PartitionPoint) compares within the
// list's own memory and reads an element only where two prefixes are equal: at a hundred thousand
// elements every element read is a miss of the processor's caches. A prefix is taken when its element
// enters (Insert, InsertRange, MoveBlock, Sort, Replace) and moves with it; when an element's keys
// change in place, RefreshPrefix takes it again.
//
// Where the cached positions cannot be kept (a list kept sorted, whose moves shift every element they
// pass), FindExact finds an element through an index of the chunk that holds each element: a table
// from element to a chunk id that stays the chunk's while other chunks split, join or go. It is made
// the first time FindExact is asked in a list of more than kIndexedFrom elements and kept from then on
// by every change, until the list is cleared or sorted: 16 bytes a slot, 21 to 43 bytes an element.
//
// The elements are not owned, but where Erase and Clear are asked to delete them.
template <class T>
class CIndexedVector
{
public:
    // Read-only random-access iterator: positions are read through the list, so the algorithms that
    // search (lower_bound, upper_bound) and range-for work; the list itself moves its elements.
    class const_iterator
    {
    public:
        typedef std::random_access_iterator_tag iterator_category;
        typedef T* value_type;
        typedef std::ptrdiff_t difference_type;
        typedef T* const* pointer;
        typedef T* reference;

        const_iterator() : m_pList(nullptr), m_position(0) {}
        const_iterator(const CIndexedVector* list, int position) : m_pList(list), m_position(position) {}

        T* operator*() const { return m_pList->At(m_position); }
        T* operator[](difference_type n) const { return m_pList->At(m_position + static_cast<int>(n)); }
        const_iterator& operator++() { ++m_position; return *this; }
        const_iterator operator++(int) { const_iterator old(*this); ++m_position; return old; }
        const_iterator& operator--() { --m_position; return *this; }
        const_iterator operator--(int) { const_iterator old(*this); --m_position; return old; }
        const_iterator& operator+=(difference_type n) { m_position += static_cast<int>(n); return *this; }
        const_iterator& operator-=(difference_type n) { m_position -= static_cast<int>(n); return *this; }
        const_iterator operator+(difference_type n) const { return const_iterator(m_pList, m_position + static_cast<int>(n)); }
        const_iterator operator-(difference_type n) const { return const_iterator(m_pList, m_position - static_cast<int>(n)); }
        friend const_iterator operator+(difference_type n, const const_iterator& it) { return it + n; }
        difference_type operator-(const const_iterator& other) const { return m_position - other.m_position; }
        bool operator==(const const_iterator& other) const { return m_position == other.m_position; }
        bool operator!=(const const_iterator& other) const { return m_position != other.m_position; }
        bool operator<(const const_iterator& other) const { return m_position < other.m_position; }
        bool operator>(const const_iterator& other) const { return m_position > other.m_position; }
        bool operator<=(const const_iterator& other) const { return m_position <= other.m_position; }
        bool operator>=(const const_iterator& other) const { return m_position >= other.m_position; }

        // The position in the list.
        int GetPosition() const { return m_position; }

    private:
        const CIndexedVector* m_pList;
        int m_position;
    };
    typedef const_iterator iterator;
    typedef std::reverse_iterator<const_iterator> const_reverse_iterator;
    typedef const_reverse_iterator reverse_iterator;

    static constexpr int kChunk = 512;
    // Below this size FindExact reads the whole list instead of making the index.
    static constexpr int kIndexedFrom = 4 * kChunk;

    CIndexedVector() : m_pStorage(nullptr), m_renumberedThrough(-1) {}
    ~CIndexedVector() { delete m_pStorage; }
    CIndexedVector(const CIndexedVector&) = delete;
    CIndexedVector& operator=(const CIndexedVector&) = delete;

    int size() const { return m_pStorage ? m_pStorage->size : 0; }
    bool empty() const { return m_pStorage == nullptr; }
    T* operator[](int position) const { return At(position); }
    T* front() const { return At(0); }
    T* back() const { return At(size() - 1); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    // A copy of the elements in order.
    std::vector<T*> ToVector() const
    {
        std::vector<T*> copy;
        if (m_pStorage)
            for (const std::vector<T*>& chunk : m_pStorage->chunks)
                copy.insert(copy.end(), chunk.begin(), chunk.end());
        return copy;
    }

    T* At(int position) const
    {
        ASSERT(position >= 0 && position < size());
        int start;
        const int chunk = Locate(position, start);
        return m_pStorage->chunks[static_cast<size_t>(chunk)][static_cast<size_t>(position - start)];
    }

    // Inserts the element at the position (0 to size) and answers the position; the element caches it.
    int Insert(int position, T* element)
    {
        InsertRange(position, &element, &element + 1);
        IndexedPosition<T>::Set(element, position);
        if (position - m_renumberedThrough <= 1)
            m_renumberedThrough = position;
        return position;
    }

    // Erases the element at the position (deleting it when asked) and answers the position after it.
    int Erase(int position, bool deleteElement)
    {
        if (position < 0 || position >= size())
            return size();
        if (m_renumberedThrough >= position)
            m_renumberedThrough = position - 1;
        T* element = At(position);
        EraseRange(position, position + 1);
        if (deleteElement)
            delete element;
        return position;
    }

    void Clear(bool deleteElements)
    {
        if (deleteElements && m_pStorage)
            for (const std::vector<T*>& chunk : m_pStorage->chunks)
                for (T* element : chunk)
                    delete element;
        delete m_pStorage;
        m_pStorage = nullptr;
        m_renumberedThrough = -1;
    }

    // The element's position; size() when it is null or absent.
    int Find(T* element)
    {
        if (element == nullptr)
            return size();
        const int cached = IndexedPosition<T>::Get(element);
        if (cached >= 0 && cached < size() && At(cached) == element)
            return cached;
        return Renumber(element);
    }

    // The element's position when it lies within radius places of the hint, else size(). It reads the
    // chunks' pointers only, never an element: a cached position that went stale because blocks moved
    // past the element is mostly off by a few places, and is found again here without renumbering
    // and without reading the elements a search by their contents would read.
    int FindNear(const T* element, int hint, int radius) const
    {
        const int count = size();
        if (element == nullptr || count == 0)
            return count;
        hint = std::max(0, std::min(hint, count - 1));
        const int last = std::min(count, hint + radius + 1);
        for (int position = std::max(0, hint - radius); position < last;) {
            int start;
            const std::vector<T*>& items = m_pStorage->chunks[static_cast<size_t>(Locate(position, start))];
            const int end = std::min(last, start + static_cast<int>(items.size()));
            T* const* first = items.data() + (position - start);
            T* const* found = std::find(first, items.data() + (end - start), element);
            if (found != items.data() + (end - start))
                return position + static_cast<int>(found - first);
            position = end;
        }
        return count;
    }

    // The element's position, size() when it is null or absent, whatever its cached position says and
    // without renumbering: one look into the index of chunks (made now when the list is long and has
    // none) and a read of one chunk's pointers, never an element.
    int FindExact(const T* element) const
    {
        const int count = size();
        if (element == nullptr || count == 0)
            return count;
        Storage& s = *m_pStorage;
        if (s.index == nullptr) {
            if (count <= kIndexedFrom) {
                int start = 0;
                for (const std::vector<T*>& items : s.chunks) {
                    const auto found = std::find(items.begin(), items.end(), element);
                    if (found != items.end())
                        return start + static_cast<int>(found - items.begin());
                    start += static_cast<int>(items.size());
                }
                return count;
            }
            BuildIndex();
        }
        const int id = s.index->table.Get(element);
        if (id < 0)
            return count;
        const int chunk = s.index->chunkOfId[static_cast<size_t>(id)];
        const std::vector<T*>& items = s.chunks[static_cast<size_t>(chunk)];
        const auto found = std::find(items.begin(), items.end(), element);
        ASSERT(found != items.end());
        if (found == items.end())
            return count;
        const int start = ChunkStart(chunk);
        s.lastChunk = chunk;
        s.lastStart = start;
        return start + static_cast<int>(found - items.begin());
    }

    // Whether FindExact keeps an index of chunks (for the tests of its upkeep).
    bool IsIndexed() const { return m_pStorage != nullptr && m_pStorage->index != nullptr; }

    // Renumbers from the mark on, up to and including the element; answers its position, size() when
    // the end was reached without meeting it.
    int Renumber(T* element)
    {
        const int count = size();
        for (int position = m_renumberedThrough + 1; position < count; ++position) {
            T* current = At(position);
            IndexedPosition<T>::Set(current, position);
            m_renumberedThrough = position;
            if (current == element)
                return position;
        }
        return count;
    }

    // Renumbers from the mark on, up to and including the position (at most to the end).
    void RenumberThrough(int position)
    {
        const int last = std::min(position, size() - 1);
        for (int current = m_renumberedThrough + 1; current <= last; ++current) {
            IndexedPosition<T>::Set(At(current), current);
            m_renumberedThrough = current;
        }
    }

    int GetRenumberedThrough() const { return m_renumberedThrough; }
    void SetRenumberedThrough(int position) { m_renumberedThrough = position; }
    // Lowers the mark to just before a position whose element changed, when it is not already below.
    void LowerRenumberedThrough(int changed) { m_renumberedThrough = std::min(m_renumberedThrough, changed - 1); }

    // Block work; the callers lower the mark and set the cached positions of what they place.
    // Inserts the elements [first, last) at the position.
    void InsertRange(int position, T* const* first, T* const* last)
    {
        ASSERT(position >= 0 && position <= size());
        const int count = static_cast<int>(last - first);
        if (count <= 0)
            return;
        if (m_pStorage == nullptr) {
            m_pStorage = new Storage;
            m_pStorage->chunks.emplace_back();
            if constexpr (IndexedPosition<T>::kKeyed)
                m_pStorage->prefixes.emplace_back();
            m_pStorage->tree.assign(2, 0);
        }
        Storage& s = *m_pStorage;
        int start;
        const int chunk = Locate(position, start);
        std::vector<T*>& items = s.chunks[static_cast<size_t>(chunk)];
        items.insert(items.begin() + (position - start), first, last);
        if constexpr (IndexedPosition<T>::kKeyed) {
            std::vector<CKeyPrefix>& prefixes = s.prefixes[static_cast<size_t>(chunk)];
            const auto at = prefixes.begin() + (position - start);
            if (count == 1) {
                prefixes.insert(at, IndexedPosition<T>::PrefixOf(*first));
            } else {
                std::vector<CKeyPrefix> taken;
                taken.reserve(static_cast<size_t>(count));
                for (T* const* element = first; element != last; ++element)
                    taken.push_back(IndexedPosition<T>::PrefixOf(*element));
                prefixes.insert(at, taken.begin(), taken.end());
            }
        }
        if (s.index != nullptr)
            IndexEntered(chunk, first, last);
        s.size += count;
        TreeAdd(chunk, count);
        if (static_cast<int>(items.size()) > 2 * kChunk)
            Split(chunk);
    }

    // Erases the positions [first, last); the elements are not deleted. A range outside the list is
    // refused: no chunk holds its positions, and erasing would never end.
    void EraseRange(int first, int last)
    {
        ASSERT(first >= 0 && first <= last && last <= size());
        if (first < 0 || first > last || last > size())
            return;
        int remaining = last - first;
        while (remaining > 0) {
            Storage& s = *m_pStorage;
            int start;
            const int chunk = Locate(first, start);
            std::vector<T*>& items = s.chunks[static_cast<size_t>(chunk)];
            const int offset = first - start;
            const int taken = std::min(remaining, static_cast<int>(items.size()) - offset);
            if (s.index != nullptr)
                IndexLeft(items.data() + offset, items.data() + offset + taken);
            items.erase(items.begin() + offset, items.begin() + offset + taken);
            if constexpr (IndexedPosition<T>::kKeyed) {
                std::vector<CKeyPrefix>& prefixes = s.prefixes[static_cast<size_t>(chunk)];
                prefixes.erase(prefixes.begin() + offset, prefixes.begin() + offset + taken);
            }
            s.size -= taken;
            remaining -= taken;
            TreeAdd(chunk, -taken);
            if (s.size == 0) {
                Clear(false);
                return;
            }
            Compact(chunk);
        }
    }

    // Moves the block [first, first + count) so that it starts at the position it is to take in the
    // list without the block; its elements keep their order. A block or destination outside the list
    // is refused, and the list stays as it was.
    void MoveBlock(int first, int count, int destination)
    {
        const bool inList =
            count >= 0 && first >= 0 && first <= size() - count && destination >= 0 && destination <= size() - count;
        ASSERT(inList);
        if (!inList)
            return;
        if (count == 1) {   // a sorted update's move: no copy on the heap
            T* element = At(first);
            EraseRange(first, first + 1);
            InsertRange(destination, &element, &element + 1);
            return;
        }
        std::vector<T*> block;
        block.reserve(static_cast<size_t>(count));
        for (int position = first; position < first + count; ++position)
            block.push_back(At(position));
        EraseRange(first, first + count);
        InsertRange(destination, block.data(), block.data() + block.size());
    }

    // Sorts the elements with the predicate (unstable); every element caches its new position and the
    // mark stands at the end (the elements were all read for the sort, so setting them costs little
    // more, and no look-up after a sort searches); every prefix is taken again (the keys were
    // refreshed for it).
    template <class Less> void Sort(Less less)
    {
        if (size() < 2) {
            if (size() == 1) {
                RefreshPrefix(0);
                IndexedPosition<T>::Set(At(0), 0);
            }
            m_renumberedThrough = size() - 1;
            return;
        }
        std::vector<T*> all = ToVector();
        std::sort(all.begin(), all.end(), less);
        Assign(all);
    }

    // Puts the list's own elements in the order given (each of them once), in the chunks as they
    // stand: every element caches its new position, the mark stands at the end, every prefix is taken
    // again. Replacing them one by one would, for a moment, hold an element twice, which the index of
    // chunks cannot follow; the index is made again when FindExact next needs it.
    void Reorder(const std::vector<T*>& all)
    {
        ASSERT(static_cast<int>(all.size()) == size());
        if (m_pStorage == nullptr || static_cast<int>(all.size()) != size())
            return;
        Storage& s = *m_pStorage;
        delete s.index;
        s.index = nullptr;
        size_t next = 0;
        for (size_t chunk = 0; chunk < s.chunks.size(); ++chunk) {
            std::vector<T*>& items = s.chunks[chunk];
            for (size_t offset = 0; offset < items.size(); ++offset, ++next) {
                T* element = all[next];
                items[offset] = element;
                if constexpr (IndexedPosition<T>::kKeyed)
                    s.prefixes[chunk][offset] = IndexedPosition<T>::PrefixOf(element);
                IndexedPosition<T>::Set(element, static_cast<int>(next));
            }
        }
        m_renumberedThrough = size() - 1;
    }

    // Overwrites the element at the position with one that is not in the list; the caller keeps the
    // mark right.
    void Replace(int position, T* element)
    {
        int start;
        const int chunk = Locate(position, start);
        T*& slot = m_pStorage->chunks[static_cast<size_t>(chunk)][static_cast<size_t>(position - start)];
        if (m_pStorage->index != nullptr) {
            ASSERT(slot == element || m_pStorage->index->table.Get(element) < 0);
            m_pStorage->index->table.Erase(slot);
            m_pStorage->index->table.Set(element, m_pStorage->index->ids[static_cast<size_t>(chunk)]);
        }
        slot = element;
        RefreshPrefix(position);
    }

    // The prefix kept beside the element at the position (a keyed kind's list only).
    const CKeyPrefix& PrefixAt(int position) const
    {
        static_assert(IndexedPosition<T>::kKeyed, "only a keyed kind's list keeps prefixes");
        int start;
        const int chunk = Locate(position, start);
        return m_pStorage->prefixes[static_cast<size_t>(chunk)][static_cast<size_t>(position - start)];
    }

    // Takes the prefix of the element at the position again, after its keys changed.
    void RefreshPrefix(int position)
    {
        if constexpr (IndexedPosition<T>::kKeyed) {
            int start;
            const int chunk = Locate(position, start);
            const size_t offset = static_cast<size_t>(position - start);
            m_pStorage->prefixes[static_cast<size_t>(chunk)][offset] =
                IndexedPosition<T>::PrefixOf(m_pStorage->chunks[static_cast<size_t>(chunk)][offset]);
        }
    }

    // The first position of [first, last) whose element does not belong to the front part, for a list
    // in which part(prefix, element) holds for a front part and for nothing after it (a halving
    // search; a keyed kind's list only). part gets the element's pointer by reference and should read
    // it only where the prefix cannot decide: in a long list each pointer read is one more miss of the
    // processor's caches.
    template <class Part> int PartitionPoint(int first, int last, Part part) const
    {
        static_assert(IndexedPosition<T>::kKeyed, "only a keyed kind's list keeps prefixes");
        ASSERT(first >= 0 && first <= last && last <= size());
        while (first < last) {
            const int middle = first + (last - first) / 2;
            int start;
            const size_t chunk = static_cast<size_t>(Locate(middle, start));
            const size_t offset = static_cast<size_t>(middle - start);
            if (part(m_pStorage->prefixes[chunk][offset], m_pStorage->chunks[chunk][offset]))
                first = middle + 1;
            else
                last = middle;
        }
        return first;
    }

private:
    // FindExact's table from element to the id of its chunk: open addressing with linear probing over
    // a power of two of slots, at most three quarters full; an erased slot is filled again from the
    // run after it, so that no probe ever passes a tombstone.
    class ChunkTable
    {
    public:
        void Reserve(size_t count)
        {
            size_t capacity = 64;
            while (capacity * 3 < count * 4 + 4)
                capacity *= 2;
            Rehash(capacity);
        }
        // The element's chunk id, -1 when absent.
        int Get(const T* element) const
        {
            for (size_t slot = Home(element);; slot = (slot + 1) & (m_slots.size() - 1)) {
                if (m_slots[slot].element == element)
                    return m_slots[slot].id;
                if (m_slots[slot].element == nullptr)
                    return -1;
            }
        }
        void Set(T* element, int id)
        {
            if ((m_count + 1) * 4 > m_slots.size() * 3)
                Rehash(m_slots.size() * 2);
            size_t slot = Home(element);
            while (m_slots[slot].element != nullptr && m_slots[slot].element != element)
                slot = (slot + 1) & (m_slots.size() - 1);
            if (m_slots[slot].element == nullptr)
                ++m_count;
            m_slots[slot] = Slot{element, id};
        }
        void Erase(const T* element)
        {
            const size_t mask = m_slots.size() - 1;
            size_t hole = Home(element);
            while (m_slots[hole].element != element) {
                if (m_slots[hole].element == nullptr)
                    return;
                hole = (hole + 1) & mask;
            }
            // Each later slot of the run moves into the hole unless its home lies after the hole
            // (cyclically, up to the slot itself): a probe for it starts there and would not reach it.
            for (size_t slot = (hole + 1) & mask; m_slots[slot].element != nullptr; slot = (slot + 1) & mask) {
                const size_t home = Home(m_slots[slot].element);
                const bool stays = hole <= slot ? (hole < home && home <= slot) : (hole < home || home <= slot);
                if (!stays) {
                    m_slots[hole] = m_slots[slot];
                    hole = slot;
                }
            }
            m_slots[hole] = Slot{};
            --m_count;
        }

    private:
        struct Slot
        {
            T* element = nullptr;
            int id = -1;
        };

        size_t Home(const T* element) const
        {
            return static_cast<size_t>((static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(element)) *
                                        0x9E3779B97F4A7C15ull) >> m_shift);
        }
        void Rehash(size_t capacity)
        {
            std::vector<Slot> old;
            old.swap(m_slots);
            m_slots.resize(capacity);
            m_shift = 64;
            for (size_t bits = capacity; bits > 1; bits /= 2)
                --m_shift;
            m_count = 0;
            for (const Slot& slot : old)
                if (slot.element != nullptr)
                    Set(slot.element, slot.id);
        }

        std::vector<Slot> m_slots;
        size_t m_count = 0;
        int m_shift = 64;
    };

    // FindExact's index: the element's chunk id, the id of each chunk in chunk order, the chunk of
    // each id (set by RebuildTree; stale for a free id), the free ids.
    struct ChunkIndex
    {
        ChunkTable table;
        std::vector<int> ids;
        std::vector<int> chunkOfId;
        std::vector<int> freeIds;
    };

    struct Storage
    {
        std::vector<std::vector<T*>> chunks;   // none empty
        // A keyed kind's list: the prefixes of chunks[c] in prefixes[c], in the same order; else empty.
        std::vector<std::vector<CKeyPrefix>> prefixes;
        std::vector<int> tree;                 // Fenwick tree of the chunk sizes, 1-based
        int size = 0;
        int lastChunk = -1;                    // the chunk read last and its start, tried first
        int lastStart = 0;
        ChunkIndex* index = nullptr;           // FindExact's, once made

        Storage() = default;
        Storage(const Storage&) = delete;
        Storage& operator=(const Storage&) = delete;
        ~Storage() { delete index; }
    };

    // Makes FindExact's index of the list as it stands.
    void BuildIndex() const
    {
        Storage& s = *m_pStorage;
        const int chunks = static_cast<int>(s.chunks.size());
        s.index = new ChunkIndex;
        s.index->ids.resize(static_cast<size_t>(chunks));
        s.index->chunkOfId.resize(static_cast<size_t>(chunks));
        s.index->table.Reserve(static_cast<size_t>(s.size));
        for (int chunk = 0; chunk < chunks; ++chunk) {
            s.index->ids[static_cast<size_t>(chunk)] = chunk;
            s.index->chunkOfId[static_cast<size_t>(chunk)] = chunk;
            for (T* element : s.chunks[static_cast<size_t>(chunk)])
                s.index->table.Set(element, chunk);
        }
    }

    // The elements [first, last) entered the chunk, or left the list; kept apart from the block work,
    // which most lists do without an index.
    void IndexEntered(int chunk, T* const* first, T* const* last)
    {
        ChunkIndex& index = *m_pStorage->index;
        for (T* const* element = first; element != last; ++element)
            index.table.Set(*element, index.ids[static_cast<size_t>(chunk)]);
    }
    void IndexLeft(T* const* first, T* const* last)
    {
        for (T* const* element = first; element != last; ++element)
            m_pStorage->index->table.Erase(*element);
    }

    // An id for a chunk that a split makes (the indexed list's only); RebuildTree sets its chunk.
    int NewChunkId()
    {
        Storage& s = *m_pStorage;
        if (!s.index->freeIds.empty()) {
            const int id = s.index->freeIds.back();
            s.index->freeIds.pop_back();
            return id;
        }
        s.index->chunkOfId.push_back(-1);
        return static_cast<int>(s.index->chunkOfId.size()) - 1;
    }

    // The position of the chunk's first element: the sizes of the chunks before it.
    int ChunkStart(int chunk) const
    {
        const std::vector<int>& tree = m_pStorage->tree;
        int start = 0;
        for (size_t node = static_cast<size_t>(chunk); node > 0; node -= node & (~node + 1))
            start += tree[node];
        return start;
    }

    // The chunk holding the position and its start; for the position size() the last chunk.
    int Locate(int position, int& start) const
    {
        Storage& s = *m_pStorage;
        const int chunks = static_cast<int>(s.chunks.size());
        if (s.lastChunk >= 0 && position >= s.lastStart &&
            position < s.lastStart + static_cast<int>(s.chunks[static_cast<size_t>(s.lastChunk)].size())) {
            start = s.lastStart;
            return s.lastChunk;
        }
        int chunk;
        if (position >= s.size) {
            chunk = chunks - 1;
            start = s.size - static_cast<int>(s.chunks.back().size());
        } else {
            // The most chunks whose sizes add up to at most the position.
            int step = 1;
            while (step * 2 <= chunks)
                step *= 2;
            chunk = 0;
            start = 0;
            for (; step > 0; step /= 2)
                if (chunk + step <= chunks && start + s.tree[static_cast<size_t>(chunk + step)] <= position) {
                    chunk += step;
                    start += s.tree[static_cast<size_t>(chunk)];
                }
        }
        s.lastChunk = chunk;
        s.lastStart = start;
        return chunk;
    }

    // The chunk's size changed by delta: its start stays, the later starts move.
    void TreeAdd(int chunk, int delta)
    {
        if (m_pStorage->lastChunk > chunk)
            m_pStorage->lastStart += delta;
        std::vector<int>& tree = m_pStorage->tree;
        for (size_t node = static_cast<size_t>(chunk) + 1; node < tree.size(); node += node & (~node + 1))
            tree[node] += delta;
    }

    // After chunks were split, joined or dropped.
    void RebuildTree()
    {
        Storage& s = *m_pStorage;
        const size_t chunks = s.chunks.size();
        s.tree.assign(chunks + 1, 0);
        for (size_t chunk = 0; chunk < chunks; ++chunk)
            s.tree[chunk + 1] += static_cast<int>(s.chunks[chunk].size());
        for (size_t node = 1; node <= chunks; ++node) {
            const size_t parent = node + (node & (~node + 1));
            if (parent <= chunks)
                s.tree[parent] += s.tree[node];
        }
        if (s.index != nullptr)
            for (size_t chunk = 0; chunk < s.index->ids.size(); ++chunk)
                s.index->chunkOfId[static_cast<size_t>(s.index->ids[chunk])] = static_cast<int>(chunk);
        s.lastChunk = -1;
    }

    // Cuts an oversized chunk into chunks of kChunk.
    void Split(int chunk)
    {
        Storage& s = *m_pStorage;
        std::vector<T*> items;
        items.swap(s.chunks[static_cast<size_t>(chunk)]);
        std::vector<std::vector<T*>> pieces;
        for (size_t from = 0; from < items.size(); from += kChunk) {
            const size_t to = std::min(items.size(), from + kChunk);
            pieces.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(from), items.begin() + static_cast<std::ptrdiff_t>(to));
        }
        s.chunks.erase(s.chunks.begin() + chunk);
        s.chunks.insert(s.chunks.begin() + chunk, std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
        if (s.index != nullptr) {
            // The first piece keeps the chunk's id; the elements of the others move to new ones.
            std::vector<int> pieceIds(1, s.index->ids[static_cast<size_t>(chunk)]);
            for (size_t piece = 1; piece < pieces.size(); ++piece) {
                pieceIds.push_back(NewChunkId());
                for (T* element : s.chunks[static_cast<size_t>(chunk) + piece])
                    s.index->table.Set(element, pieceIds.back());
            }
            s.index->ids.erase(s.index->ids.begin() + chunk);
            s.index->ids.insert(s.index->ids.begin() + chunk, pieceIds.begin(), pieceIds.end());
        }
        if constexpr (IndexedPosition<T>::kKeyed) {
            std::vector<CKeyPrefix> prefixes;
            prefixes.swap(s.prefixes[static_cast<size_t>(chunk)]);
            std::vector<std::vector<CKeyPrefix>> prefixPieces;
            for (size_t from = 0; from < prefixes.size(); from += kChunk) {
                const size_t to = std::min(prefixes.size(), from + kChunk);
                prefixPieces.emplace_back(prefixes.begin() + static_cast<std::ptrdiff_t>(from),
                                          prefixes.begin() + static_cast<std::ptrdiff_t>(to));
            }
            s.prefixes.erase(s.prefixes.begin() + chunk);
            s.prefixes.insert(s.prefixes.begin() + chunk, std::make_move_iterator(prefixPieces.begin()),
                              std::make_move_iterator(prefixPieces.end()));
        }
        RebuildTree();
    }

    // Drops an emptied chunk and joins a small one with its successor, so that chunks stay few.
    void Compact(int chunk)
    {
        Storage& s = *m_pStorage;
        std::vector<T*>& items = s.chunks[static_cast<size_t>(chunk)];
        if (items.empty()) {
            s.chunks.erase(s.chunks.begin() + chunk);
            if constexpr (IndexedPosition<T>::kKeyed)
                s.prefixes.erase(s.prefixes.begin() + chunk);
            if (s.index != nullptr) {
                s.index->freeIds.push_back(s.index->ids[static_cast<size_t>(chunk)]);
                s.index->ids.erase(s.index->ids.begin() + chunk);
            }
            RebuildTree();
        } else if (static_cast<int>(items.size()) < kChunk / 4 && static_cast<size_t>(chunk + 1) < s.chunks.size() &&
                   static_cast<int>(items.size() + s.chunks[static_cast<size_t>(chunk + 1)].size()) <= 2 * kChunk) {
            std::vector<T*>& next = s.chunks[static_cast<size_t>(chunk + 1)];
            if (s.index != nullptr) {
                for (T* element : next)
                    s.index->table.Set(element, s.index->ids[static_cast<size_t>(chunk)]);
                s.index->freeIds.push_back(s.index->ids[static_cast<size_t>(chunk) + 1]);
                s.index->ids.erase(s.index->ids.begin() + chunk + 1);
            }
            items.insert(items.end(), next.begin(), next.end());
            s.chunks.erase(s.chunks.begin() + chunk + 1);
            if constexpr (IndexedPosition<T>::kKeyed) {
                std::vector<CKeyPrefix>& prefixes = s.prefixes[static_cast<size_t>(chunk)];
                std::vector<CKeyPrefix>& nextPrefixes = s.prefixes[static_cast<size_t>(chunk + 1)];
                prefixes.insert(prefixes.end(), nextPrefixes.begin(), nextPrefixes.end());
                s.prefixes.erase(s.prefixes.begin() + chunk + 1);
            }
            RebuildTree();
        }
    }

    // A new list of the elements in that order, each caching its position, without an index.
    void Assign(const std::vector<T*>& all)
    {
        Clear(false);
        InsertRange(0, all.data(), all.data() + all.size());
        for (size_t position = 0; position < all.size(); ++position)
            IndexedPosition<T>::Set(all[position], static_cast<int>(position));
        m_renumberedThrough = static_cast<int>(all.size()) - 1;
    }

    Storage* m_pStorage;          // null while the list is empty
    int m_renumberedThrough;
};

}  // namespace Ostrel::GUI
