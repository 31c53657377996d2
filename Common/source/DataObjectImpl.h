#pragma once

// The private part of every data object: its sink list and the lock that guards the list (and
// nothing else).
#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/SyncObject.h>

#include <vector>

namespace Ostrel::Common {

struct CDataObject::Impl
{
    CSyncObject lock;
    std::vector<ISink*> sinks;   // in the order added; no null, no duplicate
};

}  // namespace Ostrel::Common
