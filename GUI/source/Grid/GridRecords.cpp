#include "GridRecords.h"
#include "Registry/Dispatcher.h"
#include "Registry/ObjectReferences.h"
#include "Registry/Snapshot.h"

#include <Ostrel/GUI/Preferences.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CAddRequest::CAddRequest(Common::CDataObject* dataObject, CGridItem* parentItem, CGridItem* positionItem,
                         bool carriedOver)
    : object(dataObject)
    , parent(parentItem)
    , position(positionItem)
    , carried(carriedOver)
{
    // Subscribed before the reading: a report made after it is queued even for an object without rows.
    CObjectReferences::Instance().BeginReading(object);
    lastReportNumber = CDispatcher::Instance().GetLastReportNumber();
    if (object && CPreferences::GetThreadingMode() == CPreferences::MemorizedValues) {
        // A getter of the host's that throws ends the add before the request exists: its destructor,
        // which ends the reading, never runs.
        try {
            snapshot = TakeSnapshot(*object);
        } catch (...) {
            CObjectReferences::Instance().EndReading(object);
            throw;
        }
    }
}

CAddRequest::~CAddRequest()
{
    CObjectReferences::Instance().EndReading(object);
}

}  // namespace Ostrel::GUI
