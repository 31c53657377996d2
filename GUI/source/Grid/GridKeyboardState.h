#pragma once

#include "Rows/TypeAhead.h"

#include <Ostrel/GUI/ContextType.h>

namespace Ostrel::GUI {

class IKeyManager;

// The keyboard strategy, the navigable contexts and the type-ahead search.
struct CGridKeyboardState
{
    IKeyManager* keyManager = nullptr;   // plug-in; null: the preferences' default
    int navigableContexts = AllContexts;
    CTypeAhead typeAhead;
};

}  // namespace Ostrel::GUI
