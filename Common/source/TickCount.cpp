/*
 * Reads the tick count through a replaceable source, GetTickCount64 by default. CurrentTick keeps
 * only the low 32 bits, and setting a null source restores the system source.
 */
#include <afx.h>

#include "TickCount.h"

#include <atomic>

namespace Ostrel::Common::Detail {

namespace {

unsigned long long SystemTickCount()
{
    return ::GetTickCount64();
}

std::atomic<TickSource> g_tickSource{&SystemTickCount};

}  // namespace

unsigned long long CurrentTick64()
{
    return g_tickSource.load()();
}

unsigned long CurrentTick()
{
    return static_cast<unsigned long>(CurrentTick64() & 0xFFFFFFFFull);
}

void SetTickSource(TickSource source)
{
    g_tickSource = source ? source : &SystemTickCount;
}

}  // namespace Ostrel::Common::Detail
