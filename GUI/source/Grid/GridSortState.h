#pragma once

#include <Ostrel/GUI/ContextType.h>

namespace Ostrel::GUI {

class IGridFilter;

// Which contexts are sorted, and the row filter.
struct CGridSortState
{
    int sortedContexts = AllContexts;
    IGridFilter* filter = nullptr;   // plug-in
};

}  // namespace Ostrel::GUI
