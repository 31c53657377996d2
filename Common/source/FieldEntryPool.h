#pragma once

// Spare storage for the sets that gather the field entries of data objects. Streaming an object
// gathers its fields into a fresh set every time, one node per field. The stream hands the set back
// here when it is done with it, and later sets are built in its storage, so that a steady stream of
// objects allocates no nodes at all:
// - a whole set is parked as it is, and a later gathering into an empty set of exactly as many
//   entries takes it over and writes its own entries into the nodes in place, without rebuilding
//   the tree;
// - a set that finds no free place is taken apart into spare nodes, which any later set may use.
//
// One pool serves the whole library; its lock is taken once per set filled or emptied, never per
// node. It keeps at most a few sets of a few dozen nodes and a few hundred spare nodes, released
// when the library unloads.
#include <Ostrel/Common/DataObject.h>

#include <cstddef>

namespace Ostrel::Common::FieldEntryPool {

typedef CDataObject::FieldEntries::node_type Node;

// The largest set that is parked whole.
constexpr size_t kMostParked = 64;

// Fills the empty set fields with the count entries of ordered (strictly ascending in the set's
// order) in the nodes of a parked set of exactly that size. False, and fields left empty, when no
// such set is parked.
bool FillParked(CDataObject::FieldEntries& fields, const CDataObject::FieldEntry* ordered, size_t count);

// Spare nodes borrowed for filling one set: taken from the pool at once, and those not used given
// back at destruction.
class CSpares
{
public:
    explicit CSpares(size_t wanted);
    ~CSpares();
    CSpares(const CSpares&) = delete;
    CSpares& operator=(const CSpares&) = delete;

    // Inserts entry into fields, in a spare node while any is left. Entries given in ascending
    // order go in at the end of the set without a search.
    void Insert(CDataObject::FieldEntries& fields, const CDataObject::FieldEntry& entry);

private:
    static constexpr size_t kMost = 32;
    Node m_nodes[kMost];
    size_t m_count = 0;
};

// Empties fields, keeping the set whole or its nodes for later sets as far as the pool takes them.
void Recycle(CDataObject::FieldEntries& fields);

}  // namespace Ostrel::Common::FieldEntryPool
