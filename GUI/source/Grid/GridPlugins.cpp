// The interfaces of the objects that a host plugs into a grid, as far as the grid itself needs them.
#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/KeyManager.h>
#include <Ostrel/GUI/Tooltip.h>
#include <Ostrel/GUI/TooltipCtrl.h>

namespace Ostrel::GUI {

IGridFilter::~IGridFilter() {}
IKeyManager::~IKeyManager() {}
ITooltip::~ITooltip() {}
ITooltipCtrl::~ITooltipCtrl() {}
ICopyPaste::~ICopyPaste() {}
IDragDrop::~IDragDrop() {}

}  // namespace Ostrel::GUI
