#pragma once

#include <Ostrel/GUI/GridItem.h>

#include <memory>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

// One data-object update on its way to the rows that show the object: the object, the field (or
// FidAll, FidNone), the one field's snapshot and, for a whole-object report in the memorized-values
// mode, the snapshot of every field. It travels by value through the dispatcher's queue and owns its
// snapshot. A field's snapshot may hold an empty value (the field was cleared), so whether one was
// taken at all is said apart: a packet made by the grid's own UpdateRow carries none.
struct UpdatePacket
{
    UpdatePacket(const Common::CDataObject* object, long fid)
        : object(object)
        , fid(fid)
    {
    }
    UpdatePacket(UpdatePacket&&) = default;
    UpdatePacket& operator=(UpdatePacket&&) = default;

    const Common::CDataObject* object;
    long fid;
    // The number of the report in the dispatcher's queue (Registry/UpdateQueue.h); 0 for an update
    // that did not come through it.
    unsigned long long sequence = 0;
    // The number taken when its values were read, in the same count (CUpdateQueue::TakeNumber): of
    // two readings of the object the one numbered higher began later. 0 without values.
    unsigned long long reading = 0;
    CMemValue memValue;
    bool hasMemValue = false;
    std::unique_ptr<CGridItem::Snapshots> snapshot;
};

}  // namespace Ostrel::GUI
