#pragma once

#include <afx.h>

namespace Ostrel::GUI {

// A key command of the keyboard, carried to the grid's thread: a navigation of the key manager (the
// host's NavigateUp and its siblings) or one more character of the type-ahead search.
struct CKeyCommand
{
    enum Command
    {
        Up = 0,
        Down = 1,
        PageUp = 2,
        PageDown = 3,
        Home = 4,
        End = 5,
        TypeAhead = 6
    };

    Command command;
    bool shift;
    bool ctrl;
    TCHAR character;   // TypeAhead only
};

}  // namespace Ostrel::GUI
