#pragma once

// The argument records of the call families that need more than their plain arguments.
#include "Registry/ObjectReading.h"

#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/GridItem.h>

#include <afxwin.h>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

// A row addressed by handle or by index: a call by handle has row -1, NoContext and the handle; a
// call by index has the row, its context and no handle. The receiving step uses the handle when there
// is one, else the row of the context.
struct CRowLocator
{
    explicit CRowLocator(CGridItem* handle) : row(-1), context(NoContext), item(handle) {}
    CRowLocator(int index, ContextType type) : row(index), context(type), item(nullptr) {}

    int row;
    ContextType context;
    CGridItem* item;
};

// The arguments of Add. The object is read on the calling thread, before the call crosses (in the
// snapshot threading mode its fields; in either mode the number of the last report queued, which
// tells the new row the reports it must still get, for its values, its place and its highlight):
// the new row is made from that reading on the grid's thread.
struct CAddRequest
{
    CAddRequest(Common::CDataObject* dataObject, CGridItem* parentItem, CGridItem* positionItem, bool carriedOver);
    CAddRequest(const CAddRequest&) = delete;
    CAddRequest& operator=(const CAddRequest&) = delete;

    const CObjectReading reading;
    CGridItem* parent;
    CGridItem* position;
    bool carried;   // the call came from another thread
};

}  // namespace Ostrel::GUI
