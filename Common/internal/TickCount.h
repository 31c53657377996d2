#pragma once

#include <Ostrel/Common/Export.h>

namespace Ostrel::Common::Detail {

// The system tick count in milliseconds, 64 bits wide: it does not wrap in any process's life.
OSTREL_API unsigned long long CurrentTick64();
// Its low 32 bits, wrapping after about 49.7 days, as the timer service and the log read it.
unsigned long CurrentTick();

// Test seam: replaces the tick source of the timer service, the log and the grid's time base; null
// restores the system's.
typedef unsigned long long (*TickSource)();
OSTREL_API void SetTickSource(TickSource source);

// Whether tick a comes before tick b, across the wrap of the count: b - a, modulo 2^32, lies in
// 1..0x7FFFFFFF. Equal ticks are not before each other.
inline bool IsTickBefore(unsigned long a, unsigned long b)
{
    unsigned long distance = (b - a) & 0xFFFFFFFFul;
    return distance >= 1 && distance <= 0x7FFFFFFFul;
}

}  // namespace Ostrel::Common::Detail
