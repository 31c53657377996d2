#pragma once

// The private part of a field map. The data objects' typed access operations (members of a friend
// of the map) read its index in place.
#include <Ostrel/Common/FieldMap.h>

#include "FieldIndex.h"

#include <map>

namespace Ostrel::Common {

// The ordered table owns the fields and lists them; lookups go through the index beside it. The index
// holds every field of an unhashed map. InitHash fixes the non-negative ids a hashed map answers: from
// then on only fields with negative ids join the index, which a hashed map looks up among all its
// fields.
struct CFieldMap::Impl
{
    CFieldIndex index;                  // first, for the lookup's sake
    std::map<long, CField*> fields;     // owns the fields
    CFieldMap* parent = nullptr;        // not owned
    bool hashed = false;                // InitHash has found fields

    // The lookup once the home slot of this map has missed: the rest of this map, then the parents.
    CField* FindFurther(long fid) const;
};

}  // namespace Ostrel::Common
