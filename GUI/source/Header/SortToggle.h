#pragma once

#include <Ostrel/Common/Export.h>

#include <functional>

namespace Ostrel::GUI {

class CHeader;

// What a click on a column's header box does to the header's sort levels. Multi (Ctrl held): a
// sorted column reverses its own level, another column is appended as a new level with the
// direction of the last one (ascending when none), and a sixth level is refused. Otherwise: the only
// sorted column reverses; any other click makes the column the only level, keeping the direction
// level 0 had. Nothing happens while the header cannot sort. True when a level was set.
//
// The reset before a plain click's new level tells the header's listeners; a grid re-sorts and tells
// its parent, whose handler may take the header away (and delete it). The new level is set only while
// stays (when given) answers true, and stays must not touch the header.
OSTREL_API bool ToggleSort(CHeader& header, long fid, bool multi, const std::function<bool()>& stays = nullptr);

}  // namespace Ostrel::GUI
