#pragma once

#include "Registry/UpdatePacket.h"

#include <Ostrel/Common/Export.h>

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
//
// Memory: one per object whose values reached its rows, asked before every update of its rows. The
// first fields' numbers are kept inline, so that the question reads one block of memory and the
// record is one allocation: most objects' reports set a handful of fields (a price report four to six).
class OSTREL_API CReadingOrder
{
public:
    // Whether the packet's values were read after every reading whose values reached the rows; they
    // are noted as the newest then. A packet without values is always admitted. For an admitted
    // snapshot, keep answers the fields whose own later reading reached the rows: the rows keep those
    // values rather than the snapshot's.
    bool Admit(const UpdatePacket& packet, std::vector<long>& keep);

private:
    typedef std::pair<long, unsigned long long> Field;   // a field and its reading number
    static constexpr size_t kInlineFields = 6;

    size_t Count() const { return m_inlineCount + m_moreFields.size(); }
    Field& At(size_t index) { return index < kInlineFields ? m_inlineFields[index] : m_moreFields[index - kInlineFields]; }
    void Append(const Field& field);

    unsigned long long m_whole = 0;
    // The fields read after m_whole: the first kInlineFields inline, the others after them.
    size_t m_inlineCount = 0;
    Field m_inlineFields[kInlineFields];
    std::vector<Field> m_moreFields;
};

}  // namespace Ostrel::GUI
