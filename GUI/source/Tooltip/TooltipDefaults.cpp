/*
 * Makes the library's two tooltip windows, each a new object with its auto-delete flag set.
 */
#include "TooltipDefaults.h"

#include <Ostrel/GUI/TooltipCtrl.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI::TooltipDefaults {

ITooltipCtrl* CreateTooltipCtrl() { return new CTooltipCtrl(true); }
ITooltipCtrl* CreateInPlaceTooltipCtrl() { return new CInPlaceTooltipCtrl(true); }

}  // namespace Ostrel::GUI::TooltipDefaults
