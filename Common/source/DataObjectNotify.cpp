// The sinks of CDataObject, its change and delete notices, and its byte stream.
#include "DataObjectImpl.h"
#include "FieldEntryPool.h"

#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/Value.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

void CDataObject::ISink::OnUpdate(const std::set<long>& fids, const CDataObject* object)
{
    for (long fid : fids)
        OnUpdate(fid, object);
}

void CDataObject::ISink::OnDelete(const CDataObject*)
{
}

void CDataObject::AddSink(ISink* sink)
{
    if (!sink)
        return;
    CLock guard(m_pImpl->lock);
    std::vector<ISink*>& sinks = m_pImpl->sinks;
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) {
        sinks.push_back(sink);
        m_pImpl->Publish();
    }
}

void CDataObject::RemoveSink(ISink* sink)
{
    if (!sink)
        return;
    CLock guard(m_pImpl->lock);
    std::vector<ISink*>& sinks = m_pImpl->sinks;
    std::vector<ISink*>::iterator found = std::find(sinks.begin(), sinks.end(), sink);
    if (found != sinks.end()) {
        sinks.erase(found);
        m_pImpl->Publish();
    }
}

void CDataObject::NotifyUpdate(long fid)
{
    const Impl::Snapshot sinks(*m_pImpl);
    for (ISink* sink : sinks)
        sink->OnUpdate(fid, this);
}

void CDataObject::NotifyUpdate(const std::set<long>& fids)
{
    const Impl::Snapshot sinks(*m_pImpl);
    for (ISink* sink : sinks)
        sink->OnUpdate(fids, this);
}

void CDataObject::NotifyDelete()
{
    std::vector<ISink*> sinks;
    {
        CLock guard(m_pImpl->lock);
        sinks.swap(m_pImpl->sinks);
        m_pImpl->Publish();
    }
    for (ISink* sink : sinks)
        sink->OnDelete(this);
}

const StlString& CDataObject::GetSerializationName() const
{
    return GetEmptyString();
}

bool CDataObject::IsSerializableType() const
{
    return false;
}

int CDataObject::GetSerializeVertion()
{
    return 1;
}

void CDataObject::Serialize(CSerializer& serializer)
{
    if (serializer.GetMode() == CSerializer::ModeStore) {
        FieldEntries fields;
        GetAllFields(fields);
        // Each id once, ascending: a class may declare an id again over its base class's. Usual
        // objects fit the buffer on the stack.
        long shortList[64];
        std::vector<long> longList;
        long* fids = shortList;
        if (fields.size() > sizeof(shortList) / sizeof(shortList[0])) {
            longList.resize(fields.size());
            fids = longList.data();
        }
        // The set is taken apart from its last entry to its first, so the ids fill the list from its end.
        size_t first = fields.size();
        const size_t end = first;
        FieldEntryPool::Recycle(fields, [&](const FieldEntry& entry) {
            if (entry.first)
                fids[--first] = entry.first->GetFid();
        });
        fids += first;
        size_t count = end - first;
        // Fields are mostly declared, and their descriptors allocated, in ascending id.
        if (!std::is_sorted(fids, fids + count))
            std::sort(fids, fids + count);
        count = static_cast<size_t>(std::unique(fids, fids + count) - fids);
        serializer << GetSerializeVertion() << static_cast<int>(count);
        for (size_t i = 0; i < count; ++i)
            serializer << static_cast<int>(fids[i]) << GetValue(fids[i]);
        return;
    }

    // Any version from 1 up is read alike; below 1 nothing follows.
    int version = 0;
    serializer >> version;
    if (version < 1)
        return;
    int count = 0;
    serializer >> count;
    CValue value;   // reading a value empties it first
    for (int i = 0; i < count; ++i) {
        int fid = 0;
        serializer >> fid >> value;
        // A value the object cannot take is dropped; the entries after it are still read.
        SetValue(fid, value);
    }
}

// An object's Serialize follows the serializer's mode, with one refusal, as for values: a restoring
// serializer must never read into the constant object handed to <<.
CSerializer& CSerializer::operator<<(const CDataObject& object)
{
    CheckStore();
    const_cast<CDataObject&>(object).Serialize(*this);
    return *this;
}

CSerializer& CSerializer::operator>>(CDataObject& object)
{
    object.Serialize(*this);
    return *this;
}

}  // namespace Ostrel::Common
