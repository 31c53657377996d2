#pragma once

// Spare nodes for the sets that gather the field entries of data objects. Streaming an object
// gathers its fields into a fresh set every time, one allocation and one release per field. The
// stream hands the set's nodes back here when it is done with them, and the next set is filled
// from them, so that a steady stream of objects allocates no nodes at all.
//
// One pool serves the whole library; its lock is taken once per set filled or emptied, never per
// node. It keeps at most a few hundred nodes, released when the library unloads.
#include <Ostrel/Common/DataObject.h>

#include <cstddef>

namespace Ostrel::Common::FieldEntryPool {

typedef CDataObject::FieldEntries::node_type Node;

// Spare nodes borrowed for filling one set: taken from the pool at once, and those not used given
// back at destruction.
class CSpares
{
public:
    explicit CSpares(size_t wanted);
    ~CSpares();
    CSpares(const CSpares&) = delete;
    CSpares& operator=(const CSpares&) = delete;

    // Inserts entry into fields, in a spare node while any is left.
    void Insert(CDataObject::FieldEntries& fields, const CDataObject::FieldEntry& entry);

private:
    static constexpr size_t kMost = 32;
    Node m_nodes[kMost];
    size_t m_count = 0;
};

// Empties fields, keeping its nodes for later sets as far as the pool takes them.
void Recycle(CDataObject::FieldEntries& fields);

}  // namespace Ostrel::Common::FieldEntryPool
