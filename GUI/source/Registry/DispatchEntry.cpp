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
        m_fieldValue = std::move(value);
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

size_t CDispatchEntry::FindField(long fid) const
{
    if (!m_hasField)
        return kNoField;
    if (m_field.fid == fid)
        return 0;
    auto found = std::find_if(m_moreFields.begin(), m_moreFields.end(), [fid](const Field& field) { return field.fid == fid; });
    return found != m_moreFields.end() ? 1 + size_t(found - m_moreFields.begin()) : kNoField;
}

std::optional<CMemValue>* CDispatchEntry::FindValue(size_t index)
{
    if (index == 0)
        return &m_fieldValue;
    return index - 1 < m_moreValues.size() ? &m_moreValues[index - 1] : nullptr;
}

// A second field of an object usually means more to come (a price report sets several fields at once):
// room for them is made at once. A join runs under the queue's lock, which every reporting thread
// waits for, and the vector's growth one field at a time would allocate there again and again. The
// values get their room with the first further field that has one.
void CDispatchEntry::AddField(const Field& field, std::optional<CMemValue>&& value)
{
    if (!m_hasField) {
        m_field = field;
        m_fieldValue = std::move(value);
        m_hasField = true;
        return;
    }
    if (m_moreFields.capacity() == 0)
        m_moreFields.reserve(kMoreFieldsAtOnce);
    m_moreFields.push_back(field);
    if (!value && m_moreValues.empty())
        return;
    if (m_moreValues.capacity() == 0)
        m_moreValues.reserve(std::max(kMoreFieldsAtOnce, m_moreFields.size()));
    m_moreValues.resize(m_moreFields.size() - 1);
    m_moreValues.push_back(std::move(value));
}

void CDispatchEntry::JoinValue(size_t index, const Field& later, std::optional<CMemValue>& laterValue)
{
    Field& waiting = FieldAt(index);
    if (later.reading < waiting.reading)
        return;
    waiting.reading = later.reading;
    std::optional<CMemValue>* value = FindValue(index);
    if (value == nullptr) {
        if (!laterValue)
            return;   // neither has a value
        m_moreValues.reserve(std::max(kMoreFieldsAtOnce, m_moreFields.size()));
        m_moreValues.resize(m_moreFields.size());
        value = FindValue(index);
    }
    *value = std::move(laterValue);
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
                std::optional<CMemValue>* value = FindValue(index);
                if (value != nullptr && FieldAt(index).reading < m_wholeReading)
                    value->reset();
            }
        return;
    }
    ASSERT(later.m_hasField);
    const Field& reported = later.m_field;
    if (m_whole && reported.reading < m_wholeReading)
        later.m_fieldValue.reset();   // the snapshot waiting was read after it
    const size_t index = FindField(reported.fid);
    if (index != kNoField) {
        FieldAt(index).sequence = reported.sequence;
        JoinValue(index, reported, later.m_fieldValue);
    } else {
        AddField(reported, std::move(later.m_fieldValue));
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
        std::vector<std::pair<Field, std::optional<CMemValue>>> kept;
        for (size_t index = 0; index <= m_moreFields.size(); ++index) {
            std::optional<CMemValue>* value = FindValue(index);
            if (FieldAt(index).sequence > upTo)
                kept.emplace_back(FieldAt(index), value != nullptr ? std::move(*value) : std::optional<CMemValue>());
        }
        m_hasField = false;
        m_fieldValue.reset();
        m_moreFields.clear();
        m_moreValues.clear();
        for (auto& field : kept)
            AddField(field.first, std::move(field.second));
    }
    return m_whole || m_hasField;
}

}  // namespace Ostrel::GUI
