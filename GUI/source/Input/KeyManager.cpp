// The library's key manager: what each key does, the expand, collapse and parent moves of Left and
// Right, and the key handlers after the navigation slots. The vertical navigation slots are in
// KeyNavigation.cpp. Everything here goes through the grid's public methods.
#include "Input/KeyTargets.h"

#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/KeyManager.h>

#include <windows.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CKeyManager::CKeyManager(bool autoDelete) : m_autoDelete(autoDelete) {}

CKeyManager::~CKeyManager() {}

bool CKeyManager::AutoDelete() const { return m_autoDelete; }

int CKeyManager::OnKeyDown(CGrid& grid, unsigned int key, unsigned int, unsigned int)
{
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    switch (key) {
    case VK_RETURN: OnReturn(grid); return 1;
    case VK_ESCAPE: OnEscape(grid); return 1;
    // Space pages without extending the selection.
    case VK_SPACE:
        if (shift)
            NavigateKeyPageUp(grid, false, false);
        else
            NavigateKeyPageDown(grid, false, false);
        return 1;
    case VK_PRIOR: NavigateKeyPageUp(grid, shift, ctrl); return 1;
    case VK_NEXT: NavigateKeyPageDown(grid, shift, ctrl); return 1;
    case VK_END: NavigateKeyEnd(grid, shift, ctrl); return 1;
    case VK_HOME: NavigateKeyHome(grid, shift, ctrl); return 1;
    case VK_LEFT: NavigateKeyLeft(grid, shift, ctrl); return 1;
    case VK_UP: NavigateKeyUp(grid, shift, ctrl); return 1;
    case VK_RIGHT: NavigateKeyRight(grid, shift, ctrl); return 1;
    case VK_DOWN: NavigateKeyDown(grid, shift, ctrl); return 1;
    default: break;
    }
    if (!ctrl || shift)
        return 0;
    switch (key) {
    case 'A': OnSelectAll(grid); return 1;
    case 'C': OnCopySelection(grid); return 1;
    case 'V': OnPasteSelection(grid); return 1;
    case 'X': OnCutSelection(grid); return 1;
    default: return 0;
    }
}

int CKeyManager::OnKeyUp(CGrid&, unsigned int, unsigned int, unsigned int) { return 0; }

void CKeyManager::OnEscape(CGrid& grid)
{
    grid.ClearSelection();
    grid.SetFocusedRow(-1, NoContext);
}

void CKeyManager::OnReturn(CGrid& grid)
{
    CGridItem* item = grid.GetItem(grid.GetFocusedRow(), grid.GetFocusedContext());
    if (item == nullptr)
        return;
    if (grid.IsExpanded(item))
        grid.Collapse(item, false);
    else
        grid.Expand(item, false);
}

void CKeyManager::OnSelectAll(CGrid& grid) { grid.SelectAll(); }
void CKeyManager::OnCopySelection(CGrid& grid) { grid.Copy(); }
void CKeyManager::OnCutSelection(CGrid& grid) { grid.Cut(); }
void CKeyManager::OnPasteSelection(CGrid& grid) { grid.Paste(); }

// An expanded row that shows its children collapses; any other row goes to its parent, a top-level
// row to the top-level row above it, and the first scrollable row to the last fixed row.
void CKeyManager::NavigateKeyLeft(CGrid& grid, bool, bool)
{
    const KeyTargets::CRowPlace focus(grid.GetFocusedRow(), grid.GetFocusedContext());
    CGridItem* item = grid.GetItem(focus.row, focus.context);
    if (item == nullptr)
        return;
    CGridItem* below = grid.GetItem(focus.row + 1, focus.context);
    if (below != nullptr && grid.GetParent(below) == item) {
        grid.Collapse(item, false);
        return;
    }
    KeyTargets::CRowPlace target = KeyTargets::kNoRow;
    if (grid.GetHierarchicalLevel(item) > 0) {
        target = KeyTargets::CRowPlace(grid.GetRow(grid.GetParent(item)), focus.context);
    } else {
        // The row above, or its ancestors, until a top-level row.
        for (int row = focus.row - 1; row >= 0 && target.context == NoContext;) {
            CGridItem* above = grid.GetItem(row, focus.context);
            if (grid.GetHierarchicalLevel(above) == 0)
                target = KeyTargets::CRowPlace(row, focus.context);
            else
                row = grid.GetRow(grid.GetParent(above));
        }
        if (target.context == NoContext && focus.context == ScrollableContext)
            target = KeyTargets::CRowPlace(static_cast<int>(grid.GetRowCount(FixedContext)) - 1, FixedContext);
    }
    if (KeyTargets::IsNavigable(grid, target))
        KeyTargets::FocusAndSelect(grid, target, false);
}

// A row that is not expanded expands; an expanded one goes to the next row, across into the
// scrollable context from the last fixed row.
void CKeyManager::NavigateKeyRight(CGrid& grid, bool, bool)
{
    const KeyTargets::CRowPlace focus(grid.GetFocusedRow(), grid.GetFocusedContext());
    CGridItem* item = grid.GetItem(focus.row, focus.context);
    if (item == nullptr)
        return;
    if (!grid.IsExpanded(item)) {
        grid.Expand(item, false);
        return;
    }
    KeyTargets::CRowPlace target(focus.row + 1, focus.context);
    if (grid.GetItem(target.row, target.context) == nullptr) {
        if (focus.context != FixedContext || grid.GetRowCount(ScrollableContext) == 0 || !grid.CanNavigate(ScrollableContext))
            return;
        target = KeyTargets::CRowPlace(0, ScrollableContext);
    }
    KeyTargets::FocusAndSelect(grid, target, true);
}

}  // namespace Ostrel::GUI
