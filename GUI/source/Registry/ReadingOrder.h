#pragma once

#include "Registry/UpdatePacket.h"

#include <utility>
#include <vector>

namespace Ostrel::GUI {

// The readings of one object whose values reached its rows, in the memorized-values mode: the number
// of the newest snapshot of every field, and of each field read on its own after it. Two threads may
// report one object at once, each reading it and then queuing what it read (Registry/DispatchEntry.h),
// and an entry read earlier may be applied after one read later: it would take the rows back to the
// older value, for good when no later report comes. The registry asks here before each update.
//
// Reading numbers are unique, so a packet admitted once is admitted again (a new row catching up on
// what the others took).
class CReadingOrder
{
public:
    // Whether the packet's values were read after every reading whose values reached the rows; they
    // are noted as the newest then. A packet without values is always admitted. For an admitted
    // snapshot, keep answers the fields whose own later reading reached the rows: the rows keep those
    // values rather than the snapshot's.
    bool Admit(const UpdatePacket& packet, std::vector<long>& keep);

private:
    unsigned long long m_whole = 0;
    std::vector<std::pair<long, unsigned long long>> m_fields;   // each read after m_whole
};

}  // namespace Ostrel::GUI
