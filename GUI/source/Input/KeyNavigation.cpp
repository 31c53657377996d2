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
//
// The scroll (a paint, with the custom draw), the focus and every selection change reach the host's
// code, which may delete, add or move rows. So a move takes the rows it changes by their handles
// before its first such call, watched, and changes each at the row it has then: a row that went is
// passed over, and a move whose target went ends. Page Up from the first visible row scrolls a page
// before it picks its target: it reads the rows and the view again afterwards, and ends when the
// focused row went or the focus moved meanwhile.
#include "Input/KeyTargets.h"
#include "Input/WatchedRow.h"

#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/KeyManager.h>

#include <algorithm>
#include <vector>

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

void KeyTargets::FocusAndSelect(CGrid& grid, const CRowPlace& place, bool scroll)
{
    CWatchedRowIn<CGrid> target(grid, grid.GetItem(place.row, place.context));
    if (scroll && place.context == ScrollableContext)
        grid.EnsureVisible(place.row);
    if (!target.Find() || !grid.SetFocusedRow(target.Row(), target.Context()))
        return;
    grid.ClearSelection();
    if (target.Find())
        grid.Select(target.Row(), target.Context(), true);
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

// Whether Page Up first scrolls the view up by a page: from the first visible row.
bool PageUpScrollsFirst(const CView& view)
{
    return view.HasFocus() && view.from.context == ScrollableContext && view.scrollableRows > 0 &&
           view.firstVisible > 0 && view.from.row == view.firstVisible;
}

// Where Page Up goes when it does not scroll first (PageUpScrollsFirst); else the view's first row once
// it scrolled.
CRowPlace TargetPageUp(const CView& view)
{
    const CRowPlace& from = view.from;
    if (!view.HasFocus())
        return view.fixedRows > 0 ? CRowPlace(0, FixedContext) : CRowPlace(view.firstVisible, ScrollableContext);
    if (from.context == FixedContext || view.scrollableRows == 0)
        return CRowPlace(0, FixedContext);
    if (view.firstVisible == 0)
        return view.fixedRows > 0 ? CRowPlace(0, FixedContext) : CRowPlace(0, ScrollableContext);
    return CRowPlace(view.firstVisible, ScrollableContext);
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

// The handles of a context's rows from first to last, either way.
std::vector<CGridItem*> RowsFromTo(CGrid& grid, ContextType context, int first, int last)
{
    std::vector<CGridItem*> rows;
    const int step = first <= last ? 1 : -1;
    for (int row = first;; row += step) {
        rows.push_back(grid.GetItem(row, context));
        if (row == last)
            break;
    }
    return rows;
}

// What a Shift move changes, taken by the handles before the move's first call that reaches the
// host's code: the rows the walks pass (Up and Down: the row left and the target, or, down across
// the contexts, the rows to select), and the rows whose state starts the second walk.
struct CExtension
{
    std::vector<CGridItem*> first;
    std::vector<CGridItem*> second;
    CGridItem* left = nullptr;              // Up and Down: the focused row
    CGridItem* lastFixed = nullptr;         // Page Up and Home: the last fixed row, while usable
    CGridItem* firstScrollable = nullptr;   // Page Down and End: scrollable row 0, while usable

    std::vector<CGridItem*> Handles() const
    {
        std::vector<CGridItem*> handles(first);
        handles.insert(handles.end(), second.begin(), second.end());
        handles.insert(handles.end(), {left, lastFixed, firstScrollable});
        return handles;
    }
};

bool IsAcross(const CView& view, const CRowPlace& target)
{
    const CRowPlace& from = view.from;
    return from.context == FixedContext && from.row == view.LastFixed() && target.context == ScrollableContext;
}

CExtension PlanExtension(const CView& view, Key key, const CRowPlace& target)
{
    CGrid& grid = view.grid;
    const CRowPlace& from = view.from;
    CExtension plan;
    if (key == Key::Up || key == Key::Down) {
        if (IsAcross(view, target)) {
            plan.first = RowsFromTo(grid, ScrollableContext, 0, target.row);
            plan.first.insert(plan.first.begin(), grid.GetItem(from.row, FixedContext));
        } else if (view.HasFocus()) {
            plan.left = grid.GetItem(from.row, from.context);
        }
        return plan;
    }
    if (!view.HasFocus())
        return plan;
    if (key == Key::PageUp || key == Key::Home) {
        if (target.context == FixedContext) {
            const int end = from.context == ScrollableContext ? view.LastFixed() : from.row;
            plan.first = RowsFromTo(grid, FixedContext, target.row, end);
        }
        if (from.context == ScrollableContext) {
            const int start = target.context == FixedContext ? 0 : target.row;
            plan.second = RowsFromTo(grid, ScrollableContext, start, from.row);
        }
        if (view.FixedUsable())
            plan.lastFixed = grid.GetItem(view.LastFixed(), FixedContext);
        return plan;
    }
    if (target.context == ScrollableContext)
        plan.first = RowsFromTo(grid, ScrollableContext, target.row, from.context == FixedContext ? 0 : from.row);
    if (from.context == FixedContext) {
        const int start = target.context == ScrollableContext ? view.LastFixed() : target.row;
        plan.second = RowsFromTo(grid, FixedContext, start, from.row);
    }
    if (view.ScrollableUsable())
        plan.firstScrollable = grid.GetItem(0, ScrollableContext);
    return plan;
}

// The rows of a move, found again by their handles after each notice.
class CMoveRows
{
public:
    CMoveRows(CGrid& grid, const std::vector<CGridItem*>& handles) : m_grid(grid), m_watch(handles) {}

    // Still there and shown.
    bool IsThere(CGridItem* row) { return row != nullptr && m_watch.IsAlive(row) && m_grid.GetRow(row) >= 0; }
    bool IsSelected(CGridItem* row) { return IsThere(row) && m_grid.IsSelected(row); }
    // The state a walk starts with after a row: its selection, true when there is no such row (any
    // more).
    bool StartsSelected(CGridItem* row) { return !IsThere(row) || m_grid.IsSelected(row); }
    // The row's selection, where it is now; nothing for a row that went.
    void Select(CGridItem* row, bool select)
    {
        if (IsThere(row))
            m_grid.Select(row, select);
    }
    // Walks the rows with the flag: each row is selected while it is set and deselected while it is not;
    // a row found already selected while it is set clears it for the rest of the walk. Answers the flag.
    bool Walk(const std::vector<CGridItem*>& rows, bool select)
    {
        for (CGridItem* row : rows) {
            if (!IsThere(row))
                continue;
            const bool wasSelected = m_grid.IsSelected(row);
            m_grid.Select(row, select);
            if (select && wasSelected)
                select = false;
        }
        return select;
    }

private:
    CGrid& m_grid;
    CRowWatch m_watch;
};

// Up and Down: the row left keeps its selection only when it was selected and the target was not,
// so that reversing the direction deselects the row left behind. Down across the contexts selects the
// last fixed row and every scrollable row to the target.
void ExtendByStep(CMoveRows& rows, const CExtension& plan, CGridItem* target, bool targetWasSelected)
{
    if (!plan.first.empty()) {
        for (CGridItem* row : plan.first)
            rows.Select(row, true);
        return;
    }
    if (plan.left != nullptr && !(rows.IsSelected(plan.left) && !targetWasSelected))
        rows.Select(plan.left, false);
    rows.Select(target, true);
}

// Page Up and Home: the fixed rows passed, then the scrollable ones, each upwards from the target.
void ExtendUpwards(CMoveRows& rows, const CView& view, const CExtension& plan, Key key, bool targetWasSelected)
{
    if (!view.HasFocus())
        return;
    const bool fixedWalked = !plan.first.empty();
    rows.Walk(plan.first, true);
    if (view.from.context != ScrollableContext)
        return;
    // The last fixed row's state after the fixed walk.
    bool select;
    if (key == Key::PageUp)
        select = fixedWalked ? rows.StartsSelected(plan.lastFixed) : !targetWasSelected;
    else
        select = rows.StartsSelected(plan.lastFixed);
    rows.Walk(plan.second, select);
}

// Page Down and End: the scrollable rows passed, then the fixed ones, each downwards from the target.
void ExtendDownwards(CMoveRows& rows, const CView& view, const CExtension& plan)
{
    if (!view.HasFocus())
        return;
    rows.Walk(plan.first, true);
    if (view.from.context != FixedContext)
        return;
    rows.Walk(plan.second, rows.StartsSelected(plan.firstScrollable));
}

void Move(CView& view, Key key, const CRowPlace& target, bool shift, bool ctrl)
{
    CGrid& grid = view.grid;
    if (!KeyTargets::IsNavigable(grid, target))
        return;
    const bool targetWasSelected = grid.IsSelected(target.row, target.context);
    CGridItem* targetRow = grid.GetItem(target.row, target.context);
    const CExtension plan = shift && !ctrl ? PlanExtension(view, key, target) : CExtension();
    std::vector<CGridItem*> handles = plan.Handles();
    handles.push_back(targetRow);
    CMoveRows rows(grid, handles);
    if (target.context == ScrollableContext)
        grid.EnsureVisible(target.row);
    if (!rows.IsThere(targetRow) || !grid.SetFocusedRow(grid.GetRow(targetRow), grid.GetContextType(targetRow)))
        return;
    if (ctrl)
        return;
    const bool jump = key != Key::Up && key != Key::Down;
    if (jump && target == view.focus)
        return;
    if (!shift) {
        grid.ClearSelection();
        rows.Select(targetRow, true);
    } else if (!jump) {
        ExtendByStep(rows, plan, targetRow, targetWasSelected);
    } else if (key == Key::PageUp || key == Key::Home) {
        ExtendUpwards(rows, view, plan, key, targetWasSelected);
    } else {
        ExtendDownwards(rows, view, plan);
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
    if (!PageUpScrollsFirst(view)) {
        Move(view, Key::PageUp, TargetPageUp(view), shift, ctrl);
        return;
    }
    // The scroll paints, and the custom draw may delete, add or move rows: the move reads the rows and
    // the view again afterwards, and ends when the focused row went or a handler moved the focus.
    CWatchedRowIn<CGrid> focused(grid, grid.GetItem(view.from.row, view.from.context));
    grid.SetFirstVisibleRow(std::max(0, view.firstVisible + 1 - grid.GetLinesPerPage(false)));
    if (!focused.Find() || focused.Row() != grid.GetFocusedRow() || focused.Context() != grid.GetFocusedContext())
        return;
    CView scrolled(grid);
    Move(scrolled, Key::PageUp, CRowPlace(scrolled.firstVisible, ScrollableContext), shift, ctrl);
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
