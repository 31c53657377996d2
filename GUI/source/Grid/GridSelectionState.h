#pragma once

#include <Ostrel/GUI/ContextType.h>

namespace Ostrel::GUI {

// Focus and selection settings. Masks are ContextType bit sets.
struct CGridSelectionState
{
    int focusedRow = -1;
    ContextType focusedContext = NoContext;
    int focusableContexts = AllContexts;
    bool mouseTrackSelectionAllowed = true;   // kept and persisted; nothing acts on it
    bool selectionAllowed = true;
    bool multiSelectionAllowed = true;
    int selectableContexts = AllContexts;
};

}  // namespace Ostrel::GUI
