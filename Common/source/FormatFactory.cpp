/*
 * Keeps one registry that maps format class names to their creator functions: each format class
 * enters itself while the library loads, and Create builds a format by that name. RegisterFormat
 * asserts on a refused registration, while InternalRegisterFormat returns the outcome without
 * asserting.
 */
#include "CreatorRegistry.h"

#include <Ostrel/Common/Format.h>
#include <Ostrel/Common/FormatFactory.h>
#include <Ostrel/Common/SyncObject.h>

#include <afx.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

typedef CCreatorRegistry<StlString, CFormat, CSyncObject> FormatRegistry;

// Made by the first registration, while the library loads; destroyed when it unloads.
FormatRegistry& GetRegistry()
{
    // A function-local static is built on first use, so it exists whatever order the files' static
    // registrars run in.
    static FormatRegistry registry;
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
    return GetRegistry().Register(name, creator);
}

CFormat* CFormatFactory::Create(const StlString& name)
{
    return GetRegistry().Create(name);
}

}  // namespace Ostrel::Common
