#include <Ostrel/Common/SyncObject.h>
#include <Ostrel/Common/TypeFactory.h>

#include <map>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

struct Registry
{
    CSyncObject lock;
    std::map<StlString, CTypeFactory::Creator> creators;
};

// Made on first use, destroyed when the library unloads.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

bool CTypeFactory::RegisterClass(const StlString& name, Creator creator)
{
    const bool result = InternalRegisterClass(name, creator);
    ASSERT(result);
    return result;
}

bool CTypeFactory::InternalRegisterClass(const StlString& name, Creator creator)
{
    Registry& registry = TheRegistry();
    CLock guard(registry.lock);
    return registry.creators.emplace(name, creator).second;
}

CDataObject* CTypeFactory::CreateObject(const StlString& name)
{
    Registry& registry = TheRegistry();
    CLock guard(registry.lock);
    std::map<StlString, Creator>::const_iterator found = registry.creators.find(name);
    if (found == registry.creators.end() || !found->second)
        return nullptr;
    return found->second();
}

}  // namespace Ostrel::Common
