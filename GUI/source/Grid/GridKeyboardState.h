#pragma once

#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class IKeyManager;

// The keyboard strategy, the navigable contexts and the type-ahead search.
struct CGridKeyboardState
{
    IKeyManager* keyManager = nullptr;   // plug-in; null: the preferences' default
    int navigableContexts = AllContexts;
    DWORD typeAheadTime = 0;             // tick of the last typed character
    Common::StlString typeAheadText;
    int typeAheadTimeout = 1000;         // milliseconds
};

}  // namespace Ostrel::GUI
