#pragma once

#include <Ostrel/GUI/GridItem.h>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

// One data-object update on its way to the rows that show the object: the object, the field (or
// FidAll, FidNone), the one field's snapshot and, for a whole-object report in the memorized-values
// mode, the snapshot of every field. Made on the heap by the sender and freed by the receiver, which
// frees the snapshot with it.
struct UpdatePacket
{
    UpdatePacket(const Common::CDataObject* object, long fid)
        : object(object)
        , fid(fid)
        , snapshot(nullptr)
    {
    }
    ~UpdatePacket() { delete snapshot; }
    UpdatePacket(const UpdatePacket&) = delete;
    UpdatePacket& operator=(const UpdatePacket&) = delete;

    const Common::CDataObject* object;
    long fid;
    CMemValue memValue;
    CGridItem::Snapshots* snapshot;
};

}  // namespace Ostrel::GUI
