/*
 * Keeps, for one object, its newest whole-object report and the newest report of each field, and
 * turns those numbered after a given sequence back into packets. Keep merges one packet into that
 * state, and After reads it without changing it. After copies the snapshot, so the kept copy
 * survives repeated calls.
 */
#include "Registry/AppliedReports.h"

#include <Ostrel/Common/FieldId.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// The fan-out hands an object's reports out in the order of their entries, not of their numbers: an
// older one never replaces a newer one.
void CAppliedReports::Keep(const UpdatePacket& packet)
{
    ASSERT(packet.object != nullptr);
    // A packet without a value or snapshot still moves the sequence forward but leaves the kept
    // values alone.
    const bool values = packet.hasMemValue || packet.snapshot;
    if (packet.fid == Common::FidAll) {
        if (m_whole && packet.sequence < m_wholeSequence)
            return;
        // The first whole report is taken even without values; later valueless ones keep the older
        // snapshot and reading.
        if (values || !m_whole) {
            m_wholeReading = packet.reading;
            m_snapshot.reset(packet.snapshot ? new CGridItem::Snapshots(*packet.snapshot) : nullptr);
        }
        m_whole = true;
        m_wholeSequence = packet.sequence;
        // Fields numbered before the whole go, as its snapshot covers them, except a value read
        // later: whole reading 5, field value read at 7 stays.
        m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(),
                                      [this](const Field& field) {
                                          return field.sequence < m_wholeSequence && !(field.hasMemValue && field.reading > m_wholeReading);
                                      }),
                       m_fields.end());
        return;
    }
    if (m_whole && packet.sequence < m_wholeSequence)
        return;
    auto found = std::find_if(m_fields.begin(), m_fields.end(), [&packet](const Field& field) { return field.fid == packet.fid; });
    if (found == m_fields.end()) {
        m_fields.push_back(Field{packet.fid, packet.sequence, packet.reading, packet.hasMemValue, packet.memValue});
    } else if (found->sequence <= packet.sequence) {
        found->sequence = packet.sequence;
        if (values) {
            found->reading = packet.reading;
            found->hasMemValue = packet.hasMemValue;
            found->memValue = packet.memValue;
        }
    }
}

std::vector<UpdatePacket> CAppliedReports::After(const Common::CDataObject* object, unsigned long long number) const
{
    std::vector<UpdatePacket> packets;
    // Strictly after: a report numbered exactly number is left out.
    if (m_whole && m_wholeSequence > number) {
        packets.emplace_back(object, Common::FidAll);
        packets.back().sequence = m_wholeSequence;
        packets.back().reading = m_wholeReading;
        if (m_snapshot)
            packets.back().snapshot.reset(new CGridItem::Snapshots(*m_snapshot));
    }
    for (const Field& field : m_fields) {
        if (field.sequence <= number)
            continue;
        packets.emplace_back(object, field.fid);
        UpdatePacket& packet = packets.back();
        packet.sequence = field.sequence;
        packet.reading = field.reading;
        packet.hasMemValue = field.hasMemValue;
        packet.memValue = field.memValue;
    }
    return packets;
}

}  // namespace Ostrel::GUI
