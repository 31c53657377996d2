#pragma once

// The library's tooltip windows for grids without their own: a new window on every call, which its
// grid deletes (AutoDelete true); null when none can be made. The preferences make theirs here.
namespace Ostrel::GUI {

class ITooltipCtrl;

namespace TooltipDefaults {

ITooltipCtrl* CreateTooltipCtrl();
ITooltipCtrl* CreateInPlaceTooltipCtrl();

}  // namespace TooltipDefaults

}  // namespace Ostrel::GUI
