#pragma once

// A bounded run of every thread that may meet the grids at once, repeatable by its seed, and the
// checks of what it must leave behind. The calling thread is the grids' thread (the dispatcher's);
// it serves the others until the run's time is over and they have stopped:
//
//   writers          change the objects of their share and report each change (one field, several,
//                    the whole object, or through a grid), in bursts
//   deleters         delete objects, whose rows go on the grids' thread meanwhile, and make new ones
//   row threads      add rows of those objects to the grids (at the top, under other rows) and
//                    remove them by handle, by index and by object; post row updates; store a grid
//   a grid destroyer posts row updates to a grid and destroys it at once, with those updates and the
//                    objects' reports for its rows still queued; the grids' thread makes its successor
//   a header changer sorts, resizes, hides and shows, adds and removes columns of the headers the grids
//                    share, also while one of their grids is being destroyed
//
// At the end: every row shows a live object, with the value and the text that were last reported for
// it; every shown object reports to its rows; no framework assertion failed (debug builds). The row
// checker runs when each grid goes (the test programs' row watch). The seed fixes what each thread
// does; how the threads interleave is the machine's, so a seed that failed once may need a few runs
// to fail again.
#include <Ostrel/GUI/Preferences.h>

#include <cstddef>
#include <functional>

namespace Ostrel::GUI {
class CGrid;
}

namespace ThreadStress {

struct Plan
{
    Ostrel::GUI::CPreferences::ThreadingMode mode;
    int writers;
    int deleters;
    int rowThreads;
};

// Makes the grid of a place (0 to 3) on the grids' thread, with a window or without one; the run
// gives it its header and owns it from then on.
typedef std::function<Ostrel::GUI::CGrid*(size_t place)> GridMaker;

// The seed of this run: OSTREL_STRESS_SEED when it is set, else a new one. Printed either way.
unsigned Seed();
// How long the threads run, in milliseconds: OSTREL_STRESS_MS when it is set, else standardMs.
unsigned Duration(unsigned standardMs);

// Runs the plan and checks what it left behind (GoogleTest failures, each naming the seed).
void Run(const Plan& plan, unsigned seed, unsigned durationMs, const GridMaker& makeGrid);

// Handles the messages queued for the calling thread now, sent ones included.
void PumpPending();
// The same for a few milliseconds at most, as a handler of a grid's notice on the grids' thread may:
// among them a worker's destruction of that very grid, whose step goes on after the notice.
void PumpAWhile();

}  // namespace ThreadStress
