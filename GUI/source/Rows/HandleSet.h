#pragma once

#include <cstddef>
#include <vector>

namespace Ostrel::GUI {

class CGridItem;

// The set of a context's handles: every handle the host passes in is looked up here before it is
// read. Open addressing with linear probing over a power-of-two table, at most three quarters full
// (erased slots count until the next rebuild): about 14 bytes per handle, where a node-based hash set
// costs a heap block of its own per handle.
class CHandleSet
{
public:
    bool Insert(CGridItem* item);
    bool Erase(const CGridItem* item);
    bool Contains(const CGridItem* item) const;
    size_t size() const { return m_size; }
    // Calls visit with every handle, in no particular order.
    template <class Visit> void ForEach(Visit visit) const
    {
        for (CGridItem* item : m_slots)
            if (item != nullptr && item != Tombstone())
                visit(item);
    }

private:
    // Empty slots hold null; erased ones the tombstone, which no handle can equal (handles are
    // aligned).
    static CGridItem* Tombstone() { return reinterpret_cast<CGridItem*>(static_cast<std::size_t>(1)); }
    size_t Slot(const CGridItem* item) const;
    void Clear();
    void Rebuild(size_t capacity);

    std::vector<CGridItem*> m_slots;
    size_t m_size = 0;
    size_t m_erased = 0;
};

}  // namespace Ostrel::GUI
