#pragma once

// The key manager of every grid without one of its own: one shared object (AutoDelete false, no grid
// deletes it), made on first use and destroyed when the library unloads. The preferences hand out the
// same object.
namespace Ostrel::GUI {

class IKeyManager;

namespace InputDefaults {

IKeyManager& GetKeyManager();

}  // namespace InputDefaults

}  // namespace Ostrel::GUI
