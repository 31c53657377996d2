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
// snapshot.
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
    CMemValue memValue;
    std::unique_ptr<CGridItem::Snapshots> snapshot;
};

}  // namespace Ostrel::GUI
