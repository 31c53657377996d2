#pragma once

// A hash table from an address to a small value, for the update queue's index of waiting entries: one
// lookup per report, made while the reporting threads wait for the queue's lock, so it allocates
// nothing per entry (open addressing with linear probing; an erased slot is refilled by moving the
// entries behind it back, so no tombstones pile up under a steady flood).
//
// Memory: two words per slot; at most half of the slots are used, so a table of n addresses holds
// between 2n and 4n slots (at least kMinimumSlots). It never shrinks: its size follows the most entries
// that ever waited at once, which the queue keeps to one per shown object, or the most it was asked to
// reserve room for. Growing moves every address it holds, so a table that grows while it is full costs
// its users' waits: Reserve grows it ahead, while it is still empty.
#include <afx.h>

#include <cstdint>
#include <vector>

namespace Ostrel::GUI {

// Value must be cheap to copy (a pointer). The null address is never a key.
template <typename Value>
class CAddressTable
{
public:
    size_t Size() const { return m_count; }

    // The value stored for the key, null when there is none.
    Value* Find(const void* key)
    {
        if (m_count == 0)
            return nullptr;
        for (size_t slot = Home(key);; slot = Next(slot)) {
            if (m_slots[slot].key == key)
                return &m_slots[slot].value;
            if (m_slots[slot].key == nullptr)
                return nullptr;
        }
    }

    const Value* Find(const void* key) const { return const_cast<CAddressTable*>(this)->Find(key); }

    // The key must not be in the table yet.
    void Insert(const void* key, Value value)
    {
        ASSERT(key != nullptr && Find(key) == nullptr);
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        size_t slot = Home(key);
        while (m_slots[slot].key != nullptr)
            slot = Next(slot);
        m_slots[slot] = Slot{key, value};
        ++m_count;
    }

    // Nothing when the key is not in the table.
    void Erase(const void* key)
    {
        if (m_count == 0)
            return;
        size_t hole = Home(key);
        while (m_slots[hole].key != key) {
            if (m_slots[hole].key == nullptr)
                return;
            hole = Next(hole);
        }
        // Every entry of the run behind the hole whose home does not lie between the hole and itself
        // would no longer be found past the hole: it moves into the hole, which moves on to its slot.
        for (size_t slot = Next(hole); m_slots[slot].key != nullptr; slot = Next(slot)) {
            const size_t home = Home(m_slots[slot].key);
            const bool homeBetween = hole <= slot ? (hole < home && home <= slot) : (hole < home || home <= slot);
            if (!homeBetween) {
                m_slots[hole] = m_slots[slot];
                hole = slot;
            }
        }
        m_slots[hole] = Slot();
        --m_count;
    }

    // Room for count addresses without growing again.
    void Reserve(size_t count)
    {
        size_t slots = m_slots.empty() ? kMinimumSlots : m_slots.size();
        while (count * 2 > slots)
            slots *= 2;
        if (slots != m_slots.size())
            Rehash(slots);
    }

    void Clear()
    {
        for (Slot& slot : m_slots)
            slot = Slot();
        m_count = 0;
    }

private:
    struct Slot
    {
        const void* key = nullptr;
        Value value{};
    };

    static constexpr size_t kMinimumSlots = 64;

    // Addresses of heap objects share their low bits and lie close together: they are mixed first.
    size_t Home(const void* key) const
    {
        std::uint64_t x = reinterpret_cast<std::uintptr_t>(key);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<size_t>(x) & (m_slots.size() - 1);
    }

    size_t Next(size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }

    void Grow() { Rehash(m_slots.empty() ? kMinimumSlots : m_slots.size() * 2); }

    void Rehash(size_t slots)
    {
        std::vector<Slot> old(slots);
        old.swap(m_slots);
        m_count = 0;
        for (const Slot& slot : old)
            if (slot.key != nullptr)
                Insert(slot.key, slot.value);
    }

    std::vector<Slot> m_slots;   // a power of two in size, or empty
    size_t m_count = 0;
};

}  // namespace Ostrel::GUI
