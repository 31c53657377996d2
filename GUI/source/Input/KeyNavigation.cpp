// The key manager's vertical navigation: Up, Down, Page Up, Page Down, Home and End.
//
// Each slot picks a target row from the focus and the view, then the shared frame moves there:
//   target not navigable or no row       -> nothing
//   scrollable target                    -> scrolled into view
//   SetFocusedRow fails, or Ctrl held    -> nothing more (Ctrl moves the focus alone)
//   a jump key that left the focus where it was -> nothing more
//   no Shift                             -> the target becomes the only selected row
//   Shift                                -> the selection is extended: Up and Down step row by row,
//                                           the jump keys walk the rows passed over
// A focus in a context the keys may not reach counts as no focus.
#include "Input/KeyTargets.h"

#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/KeyManager.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using KeyTargets::CRowPlace;
using KeyTargets::kNoRow;

bool KeyTargets::IsNavigable(CGrid& grid, const CRowPlace& place)
{
    return place.row >= 0 && place.context != NoContext && grid.CanNavigate(place.context);
}

void KeyTargets::FocusAndSelect(CGrid& grid, const CRowPlace& place)
{
    if (!grid.SetFocusedRow(place.row, place.context))
        return;
    grid.ClearSelection();
    grid.Select(place.row, place.context, true);
}

namespace {

enum class Key
{
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End
};

// What the slots read from the grid when a key arrives.
class CView
{
public:
    explicit CView(CGrid& grid)
        : grid(grid)
        , focus(grid.GetFocusedRow(), grid.GetFocusedContext())
        , from(kNoRow)
        , fixedRows(static_cast<int>(grid.GetRowCount(FixedContext)))
        , scrollableRows(static_cast<int>(grid.GetRowCount(ScrollableContext)))
        , firstVisible(grid.GetFirstVisibleRow())
    {
        if (focus.row >= 0 && focus.context != NoContext && grid.CanNavigate(focus.context))
            from = focus;
    }

    bool HasFocus() const { return from.context != NoContext; }
    int LastFixed() const { return fixedRows - 1; }
    int LastScrollable() const { return scrollableRows - 1; }
    bool FixedUsable() const { return fixedRows > 0 && grid.CanNavigate(FixedContext); }
    bool ScrollableUsable() const { return scrollableRows > 0 && grid.CanNavigate(ScrollableContext); }
    // The last row that the page shows whole, counted from the first visible row, kept inside the row
    // list (a page may hold more rows than there are).
    int PageEnd() const
    {
        const int end = firstVisible + grid.GetLinesPerPage(true) - 1;
        return std::max(std::min(end, LastScrollable()), std::max(firstVisible, 0));
    }
    CRowPlace LastVisibleFixed() const { return CRowPlace(grid.GetLastVisibleRow(FixedContext), FixedContext); }
    bool IsSelected(int row, ContextType context) const { return grid.IsSelected(row, context); }

    CGrid& grid;
    const CRowPlace focus;   // as the grid has it
    CRowPlace from;          // the focus the keys start from
    const int fixedRows;
    const int scrollableRows;
    const int firstVisible;
};

CRowPlace TargetUp(const CView& view)
{
    const CRowPlace& from = view.from;
    if (from.row > 0)
        return CRowPlace(from.row - 1, from.context);
    if (from.context == ScrollableContext && view.FixedUsable())
        return CRowPlace(view.LastFixed(), FixedContext);
    if (view.FixedUsable())
        return CRowPlace(0, FixedContext);
    if (view.firstVisible >= 0 && view.grid.CanNavigate(ScrollableContext))
        return CRowPlace(view.firstVisible, ScrollableContext);
    return kNoRow;
}

CRowPlace TargetDown(const CView& view)
{
    const CRowPlace& from = view.from;
    if (from.context == FixedContext) {
        if (from.row < view.LastFixed())
            return CRowPlace(from.row + 1, FixedContext);
        if (!view.grid.CanNavigate(ScrollableContext))
            return kNoRow;
        return view.firstVisible >= 0 ? CRowPlace(view.firstVisible, ScrollableContext) : CRowPlace(view.LastFixed(), FixedContext);
    }
    if (from.context == ScrollableContext)
        return CRowPlace(std::min(from.row + 1, view.LastScrollable()), ScrollableContext);
    return view.ScrollableUsable() ? CRowPlace(view.PageEnd(), ScrollableContext) : view.LastVisibleFixed();
}

// From the first visible row, the view first scrolls up by a page.
CRowPlace TargetPageUp(CView& view)
{
    const CRowPlace& from = view.from;
    if (!view.HasFocus())
        return view.fixedRows > 0 ? CRowPlace(0, FixedContext) : CRowPlace(view.firstVisible, ScrollableContext);
    if (from.context == FixedContext || view.scrollableRows == 0)
        return CRowPlace(0, FixedContext);
    if (view.firstVisible == 0)
        return view.fixedRows > 0 ? CRowPlace(0, FixedContext) : CRowPlace(0, ScrollableContext);
    int first = view.firstVisible;
    if (from.row == first) {
        view.grid.SetFirstVisibleRow(std::max(0, first + 1 - view.grid.GetLinesPerPage(false)));
        first = view.grid.GetFirstVisibleRow();
    }
    return CRowPlace(first, ScrollableContext);
}

// A scrollable row above the page's end goes to it, any other one a page further down; a focused
// row out of view counts as one at the page's end.
CRowPlace TargetPageDown(const CView& view)
{
    const CRowPlace& from = view.from;
    const int lines = view.grid.GetLinesPerPage(true);
    if (from.context == ScrollableContext) {
        const bool inView = view.firstVisible >= 0 && from.row >= view.firstVisible &&
                            from.row <= view.grid.GetLastVisibleRow(ScrollableContext);
        const int pageEnd = view.firstVisible + lines - 1;
        const int row = inView && from.row < pageEnd ? pageEnd : from.row + lines - 1;
        return CRowPlace(std::min(row, view.LastScrollable()), ScrollableContext);
    }
    if (from.context == FixedContext) {
        if (!view.grid.CanNavigate(ScrollableContext))
            return view.LastVisibleFixed();
        if (view.firstVisible > 0)
            return CRowPlace(view.firstVisible, ScrollableContext);
        if (view.firstVisible < 0)
            return CRowPlace(view.LastFixed(), FixedContext);
        const int row = from.row < view.LastScrollable() && lines >= 2 ? from.row + lines - 1 : from.row;
        return CRowPlace(std::min(row, view.LastScrollable()), ScrollableContext);
    }
    return view.ScrollableUsable() ? CRowPlace(view.PageEnd(), ScrollableContext) : view.LastVisibleFixed();
}

CRowPlace TargetHome(const CView& view)
{
    if (view.FixedUsable())
        return CRowPlace(0, FixedContext);
    return view.ScrollableUsable() ? CRowPlace(0, ScrollableContext) : kNoRow;
}

CRowPlace TargetEnd(const CView& view)
{
    if (view.ScrollableUsable())
        return CRowPlace(view.LastScrollable(), ScrollableContext);
    return view.FixedUsable() ? CRowPlace(view.LastFixed(), FixedContext) : kNoRow;
}

// Walks the rows from first to last (either way) with the flag: each row is selected while it is set
// and deselected while it is not; a row found already selected while it is set clears it for the
// rest of the walk. Answers the flag.
bool Walk(CGrid& grid, ContextType context, int first, int last, bool select)
{
    const int step = first <= last ? 1 : -1;
    for (int row = first;; row += step) {
        const bool wasSelected = grid.IsSelected(row, context);
        grid.Select(row, context, select);
        if (select && wasSelected)
            select = false;
        if (row == last)
            break;
    }
    return select;
}

// Up and Down: the row left keeps its selection only when it was selected and the target was not,
// so that reversing the direction deselects the row left behind.
void ExtendByStep(const CView& view, const CRowPlace& target, bool targetWasSelected)
{
    CGrid& grid = view.grid;
    const CRowPlace& from = view.from;
    if (from.context == FixedContext && from.row == view.LastFixed() && target.context == ScrollableContext) {
        grid.Select(from.row, FixedContext, true);
        for (int row = 0; row <= target.row; ++row)
            grid.Select(row, ScrollableContext, true);
        return;
    }
    if (view.HasFocus() && !(grid.IsSelected(from.row, from.context) && !targetWasSelected))
        grid.Select(from.row, from.context, false);
    grid.Select(target.row, target.context, true);
}

// Page Up and Home: the fixed rows passed, then the scrollable ones, each upwards from the target.
void ExtendUpwards(const CView& view, Key key, const CRowPlace& target, bool targetWasSelected)
{
    const CRowPlace& from = view.from;
    if (!view.HasFocus())
        return;
    bool fixedWalked = false;
    if (target.context == FixedContext) {
        Walk(view.grid, FixedContext, target.row, from.context == ScrollableContext ? view.LastFixed() : from.row, true);
        fixedWalked = true;
    }
    if (from.context != ScrollableContext)
        return;
    bool select;
    if (key == Key::PageUp)
        select = fixedWalked ? view.IsSelected(view.LastFixed(), FixedContext) : !targetWasSelected;
    else
        select = view.FixedUsable() ? view.IsSelected(view.LastFixed(), FixedContext) : true;
    Walk(view.grid, ScrollableContext, target.context == FixedContext ? 0 : target.row, from.row, select);
}

// Page Down and End: the scrollable rows passed, then the fixed ones, each downwards from the target.
void ExtendDownwards(const CView& view, const CRowPlace& target)
{
    const CRowPlace& from = view.from;
    if (!view.HasFocus())
        return;
    if (target.context == ScrollableContext)
        Walk(view.grid, ScrollableContext, target.row, from.context == FixedContext ? 0 : from.row, true);
    if (from.context != FixedContext)
        return;
    const bool select = view.ScrollableUsable() ? view.IsSelected(0, ScrollableContext) : true;
    Walk(view.grid, FixedContext, target.context == ScrollableContext ? view.LastFixed() : target.row, from.row, select);
}

void Move(CView& view, Key key, const CRowPlace& target, bool shift, bool ctrl)
{
    CGrid& grid = view.grid;
    if (!KeyTargets::IsNavigable(grid, target))
        return;
    const bool targetWasSelected = grid.IsSelected(target.row, target.context);
    if (target.context == ScrollableContext)
        grid.EnsureVisible(target.row);
    if (!grid.SetFocusedRow(target.row, target.context) || ctrl)
        return;
    const bool jump = key != Key::Up && key != Key::Down;
    if (jump && target == view.focus)
        return;
    if (!shift) {
        grid.ClearSelection();
        grid.Select(target.row, target.context, true);
    } else if (!jump) {
        ExtendByStep(view, target, targetWasSelected);
    } else if (key == Key::PageUp || key == Key::Home) {
        ExtendUpwards(view, key, target, targetWasSelected);
    } else {
        ExtendDownwards(view, target);
    }
}

}  // namespace

void CKeyManager::NavigateKeyUp(CGrid& grid, bool shift, bool ctrl)
{
    CView view(grid);
    Move(view, Key::Up, TargetUp(view), shift, ctrl);
}

void CKeyManager::NavigateKeyDown(CGrid& grid, bool shift, bool ctrl)
{
    CView view(grid);
    Move(view, Key::Down, TargetDown(view), shift, ctrl);
}

void CKeyManager::NavigateKeyPageUp(CGrid& grid, bool shift, bool ctrl)
{
    CView view(grid);
    const CRowPlace target = TargetPageUp(view);
    Move(view, Key::PageUp, target, shift, ctrl);
}

void CKeyManager::NavigateKeyPageDown(CGrid& grid, bool shift, bool ctrl)
{
    CView view(grid);
    Move(view, Key::PageDown, TargetPageDown(view), shift, ctrl);
}

void CKeyManager::NavigateKeyHome(CGrid& grid, bool shift, bool ctrl)
{
    CView view(grid);
    Move(view, Key::Home, TargetHome(view), shift, ctrl);
}

void CKeyManager::NavigateKeyEnd(CGrid& grid, bool shift, bool ctrl)
{
    CView view(grid);
    Move(view, Key::End, TargetEnd(view), shift, ctrl);
}

}  // namespace Ostrel::GUI
