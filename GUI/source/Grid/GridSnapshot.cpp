/*
 * Builds the requests that add a row for a data object. In the MemorizedValues threading mode, a
 * request copies every field of the object into a snapshot when it is made: its value and both
 * formatted strings. The snapshot then travels with the request to the row model's Add.
 */
#include "GridRecords.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/Preferences.h>

#include <set>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

std::unique_ptr<CMemValueMap> TakeSnapshot(const Common::CDataObject& object)
{
    // A std::set holds each fid once, in ascending order.
    std::set<long> fids;
    object.GetAllFids(fids);
    // An object with no fields yields no snapshot, the same null pointer a request has in the
    // other modes.
    if (fids.empty())
        return nullptr;
    std::unique_ptr<CMemValueMap> snapshot(new CMemValueMap);
    // Each field keeps its value and both formatted strings, made with no format (nullptr), as
    // read at the moment the request is built.
    for (long fid : fids)
        snapshot->emplace(fid, CMemValue{object.GetValue(fid), object.GetFormattedStlString(fid, nullptr),
                                         object.GetFormattedMfcString(fid, nullptr)});
    return snapshot;
}

CAddRequest::CAddRequest(Common::CDataObject* dataObject, CGridItem* parentItem, CGridItem* positionItem,
                         bool carriedOver)
    : object(dataObject)
    , parent(parentItem)
    , position(positionItem)
    , carried(carriedOver)
{
    // The snapshot is taken only for a non-null object in the MemorizedValues mode; otherwise it
    // stays empty.
    if (object && CPreferences::GetThreadingMode() == CPreferences::MemorizedValues)
        snapshot = TakeSnapshot(*object);
}

}  // namespace Ostrel::GUI
