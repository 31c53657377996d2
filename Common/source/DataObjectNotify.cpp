// The sinks of CDataObject, its change and delete notices, and its byte stream.
#include "DataObjectImpl.h"

#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/Serializer.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

// A snapshot of a sink list, taken under the object's lock and used outside it. Short lists, the
// usual case, are copied without touching the heap.
class SinkSnapshot
{
public:
    SinkSnapshot(CSyncObject& lock, const std::vector<CDataObject::ISink*>& sinks)
    {
        CLock guard(lock);
        m_count = sinks.size();
        if (m_count <= kInline) {
            std::copy(sinks.begin(), sinks.end(), m_inline);
            m_sinks = m_inline;
        } else {
            m_heap.assign(sinks.begin(), sinks.end());
            m_sinks = m_heap.data();
        }
    }
    SinkSnapshot(const SinkSnapshot&) = delete;
    SinkSnapshot& operator=(const SinkSnapshot&) = delete;

    CDataObject::ISink* const* begin() const { return m_sinks; }
    CDataObject::ISink* const* end() const { return m_sinks + m_count; }

private:
    static constexpr size_t kInline = 8;
    CDataObject::ISink* m_inline[kInline];
    std::vector<CDataObject::ISink*> m_heap;
    CDataObject::ISink** m_sinks;
    size_t m_count;
};

}  // namespace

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
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end())
        sinks.push_back(sink);
}

void CDataObject::RemoveSink(ISink* sink)
{
    if (!sink)
        return;
    CLock guard(m_pImpl->lock);
    std::vector<ISink*>& sinks = m_pImpl->sinks;
    std::vector<ISink*>::iterator found = std::find(sinks.begin(), sinks.end(), sink);
    if (found != sinks.end())
        sinks.erase(found);
}

void CDataObject::NotifyUpdate(long fid)
{
    const SinkSnapshot sinks(m_pImpl->lock, m_pImpl->sinks);
    for (ISink* sink : sinks)
        sink->OnUpdate(fid, this);
}

void CDataObject::NotifyUpdate(const std::set<long>& fids)
{
    const SinkSnapshot sinks(m_pImpl->lock, m_pImpl->sinks);
    for (ISink* sink : sinks)
        sink->OnUpdate(fids, this);
}

void CDataObject::NotifyDelete()
{
    std::vector<ISink*> sinks;
    {
        CLock guard(m_pImpl->lock);
        sinks.swap(m_pImpl->sinks);
    }
    for (ISink* sink : sinks)
        sink->OnDelete(this);
}

const StlString& CDataObject::GetSerializationName() const
{
    static const StlString empty;
    return empty;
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
        // Each id once, ascending: a class may declare an id again over its base class's.
        std::vector<long> fids;
        fids.reserve(fields.size());
        for (const FieldEntry& entry : fields) {
            if (entry.first)
                fids.push_back(entry.first->GetFid());
        }
        std::sort(fids.begin(), fids.end());
        fids.erase(std::unique(fids.begin(), fids.end()), fids.end());
        serializer << GetSerializeVertion() << static_cast<int>(fids.size());
        for (long fid : fids)
            serializer << static_cast<int>(fid) << GetValue(fid);
        return;
    }

    // Any version from 1 up is read alike; below 1 nothing follows.
    int version = 0;
    serializer >> version;
    if (version < 1)
        return;
    int count = 0;
    serializer >> count;
    for (int i = 0; i < count; ++i) {
        int fid = 0;
        CValue value;
        serializer >> fid >> value;
        // A value the object cannot take is dropped; the entries after it are still read.
        SetValue(fid, value);
    }
}

CSerializer& CSerializer::operator<<(const CDataObject& object)
{
    const_cast<CDataObject&>(object).Serialize(*this);
    return *this;
}

CSerializer& CSerializer::operator>>(CDataObject& object)
{
    object.Serialize(*this);
    return *this;
}

}  // namespace Ostrel::Common
