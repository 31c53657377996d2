#pragma once

// The objects that pastes or drops of rows from another process made, kept for the host; and the
// making of one such object by its class name. The host finds them through the rows that show them
// and may delete one meanwhile (deleting an object takes its rows out of every grid): the list is
// watched and goes on without it, so that it is neither handed out nor deleted again.
#include "ObjectWatch.h"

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

    // Takes the objects over from the watch that holds them (the caller has left out those deleted)
    // and empties the vector.
    void Take(std::vector<Common::CDataObject*>& objects, CObjectWatch& watchedBy)
    {
        // Those deleted leave the list first: a new object may have been made at the address of one.
        m_objects = m_watch.Alive(m_objects);
        watchedBy.HandOver(objects, m_watch);
        m_objects.insert(m_objects.end(), objects.begin(), objects.end());
        objects.clear();
    }
    void CopyTo(std::vector<Common::CDataObject*>& objects) const { objects = m_watch.Alive(m_objects); }
    void Remove(bool deleteObjects)
    {
        const std::vector<Common::CDataObject*> alive = m_watch.Alive(m_objects);
        m_watch.Clear();
        m_objects.clear();
        if (deleteObjects)
            for (Common::CDataObject* object : alive)
                delete object;
    }

private:
    std::vector<Common::CDataObject*> m_objects;
    CObjectWatch m_watch;   // every object of the list
};

}  // namespace Ostrel::GUI
