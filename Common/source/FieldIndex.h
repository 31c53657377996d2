#pragma once

// The lookup table of one field map: field id to field, and to the field's accessors, in one probe of
// an open-addressing table.
#include <Ostrel/Common/ValueType.h>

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
// Beside each slot the index keeps a copy of its field's accessors, so that a typed access reaches
// the accessor from the slot without reading the field: one dependent load less on the path of every
// host object's get and set. A field never changes once it is built, so the copy stays true.
//
// The index refers to the fields and owns nothing. It holds no null field, so a slot without a
// field is free. Memory: 2 to 4 slots per field, each an id and a pointer (16 bytes on 64-bit
// builds); once a field with an accessor is filed, also 40 bytes of accessors per slot. A map of 20
// host fields keeps 64 slots, 3.5 KB; the same map of declarations without accessors (a dynamic
// object's) 1 KB; an empty one nothing. No lock: it changes only while its map is filled and is read
// by any thread afterwards.
class CFieldIndex
{
public:
    // An accessor of any type, as the bytes of its pointer to member: every accessor is a pointer to a
    // member function of CDataObject, all of one size. Copied back into its own type before a call.
    struct AnyMethod
    {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)];
    };

    // A field's accessors of its own type, each with the type it serves (TypeEmpty for none), so that
    // one comparison tells whether an access of a type may call it.
    struct Accessors
    {
        std::uint8_t getterType;   // an EnType
        std::uint8_t setterType;
        AnyMethod getter;
        AnyMethod setter;
    };

    CFieldIndex();
    CFieldIndex(const CFieldIndex&) = delete;
    CFieldIndex& operator=(const CFieldIndex&) = delete;

    // The field filed under fid when it sits in its home slot, else null (Find then looks further).
    CField* FindAtHome(long fid) const
    {
        const Slot& slot = m_slots[Home(fid)];
        return slot.fid == fid ? slot.field : nullptr;
    }

    // The same, and the field's accessors in accessors, null while no field of the index has any.
    CField* FindAtHome(long fid, const Accessors*& accessors) const
    {
        const size_t home = Home(fid);
        const Slot& slot = m_slots[home];
        accessors = m_accessors ? m_accessors + home : nullptr;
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

    const Slot* m_slots;                // m_storage's slots, or s_noSlots while the index is empty
    const Accessors* m_accessors;       // m_accessorStorage's, or null while it is empty
    size_t m_mask;                      // slot count - 1
    int m_shift;                        // 32 - log2(slot count)
    size_t m_count = 0;
    std::vector<Slot> m_storage;
    std::vector<Accessors> m_accessorStorage;   // empty, or one per slot of m_storage
};

}  // namespace Ostrel::Common
