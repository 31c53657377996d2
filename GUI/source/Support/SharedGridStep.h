#pragma once

namespace Ostrel::GUI {

// A step that may reach the rows of any grid of the calling thread: the dispatcher's fan-out of a
// report or a deletion, and the grid calls queued behind the reports. Like a grid's own step
// (CGrid::CGridImpl::CStep) it may send a notice whose handler handles messages, among them another
// thread's destruction of a grid whose rows it goes on with afterwards; so no grid of the thread is
// destroyed from another thread while one runs, and the outermost one's end carries out what was
// marked meanwhile. Nested in pairs on one thread. Defined with the grid's life, whose destructions it
// holds up.
class CSharedGridStep
{
public:
    CSharedGridStep();
    ~CSharedGridStep();
    CSharedGridStep(const CSharedGridStep&) = delete;
    CSharedGridStep& operator=(const CSharedGridStep&) = delete;

    // On the calling thread.
    static bool IsRunning();
};

}  // namespace Ostrel::GUI
