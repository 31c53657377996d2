#pragma once

namespace Ostrel::GUI {

// The row contexts of a grid: rows fixed at the top and scrollable rows below them. Also used as a
// bit set where several contexts are meant.
enum ContextType
{
    NoContext = 0,           // rows not placed in a grid (new, detached or dying)
    FixedContext = 1,
    ScrollableContext = 2,
    AllContexts = 3
};

}  // namespace Ostrel::GUI
