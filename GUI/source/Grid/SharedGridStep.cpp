/*
 * Counts open CSharedGridStep objects on each thread and across all threads. When a thread's
 * outermost step ends, pending grid destructions are finished, and IsRunning and IsRunningAnywhere
 * report on the two counts.
 */
#include "SharedGridStep.h"
#include "GridImpl.h"

#include <atomic>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

thread_local int t_sharedGridSteps = 0;
// Those of every thread.
std::atomic<int> g_sharedGridSteps{0};

}  // namespace

CSharedGridStep::CSharedGridStep()
{
    ++t_sharedGridSteps;
    g_sharedGridSteps.fetch_add(1, std::memory_order_relaxed);
}

CSharedGridStep::~CSharedGridStep()
{
    ASSERT(t_sharedGridSteps > 0);
    // This runs before the shared count drops, so IsRunningAnywhere still reads true while the
    // destructions finish.
    if (--t_sharedGridSteps == 0)
        CGrid::CGridImpl::FinishPendingDestructions();
    g_sharedGridSteps.fetch_sub(1, std::memory_order_relaxed);
}

bool CSharedGridStep::IsRunning()
{
    return t_sharedGridSteps > 0;
}

bool CSharedGridStep::IsRunningAnywhere()
{
    return g_sharedGridSteps.load(std::memory_order_relaxed) > 0;
}

}  // namespace Ostrel::GUI
