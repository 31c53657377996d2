#pragma once

#include <map>

namespace Ostrel::Common {

// Stands in for a lock where a registry is filled while modules load and only read afterwards.
struct CNoLock
{
    void Lock() {}
    void UnLock() {}
};

// A map from a class name to the function that makes a new instance of that class, behind the
// factories that rebuild stored objects by name.
//
// Name is the factory's string type; names are compared by its operator<, so exactly (case and the
// empty name included). Lock is CSyncObject for a factory that takes registrations from any thread,
// CNoLock for one that does not. The lock is held for the whole of each call, the creator's run
// included, so with a re-entrant lock a creator may use its factory again on the same thread.
//
// The first registration of a name wins; a null creator takes the name like any other and makes
// nothing. Entries stay for the registry's life.
template <typename Name, typename Product, typename Lock>
class CCreatorRegistry
{
public:
    typedef Product* (*Creator)();

    // False when the name is taken; the first entry stays.
    bool Register(const Name& name, Creator creator)
    {
        Guard guard(m_lock);
        return m_creators.emplace(name, creator).second;
    }

    // A new instance owned by the caller; null for an unknown name or a null creator.
    Product* Create(const Name& name)
    {
        Guard guard(m_lock);
        auto found = m_creators.find(name);
        if (found == m_creators.end() || !found->second)
            return nullptr;
        return found->second();
    }

private:
    // Released also when a creator throws.
    class Guard
    {
    public:
        explicit Guard(Lock& lock) : m_held(lock) { m_held.Lock(); }
        ~Guard() { m_held.UnLock(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        Lock& m_held;
    };

    Lock m_lock;
    std::map<Name, Creator> m_creators;
};

}  // namespace Ostrel::Common
