#pragma once

// Spare nodes for the sets that gather the field entries of data objects. Streaming an object
// gathers its fields into a fresh set every time, one node per field. The stream hands the set back
// here when it is done with it: its nodes are taken out as node handles, and later sets are built
// from them, each node given its new entry while it belongs to no set and then inserted. A steady
// stream of objects therefore allocates no nodes at all, and no key inside a set is ever changed.
//
// One pool serves the whole library; its lock is taken once per set filled or emptied, never per
// node. It keeps at most a few hundred spare nodes, released when the library unloads.
#include <Ostrel/Common/DataObject.h>

#include <cstddef>
#include <iterator>

namespace Ostrel::Common::FieldEntryPool {

typedef CDataObject::FieldEntries::node_type Node;

// Inserts the count entries of ordered, which ascend in the set's order, into fields: each goes in at
// the set's end without a search, in a spare node while the pool has any.
void Fill(CDataObject::FieldEntries& fields, const CDataObject::FieldEntry* ordered, size_t count);

// The pool's side of a set being taken apart; it holds the pool's lock for its life.
class CKeeper
{
public:
    CKeeper();
    ~CKeeper();
    CKeeper(const CKeeper&) = delete;
    CKeeper& operator=(const CKeeper&) = delete;

    // Keeps the node while the pool has room for it; otherwise the node is released.
    void Keep(Node&& node);
};

// Empties fields, handing each entry to visit, from the last to the first, before its node goes to
// the pool.
template <typename Visit>
void Recycle(CDataObject::FieldEntries& fields, Visit visit)
{
    if (fields.empty())
        return;
    CKeeper keeper;
    while (!fields.empty()) {
        const auto last = std::prev(fields.end());
        visit(*last);
        keeper.Keep(fields.extract(last));
    }
}

}  // namespace Ostrel::Common::FieldEntryPool
