#pragma once

namespace Ostrel::GUI {

// The grid-wide switch of the notifications to the parent window.
struct CGridNotifyState
{
    bool allowed = true;
};

}  // namespace Ostrel::GUI
