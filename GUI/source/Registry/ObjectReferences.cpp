#include "Registry/ObjectReferences.h"
#include "Registry/UpdatePacket.h"
#include "Rows/GridContextImpl.h"
#include "Rows/RowModel.h"
#include "Rows/RowNode.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CLock;

namespace {

// The sink objects are subscribed to while no dispatcher has taken its place: reports go nowhere.
class CIgnoringSink final : public IReferenceSink
{
public:
    void OnUpdate(long, const Common::CDataObject*) override {}
    void OnFirstRow(const Common::CDataObject*) override {}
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

IReferenceSink* CObjectReferences::SetSink(IReferenceSink* sink)
{
    CLock lock(m_lock);
    IReferenceSink* previous = m_pSink;
    m_pSink = sink ? sink : &g_ignoringSink;
    return previous;
}

IReferenceSink* CObjectReferences::GetSink()
{
    CLock lock(m_lock);
    return m_pSink;
}

void CObjectReferences::CRows::Append(CGridItem* item)
{
    if (m_first == nullptr)
        m_first = item;
    else
        m_more.push_back(item);
}

bool CObjectReferences::CRows::Erase(const CGridItem* item)
{
    if (m_first == item) {
        if (m_more.empty()) {
            m_first = nullptr;
        } else {
            m_first = m_more.front();
            m_more.erase(m_more.begin());
        }
        return true;
    }
    auto found = std::find(m_more.begin(), m_more.end(), item);
    if (found == m_more.end())
        return false;
    m_more.erase(found);
    return true;
}

bool CObjectReferences::CRows::Contains(const CGridItem* item) const
{
    return m_first == item || std::find(m_more.begin(), m_more.end(), item) != m_more.end();
}

std::vector<CGridItem*> CObjectReferences::CRows::ToVector() const
{
    std::vector<CGridItem*> items;
    items.reserve(Size());
    items.push_back(m_first);
    items.insert(items.end(), m_more.begin(), m_more.end());
    return items;
}

const CObjectReferences::CRows* CObjectReferences::Find(const Common::CDataObject* object) const
{
    auto found = m_references.find(object);
    return found == m_references.end() ? nullptr : &found->second;
}

// The subscription changes with the entry, in one step (see the header).
void CObjectReferences::Add(Common::CDataObject* object, CGridItem* item)
{
    if (object == nullptr || item == nullptr)
        return;
    CLock lock(m_lock);
    CRows& rows = m_references[object];
    const bool first = rows.Size() == 0;
    rows.Append(item);
    if (first) {
        m_pSink->OnFirstRow(object);
        object->AddSink(m_pSink);
    }
}

void CObjectReferences::Remove(Common::CDataObject* object, CGridItem* item)
{
    if (object == nullptr || item == nullptr)
        return;
    CLock lock(m_lock);
    auto found = m_references.find(object);
    if (found == m_references.end() || !found->second.Erase(item))
        return;
    if (found->second.Size() != 0)
        return;
    m_references.erase(found);
    if (m_beingDestroyed == 0)
        object->RemoveSink(m_pSink);
}

bool CObjectReferences::Contains(const Common::CDataObject* object, const CGridItem* item)
{
    if (object == nullptr || item == nullptr)
        return false;
    CLock lock(m_lock);
    const CRows* rows = Find(object);
    return rows != nullptr && rows->Contains(item);
}

bool CObjectReferences::HasObject(const Common::CDataObject* object)
{
    if (object == nullptr)
        return false;
    CLock lock(m_lock);
    return Find(object) != nullptr;
}

void CObjectReferences::GetItems(const Common::CDataObject* object, std::vector<CGridItem*>& out, const CRowModel* rows)
{
    if (object == nullptr)
        return;
    CLock lock(m_lock);
    const CRows* entered = Find(object);
    if (entered == nullptr)
        return;
    for (CGridItem* item : entered->ToVector()) {
        CGridContext* context = item->GetContext();
        if (context == nullptr || context->GetContextType() == NoContext)
            continue;
        if (rows == nullptr || CGridContext::Impl::Of(*context).GetModel() == rows)
            out.push_back(item);
    }
}

void CObjectReferences::SetBeingDestroyed(bool beingDestroyed)
{
    CLock lock(m_lock);
    m_beingDestroyed += beingDestroyed ? 1 : -1;
    ASSERT(m_beingDestroyed >= 0);
}

// The fan-out walks a copy of the object's rows, as the rows may change under it; one row is reached
// before anything can change.
void CObjectReferences::OnUpdate(const UpdatePacket& packet)
{
    if (packet.object == nullptr)
        return;
    CLock lock(m_lock);
    const CRows* rows = Find(packet.object);
    if (rows == nullptr)
        return;
    if (rows->Size() == 1) {
        CRowNode(*rows->First()).OnUpdate(packet);
        return;
    }
    for (CGridItem* item : rows->ToVector())
        if (Contains(packet.object, item))
            CRowNode(*item).OnUpdate(packet);
}

void CObjectReferences::OnDelete(const Common::CDataObject* object)
{
    if (object == nullptr)
        return;
    CLock lock(m_lock);
    const CRows* rows = Find(object);
    if (rows == nullptr)
        return;
    SetBeingDestroyed(true);
    // A row deleted earlier in this loop takes its subtree with it.
    for (CGridItem* item : rows->ToVector()) {
        if (!Contains(object, item))
            continue;
        CGridContext* context = item->GetContext();
        CRowModel* model = context != nullptr ? CGridContext::Impl::Of(*context).GetModel() : nullptr;
        if (model != nullptr && context->GetContextType() != NoContext)
            model->Delete(item);
        else
            CRowNode(*item).SetDataObject(nullptr);
    }
    m_references.erase(object);
    SetBeingDestroyed(false);
}

void CObjectReferences::UnsubscribeAll()
{
    CLock lock(m_lock);
    for (const auto& entry : m_references)
        // The registry was given each object as a changeable one.
        const_cast<Common::CDataObject*>(entry.first)->RemoveSink(m_pSink);
}

}  // namespace Ostrel::GUI
