/*
 * Builds the field index. Insert grows the table whenever one more field would fill it beyond
 * half. Place files each field at its home slot or the next free one and copies its accessors
 * beside it. Grow rebuilds both tables from scratch, so the accessor table comes back only once a
 * field with an accessor is placed again. Until the first insertion the index reads from a shared
 * pair of empty slots.
 */
#include <afx.h>

#include "FieldAccess.h"
#include "FieldIndex.h"

#include <cstring>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

// With mask 1 and shift 31, Home gives 0 or 1 for any id, and both slots have a null field, so
// Find on an empty index answers null at once.
const CFieldIndex::Slot CFieldIndex::s_noSlots[2] = {{0, nullptr}, {0, nullptr}};

CFieldIndex::CFieldIndex()
    : m_slots(s_noSlots)
    , m_accessors(nullptr)
    , m_mask(1)
    , m_shift(31)
{
}

void CFieldIndex::Insert(long fid, CField* field)
{
    ASSERT(field && !Find(fid));
    // With 2 fields in 4 slots, a third gives (2 + 1) * 2 = 6 > 4, so the table doubles before
    // placing.
    if (m_storage.empty() || (m_count + 1) * 2 > m_storage.size())
        Grow();
    Place(fid, field);
    ++m_count;
}

void CFieldIndex::Grow()
{
    // Room for one more field at most half full, every field placed again by the new table's hash.
    size_t size = 4;
    // The shift stays 32 minus log2 of the size. For 2 fields, 6 > 4 gives 8 slots with shift 29,
    // and 6 > 8 fails, so the loop stops.
    int shift = 30;
    while ((m_count + 1) * 2 > size) {
        size *= 2;
        --shift;
    }
    std::vector<Slot> previous;
    previous.swap(m_storage);
    m_storage.assign(size, Slot{0, nullptr});
    m_slots = m_storage.data();
    // The accessor copies are dropped; Place rebuilds them at the new slot positions.
    m_accessorStorage.clear();
    m_accessors = nullptr;
    m_mask = size - 1;
    m_shift = shift;
    for (const Slot& slot : previous) {
        if (slot.field)
            Place(slot.fid, slot.field);
    }
}

void CFieldIndex::Place(long fid, CField* field)
{
    size_t i = Home(fid);
    // Probing always ends at a free slot, because the table is never more than half full.
    while (m_storage[i].field)
        i = (i + 1) & m_mask;
    m_storage[i] = Slot{fid, field};

    Accessors accessors = {};
    VisitType(
        field->GetType(),
        [&](auto tag) {
            typedef typename decltype(tag)::Type T;
            const auto getter = FieldAccessors<T>::Getter(*field);
            const auto setter = FieldAccessors<T>::Setter(*field);
            static_assert(sizeof getter == sizeof accessors.getter && sizeof setter == sizeof accessors.setter,
                          "every accessor is a pointer to a member function of one class");
            if (getter) {
                accessors.getterType = static_cast<std::uint8_t>(FieldAccessors<T>::kType);
                std::memcpy(accessors.getter.bytes, &getter, sizeof getter);
            }
            if (setter) {
                accessors.setterType = static_cast<std::uint8_t>(FieldAccessors<T>::kType);
                std::memcpy(accessors.setter.bytes, &setter, sizeof setter);
            }
            return true;
        },
        false);
    // While no placed field has an accessor, no accessor table is allocated.
    if (accessors.getterType == TypeEmpty && accessors.setterType == TypeEmpty && !m_accessors)
        return;
    if (!m_accessors) {
        // The new table has one entry per slot, so the entries of fields placed earlier stay
        // value-initialized, as fields without accessors.
        m_accessorStorage.assign(m_storage.size(), Accessors{});
        m_accessors = m_accessorStorage.data();
    }
    // The entry sits at the slot's own index, which is where FindAtHome reads it.
    m_accessorStorage[i] = accessors;
}

}  // namespace Ostrel::Common
