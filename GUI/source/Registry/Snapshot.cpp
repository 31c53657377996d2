/*
 * Copies each field's value and both formatted texts from a data object into a map keyed by field
 * id.
 */
#include "Registry/Snapshot.h"

#include <Ostrel/Common/DataObject.h>

#include <set>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CMemValue TakeFieldSnapshot(const Common::CDataObject& object, long fid)
{
    return CMemValue{object.GetValue(fid), object.GetFormattedStlString(fid, nullptr),
                     object.GetFormattedMfcString(fid, nullptr)};
}

std::unique_ptr<CGridItem::Snapshots> TakeSnapshot(const Common::CDataObject& object)
{
    std::set<long> fids;
    object.GetAllFids(fids);
    // An object without fields yields null rather than an empty map.
    if (fids.empty())
        return nullptr;
    std::unique_ptr<CGridItem::Snapshots> snapshot(new CGridItem::Snapshots);
    // The set's ids are distinct, so emplace never meets a duplicate.
    for (long fid : fids)
        snapshot->emplace(fid, TakeFieldSnapshot(object, fid));
    return snapshot;
}

}  // namespace Ostrel::GUI
