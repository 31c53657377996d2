#include "Registry/ObjectReferences.h"
#include "Registry/UpdatePacket.h"
#include "Rows/RowModel.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <iterator>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CLock;

namespace {

// The sink objects are subscribed to while no dispatcher has taken its place: reports go nowhere.
class CIgnoringSink final : public Common::CDataObject::ISink
{
public:
    void OnUpdate(long, const Common::CDataObject*) override {}
};

CIgnoringSink g_ignoringSink;

}  // namespace

CObjectReferences& CObjectReferences::Instance()
{
    static CObjectReferences registry;
    return registry;
}

CObjectReferences::CObjectReferences()
    : m_pSink(&g_ignoringSink)
    , m_beingDestroyed(0)
{
}

Common::CDataObject::ISink* CObjectReferences::SetSink(Common::CDataObject::ISink* sink)
{
    CLock lock(m_lock);
    Common::CDataObject::ISink* previous = m_pSink;
    m_pSink = sink ? sink : &g_ignoringSink;
    return previous;
}

Common::CDataObject::ISink* CObjectReferences::GetSink()
{
    CLock lock(m_lock);
    return m_pSink;
}

void CObjectReferences::Add(Common::CDataObject* object, CGridItem* item)
{
    if (object == nullptr || item == nullptr)
        return;
    bool first;
    Common::CDataObject::ISink* sink;
    {
        CLock lock(m_lock);
        first = m_references.find(object) == m_references.end();
        m_references.emplace(object, item);
        sink = m_pSink;
    }
    if (first)
        object->AddSink(sink);
}

void CObjectReferences::Remove(Common::CDataObject* object, CGridItem* item)
{
    if (object == nullptr || item == nullptr)
        return;
    bool unsubscribe = false;
    Common::CDataObject::ISink* sink;
    {
        CLock lock(m_lock);
        auto range = m_references.equal_range(object);
        for (auto entry = range.first; entry != range.second; ++entry) {
            if (entry->second != item)
                continue;
            m_references.erase(entry);
            unsubscribe = m_beingDestroyed == 0 && m_references.find(object) == m_references.end();
            break;
        }
        sink = m_pSink;
    }
    if (unsubscribe)
        object->RemoveSink(sink);
}

bool CObjectReferences::Contains(const Common::CDataObject* object, const CGridItem* item)
{
    if (object == nullptr || item == nullptr)
        return false;
    CLock lock(m_lock);
    auto range = m_references.equal_range(object);
    for (auto entry = range.first; entry != range.second; ++entry)
        if (entry->second == item)
            return true;
    return false;
}

bool CObjectReferences::HasObject(const Common::CDataObject* object)
{
    if (object == nullptr)
        return false;
    CLock lock(m_lock);
    return m_references.find(object) != m_references.end();
}

void CObjectReferences::GetItems(const Common::CDataObject* object, std::vector<CGridItem*>& out, const CRowModel* rows)
{
    if (object == nullptr)
        return;
    CLock lock(m_lock);
    auto range = m_references.equal_range(object);
    for (auto entry = range.first; entry != range.second; ++entry) {
        CGridContext* context = entry->second->GetContext();
        if (context == nullptr || context->GetContextType() == NoContext)
            continue;
        if (rows == nullptr || context->GetModel() == rows)
            out.push_back(entry->second);
    }
}

void CObjectReferences::SetBeingDestroyed(bool beingDestroyed)
{
    CLock lock(m_lock);
    m_beingDestroyed += beingDestroyed ? 1 : -1;
    ASSERT(m_beingDestroyed >= 0);
}

namespace {

// The object's handles in entry order; the fan-out walks this copy, as the rows may change under it.
std::vector<CGridItem*> HandlesOf(const std::multimap<const Common::CDataObject*, CGridItem*>& references,
                                  const Common::CDataObject* object)
{
    std::vector<CGridItem*> handles;
    auto range = references.equal_range(object);
    for (auto entry = range.first; entry != range.second; ++entry)
        handles.push_back(entry->second);
    return handles;
}

}  // namespace

void CObjectReferences::OnUpdate(const UpdatePacket& packet)
{
    if (packet.object == nullptr)
        return;
    CLock lock(m_lock);
    auto range = m_references.equal_range(packet.object);
    if (range.first == range.second)
        return;
    if (std::next(range.first) == range.second) {
        range.first->second->OnUpdate(packet);  // one row: nothing can go before it is reached
        return;
    }
    for (CGridItem* item : HandlesOf(m_references, packet.object))
        if (Contains(packet.object, item))
            item->OnUpdate(packet);
}

void CObjectReferences::OnDelete(const Common::CDataObject* object)
{
    if (object == nullptr)
        return;
    CLock lock(m_lock);
    SetBeingDestroyed(true);
    // A row deleted earlier in this loop takes its subtree with it.
    for (CGridItem* item : HandlesOf(m_references, object)) {
        if (!Contains(object, item))
            continue;
        CGridContext* context = item->GetContext();
        if (context != nullptr && context->GetContextType() != NoContext && context->GetModel() != nullptr)
            context->GetModel()->Delete(item);
        else
            item->SetDataObject(nullptr);
    }
    m_references.erase(object);
    SetBeingDestroyed(false);
}

void CObjectReferences::UnsubscribeAll()
{
    std::vector<Common::CDataObject*> objects;
    Common::CDataObject::ISink* sink;
    {
        CLock lock(m_lock);
        for (auto entry = m_references.begin(); entry != m_references.end();
             entry = m_references.upper_bound(entry->first))
            objects.push_back(const_cast<Common::CDataObject*>(entry->first));
        sink = m_pSink;
    }
    for (Common::CDataObject* object : objects)
        object->RemoveSink(sink);
}

}  // namespace Ostrel::GUI
