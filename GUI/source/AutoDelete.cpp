/*
 * Defines the out-of-line virtual destructor of the IAutoDelete interface.
 */
#include <Ostrel/GUI/AutoDelete.h>

namespace Ostrel::GUI {

IAutoDelete::~IAutoDelete() {}

}  // namespace Ostrel::GUI
