#include "SharedGridStep.h"
#include "GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

thread_local int t_sharedGridSteps = 0;

}  // namespace

CSharedGridStep::CSharedGridStep()
{
    ++t_sharedGridSteps;
}

CSharedGridStep::~CSharedGridStep()
{
    ASSERT(t_sharedGridSteps > 0);
    if (--t_sharedGridSteps == 0)
        CGrid::CGridImpl::FinishPendingDestructions();
}

bool CSharedGridStep::IsRunning()
{
    return t_sharedGridSteps > 0;
}

}  // namespace Ostrel::GUI
