/*
 * Holds the threading mode in one file-local variable that GetMode reads and SetMode replaces.
 */
#include "ThreadingMode.h"

namespace Ostrel::GUI::Threading {

namespace {

// DirectAccess applies until SetMode is called.
Mode g_threadingMode = DirectAccess;

}  // namespace

Mode GetMode() { return g_threadingMode; }
void SetMode(Mode mode) { g_threadingMode = mode; }

}  // namespace Ostrel::GUI::Threading
