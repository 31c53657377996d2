#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/SyncObject.h>

#include <afx.h>

#include <map>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

struct Registry
{
    CSyncObject lock;
    std::map<StlString, CFormatFactory::CreateFunction> creators;
};

// Made by the first registration, while the library loads; destroyed when it unloads.
Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

bool CFormatFactory::RegisterFormat(const StlString& name, CreateFunction creator)
{
    const bool registered = InternalRegisterFormat(name, creator);
    ASSERT(registered);
    return registered;
}

bool CFormatFactory::InternalRegisterFormat(const StlString& name, CreateFunction creator)
{
    Registry& registry = GetRegistry();
    CLock lock(registry.lock);
    return registry.creators.emplace(name, creator).second;
}

CFormat* CFormatFactory::Create(const StlString& name)
{
    Registry& registry = GetRegistry();
    CLock lock(registry.lock);
    auto found = registry.creators.find(name);
    if (found == registry.creators.end() || !found->second)
        return nullptr;
    return found->second();
}

}  // namespace Ostrel::Common
