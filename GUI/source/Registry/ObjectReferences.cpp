#include "Registry/ObjectReferences.h"
#include "Rows/RowModel.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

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
    , m_beingDestroyed(false)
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
            unsubscribe = !m_beingDestroyed && m_references.find(object) == m_references.end();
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
    m_beingDestroyed = beingDestroyed;
}

}  // namespace Ostrel::GUI
