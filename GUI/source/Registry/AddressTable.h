#pragma once

// A hash table from an address to a small value, for the update queue's index of waiting entries: one
// lookup per report, made while the reporting threads wait for the queue's lock, so it allocates
// nothing per entry (open addressing with linear probing; an erased slot is refilled by moving the
// entries behind it back, so no tombstones pile up under a steady flood).
//
// Memory: two words per slot; at most half of the slots are used. The table keeps room for the larger
// of the addresses it holds and the count it is asked to keep room for (KeepRoomFor): between 2n and 4n
// slots for n of them (at least kMinimumSlots), and once both fall to an eighth of its slots or below,
// in whichever order they fall, it shrinks back to that. The queue asks for room for an entry of every
// object that a grid with a window shows, as it is shown: growing moves every address the table holds,
// so a table that grows while a flood fills it holds up its users (every reporting thread and the
// draining one) for as long as that takes, while room kept for objects no longer shown would stay for
// good (their rows may go while their entries still fill it: the room then goes as the entries do).
// Shrinking needs as many erasures or as much less room asked for as the table's new size, so it costs
// each of them a constant.
#include <afx.h>

#include <algorithm>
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
        if (ShrinksAt(m_count))
            Resize();
    }

    // Room for count addresses without growing, in place of the room asked for before: room beyond
    // both count and the addresses held goes back once it is four times what they need.
    void KeepRoomFor(size_t count)
    {
        m_kept = count;
        if (count == 0 && m_slots.empty())
            return;
        Resize();
    }

    // The addresses the table holds before it grows.
    size_t Room() const { return m_slots.size() / 2; }

    // Every address goes, and so does the room they took beyond the room kept: no erasure would give
    // it back later.
    void Clear()
    {
        m_count = 0;
        std::vector<Slot>(m_kept != 0 ? SlotsFor(m_kept) : 0).swap(m_slots);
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

    // The slots that n addresses need: a power of two, at least twice n.
    static size_t SlotsFor(size_t n)
    {
        size_t slots = kMinimumSlots;
        while (n * 2 > slots)
            slots *= 2;
        return slots;
    }

    // Grows to what the addresses held and the room kept need, or shrinks to it when it is a quarter
    // of the slots or less.
    void Resize()
    {
        const size_t needed = SlotsFor(std::max(m_count, m_kept));
        if (needed > m_slots.size() || needed * 4 <= m_slots.size())
            Rehash(needed);
    }

    // Whether an erasure that leaves count addresses shrinks the table (as Resize would): never while
    // the room kept holds it at its size, nor below the smallest table, which a trickle of entries
    // would otherwise make and free again and again. Worked out from the room kept as it is now, at
    // each erasure: room given up while the addresses still filled it goes as they leave.
    bool ShrinksAt(size_t count) const
    {
        const size_t eighth = m_slots.size() / 8;
        return m_slots.size() >= 4 * kMinimumSlots && count <= eighth && m_kept <= eighth;
    }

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
    size_t m_kept = 0;           // the room asked for
};

}  // namespace Ostrel::GUI
