#pragma once

#include <windows.h>

namespace OstrelTest {

// Makes every unhandled exception (stack overflow included) print its code, address and a backtrace
// of module+offset frames, then end the process with a non-zero code. Under Wine a crashed program
// can otherwise exit with status 0. The debugger's thread-naming exception is let through. A call of
// std::terminate ends the process the same way. Each report names the running test.
void InstallCrashHandler();

// Prints the frames of a thread from its context, each as module+offset on its own line after the
// marker (OSTREL-CRASH for a crash).
void PrintBacktrace(CONTEXT context, const char* pszMarker);

}
