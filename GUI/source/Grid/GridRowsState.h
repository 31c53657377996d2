#pragma once

namespace Ostrel::GUI {

class CGridContext;

// The grid's two row contexts, owned.
struct CGridRowsState
{
    CGridContext* fixedContext = nullptr;        // rows fixed at the top
    CGridContext* scrollableContext = nullptr;   // the scrolling rows
    bool alwaysShowPlusMinus = false;            // expand boxes even for rows without children
};

}  // namespace Ostrel::GUI
