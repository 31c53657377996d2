#pragma once

#include <Ostrel/Common/Export.h>

namespace Ostrel::GUI {

// The base of every object that a host plugs into a grid (header, custom draw, editing, tooltip,
// copy-paste, drag-and-drop, key and filter handlers). AutoDelete answers who frees the object:
// true, the grid that holds it deletes it when the grid is destroyed; false, whoever made it does.
// A setter that plugs in a new object hands the previous one back and deletes nothing.
//
// The interface holds no data: each concrete class keeps the flag given to its constructor. The
// assignment copies nothing, so an assigned object keeps its own flag.
class OSTREL_API IAutoDelete
{
public:
    IAutoDelete() {}
    IAutoDelete(const IAutoDelete&) {}
    IAutoDelete& operator=(const IAutoDelete&) { return *this; }
    virtual ~IAutoDelete();

    virtual bool AutoDelete() const = 0;
};

}  // namespace Ostrel::GUI
