#pragma once

// A watch on data objects that an exchange handler owns and deletes itself: the objects it made for
// rows of another process. Whoever is told of a paste's or a drop's steps (the parent window, through
// the placed rows) may delete any of them, on the handler's thread or on another one; a watched
// object that is deleted is known as gone here, so that the handler goes on without it and never
// deletes it a second time.
//
//   CObjectWatch watch;
//   watch.Watch(record.m_importedObjects);
//   ... place the rows, telling the parent window ...
//   record.m_importedObjects = watch.Alive(record.m_importedObjects);
//
// One process-wide sink is subscribed to each object while a watch holds it; the object tells it of
// its deletion on the deleting thread, before its memory goes. The sink lives as long as the library:
// an object may still call it from a copy of its sink list taken before the sink was removed, and
// such a late call finds no watch and does nothing. The sink's lock is taken before an object's sink
// list (a leaf): a watch lets go of an object under the lock only while the object has not told it of
// its deletion, so the object cannot be freed meanwhile. Memory: an entry per watched object in the
// sink's table and in the watch.
#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/Export.h>

#include <unordered_set>
#include <vector>

namespace Ostrel::GUI {

class OSTREL_API CObjectWatch final
{
public:
    CObjectWatch() = default;
    // Lets go of every object still watched.
    ~CObjectWatch();

    // Watches live objects (nulls are passed over). An object made at the address of one deleted
    // while watched here counts as alive again.
    void Watch(const std::vector<Common::CDataObject*>& objects);
    // The objects watched here are watched by the other watch from now on, and no more here (as
    // Clear and Watch would, without letting go of them meanwhile).
    void HandOver(const std::vector<Common::CDataObject*>& objects, CObjectWatch& to);
    // Lets go of every object, and forgets those deleted.
    void Clear();

    // The objects in their order, without those deleted while watched here.
    std::vector<Common::CDataObject*> Alive(const std::vector<Common::CDataObject*>& objects) const;
    // Whether an object was deleted while watched here (since ForgetDeleted); ForgetDeleted forgets
    // those deleted so far, once the caller has left them out.
    bool AnyDeleted() const;
    void ForgetDeleted();

private:
    CObjectWatch(const CObjectWatch&) = delete;
    CObjectWatch& operator=(const CObjectWatch&) = delete;
    friend class CObjectDeletionSink;

    // Both guarded by the sink's lock: an object moves from the first to the second when it is deleted.
    std::unordered_set<const Common::CDataObject*> m_watched;
    std::unordered_set<const Common::CDataObject*> m_deleted;
};

}  // namespace Ostrel::GUI
