#pragma once

#include <Ostrel/Common/Export.h>

namespace Ostrel::GUI {

// When the grid's one highlight timer fires next.
//
// Every cell that fades asks for its next repaint with a delay; all those requests share one window
// timer. The scheduler remembers when that timer was last set and with which period, and decides for
// each request whether the pending timer fires early enough (keep it) or has to be set again sooner.
// It never touches a window: the grid's highlight (CGridHighlight) asks it, then sets or runs the
// timer as told, so the rules run in tests with any clock.
//
// Times are milliseconds of the grid's time base (CGridItem::GetTickTime); differences are taken
// modulo 2^32, as the row handles take theirs. A timer set at tick 0 counts as none pending, since 0
// also stands for "never set".
class OSTREL_API CHighlightScheduler
{
public:
    // Shorter requests wait this long: the timer never runs faster.
    static constexpr int kShortestPeriod = 10;

    enum class Action
    {
        RunNow,        // run the highlight tick at once, set nothing
        KeepPending,   // the pending timer fires no later than asked
        SetTimer       // (re)set the timer to the period
    };

    struct Decision
    {
        Action action;
        int period;   // for SetTimer: the timer's period; else 0
    };

    // A repaint wanted ms milliseconds after now.
    Decision Schedule(int ms, int now);
    // Milliseconds until the pending timer fires; -1 when none is pending (never set, set at tick 0,
    // set "after" now, or already fired).
    int GetRemaining(int now) const;
    // The timer fired or was killed: nothing is pending any more.
    void OnStopped() { m_period = -1; }

    // Milliseconds from tick from to tick to on the wrapping clock; negative when to comes first.
    static int Elapsed(int from, int to)
    {
        return static_cast<int>(static_cast<unsigned>(to) - static_cast<unsigned>(from));
    }

private:
    int m_start = 0;    // when the timer was last set; 0: never
    int m_period = 0;   // the period it was set with; -1 once it fired
};

}  // namespace Ostrel::GUI
