#include "ObjectWatch.h"

#include <Ostrel/Common/SyncObject.h>

#include <afx.h>

#include <algorithm>
#include <unordered_map>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// The sink subscribed to every watched object, and the table of the watches holding each one.
class CObjectDeletionSink final : public Common::CDataObject::ISink
{
public:
    static CObjectDeletionSink& Instance()
    {
        static CObjectDeletionSink sink;
        return sink;
    }

    void Watch(CObjectWatch& watch, const std::vector<Common::CDataObject*>& objects)
    {
        Common::CLock lock(m_lock);
        m_watches.reserve(m_watches.size() + objects.size());
        watch.m_watched.reserve(watch.m_watched.size() + objects.size());
        for (Common::CDataObject* object : objects)
            if (object != nullptr)
                Add(watch, object);
    }

    void HandOver(CObjectWatch& from, const std::vector<Common::CDataObject*>& objects, CObjectWatch& to)
    {
        Common::CLock lock(m_lock);
        to.m_watched.reserve(to.m_watched.size() + objects.size());
        for (Common::CDataObject* object : objects) {
            if (object == nullptr || from.m_watched.erase(object) == 0)
                continue;
            const auto entry = Find(object, from);
            if (to.m_watched.insert(object).second) {
                to.m_deleted.erase(object);
                entry->second = &to;
            } else {
                m_watches.erase(entry);   // held by both: the sink stays for the other
            }
        }
    }

    void Clear(CObjectWatch& watch)
    {
        Common::CLock lock(m_lock);
        for (const Common::CDataObject* object : watch.m_watched) {
            m_watches.erase(Find(object, watch));
            if (m_watches.count(object) == 0)
                // Not told of its deletion yet, so alive until this lock is let go (see the header).
                const_cast<Common::CDataObject*>(object)->RemoveSink(this);
        }
        watch.m_watched.clear();
        watch.m_deleted.clear();
    }

    bool AnyDeleted(const CObjectWatch& watch)
    {
        Common::CLock lock(m_lock);
        return !watch.m_deleted.empty();
    }

    void ForgetDeleted(CObjectWatch& watch)
    {
        Common::CLock lock(m_lock);
        watch.m_deleted.clear();
    }

    std::vector<Common::CDataObject*> Alive(const CObjectWatch& watch, const std::vector<Common::CDataObject*>& objects)
    {
        Common::CLock lock(m_lock);
        if (watch.m_deleted.empty())
            return objects;
        std::vector<Common::CDataObject*> alive;
        alive.reserve(objects.size());
        for (Common::CDataObject* object : objects)
            if (watch.m_deleted.count(object) == 0)
                alive.push_back(object);
        return alive;
    }

    void OnUpdate(long, const Common::CDataObject*) override {}
    void OnUpdate(const std::set<long>&, const Common::CDataObject*) override {}

    void OnDelete(const Common::CDataObject* object) override
    {
        Common::CLock lock(m_lock);
        const auto range = m_watches.equal_range(object);
        for (auto entry = range.first; entry != range.second; ++entry) {
            entry->second->m_watched.erase(object);
            entry->second->m_deleted.insert(object);
        }
        // Nothing for a late call about an object that no watch holds any more.
        m_watches.erase(range.first, range.second);
    }

private:
    CObjectDeletionSink() = default;

    // Under the lock: the table's entry of an object the watch holds.
    std::unordered_multimap<const Common::CDataObject*, CObjectWatch*>::iterator Find(const Common::CDataObject* object,
                                                                                   const CObjectWatch& watch)
    {
        const auto range = m_watches.equal_range(object);
        const auto entry =
            std::find_if(range.first, range.second, [&watch](const auto& held) { return held.second == &watch; });
        ASSERT(entry != range.second);
        return entry;
    }

    // Under the lock: the watch holds the object from now on; the sink is subscribed with the first.
    void Add(CObjectWatch& watch, Common::CDataObject* object)
    {
        if (!watch.m_watched.insert(object).second)
            return;
        if (!watch.m_deleted.empty())
            watch.m_deleted.erase(object);
        if (m_watches.count(object) == 0)
            object->AddSink(this);
        m_watches.emplace(object, &watch);
    }

    Common::CSyncObject m_lock;
    // Each watched object with each watch holding it, mostly one; the sink is subscribed to exactly
    // these objects.
    std::unordered_multimap<const Common::CDataObject*, CObjectWatch*> m_watches;
};

namespace {

// Made while the library loads, so that it outlives every handler that watches objects, the
// preferences' default handlers among them, until the library unloads.
[[maybe_unused]] CObjectDeletionSink& g_deletionSinkAtLoad = CObjectDeletionSink::Instance();

}  // namespace

CObjectWatch::~CObjectWatch() { Clear(); }

void CObjectWatch::Watch(const std::vector<Common::CDataObject*>& objects)
{
    CObjectDeletionSink::Instance().Watch(*this, objects);
}

void CObjectWatch::HandOver(const std::vector<Common::CDataObject*>& objects, CObjectWatch& to)
{
    CObjectDeletionSink::Instance().HandOver(*this, objects, to);
}

void CObjectWatch::Clear() { CObjectDeletionSink::Instance().Clear(*this); }

std::vector<Common::CDataObject*> CObjectWatch::Alive(const std::vector<Common::CDataObject*>& objects) const
{
    return CObjectDeletionSink::Instance().Alive(*this, objects);
}

bool CObjectWatch::AnyDeleted() const { return CObjectDeletionSink::Instance().AnyDeleted(*this); }

void CObjectWatch::ForgetDeleted() { CObjectDeletionSink::Instance().ForgetDeleted(*this); }

}  // namespace Ostrel::GUI
