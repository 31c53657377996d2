/*
 * Turns a click on a column into changes of the header's sort levels, using only the header's
 * public sort calls, each of which may notify the header's listeners.
 */
#include "Support/SortLevelLimit.h"
#include "Header/SortToggle.h"

#include <Ostrel/GUI/Header.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

bool ToggleSort(CHeader& header, long fid, bool multi, const std::function<bool()>& stays)
{
    if (!header.CanSort())
        return false;
    const int levels = header.GetSortLevels();
    if (multi) {
        for (int level = 0; level < levels; ++level) {
            const CSortInfo info = header.GetSort(level);
            if (info.GetFid() == fid) {
                header.SetSort(level, CSortInfo(fid, !info.GetReverseSort()));
                return true;
            }
        }
        if (levels >= kMaxSortLevels)
            return false;
        // An appended level copies the direction of the current last level. For example, levels
        // (ascending, descending) plus a new column gives a descending third level.
        const bool descending = levels > 0 && header.GetSort(levels - 1).GetReverseSort();
        header.SetSort(levels, CSortInfo(fid, descending));
        return true;
    }
    if (levels == 0) {
        header.SetSort(0, CSortInfo(fid, false));
        return true;
    }
    // Level 0 is read before the reset clears it, because its direction carries over to the new
    // single level.
    const CSortInfo first = header.GetSort(0);
    if (levels == 1 && first.GetFid() == fid) {
        header.SetSort(0, CSortInfo(fid, !first.GetReverseSort()));
        return true;
    }
    header.ResetSort();
    // The reset has already run listeners that may have taken the header away, so SetSort below
    // touches the header only while stays answers true.
    if (stays && !stays())
        return false;
    header.SetSort(0, CSortInfo(fid, first.GetReverseSort()));
    return true;
}

}  // namespace Ostrel::GUI
