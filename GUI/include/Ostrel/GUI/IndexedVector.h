#pragma once

#include <afx.h>

#include <algorithm>
#include <cstddef>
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

    // Sorts the elements with the predicate (unstable) and lowers the mark to -1; every prefix is taken
    // again (the keys were refreshed for it).
    template <class Less> void Sort(Less less)
    {
        m_renumberedThrough = -1;
        if (size() == 1)
            RefreshPrefix(0);
        if (size() < 2)
            return;
        std::vector<T*> all = ToVector();
        std::sort(all.begin(), all.end(), less);
        Assign(all);
    }

    // Overwrites the element at the position; the caller keeps the mark right.
    void Replace(int position, T* element)
    {
        int start;
        const int chunk = Locate(position, start);
        m_pStorage->chunks[static_cast<size_t>(chunk)][static_cast<size_t>(position - start)] = element;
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
    struct Storage
    {
        std::vector<std::vector<T*>> chunks;   // none empty
        // A keyed kind's list: the prefixes of chunks[c] in prefixes[c], in the same order; else empty.
        std::vector<std::vector<CKeyPrefix>> prefixes;
        std::vector<int> tree;                 // Fenwick tree of the chunk sizes, 1-based
        int size = 0;
        int lastChunk = -1;                    // the chunk read last and its start, tried first
        int lastStart = 0;
    };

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
            RebuildTree();
        } else if (static_cast<int>(items.size()) < kChunk / 4 && static_cast<size_t>(chunk + 1) < s.chunks.size() &&
                   static_cast<int>(items.size() + s.chunks[static_cast<size_t>(chunk + 1)].size()) <= 2 * kChunk) {
            std::vector<T*>& next = s.chunks[static_cast<size_t>(chunk + 1)];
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

    void Assign(const std::vector<T*>& all)
    {
        Clear(false);
        m_renumberedThrough = -1;
        InsertRange(0, all.data(), all.data() + all.size());
    }

    Storage* m_pStorage;          // null while the list is empty
    int m_renumberedThrough;
};

}  // namespace Ostrel::GUI
