#include "Registry/Dispatcher.h"
#include "Registry/ObjectReading.h"
#include "Registry/ObjectReferences.h"
#include "Registry/Snapshot.h"
#include "Registry/ThreadingMode.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// Subscribed and numbered before the values are read: a report made after the number reaches the row.
CObjectReading::CObjectReading(Common::CDataObject* object) : m_object(object)
{
    if (object == nullptr)
        return;
    CObjectReferences& registry = CObjectReferences::Instance();
    m_number = registry.BeginReading(object);
    if (Threading::GetMode() != Threading::MemorizedValues)
        return;
    // The destructor of a reading that throws does not run.
    try {
        m_snapshot = TakeSnapshot(*object);
    } catch (...) {
        registry.EndReading(object);
        throw;
    }
}

CObjectReading::~CObjectReading()
{
    if (m_object != nullptr)
        CObjectReferences::Instance().EndReading(m_object);
}

CGridItem* CObjectReading::MakeRow(CGridItem* (*make)(void* maker), void* maker) const
{
    if (m_object == nullptr)
        return make(maker);
    CGridItem* item;
    {
        const CDispatcher::CRowReading entering(m_object, m_number);
        item = make(maker);
    }
    if (item != nullptr)
        CObjectReferences::Instance().CatchUp(m_object, item, m_number);
    return item;
}

}  // namespace Ostrel::GUI
