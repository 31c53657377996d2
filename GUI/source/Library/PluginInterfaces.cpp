// The out-of-line destructors of the interfaces of the objects that a host plugs into a grid: their
// common base, IAutoDelete, and the interfaces that have no source of their own in their concern's
// folder.
#include <Ostrel/GUI/AutoDelete.h>
#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/KeyManager.h>
#include <Ostrel/GUI/Tooltip.h>
#include <Ostrel/GUI/TooltipCtrl.h>

namespace Ostrel::GUI {

IAutoDelete::~IAutoDelete() {}
IGridFilter::~IGridFilter() {}
IKeyManager::~IKeyManager() {}
ITooltip::~ITooltip() {}
ITooltipCtrl::~ITooltipCtrl() {}
ICopyPaste::~ICopyPaste() {}
IDragDrop::~IDragDrop() {}

}  // namespace Ostrel::GUI
