#pragma once

// One entry of the dispatcher's queue (UpdateQueue.h): everything reported of one data object that
// waits to be applied, or one call of a grid queued behind the reports before it.
//
// An object's reports join its one waiting entry, in the place of the first of them:
//   a field reported again     its sequence number replaces the older one, and so does its value (in
//                              the memorized-values mode its snapshot) when it was read later; it
//                              stays in its place
//   a new field                is added after the fields already waiting
//   the whole object (FidAll)  its snapshot replaces one read before it; the fields waiting lose the
//                              values read before it but stay, so that each still has its update time,
//                              repaint and notice
// Applied, the entry hands out the whole object's update first, then each field's in the order first
// reported: a field that still has a value was read after the newest snapshot. So a row shows each
// field's newest value and is updated once per field however often it was reported.
//
// Newest means read last, not queued last: two threads may report one object at once, each reading
// it (in the memorized-values mode) and then queuing what it read, and the one that read first may
// queue last. Each reading is numbered when it begins (CUpdateQueue::TakeNumber); of two values the one
// read under the higher number stands. The rows keep that order too (CObjectReferences::OnUpdate), for
// a report whose entry comes after the newer one was applied.
//
// The sequence numbers let a part be forgotten exactly: what was reported up to a point (before a
// row's snapshot was taken, or before the object was deleted) goes, a later report stays.
#include "Registry/UpdatePacket.h"
#include "Registry/UpdateQueue.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/MemValue.h>

#include <afxwin.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

class CDispatchEntry
{
public:
    // A grid's call: run(receiver, code, record) on the draining thread.
    typedef void (*CallRunner)(const void* receiver, UINT_PTR code, LPARAM record);

    // A report of the field (FidAll: of the whole object, with the snapshot of every field in the
    // memorized-values mode; FidNone: of no field), with the field's snapshot in that mode (which may
    // hold an empty value: the field was cleared), read under the reading number (0 without values).
    CDispatchEntry(const Common::CDataObject* object, long fid, std::optional<CMemValue> value,
                   std::unique_ptr<CGridItem::Snapshots> snapshot, UpdateSequence reading);
    CDispatchEntry(CallRunner run, const void* receiver, UINT_PTR code, LPARAM record);
    CDispatchEntry(CDispatchEntry&&) = default;
    CDispatchEntry& operator=(CDispatchEntry&&) = default;

    // The queue's side, under its lock. A call joins nothing and is never forgotten.
    const void* Target() const { return m_run == nullptr ? m_object : nullptr; }
    void Stamp(UpdateSequence sequence);
    void Join(CDispatchEntry& later);
    bool Forget(UpdateSequence upTo);

    // The draining side.
    bool IsCall() const { return m_run != nullptr; }
    void RunCall() const { m_run(m_receiver, m_code, m_record); }
    const Common::CDataObject* GetObject() const { return m_object; }
    // The updates ForEachUpdate hands out.
    size_t CountUpdates() const { return (m_whole ? 1 : 0) + (m_hasField ? 1 + m_moreFields.size() : 0); }
    // Hands each update out (the entry's values move into the packets) until apply answers false.
    template <typename Apply>
    void ForEachUpdate(Apply&& apply);

private:
    struct Field
    {
        long fid;
        UpdateSequence sequence;
        UpdateSequence reading;   // the value's reading number
    };
    static constexpr size_t kNoField = ~size_t(0);

    // The field's index (0: m_field, then m_moreFields), kNoField when it is not waiting.
    size_t FindField(long fid) const;
    Field& FieldAt(size_t index) { return index == 0 ? m_field : m_moreFields[index - 1]; }
    // The value of the field at the index; null where neither it nor any other further field has one.
    std::optional<CMemValue>* FindValue(size_t index);
    // Under the queue's lock: the value read under the later number stays.
    void JoinValue(size_t index, const Field& later, std::optional<CMemValue>& laterValue);
    void AddField(const Field& field, std::optional<CMemValue>&& value);

    const Common::CDataObject* m_object = nullptr;
    bool m_whole = false;
    UpdateSequence m_wholeSequence = 0;
    UpdateSequence m_wholeReading = 0;
    std::unique_ptr<CGridItem::Snapshots> m_snapshot;
    // The fields in the order first reported: most entries hold one field, kept inline. Their values
    // (none: nothing to memorize, in the direct mode or after a newer whole snapshot) are kept apart,
    // so that the direct mode makes no room for them: every object with changes waiting has an entry,
    // up to one for each shown object while the grid falls behind a flood, and the room for seven
    // further fields is 168 bytes without values, 616 with them. m_moreValues is empty while no
    // further field has a value, else as long as m_moreFields.
    bool m_hasField = false;
    Field m_field{0, 0, 0};
    std::optional<CMemValue> m_fieldValue;
    std::vector<Field> m_moreFields;
    std::vector<std::optional<CMemValue>> m_moreValues;

    CallRunner m_run = nullptr;
    const void* m_receiver = nullptr;
    UINT_PTR m_code = 0;
    LPARAM m_record = 0;
};

template <typename Apply>
void CDispatchEntry::ForEachUpdate(Apply&& apply)
{
    ASSERT(!IsCall());
    if (m_whole) {
        UpdatePacket packet(m_object, Common::FidAll);
        packet.sequence = m_wholeSequence;
        packet.reading = m_wholeReading;
        packet.snapshot = std::move(m_snapshot);
        if (!apply(packet))
            return;
    }
    if (!m_hasField)
        return;
    for (size_t index = 0; index <= m_moreFields.size(); ++index) {
        const Field& field = FieldAt(index);
        UpdatePacket packet(m_object, field.fid);
        packet.sequence = field.sequence;
        packet.reading = field.reading;
        std::optional<CMemValue>* value = FindValue(index);
        if (value != nullptr && *value) {
            packet.memValue = std::move(**value);
            packet.hasMemValue = true;
        }
        if (!apply(packet))
            return;
    }
}

}  // namespace Ostrel::GUI
