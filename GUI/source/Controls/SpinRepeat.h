#pragma once

namespace Ostrel::GUI {

// The auto-repeat of a held spin button: one step at the press, the next after half a second, then
// faster and faster down to a step every 30 ms, for as long as the button stays down over the half it
// pressed.
//
// It never touches a window or a clock: the control asks it at the press and at each tick of its
// repeat timer, and sets or kills the timer as told, so the sequence runs in tests without waiting.
class CSpinRepeat
{
public:
    static constexpr int kIdlePeriod = 500;      // before the first repeat; the period while idle
    static constexpr int kFirstPeriod = 200;     // the period after the press, less one speed-up
    static constexpr int kSpeedUp = 30;          // each repeat comes this much sooner
    static constexpr int kShortestPeriod = 30;

    // The button went down: the delay of the timer before its first tick.
    int Press()
    {
        m_period = kFirstPeriod;
        return kIdlePeriod;
    }

    // The timer ticked. While the button is still held over its half: step, and the delay of the next
    // tick; otherwise 0, the timer is to be killed and the repeat is idle again.
    int Tick(bool held)
    {
        m_period = m_period - kSpeedUp < kShortestPeriod ? kShortestPeriod : m_period - kSpeedUp;
        if (held)
            return m_period;
        Stop();
        return 0;
    }

    // The button went up (or the control got the focus anew): the timer is to be killed.
    void Stop() { m_period = kIdlePeriod; }

    int GetPeriod() const { return m_period; }

private:
    int m_period = kIdlePeriod;
};

}  // namespace Ostrel::GUI
