#include "GridRecords.h"
#include "Registry/Dispatcher.h"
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
    , lastReportNumber(CDispatcher::Instance().GetLastReportNumber())
{
    if (object && CPreferences::GetThreadingMode() == CPreferences::MemorizedValues)
        snapshot = TakeSnapshot(*object);
}

}  // namespace Ostrel::GUI
