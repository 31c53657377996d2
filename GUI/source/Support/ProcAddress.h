// Binding functions of a system library that may lack them (private to the library).
#pragma once

#include <windows.h>

namespace Ostrel::GUI {

// The named function of the module as the given function pointer type, NULL when it is missing.
template <typename Function>
Function BindProc(HMODULE module, const char* name)
{
    // Through a function type without arguments: GetProcAddress answers a generic function pointer.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace Ostrel::GUI
