#pragma once

// The edit-in-place protocol of every grid, cell painter and editor without one of its own: one shared
// object (AutoDelete false, no grid deletes it), made on first use and destroyed when the library
// unloads. The preferences hand out the same object.
namespace Ostrel::GUI {

class IEditInPlace;

namespace EditDefaults {

IEditInPlace& GetEditInPlace();

}  // namespace EditDefaults

}  // namespace Ostrel::GUI
