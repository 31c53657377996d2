#pragma once

// The lookup table of one field map: field id to field in one probe of an open-addressing table.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ostrel::Common {

class CField;

// Linear probing over a power-of-two table at most half full, so that a probe ends within a few
// slots at the field or at a free slot. Ids are spread by Fibonacci hashing (the id times 2^32 over
// the golden ratio, its top bits naming the slot): consecutive ids, the usual numbering, land in
// distinct slots (in any map of up to 128 fields), and ids far apart, negative ones or multiples of a
// power of two do not pile up.
//
// The index refers to the fields and owns nothing. It holds no null field, so a slot without a
// field is free. Memory: 2 to 4 slots per field, each an id and a pointer (16 bytes on 64-bit
// builds); a map of 20 fields keeps 64 slots, 1 KB; an empty one none. No lock: it changes only while
// its map is filled and is read by any thread afterwards.
class CFieldIndex
{
public:
    CFieldIndex();
    CFieldIndex(const CFieldIndex&) = delete;
    CFieldIndex& operator=(const CFieldIndex&) = delete;

    // The field filed under fid when it sits in its home slot, else null (Find then looks further).
    CField* FindAtHome(long fid) const
    {
        const Slot& slot = m_slots[Home(fid)];
        return slot.fid == fid ? slot.field : nullptr;
    }

    // The field filed under fid, else null. A free slot has a null field, so reaching one answers null
    // whatever id it holds.
    CField* Find(long fid) const
    {
        for (size_t i = Home(fid);; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.fid == fid || !slot.field)
                return slot.field;
        }
    }

    // Files field (not null) under fid, which the index does not hold yet.
    void Insert(long fid, CField* field);

private:
    struct Slot
    {
        long fid;
        CField* field;   // null: the slot is free
    };

    size_t Home(long fid) const
    {
        return static_cast<size_t>(static_cast<std::uint32_t>(static_cast<std::uint32_t>(fid) * 0x9E3779B9u) >> m_shift);
    }
    void Grow();
    void Place(long fid, CField* field);

    static const Slot s_noSlots[2];

    const Slot* m_slots;        // m_storage's slots, or s_noSlots while the index is empty
    size_t m_mask;              // slot count - 1
    int m_shift;                // 32 - log2(slot count)
    size_t m_count = 0;
    std::vector<Slot> m_storage;
};

}  // namespace Ostrel::Common
