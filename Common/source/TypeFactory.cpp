/*
 * Maps class names to creator functions in a single registry, parameterised on CSyncObject and
 * built on first use. RegisterClass asserts in debug builds when a registration fails,
 * InternalRegisterClass only reports the result, and CreateObject builds an object from its name.
 */
#include "CreatorRegistry.h"

#include <Ostrel/Common/SyncObject.h>
#include <Ostrel/Common/TypeFactory.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

typedef CCreatorRegistry<StlString, CDataObject, CSyncObject> TypeRegistry;

// Made on first use, destroyed when the library unloads.
TypeRegistry& TheRegistry()
{
    static TypeRegistry registry;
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
    return TheRegistry().Register(name, creator);
}

CDataObject* CTypeFactory::CreateObject(const StlString& name)
{
    return TheRegistry().Create(name);
}

}  // namespace Ostrel::Common
