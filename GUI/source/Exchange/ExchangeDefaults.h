#pragma once

// The copy-and-paste and drag-and-drop handlers of every grid without one of its own: one shared
// object each (AutoDelete false, no grid deletes them), made together on the first use of either,
// each with the library's formats, and destroyed, in reverse, when the library unloads. The
// preferences hand out the same objects.
namespace Ostrel::GUI {

class ICopyPaste;
class IDragDrop;

namespace ExchangeDefaults {

IDragDrop& GetDragDrop();
ICopyPaste& GetCopyPaste();

}  // namespace ExchangeDefaults

}  // namespace Ostrel::GUI
