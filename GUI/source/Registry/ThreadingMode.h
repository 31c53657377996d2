#pragma once

// Whether a report of a changed data object is read on the reporting thread: in the memorized mode the
// registry takes each reported field's value there and the rows show those values; in the direct mode
// the rows read their objects on the grid's thread whenever they need a value. The host chooses it
// through the preferences, whose public enumeration carries the same numbers; read at each use, on any
// thread, and changed only while no grid uses it.
namespace Ostrel::GUI::Threading {

enum Mode
{
    DirectAccess = 0,
    MemorizedValues = 1
};

Mode GetMode();
void SetMode(Mode mode);

}  // namespace Ostrel::GUI::Threading
