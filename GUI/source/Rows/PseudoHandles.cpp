#include "Rows/PseudoHandles.h"

#include <windows.h>

namespace Ostrel::GUI {

namespace {

#ifdef _WIN64
// Holds the 64 KB at the pseudo handles' address for the library's life, so that no allocation can
// ever return a real handle that equals one of them.
struct PseudoHandlePage
{
    PseudoHandlePage()
        : address(::VirtualAlloc(reinterpret_cast<void*>(ScrollableRootHandle), 0x10000, MEM_RESERVE, PAGE_NOACCESS))
    {
    }
    ~PseudoHandlePage()
    {
        if (address)
            ::VirtualFree(address, 0, MEM_RELEASE);
    }
    void* address;
};

PseudoHandlePage g_pseudoHandlePage;
#endif

}  // namespace

}  // namespace Ostrel::GUI
