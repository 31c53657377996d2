#include "Registry/ReadingOrder.h"

#include <Ostrel/Common/FieldId.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// A report of one field usually comes with reports of several more (a price sets several fields at
// once): room for them is made with the first, in one allocation rather than one for each doubling.
const size_t kFieldsAtOnce = 8;

}  // namespace

bool CReadingOrder::Admit(const UpdatePacket& packet, std::vector<long>& keep)
{
    if (packet.reading == 0 || (!packet.hasMemValue && !packet.snapshot))
        return true;
    if (packet.reading < m_whole)
        return false;
    if (packet.fid == Common::FidAll) {
        m_whole = packet.reading;
        m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(),
                                      [this](const auto& field) { return field.second < m_whole; }),
                       m_fields.end());
        for (const auto& field : m_fields)
            keep.push_back(field.first);
        return true;
    }
    auto found = std::find_if(m_fields.begin(), m_fields.end(), [&packet](const auto& field) { return field.first == packet.fid; });
    if (found == m_fields.end()) {
        if (m_fields.capacity() == 0)
            m_fields.reserve(kFieldsAtOnce);
        m_fields.emplace_back(packet.fid, packet.reading);
        return true;
    }
    if (packet.reading < found->second)
        return false;
    found->second = packet.reading;
    return true;
}

}  // namespace Ostrel::GUI
