#pragma once

#include <memory>

namespace Ostrel::GUI {

class CGridContext;
class CGridRowHost;
class CRowModel;
class CRowsLock;

// The grid's two row contexts, owned, and the row model that carries out the row operations on them,
// reaching the window through the row host.
struct CGridRowsState
{
    CGridRowsState();
    ~CGridRowsState();

    CGridContext* fixedContext = nullptr;        // rows fixed at the top
    CGridContext* scrollableContext = nullptr;   // the scrolling rows
    std::unique_ptr<CGridRowHost> host;
    std::unique_ptr<CRowModel> model;
    // The model's rows lock, kept until the rows are gone (the destructor holds it while they go).
    std::shared_ptr<CRowsLock> rowsLock;
    bool alwaysShowPlusMinus = false;            // expand boxes even for rows without children
};

}  // namespace Ostrel::GUI
