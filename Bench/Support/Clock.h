#pragma once

// The performance counter, for benchmarks that time parts of a run themselves (latencies, phases).
#include <windows.h>

namespace OstrelBench {

inline LONGLONG Now()
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

inline double Milliseconds(LONGLONG ticks)
{
    static const double frequency = [] {
        LARGE_INTEGER value;
        ::QueryPerformanceFrequency(&value);
        return double(value.QuadPart);
    }();
    return double(ticks) * 1e3 / frequency;
}

}  // namespace OstrelBench
