#pragma once

// The objects that pastes or drops of rows from another process made, kept for the host; and the
// making of one such object by its class name.
#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/TypeFactory.h>

#include <vector>

namespace Ostrel::GUI {

class CImportedObjects
{
public:
    // An object of the class registered under the name, else a dynamic object that reports changes.
    static Common::CDataObject* Make(const Common::StlString& typeName)
    {
        if (Common::CDataObject* object = Common::CTypeFactory::CreateObject(typeName))
            return object;
        return new Common::CDynamicObject(true);
    }

    void Take(std::vector<Common::CDataObject*>& objects)
    {
        m_objects.insert(m_objects.end(), objects.begin(), objects.end());
        objects.clear();
    }
    void CopyTo(std::vector<Common::CDataObject*>& objects) const { objects = m_objects; }
    void Remove(bool deleteObjects)
    {
        if (deleteObjects)
            for (Common::CDataObject* object : m_objects)
                delete object;
        m_objects.clear();
    }

private:
    std::vector<Common::CDataObject*> m_objects;
};

}  // namespace Ostrel::GUI
