#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>

#include <vector>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

// Makes the data objects of rows that come from another process, by the class name they were written
// with, and keeps those that a paste or a drop placed until the host takes them.
//
// The order of the virtual operations is part of the interface.
class OSTREL_API IObjectImporter
{
public:
    IObjectImporter() {}
    IObjectImporter(const IObjectImporter&) {}
    IObjectImporter& operator=(const IObjectImporter&) { return *this; }
    virtual ~IObjectImporter();

    virtual Common::CDataObject* ImportObject(const Common::StlString& typeName) const = 0;
    virtual void GetImportedObjects(std::vector<Common::CDataObject*>& objects) const = 0;
    virtual void RemoveImportedObjects(bool deleteObjects) = 0;
};

}  // namespace Ostrel::GUI
