#pragma once

// A host's callback that takes its time (a getter asking a remote cache, a slow filter): the thread
// spins for the time given, as such work would keep it busy. A sleep would give the processor away and
// last at least a timer's period.
#include <windows.h>

namespace OstrelTest {

inline void BusyWaitMicroseconds(long long microseconds)
{
    LARGE_INTEGER frequency, now, until;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&until);
    until.QuadPart += frequency.QuadPart * microseconds / 1000000;
    do
        ::QueryPerformanceCounter(&now);
    while (now.QuadPart < until.QuadPart);
}

}  // namespace OstrelTest
