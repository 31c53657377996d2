#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>

#include <afx.h>

namespace Ostrel::Common {

class CDataObject;

// The process-wide registry that makes data objects by class name. A host registers each of its
// data-object classes under the name its GetSerializationName answers; rows that travel between
// processes come back as their own class through CreateObject. Names are case-sensitive; the empty
// name is a name like any other.
//
// One lock guards the registry for the whole of each operation, the creator's call included, so a
// creator may register or create on its own thread. Entries stay until the library unloads.
//
// The system headers map RegisterClass to their character-width variants, so the member's exported
// name is RegisterClassA or RegisterClassW; hosts call it as RegisterClass.
class OSTREL_API CTypeFactory
{
public:
    // Makes a new object, owned by whoever asked CreateObject.
    typedef CDataObject* (*Creator)();

    CTypeFactory& operator=(const CTypeFactory&) { return *this; }

    // The first registration of a name wins: a later one answers false (a failed assertion in debug
    // builds). A null creator takes the name like any other.
    static bool RegisterClass(const StlString& name, Creator creator);
    // A new object of the class registered under name; null for an unknown name or a null creator.
    static CDataObject* CreateObject(const StlString& name);

private:
    static bool InternalRegisterClass(const StlString& name, Creator creator);
};

}  // namespace Ostrel::Common
