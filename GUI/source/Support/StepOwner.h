#pragma once

namespace Ostrel::GUI {

// A grid's step, held by a component for an entry point that reaches the grid from outside its window
// procedure and its call bridge (a message of a cell's control that the grid observes): a deletion of
// the grid from another thread waits until the outermost step has ended, since the entry point may
// call a plug-in or send a notice whose handler handles messages, and goes on with the grid
// afterwards. The owner counts a step only on the grid's own thread, and only a counted step is left.
class IStepOwner
{
public:
    virtual bool EnterStep() = 0;
    virtual void LeaveStep() = 0;

protected:
    ~IStepOwner() = default;
};

class CHeldStep
{
public:
    explicit CHeldStep(IStepOwner& owner) : m_pOwner(owner.EnterStep() ? &owner : nullptr) {}
    ~CHeldStep()
    {
        if (m_pOwner != nullptr)
            m_pOwner->LeaveStep();
    }
    CHeldStep(const CHeldStep&) = delete;
    CHeldStep& operator=(const CHeldStep&) = delete;

private:
    IStepOwner* const m_pOwner;
};

}  // namespace Ostrel::GUI
