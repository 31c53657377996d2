#include "Rows/HandleSet.h"

#include <algorithm>
#include <cstdint>

namespace Ostrel::GUI {

namespace {

constexpr size_t kMinimumCapacity = 16;

size_t Hash(const CGridItem* item)
{
    // Heap addresses are 16-byte aligned: the low bits carry nothing.
    return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(item) >> 4) * 0x9E3779B97F4A7C15ull);
}

}  // namespace

// The slot that holds the handle, else the empty slot where the search for it ends.
size_t CHandleSet::Slot(const CGridItem* item) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = Hash(item) & mask;; slot = (slot + 1) & mask)
        if (m_slots[slot] == item || m_slots[slot] == nullptr)
            return slot;
}

bool CHandleSet::Contains(const CGridItem* item) const
{
    if (m_size == 0 || item == nullptr || item == Tombstone())
        return false;
    return m_slots[Slot(item)] == item;
}

bool CHandleSet::Insert(CGridItem* item)
{
    if (item == nullptr || item == Tombstone() || Contains(item))
        return false;
    if ((m_size + m_erased + 1) * 4 > m_slots.size() * 3)
        Rebuild(m_size + 1);
    // The first erased slot on the way may take it.
    const size_t mask = m_slots.size() - 1;
    size_t slot = Hash(item) & mask;
    while (m_slots[slot] != nullptr && m_slots[slot] != Tombstone())
        slot = (slot + 1) & mask;
    if (m_slots[slot] == Tombstone())
        --m_erased;
    m_slots[slot] = item;
    ++m_size;
    return true;
}

bool CHandleSet::Erase(const CGridItem* item)
{
    if (!Contains(item))
        return false;
    m_slots[Slot(item)] = Tombstone();
    --m_size;
    ++m_erased;
    if (m_size == 0 && m_slots.size() <= kMinimumCapacity)
        Clear();
    else if (m_size == 0)
        Rebuild(0);
    else if (m_size * 8 < m_slots.size() && m_slots.size() > kMinimumCapacity)
        Rebuild(m_size);
    return true;
}

// The smallest table stays when its last handle goes: a set that handles pass through one at a time
// (the detached context's, as new rows are made and placed) would otherwise allocate and free it for
// each of them.
void CHandleSet::Clear()
{
    std::fill(m_slots.begin(), m_slots.end(), nullptr);
    m_size = 0;
    m_erased = 0;
}

// A table for count handles filled at most half, or none for none.
void CHandleSet::Rebuild(size_t count)
{
    std::vector<CGridItem*> old;
    old.swap(m_slots);
    m_erased = 0;
    m_size = 0;
    if (count == 0)
        return;
    size_t capacity = kMinimumCapacity;
    while (capacity < count * 2)
        capacity *= 2;
    m_slots.assign(capacity, nullptr);
    const size_t mask = capacity - 1;
    for (CGridItem* item : old) {
        if (item == nullptr || item == Tombstone())
            continue;
        size_t slot = Hash(item) & mask;
        while (m_slots[slot] != nullptr)
            slot = (slot + 1) & mask;
        m_slots[slot] = item;
        ++m_size;
    }
}

}  // namespace Ostrel::GUI
