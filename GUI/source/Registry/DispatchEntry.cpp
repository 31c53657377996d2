#include "Registry/DispatchEntry.h"

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

const size_t kMoreFieldsAtOnce = 7;

}  // namespace

CDispatchEntry::CDispatchEntry(const Common::CDataObject* object, long fid, std::optional<CMemValue> value,
                               std::unique_ptr<CGridItem::Snapshots> snapshot, UpdateSequence reading)
    : m_object(object)
{
    ASSERT(object != nullptr);
    if (fid == Common::FidAll) {
        m_whole = true;
        m_wholeReading = reading;
        m_snapshot = std::move(snapshot);
    } else {
        m_hasField = true;
        m_field.fid = fid;
        m_field.reading = reading;
        m_field.value = std::move(value);
    }
}

CDispatchEntry::CDispatchEntry(CallRunner run, const void* receiver, UINT_PTR code, LPARAM record)
    : m_run(run)
    , m_receiver(receiver)
    , m_code(code)
    , m_record(record)
{
    ASSERT(run != nullptr);
}

// A new entry holds one report.
void CDispatchEntry::Stamp(UpdateSequence sequence)
{
    if (m_whole)
        m_wholeSequence = sequence;
    else if (m_hasField)
        m_field.sequence = sequence;
}

CDispatchEntry::Field* CDispatchEntry::FindField(long fid)
{
    if (!m_hasField)
        return nullptr;
    if (m_field.fid == fid)
        return &m_field;
    auto found = std::find_if(m_moreFields.begin(), m_moreFields.end(), [fid](const Field& field) { return field.fid == fid; });
    return found != m_moreFields.end() ? &*found : nullptr;
}

// A second field of an object usually means more to come (a price report sets several fields at once):
// room for them is made at once. A join runs under the queue's lock, which every reporting thread
// waits for, and the vector's growth one field at a time would allocate there again and again.
void CDispatchEntry::AddField(Field&& field)
{
    if (!m_hasField) {
        m_field = std::move(field);
        m_hasField = true;
    } else {
        if (m_moreFields.capacity() == 0)
            m_moreFields.reserve(kMoreFieldsAtOnce);
        m_moreFields.push_back(std::move(field));
    }
}

void CDispatchEntry::JoinValue(Field& waiting, Field& later)
{
    if (later.reading < waiting.reading)
        return;
    waiting.reading = later.reading;
    waiting.value = std::move(later.value);
}

// The older snapshot goes with later, after the queue's lock is released. A report without values
// (the direct mode) reads nothing: its reading number is 0, and any later report's takes its place.
void CDispatchEntry::Join(CDispatchEntry& later)
{
    ASSERT(later.m_object == m_object && !IsCall() && !later.IsCall());
    if (later.m_whole) {
        const bool newer = !m_whole || later.m_wholeReading >= m_wholeReading;
        m_whole = true;
        m_wholeSequence = later.m_wholeSequence;
        if (!newer)
            return;
        m_wholeReading = later.m_wholeReading;
        m_snapshot.swap(later.m_snapshot);
        if (m_hasField)
            for (size_t index = 0; index <= m_moreFields.size(); ++index) {
                Field& field = index == 0 ? m_field : m_moreFields[index - 1];
                if (field.reading < m_wholeReading)
                    field.value.reset();
            }
        return;
    }
    ASSERT(later.m_hasField);
    Field& reported = later.m_field;
    if (m_whole && reported.reading < m_wholeReading)
        reported.value.reset();   // the snapshot waiting was read after it
    if (Field* waiting = FindField(reported.fid)) {
        waiting->sequence = reported.sequence;
        JoinValue(*waiting, reported);
    } else {
        AddField(std::move(reported));
        later.m_hasField = false;
    }
}

bool CDispatchEntry::Forget(UpdateSequence upTo)
{
    if (m_whole && m_wholeSequence <= upTo) {
        m_whole = false;
        m_snapshot.reset();
    }
    if (m_hasField) {
        std::vector<Field> kept;
        for (size_t index = 0; index <= m_moreFields.size(); ++index) {
            Field& field = index == 0 ? m_field : m_moreFields[index - 1];
            if (field.sequence > upTo)
                kept.push_back(std::move(field));
        }
        m_hasField = false;
        m_field.value.reset();
        m_moreFields.clear();
        for (Field& field : kept)
            AddField(std::move(field));
    }
    return m_whole || m_hasField;
}

}  // namespace Ostrel::GUI
