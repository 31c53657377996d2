/*
 * Admits an update packet only when its reading is no older than what reached the object's rows,
 * tracking the last snapshot's number and the numbers of fields read after it.
 */
#include "Registry/ReadingOrder.h"

#include <Ostrel/Common/FieldId.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

void CReadingOrder::Append(const Field& field)
{
    // Fills the inline slots before the vector, so At's index split holds.
    if (m_inlineCount < kInlineFields)
        m_inlineFields[m_inlineCount++] = field;
    else
        m_moreFields.push_back(field);
}

bool CReadingOrder::Admit(const UpdatePacket& packet, std::vector<long>& keep)
{
    if (packet.reading == 0 || (!packet.hasMemValue && !packet.snapshot))
        return true;
    // A reading older than the last snapshot lost to it for every field.
    if (packet.reading < m_whole)
        return false;
    const size_t count = Count();
    if (packet.fid == Common::FidAll) {
        m_whole = packet.reading;
        // The fields read after the snapshot stay, in their order.
        size_t kept = 0;
        for (size_t index = 0; index < count; ++index) {
            const Field field = At(index);
            if (field.second < m_whole)
                continue;
            // kept never exceeds index, so compaction overwrites only slots already read; snapshot
            // 15 over fields (5,20),(7,12) keeps 5 in slot 0 and drops 7.
            At(kept++) = field;
            keep.push_back(field.first);
        }
        m_inlineCount = std::min(kept, kInlineFields);
        m_moreFields.resize(kept - m_inlineCount);
        return true;
    }
    for (size_t index = 0; index < count; ++index) {
        Field& field = At(index);
        if (field.first != packet.fid)
            continue;
        if (packet.reading < field.second)
            return false;
        field.second = packet.reading;
        return true;
    }
    Append(Field(packet.fid, packet.reading));
    return true;
}

}  // namespace Ostrel::GUI
