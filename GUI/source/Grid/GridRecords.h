#pragma once

// The argument records of the call families that need more than their plain arguments.
#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/GridItem.h>

#include <afxwin.h>

#include <memory>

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

// The arguments of Add. In the snapshot threading mode the object's fields are read on the calling
// thread, before the call crosses; the request owns that snapshot until the new row takes it. The
// number of the last report queued before the reading tells the new row which reports it must still
// get: those made after it (in either mode, for the row's place and its highlight). While the request
// lives the object is subscribed (CObjectReferences::BeginReading), also before it has a row, so that
// its own reports after the reading are queued at all.
struct CAddRequest
{
    CAddRequest(Common::CDataObject* dataObject, CGridItem* parentItem, CGridItem* positionItem, bool carriedOver);
    ~CAddRequest();
    CAddRequest(const CAddRequest&) = delete;
    CAddRequest& operator=(const CAddRequest&) = delete;

    Common::CDataObject* object;
    CGridItem* parent;
    CGridItem* position;
    bool carried;   // the call came from another thread
    unsigned long long lastReportNumber = 0;
    std::unique_ptr<CGridItem::Snapshots> snapshot;
};

}  // namespace Ostrel::GUI
