#include <afx.h>

#include "TickCount.h"

#include <atomic>

namespace Ostrel::Common::Detail {

namespace {

unsigned long SystemTickCount()
{
    return ::GetTickCount();
}

std::atomic<TickSource> g_tickSource{&SystemTickCount};

}  // namespace

unsigned long CurrentTick()
{
    return g_tickSource.load()();
}

void SetTickSource(TickSource source)
{
    g_tickSource = source ? source : &SystemTickCount;
}

}  // namespace Ostrel::Common::Detail
