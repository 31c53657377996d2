#pragma once

// Spare nodes for the sets that gather the field entries of data objects. Streaming an object
// gathers its fields into a fresh set every time, one node per field. The stream hands the set back
// here when it is done with it: its nodes are taken out as node handles, and later sets are built
// from them, each node given its new entry while it belongs to no set and then inserted. A steady
// stream of objects therefore allocates no nodes at all, and no key inside a set is ever changed.
//
// One pool serves the whole library. It keeps at most a few hundred spare nodes, released when the
// library unloads.
#include <Ostrel/Common/DataObject.h>

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace Ostrel::Common::FieldEntryPool {

typedef CDataObject::FieldEntries::node_type Node;

// The pool's spare nodes, held under the pool's lock for the life of this object: one set is filled
// or emptied at a time, and the lock is taken once for it, never per node. Inserting a node handle
// allocates nothing and throws nothing.
class CSpareNodes
{
public:
    CSpareNodes();
    ~CSpareNodes();
    CSpareNodes(const CSpareNodes&) = delete;
    CSpareNodes& operator=(const CSpareNodes&) = delete;

    // Inserts entry into fields, in a spare node while the pool has any. Entries given in ascending
    // order go in at the set's end without a search.
    void Insert(CDataObject::FieldEntries& fields, const CDataObject::FieldEntry& entry)
    {
        if (m_nodes.empty()) {
            fields.insert(fields.end(), entry);
            return;
        }
        Node& node = m_nodes.back();
        // A node handle's value may be changed while the node belongs to no set.
        node.value() = entry;
        // The hinted insertion leaves the node with the handle when the entry is there already.
        fields.insert(fields.end(), std::move(node));
        if (node.empty())
            m_nodes.pop_back();
    }

    // Keeps the node while the pool has room for it; otherwise the node is released.
    void Keep(Node&& node)
    {
        if (m_nodes.size() < kLimit)
            m_nodes.push_back(std::move(node));
    }

    // The most spare nodes kept.
    static constexpr size_t kLimit = 256;

private:
    std::vector<Node>& m_nodes;   // the pool's, reserved for kLimit nodes, so never reallocated
};

// Empties fields, handing each entry to visit, from the last to the first, before its node goes to
// the pool.
template <typename Visit>
void Recycle(CDataObject::FieldEntries& fields, Visit visit)
{
    if (fields.empty())
        return;
    CSpareNodes spares;
    while (!fields.empty()) {
        const auto last = std::prev(fields.end());
        visit(*last);
        spares.Keep(fields.extract(last));
    }
}

}  // namespace Ostrel::Common::FieldEntryPool
