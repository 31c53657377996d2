/*
 * Defines the constructor of the add request, which records the data object's reading, the parent
 * and position rows, and whether the call came from another thread.
 */
#include "GridRecords.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// The reading is taken from the object here, so it happens on the calling thread before the call
// crosses.
CAddRequest::CAddRequest(Common::CDataObject* dataObject, CGridItem* parentItem, CGridItem* positionItem,
                         bool carriedOver)
    : reading(dataObject)
    , parent(parentItem)
    , position(positionItem)
    , carried(carriedOver)
{
}

}  // namespace Ostrel::GUI
